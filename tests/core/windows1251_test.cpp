// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/windows1251.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace halvestine {
namespace {

// Reads the single code point of a UTF-8 text of one character.
char32_t OnlyCodePoint(const std::string& utf8) {
    const auto b = [&utf8](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    switch (utf8.size()) {
    case 1:
        return b(0);
    case 2:
        return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3:
        return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default:
        ADD_FAILURE() << "not one character: " << utf8;
        return 0;
    }
}

struct DecodeCase {
    std::string bytes;
    std::string utf8;
};

TEST(Windows1251Test, DecodesBytesToUtf8) {
    const std::vector<DecodeCase> cases = {
        {"", ""},
        {std::string("a\0b\r\n\x1A\x7F", 7), std::string("a\0b\r\n\x1A\x7F", 7)},
        {"\xC0\xC1\xDF\xE0\xFF", "АБЯая"},
        {"\xC2\xEE\xEF\xF0\xEE\xF1", "Вопрос"},
        {"\xA8\xB8", "Ёё"},
        {"\x80\x90\x81\x83\xA5\xB4", "ЂђЃѓҐґ"},
        {"\xAA\xBA\xAF\xBF\xB2\xB3\xBD\xBE\xA3\xBC\xA1\xA2", "ЄєЇїІіЅѕЈјЎў"},
        {"\x8A\x9A\x8C\x9C\x8D\x9D\x8E\x9E\x8F\x9F", "ЉљЊњЌќЋћЏџ"},
        {"\xAB\xBB\xB9\x96\x97\x85\x88\x99", "«»№–—…€™"},
        {"\xA0", "\u00A0"},
        {"\x98", "\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeWindows1251(c.bytes), c.utf8) << c.utf8;
    }
}

// Long texts are decoded many bytes at a time; every such text must decode exactly as its
// bytes do one by one. Each pattern is cut at every start and length around the sizes the
// decoder works in, and decoded into a buffer of exactly the room it asks for, so a store
// beyond that room shows under the address sanitizer.
struct RunCase {
    const char* name;
    std::string pattern; // repeated to the length needed
};

std::string OneByOne(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        out += DecodeWindows1251(std::string(1, c));
    }
    return out;
}

TEST(Windows1251Test, DecodesLongTextsAsTheirBytesOneByOne) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) {
        everyByte += static_cast<char>(b);
    }
    const std::vector<RunCase> cases = {
        {"ASCII only", "The quick brown fox, 1812. "},
        {"letters only", "\xC0\xEF\xF0\xFF\xE0\xCF\xD0\xDF\xE5\xF1\xC2\xEE"},
        {"letters and spaces", "\xEA\xEE\xEC\xE0\xED\xE4\xE0 \xE8 \xE7\xED\xE0\xF2\xEE\xEA. "},
        {"letters, line ends and digits", "\xC2\xEE\xEF\xF0\xEE\xF1 17.\r\n\xF2\xF3\xF0\t"},
        {"letters with the bytes 0x80..0xBF",
         "\xAB\xF6\xE8\xF2\xE0\xF2\xE0\xBB \x97 \xB8\xEB\xEA\xE0 \x98\xA0"},
        {"a long letter run, then one other byte", std::string(40, '\xF0') + "\xB9"},
        {"every byte", everyByte},
    };
    for (const auto& c : cases) {
        std::string text;
        while (text.size() < 3 * 256) {
            text += c.pattern;
        }
        for (std::size_t start = 0; start < 17; ++start) {
            for (const std::size_t length : {0,  1,  7,  8,  15, 16,  17,  31,  32,  33,
                                             47, 48, 63, 64, 65, 100, 255, 256, 257, 700}) {
                const std::string_view bytes = std::string_view(text).substr(start, length);
                std::vector<char> out(DecodedCapacity(bytes.size()));
                char* end = DecodeWindows1251Into(out.data(), bytes);
                EXPECT_EQ(std::string(out.data(), end), OneByOne(bytes))
                    << c.name << ", from " << start << ", " << length << " bytes";
            }
        }
    }
    // A long text through the form that returns a string.
    std::string longText;
    while (longText.size() < 5000) {
        longText += cases[4].pattern;
    }
    EXPECT_EQ(DecodeWindows1251(longText), OneByOne(longText));
}

TEST(Windows1251Test, EncodingUndoesDecodingForEveryDefinedByte) {
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) {
            continue;
        }
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(EncodeWindows1251(DecodeWindows1251(byte)), byte) << "byte " << b;
    }
}

struct EncodeCase {
    std::string utf8;
    std::string bytes;
};

TEST(Windows1251Test, EncodesUtf8AndMarksWhatItCannotHold) {
    const std::vector<EncodeCase> cases = {
        {"Ответ: 366", "\xCE\xF2\xE2\xE5\xF2: 366"},
        {"«Ёжик»", "\xAB\xA8\xE6\xE8\xEA\xBB"},
        {"ä日😀", "???"}, // characters outside the code page
        {"\uFFFD", "?"}, // the stand-in for 0x98 is no byte of its own
        {"a\xFF"
         "b",
         "a?b"},                 // a byte that never starts UTF-8
        {"\xD0", "?"},           // a sequence cut off by the end
        {"\xD0z", "?z"},         // a sequence cut off by an ASCII byte
        {"\xC0\x80", "??"},      // an over-long form
        {"\xED\xA0\x80", "???"}, // a surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeWindows1251(c.utf8), c.bytes) << c.utf8;
    }
}

// Unicode's own case pairs of the letters Windows-1251 holds: Latin a-z, Cyrillic а-я,
// ѐ-џ and ґ. Checked for every byte, so a wrong or missing pair in the table shows.
char32_t UnicodeUpper(char32_t cp) {
    if ((cp >= U'a' && cp <= U'z') || (cp >= 0x430 && cp <= 0x44F)) {
        return cp - 0x20;
    }
    if (cp >= 0x450 && cp <= 0x45F) {
        return cp - 0x50;
    }
    if (cp == 0x491) {
        return 0x490;
    }
    return cp;
}

char32_t UnicodeLower(char32_t cp) {
    if ((cp >= U'A' && cp <= U'Z') || (cp >= 0x410 && cp <= 0x42F)) {
        return cp + 0x20;
    }
    if (cp >= 0x400 && cp <= 0x40F) {
        return cp + 0x50;
    }
    if (cp == 0x490) {
        return 0x491;
    }
    return cp;
}

TEST(Windows1251Test, CaseRulesFollowUnicodeForEveryByte) {
    int letters = 0;
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) {
            continue;
        }
        const char c = static_cast<char>(b);
        const char32_t cp = OnlyCodePoint(DecodeWindows1251(std::string(1, c)));
        const char32_t upper =
            OnlyCodePoint(DecodeWindows1251(std::string(1, ToUpperWindows1251(c))));
        const char32_t lower =
            OnlyCodePoint(DecodeWindows1251(std::string(1, ToLowerWindows1251(c))));
        EXPECT_EQ(upper, UnicodeUpper(cp)) << "byte " << b;
        EXPECT_EQ(lower, UnicodeLower(cp)) << "byte " << b;
        letters += UnicodeUpper(cp) != cp ? 1 : 0;
    }
    // 26 Latin and 32 + 15 Cyrillic small letters have capitals in the code page.
    EXPECT_EQ(letters, 26 + 32 + 15);
    EXPECT_EQ(ToUpperWindows1251('\x98'), '\x98');
}

TEST(Windows1251Test, ComparesIgnoringLetterCase) {
    EXPECT_TRUE(
        EqualsIgnoreCaseWindows1251("\xC2\xEE\xEF\xF0\xEE\xF1", "\xE2\xCE\xCF\xD0\xCE\xD1"));
    EXPECT_TRUE(EqualsIgnoreCaseWindows1251("\xA8\xB4z", "\xB8\xA5Z"));
    EXPECT_FALSE(EqualsIgnoreCaseWindows1251("\xC5", "\xA8")); // Е is not Ё
    EXPECT_FALSE(EqualsIgnoreCaseWindows1251("\xC2", "B"));    // Cyrillic В is not Latin B
    EXPECT_FALSE(EqualsIgnoreCaseWindows1251("ab", "abc"));
    EXPECT_TRUE(EqualsIgnoreCaseWindows1251("", ""));
}

} // namespace
} // namespace halvestine
