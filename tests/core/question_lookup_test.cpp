// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/question_lookup.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvestine {
namespace {

using testing::TempDir;
using testing::W;

struct LookupCase {
    const char* typed;
    int index; // -1: the lookup fails with `error`
    const char* error = "";
};

class QuestionLookupTest : public ::testing::Test {
protected:
    void LoadLines(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        ASSERT_TRUE(list.Load(dir.Write("package.txt", W(text))));
    }

    void ExpectLookups(const std::vector<LookupCase>& cases) {
        for (const LookupCase& c : cases) {
            const QuestionLookup found = FindQuestion(list, c.typed);
            EXPECT_EQ(found.index, c.index) << "typed [" << c.typed << "]";
            EXPECT_EQ(found.error, c.error) << "typed [" << c.typed << "]";
        }
    }

    TempDir dir;
    CQuestionList list;
};

// Two tours whose numbers start again from 1, as many tournaments number them.
const std::vector<std::string> kToursFromOne = {
    "Тур 1",    "",  "Вопрос 1", "а", "Ответ: 1", "",  "Вопрос 2", "б",
    "Ответ: 2", "",  "Тур 2",    "",  "Вопрос 1", "в", "Ответ: 3", "",
    "Вопрос 2", "г", "Ответ: 4", "",  "Вопрос 3", "д", "Ответ: 5",
};

TEST_F(QuestionLookupTest, NumbersAndToursLeadToTheQuestionsThePackageNumbers) {
    LoadLines(kToursFromOne);
    ASSERT_EQ(list.GetCount(), 5);
    ASSERT_EQ(list.GetTourCount(), 2);
    ExpectLookups({
        {"1", 0},
        {"3", 4},
        {" 03 ", 4},
        {"2/1", 2},
        {"2 1", 2},
        {"2 / 2", 3},
        {"1\t2", 1},
        {"02/03", 4},
        {"1/3", -1, "В туре 1 нет вопроса с номером 3."},
        {"3/1", -1, "В пакете нет тура 3: туров в нём 2."},
        {"0/1", -1, "В пакете нет тура 0: туров в нём 2."},
        {"99999999999/1", -1, "В пакете нет тура 99999999999: туров в нём 2."},
        {"4", -1, "В пакете нет вопроса с номером 4."},
        {"0", -1, "В пакете нет вопроса с номером 0."},
    });
}

TEST_F(QuestionLookupTest, NonsenseIsRefusedWithTheFormsThatWork) {
    LoadLines(kToursFromOne);
    const std::string refusal = "» — не номер вопроса. Введите номер вопроса (например, 7) или "
                                "номер тура и вопроса через косую черту или пробел (3/7 или 3 7).";
    for (const std::string typed :
         {"", "  ", "семь", "3/", "/7", "3//7", "1 2 3", "3-7", "-1", "7a", "3/7/1", "1,5"}) {
        const QuestionLookup found = FindQuestion(list, typed);
        EXPECT_EQ(found.index, -1) << typed;
        EXPECT_EQ(found.error, "«" + typed + refusal) << typed;
    }
}

TEST_F(QuestionLookupTest, ANumberSeveralToursHoldLeadsIntoTheCurrentTour) {
    LoadLines(kToursFromOne);
    EXPECT_EQ(FindQuestion(list, "2").index, 1); // before any question: the first
    list.GoTo(3);
    EXPECT_EQ(FindQuestion(list, "1").index, 2);
    EXPECT_EQ(FindQuestion(list, "2").index, 3);
    list.GoTo(0);
    EXPECT_EQ(FindQuestion(list, "2").index, 1);
}

TEST_F(QuestionLookupTest, WithoutToursOrWrittenNumbersThePlaceCounts) {
    LoadLines({"Вопрос 10.", "а", "Ответ: 1", "Вопрос", "б", "Ответ: 2", "Вопрос 12", "в"});
    ASSERT_EQ(list.GetCount(), 3);
    ExpectLookups({
        {"10", 0},
        {"2", 1}, // written without a number: its place from 1
        {"12", 2},
        {"1", -1, "В пакете нет вопроса с номером 1."},
        {"1/10", -1, "В пакете нет туров: введите только номер вопроса."},
    });
}

TEST_F(QuestionLookupTest, NothingLoadedFindsNothing) {
    ExpectLookups({{"1", -1, "В пакете нет вопроса с номером 1."}});
}

TEST_F(QuestionLookupTest, GoToMovesTheListAndRefusesPlacesOutsideIt) {
    LoadLines(kToursFromOne);
    EXPECT_EQ(list.GoTo(5), "");
    EXPECT_EQ(list.GoTo(-1), "");
    EXPECT_EQ(list.GetPosition(), -1);
    const std::string question = list.GoTo(2);
    EXPECT_NE(question.find("в"), std::string::npos);
    EXPECT_EQ(list.GetPosition(), 2);
    EXPECT_EQ(list.CurrentTour(), "Тур 2");
    EXPECT_EQ(list.GetTourTitle(0), "Тур 1");
    EXPECT_EQ(list.GetTourTitle(2), "");
    EXPECT_EQ(list.GetTourOf(1), 0);
    EXPECT_EQ(list.GetTourOf(4), 1);
    EXPECT_EQ(list.GetTourOf(5), -1);
    EXPECT_EQ(list.GetNumber(4), "3");
    EXPECT_EQ(list.GetQuestionBody(4), "Вопрос 3\r\nд");
    EXPECT_EQ(list.CurrentAnswer(), "Ответ: 3\r\n");
}

} // namespace
} // namespace halvestine
