// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/text_encoding.h"

#include "core/code_pages.h"
#include "core/text_codecs.h"
#include "core/windows1251.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace halvestine {

namespace codecs {

namespace {

constexpr ByteTable MakeByteTable(const HighHalf& high) {
    ByteTable table{};
    for (std::size_t b = 0; b < 256; ++b) {
        table[b] = b < 0x80 ? static_cast<char32_t>(b) : high[b - 0x80];
    }
    return table;
}

constexpr ByteTable kWindows1251 = MakeByteTable(kWindows1251HighHalf);
constexpr ByteTable kKoi8R = MakeByteTable(kKoi8RHighHalf);
constexpr ByteTable kCp866 = MakeByteTable(kCp866HighHalf);
constexpr auto kKoi8RForms = Utf8Forms(kKoi8RHighHalf);
constexpr auto kCp866Forms = Utf8Forms(kCp866HighHalf);

constexpr char32_t kReplacement = 0xFFFD;

} // namespace

const ByteTable& CodePoints(TextEncoding singleByte) {
    switch (singleByte) {
    case TextEncoding::Koi8R:
        return kKoi8R;
    case TextEncoding::Cp866:
        return kCp866;
    default:
        return kWindows1251;
    }
}

char* DecodeSingleByteInto(char* out, std::string_view bytes, TextEncoding singleByte) {
    if (singleByte != TextEncoding::Koi8R && singleByte != TextEncoding::Cp866) {
        return DecodeWindows1251Into(out, bytes);
    }
    const auto& forms = singleByte == TextEncoding::Koi8R ? kKoi8RForms : kCp866Forms;
    for (const char c : bytes) {
        const std::uint32_t form = forms[static_cast<unsigned char>(c)];
        std::memcpy(out, &form, sizeof form); // the room asked for covers the spare byte
        out += form >> 24;
    }
    return out;
}

char32_t NextUtf8(const unsigned char*& p, const unsigned char* end) {
    const unsigned char lead = *p;
    if (lead < 0x80) {
        ++p;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++p;
        return kReplacement;
    }
    if (static_cast<std::size_t>(end - p) < length) {
        ++p;
        return kReplacement;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80) {
            ++p;
            return kReplacement;
        }
        value = (value << 6) | (p[k] & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++p;
        return kReplacement;
    }
    p += length;
    return value;
}

char* AppendUtf8(char* out, char32_t cp) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

char* DecodeUtf8Into(char* out, std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    const auto* run = p; // the well-formed bytes not copied yet, copied together
    const auto flush = [&](const unsigned char* to) {
        std::memcpy(out, run, static_cast<std::size_t>(to - run));
        out += to - run;
    };
    while (p != end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        // Two-byte characters, Cyrillic among them, without the general checks.
        if (*p >= 0xC2 && *p <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            p += 2;
            continue;
        }
        const auto* start = p;
        const char32_t cp = NextUtf8(p, end);
        if (cp == kReplacement && p - start == 1) {
            flush(start);
            out = AppendUtf8(out, kReplacement);
            run = p;
        }
    }
    flush(p);
    return out;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t units = bytes.size() / 2;
    const auto unit = [p, bigEndian](std::size_t i) -> char32_t {
        return bigEndian ? (p[2 * i] << 8) | p[2 * i + 1] : (p[2 * i + 1] << 8) | p[2 * i];
    };
    // Calls `take` with each code point in turn.
    const auto each = [&](auto take) {
        for (std::size_t i = 0; i < units; ++i) {
            char32_t cp = unit(i);
            if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 &&
                unit(i + 1) <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
                ++i;
            } else if (cp >= 0xD800 && cp <= 0xDFFF) {
                cp = kReplacement;
            }
            take(cp);
        }
        if (bytes.size() % 2 != 0) {
            take(kReplacement);
        }
    };
    // Counted first, so that a large file's text takes no more memory than it needs.
    std::size_t size = 0;
    each([&size](char32_t cp) { size += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; });
    std::string out(size, '\0');
    char* o = out.data();
    each([&o](char32_t cp) { o = AppendUtf8(o, cp); });
    return out;
}

std::u32string FoldWord(std::string_view utf8) {
    std::u32string keys;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p != end) {
        keys.push_back(FoldKey(NextUtf8(p, end)));
    }
    return keys;
}

} // namespace codecs

namespace {

using codecs::ByteTable;

// Detection looks at this much text: more than enough for any package's first page.
constexpr std::size_t kSampleBytes = 64 * 1024;

// How often each small Russian letter а..я comes in ordinary text, per mille.
constexpr std::uint8_t kLetterWeight[32] = {80, 16, 45, 17,  30, 85, 9,  16, 74, 12, 35,
                                            44, 32, 67, 110, 28, 47, 55, 63, 26, 3,  10,
                                            5,  14, 7,  4,   1,  19, 17, 3,  6,  20};

bool IsTextPunctuation(char32_t cp) {
    switch (cp) {
    case 0xA0:   // no-break space
    case 0xA7:   // §
    case 0xA9:   // ©
    case 0xAB:   // «
    case 0xB0:   // °
    case 0xBB:   // »
    case 0x2013: // –
    case 0x2014: // —
    case 0x2018:
    case 0x2019:
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x2026: // …
    case 0x2116: // №
        return true;
    default:
        return false;
    }
}

// How much the bytes, read in a code page, look like Russian text: frequent small letters
// score high; a capital right after a small letter, and signs that no text uses (box
// drawing, for one), cost.
long LetterScore(std::string_view sample, const ByteTable& table) {
    long score = 0;
    bool afterSmall = false;
    for (const char c : sample) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            afterSmall = false;
            continue;
        }
        const char32_t cp = table[b];
        if (cp >= 0x430 && cp <= 0x44F) {
            score += kLetterWeight[cp - 0x430];
            afterSmall = true;
        } else if (cp >= 0x410 && cp <= 0x42F) {
            score += afterSmall ? -50 : kLetterWeight[cp - 0x410] / 2;
            afterSmall = false;
        } else if (cp >= 0x400 && cp <= 0x45F) {
            score += 2; // ё and the letters of the other Cyrillic alphabets
            afterSmall = cp >= 0x450;
        } else if (IsTextPunctuation(cp)) {
            afterSmall = false;
        } else {
            score -= 50;
            afterSmall = false;
        }
    }
    return score;
}

// How many lines of the sample begin, after their spaces, with one of the words.
long HeadingLines(std::string_view sample, const ByteTable& table,
                  const std::u32string& questionWord, const std::u32string& answerWord) {
    long count = 0;
    std::size_t start = 0;
    while (start < sample.size()) {
        std::size_t end = sample.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = sample.size();
        }
        std::size_t i = start;
        while (i < end && (codecs::FoldKey(table[static_cast<unsigned char>(sample[i])]) == ' ' ||
                           sample[i] == '\t')) {
            ++i;
        }
        const auto begins = [&](const std::u32string& word) {
            if (word.empty() || end - i < word.size()) {
                return false;
            }
            for (std::size_t k = 0; k < word.size(); ++k) {
                if (codecs::FoldKey(table[static_cast<unsigned char>(sample[i + k])]) != word[k]) {
                    return false;
                }
            }
            return true;
        };
        if (begins(questionWord) || begins(answerWord)) {
            ++count;
        }
        start = end + 1;
    }
    return count;
}

// UTF-16 without a mark: one byte of every unit is almost always 0x00 (ASCII) or 0x04
// (Cyrillic), the other almost never 0x00. No code page text has either pattern: 0x00 and
// 0x04 are control characters.
bool LooksLikeUtf16(std::string_view bytes, bool bigEndian) {
    const std::size_t units = std::min<std::size_t>(bytes.size(), 4096) / 2;
    std::size_t highSmall = 0;
    std::size_t lowZero = 0;
    for (std::size_t i = 0; i < units; ++i) {
        const auto high = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 0 : 1)]);
        const auto low = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 1 : 0)]);
        highSmall += high == 0x00 || high == 0x04;
        lowZero += low == 0x00;
    }
    return units > 0 && highSmall * 100 >= units * 85 && lowZero * 20 <= units;
}

// Whether the bytes begin a UTF-8 sequence that they end too soon to hold whole.
bool IsCutUtf8(const unsigned char* start, const unsigned char* end) {
    const unsigned char lead = *start;
    const std::ptrdiff_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    return lead >= 0xC2 && lead <= 0xF4 && end - start < length &&
           std::all_of(start + 1, end, [](unsigned char b) { return (b & 0xC0) == 0x80; });
}

// Whether the bytes are valid UTF-8 for a sample's length from `from` on. A sequence cut
// by the end of the bytes counts as valid: the bytes may be the first part of a file.
bool IsUtf8From(std::string_view bytes, std::size_t from) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + from;
    const auto* end = reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size();
    const auto* stop = p + std::min(kSampleBytes, bytes.size() - from);
    while (p < stop) {
        const auto* start = p;
        if (codecs::NextUtf8(p, end) == 0xFFFD && p - start == 1) {
            return IsCutUtf8(start, end);
        }
    }
    return true;
}

} // namespace

std::string_view EncodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Auto:
        return "Auto";
    case TextEncoding::Windows1251:
        return "Windows-1251";
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf16Le:
        return "UTF-16 LE";
    case TextEncoding::Utf16Be:
        return "UTF-16 BE";
    case TextEncoding::Koi8R:
        return "KOI8-R";
    case TextEncoding::Cp866:
        return "CP866";
    }
    return {};
}

std::size_t ByteOrderMarkLength(std::string_view bytes, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    case TextEncoding::Utf16Le:
        return bytes.starts_with("\xFF\xFE") ? 2 : 0;
    case TextEncoding::Utf16Be:
        return bytes.starts_with("\xFE\xFF") ? 2 : 0;
    default:
        return 0;
    }
}

TextEncoding DetectEncoding(std::string_view bytes, std::string_view questionWord,
                            std::string_view answerWord) {
    for (const TextEncoding marked :
         {TextEncoding::Utf8, TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
        if (ByteOrderMarkLength(bytes, marked) > 0) {
            return marked;
        }
    }
    if (LooksLikeUtf16(bytes, false)) {
        return TextEncoding::Utf16Le;
    }
    if (LooksLikeUtf16(bytes, true)) {
        return TextEncoding::Utf16Be;
    }
    const auto high = std::find_if(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (high == bytes.end()) {
        return TextEncoding::Windows1251;
    }
    const auto firstHigh = static_cast<std::size_t>(high - bytes.begin());
    if (IsUtf8From(bytes, firstHigh)) {
        return TextEncoding::Utf8;
    }
    // From the start of the line with the first letter, or not far before the letter.
    const std::size_t lineStart = bytes.find_last_of("\r\n", firstHigh);
    const std::size_t from = std::max(lineStart == std::string_view::npos ? 0 : lineStart + 1,
                                      firstHigh > 1024 ? firstHigh - 1024 : 0);
    const std::string_view sample = bytes.substr(from, kSampleBytes);
    const std::u32string question = codecs::FoldWord(questionWord);
    const std::u32string answer = codecs::FoldWord(answerWord);
    TextEncoding best = TextEncoding::Windows1251;
    long bestScore = 0;
    bool first = true;
    for (const TextEncoding page :
         {TextEncoding::Windows1251, TextEncoding::Koi8R, TextEncoding::Cp866}) {
        const ByteTable& table = codecs::CodePoints(page);
        // A heading at a line start outweighs any count of letters.
        const long score =
            HeadingLines(sample, table, question, answer) * 100'000 + LetterScore(sample, table);
        if (first || score > bestScore) {
            best = page;
            bestScore = score;
            first = false;
        }
    }
    return best;
}

std::string DecodeText(std::string_view bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::Auto) {
        encoding = DetectEncoding(bytes);
    }
    bytes.remove_prefix(ByteOrderMarkLength(bytes, encoding));
    std::string out;
    switch (encoding) {
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        return codecs::Utf16ToUtf8(bytes, encoding == TextEncoding::Utf16Be);
    case TextEncoding::Utf8:
        out.resize(codecs::CheckedUtf8Capacity(bytes.size()));
        out.resize(
            static_cast<std::size_t>(codecs::DecodeUtf8Into(out.data(), bytes) - out.data()));
        return out;
    default:
        out.resize(DecodedCapacity(bytes.size()));
        out.resize(static_cast<std::size_t>(
            codecs::DecodeSingleByteInto(out.data(), bytes, encoding) - out.data()));
        return out;
    }
}

} // namespace halvestine
