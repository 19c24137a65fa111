// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/question_list.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace halvestine {
namespace {

using testing::TempDir;
using testing::W;

const std::string kNoMore = "Вопросов больше нет :(((";
const std::string kNoPrevious = "Предыдущего вопроса нет :(((";

class NavigationTest : public ::testing::Test {
protected:
    // A list holding `count` items "Вопрос i" / "Ответ i"; the item `unanswered` (if any)
    // has no answer marker line.
    void LoadItems(int count, int unanswered = -1) {
        std::string text = "Вступление\n";
        for (int i = 1; i <= count; ++i) {
            text += "Вопрос " + std::to_string(i) + "\n";
            if (i != unanswered) {
                text += "Ответ " + std::to_string(i) + "\n";
            }
        }
        ASSERT_TRUE(list.Load(dir.Write("package.txt", W(text))));
    }

    void ExpectAt(int position, bool hasNext) {
        EXPECT_EQ(list.GetPosition(), position);
        EXPECT_EQ(list.HasNext(), hasNext);
    }

    TempDir dir;
    CQuestionList list;
};

TEST_F(NavigationTest, EmptyListAnswersWithItsBoundaryTexts) {
    for (int round = 0; round < 2; ++round) { // before any load and after loading nothing
        EXPECT_EQ(list.GetCount(), 0);
        ExpectAt(-1, false);
        EXPECT_EQ(list.NextQuestion(), kNoMore);
        ExpectAt(-1, false);
        EXPECT_EQ(list.PreviousQuestion(), kNoPrevious);
        ExpectAt(-1, false);
        EXPECT_EQ(list.CurrentAnswer(), "");
        EXPECT_EQ(list.GetIntroduction(), "");
        ASSERT_TRUE(list.Load(dir.Write("empty.txt", "")));
    }
}

TEST_F(NavigationTest, OneItemStaysPutAtBothEnds) {
    LoadItems(1);
    ExpectAt(-1, true);
    EXPECT_EQ(list.PreviousQuestion(), kNoPrevious); // before any question was shown
    ExpectAt(-1, true);
    EXPECT_EQ(list.NextQuestion(), "Вопрос 1");
    ExpectAt(0, false);
    EXPECT_EQ(list.NextQuestion(), kNoMore);
    ExpectAt(0, false);
    EXPECT_EQ(list.PreviousQuestion(), kNoPrevious);
    ExpectAt(0, false);
    EXPECT_EQ(list.CurrentAnswer(), "Ответ 1");
}

TEST_F(NavigationTest, ThreeItemsForwardToTheEndAndBackOne) {
    LoadItems(3);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.NextQuestion(), "Вопрос 1");
    EXPECT_EQ(list.NextQuestion(), "Вопрос 2");
    EXPECT_EQ(list.NextQuestion(), "Вопрос 3");
    ExpectAt(2, false);
    EXPECT_EQ(list.NextQuestion(), kNoMore);
    ExpectAt(2, false);
    EXPECT_EQ(list.CurrentAnswer(), "Ответ 3");
    EXPECT_EQ(list.PreviousQuestion(), "Вопрос 2");
    ExpectAt(1, true);
    EXPECT_EQ(list.PreviousQuestion(), "Вопрос 1");
    ExpectAt(0, true);
    EXPECT_EQ(list.PreviousQuestion(), kNoPrevious);
    ExpectAt(0, true);
}

TEST_F(NavigationTest, CurrentAnswerNeverMoves) {
    LoadItems(3, 2);
    EXPECT_EQ(list.CurrentAnswer(), ""); // nothing shown yet
    ExpectAt(-1, true);
    list.NextQuestion();
    EXPECT_EQ(list.CurrentAnswer(), "Ответ 1");
    EXPECT_EQ(list.CurrentAnswer(), "Ответ 1");
    ExpectAt(0, true);
    list.NextQuestion();
    EXPECT_EQ(list.CurrentAnswer(), ""); // no answer marker line for item 2
    ExpectAt(1, true);
}

} // namespace
} // namespace halvestine
