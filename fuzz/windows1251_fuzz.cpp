// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// The Windows-1251 codec against the system's own converter and the C library's Unicode
// case rules: the decoder's fast paths must give exactly the bytes of a plain table, the
// encoder must undo the decoder, and the case rules must be those of the letters' Unicode
// forms wherever both forms exist in the code page.

#include "core/windows1251.h"
#include "fuzz/check.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <iconv.h>
#include <locale.h>
#include <memory>
#include <string>
#include <string_view>
#include <wctype.h>

namespace {

using halvestine::DecodedCapacity;
using halvestine::DecodeWindows1251;
using halvestine::DecodeWindows1251Into;
using halvestine::EncodeWindows1251;
using halvestine::EqualsIgnoreCaseWindows1251;
using halvestine::ToLowerWindows1251;
using halvestine::ToUpperWindows1251;
using halvestine::fuzz::Check;

constexpr unsigned char kUndefinedByte = 0x98; // no character in the code page

// What the system's converter makes of every byte, as UTF-8 and as a code point, and the
// byte of every code point the code page holds; filled once before the first input.
struct Reference {
    std::array<std::string, 256> utf8;
    std::array<char32_t, 256> codePoint{};
    // The byte of a code point; -1 where the code page has none.
    int ByteOf(char32_t cp) const {
        for (int b = 0; b < 256; ++b) {
            if (b != kUndefinedByte && codePoint[b] == cp) {
                return b;
            }
        }
        return -1;
    }
    // The byte of the letter's other case in the C library's Unicode rules, or the byte
    // itself where that form is not in the code page.
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
};

Reference& TheReference() {
    static Reference reference;
    return reference;
}

std::string ConvertToUtf8(iconv_t converter, unsigned char byte) {
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* inPointer = in;
    char* outPointer = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    if (::iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<size_t>(-1)) {
        return {};
    }
    return std::string(out, sizeof out - outLeft);
}

char32_t FirstCodePoint(std::string_view utf8) {
    const auto b = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(utf8[i]));
    };
    if (utf8.size() == 1) {
        return b(0);
    }
    if (utf8.size() == 2) {
        return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    }
    return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
}

void BuildReference() {
    Reference& r = TheReference();
    const iconv_t converter = ::iconv_open("UTF-8", "WINDOWS-1251");
    Check(converter != reinterpret_cast<iconv_t>(-1), "the system converts Windows-1251");
    for (int b = 0; b < 256; ++b) {
        if (b == kUndefinedByte) {
            r.utf8[b] = "\xEF\xBF\xBD";
        } else {
            r.utf8[b] = ConvertToUtf8(converter, static_cast<unsigned char>(b));
            Check(!r.utf8[b].empty(), "the system converts every defined byte");
        }
        r.codePoint[b] = FirstCodePoint(r.utf8[b]);
    }
    ::iconv_close(converter);

    const locale_t unicode = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    Check(unicode != nullptr, "the C.UTF-8 locale exists");
    for (int b = 0; b < 256; ++b) {
        const auto cp = static_cast<wint_t>(r.codePoint[b]);
        const int upper = r.ByteOf(static_cast<char32_t>(::towupper_l(cp, unicode)));
        const int lower = r.ByteOf(static_cast<char32_t>(::towlower_l(cp, unicode)));
        r.upper[b] = static_cast<unsigned char>(upper >= 0 ? upper : b);
        r.lower[b] = static_cast<unsigned char>(lower >= 0 ? lower : b);
    }
    ::freelocale(unicode);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    BuildReference();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Reference& r = TheReference();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Decoding: the same bytes as the system's converter, byte by byte.
    std::string expected;
    std::string withoutUndefined;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        expected += r.utf8[b];
        withoutUndefined += b == kUndefinedByte ? '?' : c;
    }
    const std::string decoded = DecodeWindows1251(bytes);
    Check(decoded == expected, "decoding gives the system converter's text");

    // Decoding in place writes only within the room it asks for.
    const std::size_t room = DecodedCapacity(size);
    const auto buffer = std::make_unique<char[]>(room);
    const char* end = DecodeWindows1251Into(buffer.get(), bytes);
    Check(std::string_view(buffer.get(), static_cast<std::size_t>(end - buffer.get())) == expected,
          "decoding in place gives the same text");

    // Encoding undoes decoding; only the undefined byte, decoded as U+FFFD, comes back as '?'.
    Check(EncodeWindows1251(decoded) == withoutUndefined, "encoding undoes decoding");

    // The same input read as UTF-8: whatever the encoder makes of it decodes and encodes
    // back to itself, and each valid character the code page holds survives the trip.
    const std::string encoded = EncodeWindows1251(bytes);
    Check(encoded.size() <= size, "encoding never lengthens a text");
    Check(encoded.find(static_cast<char>(kUndefinedByte)) == std::string::npos,
          "the encoder never writes the undefined byte");
    Check(EncodeWindows1251(DecodeWindows1251(encoded)) == encoded,
          "what the encoder writes survives a decode and an encode");
    if (encoded.find('?') == std::string::npos) {
        Check(DecodeWindows1251(encoded) == bytes, "a text the code page holds survives whole");
    }

    // Case rules, byte by byte, and the comparison that ignores case.
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        Check(static_cast<unsigned char>(ToUpperWindows1251(c)) == r.upper[b],
              "capitals follow the Unicode case rules");
        Check(static_cast<unsigned char>(ToLowerWindows1251(c)) == r.lower[b],
              "small letters follow the Unicode case rules");
    }
    const std::string_view first = bytes.substr(0, size / 2);
    const std::string_view second = bytes.substr(size / 2);
    bool sameIgnoringCase = first.size() == second.size();
    for (std::size_t i = 0; sameIgnoringCase && i < first.size(); ++i) {
        sameIgnoringCase = r.upper[static_cast<unsigned char>(first[i])] ==
                               r.upper[static_cast<unsigned char>(second[i])] ||
                           r.lower[static_cast<unsigned char>(first[i])] ==
                               r.lower[static_cast<unsigned char>(second[i])];
    }
    Check(EqualsIgnoreCaseWindows1251(first, second) == sameIgnoringCase,
          "texts compare equal exactly when their letters differ only in case");
    // The first half with the letters' case changed wherever the second half has an odd byte.
    std::string recased(first);
    for (std::size_t i = 0; i < recased.size() && i < second.size(); ++i) {
        recased[i] =
            (second[i] & 1) != 0 ? ToUpperWindows1251(recased[i]) : ToLowerWindows1251(recased[i]);
    }
    Check(EqualsIgnoreCaseWindows1251(first, recased), "changing case keeps a text equal");
    return 0;
}
