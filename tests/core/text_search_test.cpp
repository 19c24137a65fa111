// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/text_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvestine {
namespace {

TEST(FoldForSearch, SmallLettersOfEveryAlphabetAndEAsForYo) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"ABC xyz 123", "abc xyz 123"},
        {"ПРИВЕТ Мир", "привет мир"},
        {"ЁЖ ёж Еж", "еж еж еж"},
        {"ЎІЇЄҐ", "ўіїєґ"},
        {"ÀÉÎÕÜ ×", "àéîõü ×"},
        {"ŁÓDŹ ŚĆ Ÿ", "łódź ść ÿ"},
        {"ΑΒΓΩ", "αβγω"},
        {"ѢѲ", "ѣѳ"},
        {"「日本」 €", "「日本」 €"},
        {"\xD0", "\xD0"},                 // a lead byte at the end stays
        {"\xC0\x80Z", "\xC0\x80z"},       // an overlong form stays
        {"\xD0\xD0\x9F", "\xD0\xD0\xBF"}, // a malformed byte before a letter
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        FoldForSearch(text);
        EXPECT_EQ(text, c.folded) << c.text;
        EXPECT_EQ(text.size(), std::string(c.text).size());
    }
}

TEST(TextMatcher, FindsEveryPlaceWhateverTheCaseAndYo) {
    const struct {
        const char* needle;
        const char* text;
        std::vector<TextHit> hits;
    } cases[] = {
        {"бетховен", "Людвиг ван БЕТХОВЕН и Бетховен", {{20, 16}, {40, 16}}},
        {"ёлка", "Елка, ёлка, ЁЛКА", {{0, 8}, {10, 8}, {20, 8}}},
        {"Елка", "ёлка", {{0, 8}}},
        {"aa", "aaaaa", {{0, 2}, {2, 2}}}, // none overlapping
        {"x", "", {}},
        {"", "что угодно", {}},
        {"длинный текст", "текст", {}},
        {"ий", "й и", {}}, // й is its own letter, not и
    };
    for (const auto& c : cases) {
        const TextMatcher matcher(c.needle);
        EXPECT_EQ(matcher.FindAll(c.text), c.hits) << c.needle << " in " << c.text;
        EXPECT_EQ(matcher.FoundIn(c.text), !c.hits.empty()) << c.needle << " in " << c.text;
    }
    EXPECT_TRUE(TextMatcher("").Empty());
    EXPECT_FALSE(TextMatcher("а").Empty());
}

TEST(AnswerPartAt, TheLabelOfTheLineAPlaceFollowsNamesItsPart) {
    const std::string answer = "Ответ: Бах.\r\nЗачёт: Иоганн Бах.\r\nКомментарий: о Бахе\r\n"
                               "и о его детях.\r\nИсточник(и): 1. Энциклопедия\r\n"
                               "Автор: Иван";
    const struct {
        const char* word;
        AnswerPart part;
    } cases[] = {
        {"Бах.", AnswerPart::Answer},         {"Иоганн", AnswerPart::Answer},
        {"о Бахе", AnswerPart::Comment},      {"детях", AnswerPart::Comment},
        {"Энцикл", AnswerPart::Sources},      {"Иван", AnswerPart::Answer},
        {"Комментарий", AnswerPart::Comment},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnswerPartAt(answer, answer.find(c.word)), c.part) << c.word;
    }
    EXPECT_EQ(AnswerPartAt("без меток", 3), AnswerPart::Answer);
    EXPECT_EQ(AnswerPartAt("   комментарии: x", 99), AnswerPart::Comment);
}

} // namespace
} // namespace halvestine
