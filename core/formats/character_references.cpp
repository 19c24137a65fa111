// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/formats/character_references.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace halvestine {

namespace {

// Finds character references in UTF-8 text and replaces them with the UTF-8 bytes of their
// characters. One parser, ReferenceAt, serves both the yes-or-no check and the decoding, so the
// two agree on what counts as a reference. It looks names up in a sorted table, computes numeric
// forms digit by digit, and reports a consumed length, with 0 meaning no match. The decoder then
// copies the text between matches unchanged and passes each code point to AppendUtf8. No state is
// kept between calls.
struct NamedReference {
    std::string_view name;
    char32_t cp;
};

// The names the database's texts use: the markup characters, the typographer's marks and the
// accented Latin letters of foreign names. Sorted by name for the search.
constexpr NamedReference kNamed[] = {
    {"AElig", 0xC6},    {"Aacute", 0xC1},   {"Acirc", 0xC2},    {"Agrave", 0xC0},
    {"Aring", 0xC5},    {"Atilde", 0xC3},   {"Auml", 0xC4},     {"Ccedil", 0xC7},
    {"ETH", 0xD0},      {"Eacute", 0xC9},   {"Ecirc", 0xCA},    {"Egrave", 0xC8},
    {"Euml", 0xCB},     {"Iacute", 0xCD},   {"Icirc", 0xCE},    {"Igrave", 0xCC},
    {"Iuml", 0xCF},     {"Ntilde", 0xD1},   {"OElig", 0x152},   {"Oacute", 0xD3},
    {"Ocirc", 0xD4},    {"Ograve", 0xD2},   {"Oslash", 0xD8},   {"Otilde", 0xD5},
    {"Ouml", 0xD6},     {"Prime", 0x2033},  {"Scaron", 0x160},  {"THORN", 0xDE},
    {"Uacute", 0xDA},   {"Ucirc", 0xDB},    {"Ugrave", 0xD9},   {"Uuml", 0xDC},
    {"Yacute", 0xDD},   {"Yuml", 0x178},    {"Zcaron", 0x17D},  {"aacute", 0xE1},
    {"acirc", 0xE2},    {"acute", 0xB4},    {"aelig", 0xE6},    {"agrave", 0xE0},
    {"amp", '&'},       {"apos", '\''},     {"aring", 0xE5},    {"atilde", 0xE3},
    {"auml", 0xE4},     {"bdquo", 0x201E},  {"brvbar", 0xA6},   {"bull", 0x2022},
    {"ccedil", 0xE7},   {"cent", 0xA2},     {"copy", 0xA9},     {"curren", 0xA4},
    {"dagger", 0x2020}, {"deg", 0xB0},      {"divide", 0xF7},   {"eacute", 0xE9},
    {"ecirc", 0xEA},    {"egrave", 0xE8},   {"eth", 0xF0},      {"euml", 0xEB},
    {"euro", 0x20AC},   {"frac12", 0xBD},   {"frac14", 0xBC},   {"frac34", 0xBE},
    {"gt", '>'},        {"hellip", 0x2026}, {"iacute", 0xED},   {"icirc", 0xEE},
    {"iexcl", 0xA1},    {"igrave", 0xEC},   {"iquest", 0xBF},   {"iuml", 0xEF},
    {"laquo", 0xAB},    {"ldquo", 0x201C},  {"lsaquo", 0x2039}, {"lsquo", 0x2018},
    {"lt", '<'},        {"mdash", 0x2014},  {"micro", 0xB5},    {"middot", 0xB7},
    {"minus", 0x2212},  {"nbsp", 0xA0},     {"ndash", 0x2013},  {"not", 0xAC},
    {"ntilde", 0xF1},   {"numero", 0x2116}, {"oacute", 0xF3},   {"ocirc", 0xF4},
    {"oelig", 0x153},   {"ograve", 0xF2},   {"ordf", 0xAA},     {"ordm", 0xBA},
    {"oslash", 0xF8},   {"otilde", 0xF5},   {"ouml", 0xF6},     {"para", 0xB6},
    {"permil", 0x2030}, {"plusmn", 0xB1},   {"pound", 0xA3},    {"prime", 0x2032},
    {"quot", '"'},      {"raquo", 0xBB},    {"rdquo", 0x201D},  {"reg", 0xAE},
    {"rsaquo", 0x203A}, {"rsquo", 0x2019},  {"sbquo", 0x201A},  {"scaron", 0x161},
    {"sect", 0xA7},     {"shy", 0xAD},      {"sup1", 0xB9},     {"sup2", 0xB2},
    {"sup3", 0xB3},     {"szlig", 0xDF},    {"thorn", 0xFE},    {"times", 0xD7},
    {"trade", 0x2122},  {"uacute", 0xFA},   {"ucirc", 0xFB},    {"ugrave", 0xF9},
    {"uml", 0xA8},      {"uuml", 0xFC},     {"yacute", 0xFD},   {"yen", 0xA5},
    {"yuml", 0xFF},     {"zcaron", 0x17E},
};

// Bounds the numeric forms as well as the names: #x10FFFF and #1114111 are eight bytes each.
constexpr std::size_t kLongestName = 8;

// Plain range checks do not depend on the locale and also work for bytes of 0x80 and above, which
// are negative where char is signed.
bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A character a text may hold: no NUL or other control but tab and line ends, no surrogate.
bool IsTextCharacter(std::uint32_t cp) {
    if (cp < 0x20) {
        return cp == '\t' || cp == '\n' || cp == '\r';
    }
    return cp != 0x7F && (cp < 0xD800 || cp > 0xDFFF) && cp <= 0x10FFFF;
}

// The character of the reference at the start of `text` («&…;»), and its length; 0 when it
// is none this program takes.
std::size_t ReferenceAt(std::string_view text, char32_t& cp) {
    // The caller passes text that starts at the ampersand, so the search begins after it and the
    // index found is one more than the body's length.
    const std::size_t semicolon = text.find(';', 1);
    if (semicolon == std::string_view::npos || semicolon > kLongestName + 2) {
        return 0;
    }
    const std::string_view body = text.substr(1, semicolon - 1);
    if (body.empty()) {
        return 0;
    }
    if (body[0] == '#') {
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        const std::string_view digits = body.substr(hex ? 2 : 1);
        // Leading zeros count towards the limit. Six hex or seven decimal digits give at most
        // 0xFFFFFF or 9,999,999, so the sum below cannot overflow 32 bits; what exceeds Unicode is
        // refused afterwards.
        if (digits.empty() || digits.size() > (hex ? 6u : 7u)) {
            return 0;
        }
        std::uint32_t value = 0;
        for (const char c : digits) {
            int digit = -1;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (hex && c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (hex && c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            }
            if (digit < 0) {
                return 0;
            }
            // For «&#x301;» the value goes 3, 48, 769, the same character as «&#769;».
            value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        }
        if (!IsTextCharacter(value)) {
            return 0;
        }
        cp = value;
        return semicolon + 1;
    }
    if (!std::all_of(body.begin(), body.end(), IsAsciiLetterOrDigit)) {
        return 0;
    }
    // The comparison is by bytes, so capitals sort before small letters and case matters. A table
    // entry out of this order could be missed.
    const auto* found = std::lower_bound(
        std::begin(kNamed), std::end(kNamed), body,
        [](const NamedReference& r, std::string_view name) { return r.name < name; });
    // lower_bound gives the first name not less than the body, which may be a different name,
    // hence the equality test.
    if (found == std::end(kNamed) || found->name != body) {
        return 0;
    }
    cp = found->cp;
    return semicolon + 1;
}

} // namespace

// Does not check its argument: the caller must pass a valid code point, as ReferenceAt does.
// U+0301 becomes CC 81, U+2014 becomes E2 80 94.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool HasCharacterReference(std::string_view utf8) {
    for (std::size_t at = utf8.find('&'); at != std::string_view::npos;
         at = utf8.find('&', at + 1)) {
        char32_t cp = 0;
        if (ReferenceAt(utf8.substr(at), cp) != 0) {
            return true;
        }
    }
    return false;
}

std::string DecodeCharacterReferences(std::string_view utf8) {
    std::string out;
    // Enough for the whole result: a reference takes at least four bytes and a UTF-8 character at
    // most four.
    out.reserve(utf8.size());
    std::size_t done = 0;
    for (std::size_t at = utf8.find('&'); at != std::string_view::npos; at = utf8.find('&', at)) {
        char32_t cp = 0;
        const std::size_t length = ReferenceAt(utf8.substr(at), cp);
        if (length == 0) {
            // Steps over the ampersand only, since a real reference may start before the next
            // semicolon: «&&amp;» becomes «&&». The skipped bytes stay pending from done onwards.
            ++at;
            continue;
        }
        out.append(utf8.substr(done, at - done));
        AppendUtf8(out, cp);
        // Continues after the reference in the input, so decoded output is not scanned again:
        // «&amp;lt;» gives «&lt;», not «<».
        at += length;
        done = at;
    }
    // Copies the rest after the last reference, or the whole text when there was none.
    out.append(utf8.substr(done));
    return out;
}

} // namespace halvestine
