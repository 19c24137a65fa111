// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "tests/common/temp_dir.h"
#include "training/training_session.h"
#include "training/training_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace halvestine {
namespace {

// Drives TrainingSession through a whole training: teams, marks, answers, removed questions,
// position and score. A session wraps a TrainingRecord, usually made here with one default team,
// and teams and questions are addressed by index, so a team's index changes when teams move or
// leave. Changes flow from the session into its running results, to its listeners and, when a
// store is given, to the file. The second constructor argument, empty throughout, is the tour
// list.
TrainingRecord NewTraining(int questions) {
    return TrainingSession::NewRecord(std::string(64, 'a'), "/дом/пакеты/kubok.4s", "Кубок",
                                      questions, 1766664000);
}

// Names in current index order, so one comparison checks both order and renaming.
std::vector<std::string> Names(const TrainingSession& session) {
    std::vector<std::string> names;
    for (int t = 0; t < session.TeamCount(); ++t) {
        names.push_back(session.TeamName(t));
    }
    return names;
}

TEST(TrainingSession, StartsWithOneTeamAndKeepsTeamsInTheirOrder) {
    TrainingSession session(NewTraining(3), {});
    EXPECT_EQ(Names(session), std::vector<std::string>{"Команда"});
    EXPECT_EQ(session.Position(), -1);
    // AddTeam returns the new team's index, and spaces and tabs around the name are trimmed.
    EXPECT_EQ(session.AddTeam("  Сфинкс \t"), 1);
    // The generated name uses the team's place counted from 1, so index 2 becomes «Команда 3».
    EXPECT_EQ(session.AddTeam(""), 2); // a name of its own
    // A line break inside a name becomes a space, which keeps names on one line.
    EXPECT_EQ(session.AddTeam("Ложная\nтревога"), 3);
    EXPECT_EQ(Names(session),
              (std::vector<std::string>{"Команда", "Сфинкс", "Команда 3", "Ложная тревога"}));

    session.SetMark(1, 0, Mark::Taken);
    session.SetAnswer(1, 0, "ворона");
    // The second argument is the index the team has after the move: «Сфинкс» goes from 1 to 3, and
    // the two teams after it shift down by one.
    session.MoveTeam(1, 3); // marks and answers go with their team
    EXPECT_EQ(Names(session),
              (std::vector<std::string>{"Команда", "Команда 3", "Ложная тревога", "Сфинкс"}));
    EXPECT_EQ(session.GetMark(3, 0), Mark::Taken);
    EXPECT_EQ(session.Answer(3, 0), "ворона");
    session.MoveTeam(3, 0);
    EXPECT_EQ(session.TeamName(0), "Сфинкс");
    // The results must follow the move too, or the take would be credited to whichever team now
    // stands at the old index.
    EXPECT_EQ(session.Results().Total(0), 1);

    session.RenameTeam(0, "  ");
    EXPECT_EQ(session.TeamName(0), "Сфинкс") << "an empty name is no name";
    session.RenameTeam(0, "Сфинкс-2");
    EXPECT_EQ(session.TeamName(0), "Сфинкс-2");

    EXPECT_TRUE(session.RemoveTeam(0));
    EXPECT_EQ(session.TeamCount(), 3);
    // The removed team's take leaves with it, and index 0 now belongs to a team without takes.
    EXPECT_EQ(session.Results().Total(0), 0);
    while (session.TeamCount() > 1) {
        EXPECT_TRUE(session.RemoveTeam(0));
    }
    EXPECT_FALSE(session.RemoveTeam(0)) << "the last team stays";

    // Numbered names never repeat one in use.
    session.RenameTeam(0, "Команда 2");
    EXPECT_EQ(session.AddTeam(), 1);
    EXPECT_EQ(Names(session), (std::vector<std::string>{"Команда 2", "Команда 3"}));
}

TEST(TrainingSession, TakesUpTo500Teams) {
    TrainingSession session(NewTraining(2), {});
    while (session.TeamCount() < TrainingSession::kMaxTeams) {
        // An ASSERT, because a refused team leaves the count unchanged and the loop would then
        // never end.
        ASSERT_GE(session.AddTeam(), 0);
    }
    // At the limit AddTeam gives -1, even for a proper name, and adds nothing.
    EXPECT_EQ(session.AddTeam("Пятьсот первая"), -1);
    EXPECT_EQ(session.TeamCount(), 500);
    EXPECT_EQ(session.TeamName(499), "Команда 500");
}

// The cycle is None, Taken, NotTaken and back to None. Disputed is not part of it, but a press on
// a disputed mark clears it.
TEST(TrainingSession, CyclesAMarkAsTheTeamsKeyDoes) {
    TrainingSession session(NewTraining(2), {});
    const Mark cycle[] = {Mark::Taken, Mark::NotTaken, Mark::None, Mark::Taken};
    for (const Mark expected : cycle) {
        EXPECT_EQ(session.CycleMark(0, 1), expected);
        EXPECT_EQ(session.GetMark(0, 1), expected);
    }
    session.SetMark(0, 0, Mark::Disputed);
    // The session has one team and two questions, so team 1 here and question 2 below are each one
    // past the end.
    EXPECT_EQ(session.CycleMark(0, 0), Mark::None);
    // Outside the training nothing happens.
    EXPECT_EQ(session.CycleMark(1, 0), Mark::None);
    EXPECT_EQ(session.CycleMark(0, 2), Mark::None);
    session.SetMark(-1, 0, Mark::Taken);
    // The single take is question 1, which the fourth step of the cycle left as Taken; question 0
    // was cleared.
    EXPECT_EQ(session.Results().Total(0), 1);
}

// The second number counts played questions that are not removed, plus questions ahead of the
// position that already have a mark. Removing question 1 takes it from 2 to 1, and the mark on
// question 4 brings it back to 2.
TEST(TrainingSession, TellsTheScoreForOneTeamAndForSeveral) {
    TrainingSession session(NewTraining(5), {});
    EXPECT_EQ(session.ScoreText(), "Взято 0 из 0");
    session.SetPosition(0, false);
    EXPECT_EQ(session.ScoreText(), "Взято 0 из 0") << "a question being read is not played yet";
    session.SetPosition(0, true);
    session.SetMark(0, 0, Mark::Taken);
    EXPECT_EQ(session.ScoreText(), "Взято 1 из 1");
    // Questions 0 and 1 are now behind the position and count even without a mark; question 2 is
    // still being read.
    session.SetPosition(2, false);
    EXPECT_EQ(session.ScoreText(), "Взято 1 из 2");
    session.SetRemoved(1, true);
    EXPECT_EQ(session.ScoreText(), "Взято 1 из 1") << "«снят» counts for nobody";
    session.SetMark(0, 4, Mark::NotTaken); // entered ahead from a card
    EXPECT_EQ(session.ScoreText(), "Взято 1 из 2");

    session.AddTeam("Сфинкс");
    session.AddTeam("Ложная тревога");
    EXPECT_EQ(session.ScoreText(), "Впереди «Команда»: 1 из 2");
    session.SetMark(2, 0, Mark::Taken);
    // With a tie at the top, the first leader in team order is named and the other leaders are
    // given as a number.
    EXPECT_EQ(session.ScoreText(), "Впереди «Команда» и ещё 1: по 1 из 2");
    session.SetMark(1, 0, Mark::Taken);
    EXPECT_EQ(session.ScoreText(), "Все команды поровну: по 1 из 2") << "nobody leads";
    session.SetMark(2, 2, Mark::Taken);
    // One team's mark on question 2 makes it count for all three teams, so the score is out of 3.
    EXPECT_EQ(session.ScoreText(), "Впереди «Ложная тревога»: 2 из 3");
}

TEST(TrainingSession, ProposesOneMarkToTeamsThatWroteTheSameAndDecidesForThemAll) {
    TrainingSession session(NewTraining(1), {});
    for (const char* name : {"Сфинкс", "Ложная тревога", "Эрудит", "Молчуны"}) {
        session.AddTeam(name);
    }
    // The bracketed first name is optional for a match, and the «Незачет» line lists answers that
    // must be refused.
    const AnswerKey key = AnswerKeyOfText("Ответ: [Ярослав] Гашек.\r\nНезачет: Чапек.");
    session.SetAnswer(0, 0, "Гашек");
    session.SetAnswer(1, 0, "ГАШЕК!");
    // One letter off the key, so the proposal is Similar rather than a verdict.
    session.SetAnswer(2, 0, "Гашик");
    session.SetAnswer(3, 0, "чапек");
    const std::vector<std::optional<Proposal>> proposals = session.Proposals(0, key);
    // Four teams were added to the one the session starts with. The size is asserted because the
    // elements are indexed next.
    ASSERT_EQ(proposals.size(), 5U);
    EXPECT_EQ(proposals[0], Proposal::Taken);
    EXPECT_EQ(proposals[1], Proposal::Taken);
    EXPECT_EQ(proposals[2], Proposal::Similar);
    EXPECT_EQ(proposals[3], Proposal::NotTaken);
    EXPECT_EQ(proposals[4], std::nullopt) << "a team that typed nothing gets no proposal";

    // The group includes the team asked about. Letter case and the exclamation mark do not
    // separate «Гашек» from «ГАШЕК!».
    EXPECT_EQ(session.SameAnswerTeams(1, 0), (std::vector<int>{0, 1}));
    EXPECT_EQ(session.SameAnswerTeams(4, 0), std::vector<int>{4});
    session.Decide(1, 0, Mark::NotTaken); // the reader overrules the proposal for both
    EXPECT_EQ(session.GetMark(0, 0), Mark::NotTaken);
    EXPECT_EQ(session.GetMark(1, 0), Mark::NotTaken);
    EXPECT_EQ(session.GetMark(2, 0), Mark::None);
    // A similar answer maps to Disputed, leaving the verdict open.
    session.Decide(2, 0, TrainingSession::MarkOf(Proposal::Similar));
    EXPECT_EQ(session.GetMark(2, 0), Mark::Disputed);
    // Answers changed or teams moved after a reveal are compared as they are now.
    session.SetAnswer(2, 0, "гашек");
    EXPECT_EQ(session.SameAnswerTeams(0, 0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(session.Proposals(0, key)[2], Proposal::Taken);
    // The «чапек» team moves to the front and pushes the three «Гашек» teams to indices 1 to 3.
    session.MoveTeam(3, 0);
    EXPECT_EQ(session.SameAnswerTeams(0, 0), std::vector<int>{0});
    EXPECT_EQ(session.SameAnswerTeams(1, 0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(TrainingSession::MarkOf(Proposal::Taken), Mark::Taken);
    EXPECT_EQ(TrainingSession::MarkOf(Proposal::NotTaken), Mark::NotTaken);
}

TEST(TrainingSession, TellsItsListenersWhatChanged) {
    TrainingSession session(NewTraining(3), {});
    std::vector<TrainingChange> told;
    const int id =
        session.AddListener([&told](const TrainingChange& change) { told.push_back(change); });
    session.SetMark(0, 2, Mark::Taken);
    session.SetMark(0, 2, Mark::Taken); // no change, nothing told
    session.SetAnswer(0, 1, "ворона");
    session.SetRemoved(1, true);
    session.SetPosition(1, true);
    session.AddTeam("Сфинкс");
    session.SetFinished(true);
    // Kind, team and question, with -1 where a change concerns no single team or question. There
    // are six entries for seven calls, because repeating the same mark tells nothing.
    const std::vector<std::tuple<TrainingChange::Kind, int, int>> expected{
        {TrainingChange::Kind::Mark, 0, 2},     {TrainingChange::Kind::Answer, 0, 1},
        {TrainingChange::Kind::Removed, -1, 1}, {TrainingChange::Kind::Position, -1, -1},
        {TrainingChange::Kind::Teams, -1, -1},  {TrainingChange::Kind::Finished, -1, -1},
    };
    ASSERT_EQ(told.size(), expected.size());
    for (std::size_t i = 0; i < told.size(); ++i) {
        EXPECT_EQ(std::make_tuple(told[i].kind, told[i].team, told[i].question), expected[i]) << i;
    }
    session.RemoveListener(id);
    session.SetMark(0, 0, Mark::Taken);
    EXPECT_EQ(told.size(), expected.size());
}

TEST(TrainingSession, FitsARecordThatDoesNotMatchItsQuestionCount) {
    TrainingRecord record = NewTraining(2);
    // The rows were made for two questions while the count says four, and position 9 lies beyond
    // both.
    record.questionCount = 4;
    record.position = 9;
    TrainingSession session(std::move(record), {});
    EXPECT_EQ(session.Record().marks[0].size(), 4U);
    EXPECT_EQ(session.Record().removed.size(), 4U);
    // The position is clamped to the question count, one past the last index 3, not to the last
    // question.
    EXPECT_EQ(session.Position(), 4);
    // Question 3 had no cell in the record as given, so this mark relies on the row having been
    // widened.
    session.SetMark(0, 3, Mark::Taken);
    EXPECT_EQ(session.Results().Total(0), 1);
}

TEST(TrainingSession, WritesEveryChangeToTheStoreAsItIsMade) {
    const testing::TempDir dir;
    std::int64_t id = 0;
    {
        TrainingStore store(dir.Path() / "trainings.sqlite");
        TrainingSession session(NewTraining(4), {}, &store);
        // The id is already set by the constructor, so the training is in the store before its
        // first change.
        id = session.Record().id;
        ASSERT_NE(id, 0);
        session.RenameTeam(0, "Сфинкс");
        session.AddTeam("Ложная тревога");
        session.AddTeam("Эрудит");
        session.SetMark(0, 0, Mark::Taken);
        session.SetMark(1, 0, Mark::Disputed);
        session.SetMark(2, 3, Mark::NotTaken);
        session.SetAnswer(1, 0, "Гашик");
        session.SetRemoved(2, true);
        // The order becomes «Эрудит», «Сфинкс», «Ложная тревога», so the RemoveTeam(2) that
        // follows drops «Ложная тревога» with its disputed mark and its answer.
        session.MoveTeam(2, 0);
        session.RemoveTeam(2);
        session.SetPosition(3, true);
        // Nothing is closed or flushed: every change must be in the file already.
        TrainingStore other(dir.Path() / "trainings.sqlite");
        // Read through a second store on the same file while the first is still open, so what it
        // finds cannot come from the first one's memory.
        const std::optional<TrainingRecord> kept = other.Load(id);
        ASSERT_TRUE(kept.has_value());
        // Built without a store, so this session is for looking at the loaded record and writes
        // nothing back.
        const TrainingSession reopened(*kept, {});
        EXPECT_EQ(Names(reopened), (std::vector<std::string>{"Эрудит", "Сфинкс"}));
        EXPECT_EQ(reopened.GetMark(0, 3), Mark::NotTaken);
        EXPECT_EQ(reopened.GetMark(1, 0), Mark::Taken);
        EXPECT_TRUE(reopened.IsRemoved(2));
        EXPECT_EQ(reopened.Position(), 3);
        EXPECT_TRUE(reopened.AnswerShown());
        // The results are not loaded but counted again from the stored marks: «Сфинкс», now team
        // 1, still has its take of question 0.
        EXPECT_EQ(reopened.Results().Total(1), 1);
    }
}

} // namespace
} // namespace halvestine
