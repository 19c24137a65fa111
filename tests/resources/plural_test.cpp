// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "resources/plural.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

#include <gtest/gtest.h>

#include <climits>

namespace halvestine {
namespace {

TEST(RussianPluralForm, FollowsTheLastTwoDigits) {
    struct Case {
        long long count;
        PluralForm form;
    };
    const Case cases[] = {
        {1, PluralForm::One},          {2, PluralForm::Few},          {5, PluralForm::Many},
        {11, PluralForm::Many},        {21, PluralForm::One},         {111, PluralForm::Many},
        {0, PluralForm::Many},         {4, PluralForm::Few},          {12, PluralForm::Many},
        {14, PluralForm::Many},        {20, PluralForm::Many},        {22, PluralForm::Few},
        {25, PluralForm::Many},        {101, PluralForm::One},        {112, PluralForm::Many},
        {1001, PluralForm::One},       {1011, PluralForm::Many},      {-1, PluralForm::One},
        {-3, PluralForm::Few},         {LLONG_MIN, PluralForm::Many}, // ...808
        {LLONG_MAX, PluralForm::Many},                                // ...807
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RussianPluralForm(c.count), c.form) << c.count;
    }
}

TEST(RussianPluralForm, PicksTheSentenceThatFitsTheCount) {
    struct Case {
        int count;
        const char* text;
    };
    const Case cases[] = {
        {1, "Загружен 1 вопрос"},    {2, "Загружено 2 вопроса"},
        {5, "Загружено 5 вопросов"}, {11, "Загружено 11 вопросов"},
        {21, "Загружен 21 вопрос"},  {111, "Загружено 111 вопросов"},
        {0, "Загружено 0 вопросов"}, {94, "Загружено 94 вопроса"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatString(PluralStringId(ids::kIdsQuestionsLoaded, c.count), c.count), c.text);
    }
}

} // namespace
} // namespace halvestine
