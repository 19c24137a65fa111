// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/text_encoding.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvestine {
namespace {

using testing::Encode;
using testing::Iconv;
using testing::IconvName;

// ---- The codecs against glibc's iconv ----------------------------------------------

TEST(DecodeTextTest, EveryByteOfEachCodePageDecodesAsIconvReadsIt) {
    for (const TextEncoding page :
         {TextEncoding::Windows1251, TextEncoding::Koi8R, TextEncoding::Cp866}) {
        for (int b = 1; b < 256; ++b) {
            if (page == TextEncoding::Windows1251 && b == 0x98) {
                continue; // undefined in Windows-1251; the loader shows U+FFFD
            }
            const std::string byte(1, static_cast<char>(b));
            EXPECT_EQ(DecodeText(byte, page), Iconv(byte, IconvName(page), "UTF-8"))
                << EncodingName(page) << " byte " << b;
        }
    }
    EXPECT_EQ(DecodeText("\x98", TextEncoding::Windows1251), "\uFFFD");
}

TEST(DecodeTextTest, Utf16OfEveryKindOfCharacterDecodesAsIconvReadsIt) {
    const std::string text =
        "Вопрос ё Ё ї є ґ ў і — «цитата» ударе\u0301ние é ñ 😀 \U0001F3C6 ab\r\n";
    for (const TextEncoding encoding : {TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
        EXPECT_EQ(DecodeText(Encode(text, encoding), encoding), text) << EncodingName(encoding);
    }
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    std::string utf8;
};

TEST(DecodeTextTest, MarksAreDroppedAndWhatCannotBeReadBecomesTheReplacementCharacter) {
    const std::vector<DecodeCase> cases = {
        {"UTF-8 mark",
         "\xEF\xBB\xBF"
         "a",
         TextEncoding::Utf8, "a"},
        {"UTF-8 mark only at the start", "a\xEF\xBB\xBF", TextEncoding::Utf8, "a\uFEFF"},
        {"UTF-16 LE mark",
         std::string("\xFF\xFE"
                     "a\0",
                     4),
         TextEncoding::Utf16Le, "a"},
        {"UTF-16 BE mark", std::string("\xFE\xFF\0a", 4), TextEncoding::Utf16Be, "a"},
        {"a stray continuation byte",
         "a\x80"
         "b",
         TextEncoding::Utf8,
         "a\uFFFD"
         "b"},
        {"a cut sequence", "\xD0", TextEncoding::Utf8, "\uFFFD"},
        {"an overlong form", "\xC0\xAF", TextEncoding::Utf8, "\uFFFD\uFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", TextEncoding::Utf8, "\uFFFD\uFFFD\uFFFD"},
        {"the replacement character itself", "\xEF\xBF\xBD", TextEncoding::Utf8, "\uFFFD"},
        {"a lone high surrogate",
         std::string("\x00\xD8"
                     "a\0",
                     4),
         TextEncoding::Utf16Le,
         "\uFFFD"
         "a"},
        {"a lone low surrogate",
         std::string("\xDC\x00\x00"
                     "a",
                     4),
         TextEncoding::Utf16Be,
         "\uFFFD"
         "a"},
        {"an odd last byte", std::string("a\0b", 3), TextEncoding::Utf16Le, "a\uFFFD"},
        {"line ends stay", "a\rb\nc\r\n", TextEncoding::Koi8R, "a\rb\nc\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeText(c.bytes, c.encoding), c.utf8) << c.name;
    }
}

// ---- Detection ------------------------------------------------------------------------

struct DetectCase {
    const char* text; // UTF-8, encoded in each code page
};

// Short packages give detection little to go on; each must still come out right.
TEST(DetectEncodingTest, ShortPackagesAreReadInTheirOwnCodePage) {
    const std::vector<DetectCase> cases = {
        {"Вопрос 1. Кто?\nОтвет: я."},
        {"ВОПРОС 1\nОТВЕТ: ДА"},
        {"вопрос\nответ"},
        {"Тренировка\n\nВопрос 1.\nСколько ног у паука?\nОтвет: восемь."},
        {"Что? Где? Когда?"},
        {"Привет"},
        {"Москва"},
        {"Разминка перед игрой: ёлка, ёж и чай."},
        {"1. Сколько будет дважды два?\nОтвет: четыре."},
        {"? Сколько дней в неделе?\n! Семь."},
    };
    for (const auto& c : cases) {
        for (const TextEncoding page :
             {TextEncoding::Windows1251, TextEncoding::Koi8R, TextEncoding::Cp866}) {
            EXPECT_EQ(DetectEncoding(Encode(c.text, page)), page)
                << c.text << " in " << EncodingName(page);
        }
        EXPECT_EQ(DetectEncoding(c.text), TextEncoding::Utf8) << c.text;
        for (const TextEncoding wide : {TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
            EXPECT_EQ(DetectEncoding(Encode(c.text, wide)), wide)
                << c.text << " in " << EncodingName(wide) << " without a mark";
        }
    }
}

TEST(DetectEncodingTest, OnlyATrulyCutSequenceAtTheEndPassesForUtf8) {
    // Latin text with one Russian word at the very end: «Да», «я».
    EXPECT_EQ(DetectEncoding("Question 1\nAnswer: " + Encode("Да", TextEncoding::Windows1251)),
              TextEncoding::Windows1251);
    EXPECT_EQ(DetectEncoding("Answer: " + Encode("я", TextEncoding::Windows1251)),
              TextEncoding::Windows1251);
    // The start of a UTF-8 file whose last letter the sample cuts in two.
    EXPECT_EQ(DetectEncoding("Answer: \xD0"), TextEncoding::Utf8);
    EXPECT_EQ(DetectEncoding("Answer: \xE2\x80"), TextEncoding::Utf8);
}

TEST(DetectEncodingTest, AMarkDecidesAndPlainAsciiIsWindows1251) {
    EXPECT_EQ(DetectEncoding("\xEF\xBB\xBF"
                             "abc"),
              TextEncoding::Utf8);
    EXPECT_EQ(DetectEncoding("\xFF\xFE"
                             "a"),
              TextEncoding::Utf16Le);
    EXPECT_EQ(DetectEncoding("\xFE\xFF"), TextEncoding::Utf16Be);
    EXPECT_EQ(DetectEncoding(""), TextEncoding::Windows1251);
    EXPECT_EQ(DetectEncoding("Question 1\nAnswer: yes"), TextEncoding::Windows1251);
}

TEST(DetectEncodingTest, TheHeadingWordsGivenDecideText) {
    // In capitals and without other text, only the heading words tell KOI8-R from
    // Windows-1251.
    const std::string text = "ЗАДАНИЕ 1\nРЕШЕНИЕ: ДА";
    for (const TextEncoding page : {TextEncoding::Windows1251, TextEncoding::Koi8R}) {
        EXPECT_EQ(DetectEncoding(Encode(text, page), "Задание", "Решение"), page)
            << EncodingName(page);
    }
}

TEST(DetectEncodingTest, UnicodeTextThatNoCodePageHoldsIsUtf8) {
    EXPECT_EQ(DetectEncoding("Питання 1. Що це? Відповідь: ґанок 😀"), TextEncoding::Utf8);
    // Mostly ASCII with one letter far in.
    EXPECT_EQ(DetectEncoding(std::string(200'000, 'a') + "ё"), TextEncoding::Utf8);
    EXPECT_EQ(DetectEncoding(std::string(200'000, 'a') + Encode("ёлка", TextEncoding::Koi8R)),
              TextEncoding::Koi8R);
}

} // namespace
} // namespace halvestine
