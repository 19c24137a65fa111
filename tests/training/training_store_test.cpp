// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "training/training_store.h"

#include "training/sqlite_db.h"
#include "training/training_schema.h"

#include "tests/common/child_process.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace halvestine {
namespace {

using testing::TempDir;

// The parentheses pick the constructor that repeats a character, giving 64 letters; with braces
// the two values would become a two-character string. The tests need no real digest here, only two
// package hashes that differ.
const std::string kHashA(64, 'a');
const std::string kHashB(64, 'b');

// A training of `teams` teams over `questions` questions, nothing marked yet.
TrainingRecord NewTraining(const std::string& hash, int teams, int questions) {
    // The training id is not set here and the team ids below are 0, because the ids come from the
    // store. Use the record that Create returns, not this one, when a later call needs an id.
    TrainingRecord record;
    record.packageHash = hash;
    record.packagePath = "/дом/пакеты/осенний кубок.txt";
    record.packageTitle = "Осенний кубок";
    record.startedAt = 1'766'000'000;
    record.updatedAt = 1'766'000'000;
    record.questionCount = questions;
    // Removal belongs to the question, not to a team, so there is one flag per question. The list
    // is sized in full because the cases write to it by index, as in removed[2] = true.
    record.removed.assign(static_cast<std::size_t>(questions), false);
    for (int t = 0; t < teams; ++t) {
        record.teams.push_back({0, "Команда " + std::to_string(t + 1)});
    }
    // Outer index is the team, inner index the question, and answers below has the same shape. For
    // 2 teams and 5 questions this gives two rows of five, so marks[1][4] is the last cell.
    record.marks.assign(static_cast<std::size_t>(teams),
                        std::vector<Mark>(static_cast<std::size_t>(questions), Mark::None));
    record.answers.assign(static_cast<std::size_t>(teams),
                          std::vector<std::string>(static_cast<std::size_t>(questions)));
    return record;
}

// Every field but the times of change, which the store sets itself.
void ExpectSameTraining(const TrainingRecord& actual, const TrainingRecord& expected) {
    EXPECT_EQ(actual.id, expected.id);
    EXPECT_EQ(actual.packageHash, expected.packageHash);
    EXPECT_EQ(actual.packagePath, expected.packagePath);
    EXPECT_EQ(actual.packageTitle, expected.packageTitle);
    EXPECT_EQ(actual.startedAt, expected.startedAt);
    EXPECT_EQ(actual.kind, expected.kind);
    EXPECT_EQ(actual.questionCount, expected.questionCount);
    EXPECT_EQ(actual.position, expected.position);
    EXPECT_EQ(actual.answerShown, expected.answerShown);
    EXPECT_EQ(actual.finished, expected.finished);
    // The loop below indexes both lists up to the expected size, so a difference in length has to
    // stop here. ASSERT leaves only this helper: the comparisons of removed, marks and answers are
    // skipped too, and the calling test goes on.
    ASSERT_EQ(actual.teams.size(), expected.teams.size());
    for (std::size_t t = 0; t < expected.teams.size(); ++t) {
        EXPECT_EQ(actual.teams[t].id, expected.teams[t].id) << "team " << t;
        EXPECT_EQ(actual.teams[t].name, expected.teams[t].name) << "team " << t;
    }
    EXPECT_EQ(actual.removed, expected.removed);
    EXPECT_EQ(actual.marks, expected.marks);
    EXPECT_EQ(actual.answers, expected.answers);
}

// The path depends on the folder alone, so a second store built from the same TempDir opens the
// file the first one left.
std::filesystem::path StoreFile(const TempDir& dir) {
    return dir.Path() / "trainings.sqlite";
}

// The test never makes the two nested folders, so the store has to create them itself. The inner
// block destroys the first store before the second opens the same path, which must then report
// Ready instead of Fresh and list the one training kept.
TEST(TrainingStoreTest, ANewFileIsStartedAndSaysSoWithoutAMessage) {
    TempDir dir;
    {
        TrainingStore store(dir.Path() / "data" / "halvestine" / "trainings.sqlite");
        EXPECT_EQ(store.State(), TrainingStore::OpenState::Fresh);
        EXPECT_EQ(store.OpenMessage(), "");
        EXPECT_TRUE(store.List().empty());
        store.Create(NewTraining(kHashA, 1, 3));
    }
    TrainingStore again(dir.Path() / "data" / "halvestine" / "trainings.sqlite");
    EXPECT_EQ(again.State(), TrainingStore::OpenState::Ready);
    EXPECT_EQ(again.List().size(), 1u);
    // The word struct is required, because stat is also the name of the function called on the
    // next line.
    struct stat status {};
    ASSERT_EQ(::stat((dir.Path() / "data" / "halvestine").c_str(), &status), 0);
    // st_mode holds the file type as well as the permissions. The mask leaves the nine permission
    // bits, which must grant access to the owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST(TrainingStoreTest, LeavesNothingButItsFileInTheFolder) {
    TempDir dir;
    dir.Write("кубок.txt", "Вопрос 1. Пакет рядом с файлом тренировок.");
    {
        // The block ends the store's life before the folder is listed. The two changes after
        // Create give it further writes to fold in, and the new package path points at a
        // neighbouring file whose bytes must stay as they were.
        TrainingStore store(StoreFile(dir));
        const TrainingRecord kept = store.Create(NewTraining(kHashA, 2, 3));
        store.SetMark(kept.teams[1].id, 2, Mark::Taken);
        store.SetPackagePath(kept.id, dir.Path() / "кубок.txt");
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator promises no order, so the names are sorted before being compared with a
    // fixed list. Strings compare by byte, which puts the Latin name before the Cyrillic one.
    std::sort(names.begin(), names.end());
    // The log and its index are folded into the file when the store closes.
    EXPECT_EQ(names, (std::vector<std::string>{"trainings.sqlite", "кубок.txt"}));
    EXPECT_EQ(testing::ReadBytes(dir.Path() / "кубок.txt"),
              "Вопрос 1. Пакет рядом с файлом тренировок.");
}

// One shape of training to store and read back. The fill function edits a blank record of 2 teams
// and 5 questions before it reaches Create, so the indexes and row lengths it uses must fit that
// size.
struct RoundTripCase {
    const char* name;
    std::function<void(TrainingRecord&)> fill;
};

TEST(TrainingStoreTest, EveryFieldOfACreatedTrainingComesBackAfterReopening) {
    const RoundTripCase cases[] = {
        {"nothing played yet", [](TrainingRecord&) {}},
        {"every field set",
         [](TrainingRecord& r) {
             r.kind = GameKind::BrainRing;
             r.position = 3;
             r.answerShown = true;
             r.finished = true;
             r.removed[2] = true;
             // Five marks per row match the five questions. The first row alone holds Taken,
             // NotTaken, Disputed and None, so a value stored as another one would show up in the
             // comparison.
             r.marks[0] = {Mark::Taken, Mark::NotTaken, Mark::Disputed, Mark::None, Mark::Taken};
             r.marks[1] = {Mark::None, Mark::Taken, Mark::Taken, Mark::Disputed, Mark::NotTaken};
             r.answers[0][0] = "Ярослав Гашек";
             r.answers[1][4] = "«Бравый солдат»; и ещё\nстрока";
         }},
        {"texts SQL would choke on if pasted",
         [](TrainingRecord& r) {
             r.packagePath = "/tmp/it's \"quoted\"; DROP TABLE trainings; --.txt";
             r.packageTitle = "Кубок «Ёлки» — 100%";
             r.teams[0].name = "'); DELETE FROM teams; --";
             // The explicit length matters: built from the literal alone, the string would end at
             // the null, which follows four two-byte UTF-8 letters at byte 8. An answer must come
             // back whole even with a null inside.
             r.answers[0][1] = std::string("нуль\0внутри", 17);
         }},
        {"no teams",
         [](TrainingRecord& r) {
             // Marks and answers hold one row per team, so they are emptied together with the
             // teams to keep the three lists the same length.
             r.teams.clear();
             r.marks.clear();
             r.answers.clear();
         }},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        TrainingRecord record = NewTraining(kHashA, 2, 5);
        c.fill(record);
        // Declared outside the block so that the ids given by the first store are still at hand
        // when the second one loads the training.
        TrainingRecord kept;
        {
            TrainingStore store(StoreFile(dir));
            kept = store.Create(record);
            EXPECT_NE(kept.id, 0);
            for (const TrainingTeam& team : kept.teams) {
                EXPECT_NE(team.id, 0);
            }
        }
        TrainingStore store(StoreFile(dir));
        const std::optional<TrainingRecord> loaded = store.Load(kept.id);
        ASSERT_TRUE(loaded.has_value());
        // The comparison is with what Create returned, since the record passed in has no ids. The
        // time of change is left out by the helper and checked on the next line: Create keeps the
        // one it was given.
        ExpectSameTraining(*loaded, kept);
        EXPECT_EQ(loaded->updatedAt, record.updatedAt);
        // The file holds a single training, so the next id belongs to none, and Load answers with
        // an empty optional.
        EXPECT_FALSE(store.Load(kept.id + 1).has_value());
    }
}

// One change described twice: change makes it through the store, using the real ids in the record
// from Create, and expect makes the same edit on that record in memory. After reopening, the two
// must agree.
struct ChangeCase {
    const char* name;
    std::function<void(TrainingStore&, const TrainingRecord&)> change;
    std::function<void(TrainingRecord&)> expect;
};

TEST(TrainingStoreTest, EachChangeIsKeptAcrossReopening) {
    const ChangeCase cases[] = {
        {"a mark set, changed and cleared",
         [](TrainingStore& s, const TrainingRecord& r) {
             // Three cells are touched. Team 0 keeps Taken on question 1, team 1 has Taken
             // replaced by Disputed there, and question 2 of team 0 goes back to None. The last
             // one is absent from the expected edits because None is the starting value.
             s.SetMark(r.teams[0].id, 1, Mark::Taken);
             s.SetMark(r.teams[1].id, 1, Mark::Taken);
             s.SetMark(r.teams[1].id, 1, Mark::Disputed);
             s.SetMark(r.teams[0].id, 2, Mark::NotTaken);
             s.SetMark(r.teams[0].id, 2, Mark::None);
         },
         [](TrainingRecord& r) {
             r.marks[0][1] = Mark::Taken;
             r.marks[1][1] = Mark::Disputed;
         }},
        {"marks outside the package are not kept",
         [](TrainingStore& s, const TrainingRecord& r) {
             // The training has four questions, numbered 0 to 3, so -1 and 4 lie just outside on
             // either side, and no team has the id used in the third call. The expected edit is
             // empty: these calls must leave the stored training as it was.
             s.SetMark(r.teams[0].id, -1, Mark::Taken);
             s.SetMark(r.teams[0].id, 4, Mark::Taken);
             s.SetMark(r.teams[1].id + 100, 0, Mark::Taken);
             s.SetAnswer(r.teams[0].id, 4, "мимо");
             s.SetRemoved(r.id, 4, true);
         },
         [](TrainingRecord&) {}},
        {"an answer typed, retyped and erased",
         [](TrainingStore& s, const TrainingRecord& r) {
             s.SetAnswer(r.teams[1].id, 0, "Гашек");
             s.SetAnswer(r.teams[1].id, 0, "Ярослав Гашек");
             s.SetAnswer(r.teams[0].id, 3, "Швейк");
             // An empty text erases the answer. It then reads back as an empty string, the same as
             // a cell nobody typed in, so only the retyped answer of team 1 is expected.
             s.SetAnswer(r.teams[0].id, 3, "");
         },
         [](TrainingRecord& r) { r.answers[1][0] = "Ярослав Гашек"; }},
        {"a question removed and given back",
         [](TrainingStore& s, const TrainingRecord& r) {
             // Removing the same question twice must have the same result as removing it once.
             // Question 3 is removed and given back, so only question 0 stays removed.
             s.SetRemoved(r.id, 0, true);
             s.SetRemoved(r.id, 0, true);
             s.SetRemoved(r.id, 3, true);
             s.SetRemoved(r.id, 3, false);
         },
         [](TrainingRecord& r) { r.removed[0] = true; }},
        {"the position and the answer shown",
         [](TrainingStore& s, const TrainingRecord& r) { s.SetPosition(r.id, 2, true); },
         [](TrainingRecord& r) {
             r.position = 2;
             r.answerShown = true;
         }},
        {"finished", [](TrainingStore& s, const TrainingRecord& r) { s.SetFinished(r.id, true); },
         [](TrainingRecord& r) { r.finished = true; }},
        {"the package found elsewhere",
         [](TrainingStore& s, const TrainingRecord& r) {
             s.SetPackagePath(r.id, "/media/флешка/кубок.txt");
         },
         [](TrainingRecord& r) { r.packagePath = "/media/флешка/кубок.txt"; }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        TrainingRecord expected;
        {
            TrainingStore store(StoreFile(dir));
            store.SetClock([] { return std::int64_t{1'800'000'000}; });
            expected = store.Create(NewTraining(kHashA, 2, 4));
            c.change(store, expected);
        }
        // The edit waits until the change has run, because change reads its ids from this same
        // record.
        c.expect(expected);
        TrainingStore store(StoreFile(dir));
        const std::optional<TrainingRecord> loaded = store.Load(expected.id);
        ASSERT_TRUE(loaded.has_value());
        ExpectSameTraining(*loaded, expected);
    }
}

TEST(TrainingStoreTest, ChangesTellWhenTheTrainingWasLastPlayed) {
    TempDir dir;
    TrainingStore store(StoreFile(dir));
    std::int64_t now = 1'800'000'000;
    // The clock captures the variable by reference, so adding to now moves the store's time
    // without another SetClock call.
    store.SetClock([&now] { return now; });
    const TrainingRecord kept = store.Create(NewTraining(kHashA, 1, 3));
    store.SetMark(kept.teams[0].id, 0, Mark::Taken);
    // The record was created with an update time of 1'766'000'000, so reading 1'800'000'000 here
    // shows that setting the mark moved it. Renaming a team a minute later must move it again,
    // while the start time stays put.
    EXPECT_EQ(store.Load(kept.id)->updatedAt, now);
    now += 60;
    store.RenameTeam(kept.teams[0].id, "Знатоки");
    EXPECT_EQ(store.Load(kept.id)->updatedAt, now);
    EXPECT_EQ(store.Load(kept.id)->startedAt, kept.startedAt);
}

TEST(TrainingStoreTest, TeamsAreAddedRenamedRemovedAndReordered) {
    TempDir dir;
    std::int64_t training = 0;
    // Holds ids in the order the teams were added and is never rearranged, so ids[3] means the
    // fourth team added wherever it now stands in the training.
    std::vector<std::int64_t> ids;
    {
        TrainingStore store(StoreFile(dir));
        TrainingRecord kept = store.Create(NewTraining(kHashA, 1, 3));
        training = kept.id;
        ids.push_back(kept.teams[0].id);
        ids.push_back(store.AddTeam(training, "Вторые"));
        ids.push_back(store.AddTeam(training, "Третьи"));
        ids.push_back(store.AddTeam(training, "Четвёртые"));
        // No training has this id, and 0 is the answer that says no team was added.
        EXPECT_EQ(store.AddTeam(training + 1, "Без тренировки"), 0);
        for (std::size_t t = 0; t < ids.size(); ++t) {
            // The remainder keeps the question within 0 to 2: teams 0 to 3 get their mark on
            // questions 0, 1, 2 and 0. Together with the numbered answers this lets the checks
            // after reopening tell whose row is whose.
            store.SetMark(ids[t], static_cast<int>(t % 3), Mark::Taken);
            store.SetAnswer(ids[t], 0, "ответ " + std::to_string(t));
        }
        store.RenameTeam(ids[0], "Первые");
        store.RemoveTeam(ids[2]);
        store.ReorderTeams(training, {ids[3], ids[0], ids[1]});
        // Orders that leave a team out, name a stranger or one twice change nothing.
        store.ReorderTeams(training, {ids[0], ids[1]});
        // This order has the right length but names the team removed above and omits ids[3]. The
        // next one includes the three remaining teams but repeats ids[0], so checking only the
        // length or only the presence of each team would not catch both.
        store.ReorderTeams(training, {ids[0], ids[1], ids[2]});
        store.ReorderTeams(training, {ids[0], ids[0], ids[1], ids[3]});
        // A team added after a new order comes last.
        ids.push_back(store.AddTeam(training, "Пятые"));
    }
    TrainingStore store(StoreFile(dir));
    const std::optional<TrainingRecord> loaded = store.Load(training);
    ASSERT_TRUE(loaded.has_value());
    const std::vector<TrainingTeam> expected = {
        {ids[3], "Четвёртые"}, {ids[0], "Первые"}, {ids[1], "Вторые"}, {ids[4], "Пятые"}};
    ASSERT_EQ(loaded->teams.size(), expected.size());
    for (std::size_t t = 0; t < expected.size(); ++t) {
        EXPECT_EQ(loaded->teams[t].id, expected[t].id) << t;
        EXPECT_EQ(loaded->teams[t].name, expected[t].name) << t;
    }
    // Marks and answers follow their teams to their new places.
    using M = Mark;
    EXPECT_EQ(loaded->marks, (std::vector<std::vector<Mark>>{{M::Taken, M::None, M::None},
                                                             {M::Taken, M::None, M::None},
                                                             {M::None, M::Taken, M::None},
                                                             {M::None, M::None, M::None}}));
    EXPECT_EQ(loaded->answers[0][0], "ответ 3");
    EXPECT_EQ(loaded->answers[1][0], "ответ 0");
    EXPECT_EQ(loaded->answers[3][0], "");
    // The removed team took its marks and answers with it.
    SqliteDb db;
    // A team that is gone cannot appear in a loaded record, so leftover rows have to be counted in
    // the tables themselves through a second connection.
    ASSERT_TRUE(db.Open(StoreFile(dir), SqliteDb::Mode::ReadOnly));
    SqliteStatement orphans(db, "SELECT (SELECT count(*) FROM marks WHERE team_id = ?1) + "
                                "(SELECT count(*) FROM answers WHERE team_id = ?1)");
    // One binding fills both uses of ?1. The removed team had one mark and one answer, so the sum
    // would be 2 had its rows stayed behind.
    orphans.BindInt(1, ids[2]);
    ASSERT_TRUE(orphans.Step());
    EXPECT_EQ(orphans.ColumnInt(0), 0);
}

TEST(TrainingStoreTest, DeletingATrainingTakesItsTeamsMarksAndAnswers) {
    TempDir dir;
    TrainingStore store(StoreFile(dir));
    TrainingRecord first = NewTraining(kHashA, 2, 3);
    first.marks[0][0] = Mark::Taken;
    first.answers[1][2] = "ответ";
    first.removed[1] = true;
    // Storing the same record twice gives two separate trainings with equal content, so the second
    // shows whether the deletion reached too far.
    const TrainingRecord gone = store.Create(first);
    const TrainingRecord stays = store.Create(first);
    store.Delete(gone.id);
    EXPECT_FALSE(store.Load(gone.id).has_value());
    ExpectSameTraining(*store.Load(stays.id), stays);
    SqliteDb db;
    ASSERT_TRUE(db.Open(StoreFile(dir), SqliteDb::Mode::ReadOnly));
    SqliteStatement rows(db, "SELECT (SELECT count(*) FROM teams) + (SELECT count(*) FROM marks)"
                             " + (SELECT count(*) FROM answers) + (SELECT count(*) FROM removed)");
    ASSERT_TRUE(rows.Step());
    // The training that stays accounts for 2 teams, 1 mark, 1 answer and 1 removed question. Its
    // grid has six cells, yet one mark and one answer are counted: None and empty texts take no
    // rows. Had the deleted training's rows remained, the sum would be 10.
    EXPECT_EQ(rows.ColumnInt(0), 2 + 1 + 1 + 1);
}

TEST(TrainingStoreTest, ListsTrainingsNewestFirstAndFindsTheUnfinishedOneOfAPackage) {
    TempDir dir;
    TrainingStore store(StoreFile(dir));
    std::int64_t now = 1'800'000'000;
    store.SetClock([&now] { return now; });
    // Start and update times are set equal and far below the clock's value, so the first change
    // made through the store puts a training ahead of those not yet touched.
    const auto create = [&store](const std::string& hash, std::int64_t started, bool finished) {
        TrainingRecord record = NewTraining(hash, 2, 4);
        record.startedAt = started;
        record.updatedAt = started;
        record.finished = finished;
        return store.Create(record);
    };
    // The start times are out of step with the order of creation, so a list sorted by id would
    // fail the checks below.
    const TrainingRecord oldA = create(kHashA, 1000, false);
    const TrainingRecord doneA = create(kHashA, 3000, true);
    const TrainingRecord newA = create(kHashA, 2000, false);
    const TrainingRecord onlyB = create(kHashB, 4000, false);

    // Taken questions count per team; a removed question counts for nobody.
    store.SetMark(newA.teams[0].id, 0, Mark::Taken);
    store.SetMark(newA.teams[0].id, 1, Mark::Taken);
    store.SetMark(newA.teams[0].id, 2, Mark::NotTaken);
    store.SetMark(newA.teams[1].id, 1, Mark::Taken);
    store.SetMark(newA.teams[1].id, 3, Mark::Disputed);
    store.SetRemoved(newA.id, 1, true);
    store.RenameTeam(newA.teams[1].id, "Знатоки");

    const std::vector<TrainingSummary> list = store.List();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].id, onlyB.id);
    EXPECT_EQ(list[1].id, doneA.id);
    EXPECT_EQ(list[2].id, newA.id);
    EXPECT_EQ(list[3].id, oldA.id);
    EXPECT_TRUE(list[1].finished);
    EXPECT_EQ(list[2].teamNames, (std::vector<std::string>{"Команда 1", "Знатоки"}));
    // The first team took questions 0 and 1, but 1 is removed, which leaves 1. The second took
    // only the removed question, and its Disputed mark on question 3 does not count, which leaves
    // 0.
    EXPECT_EQ(list[2].teamTaken, (std::vector<int>{1, 0}));
    EXPECT_EQ(list[3].teamTaken, (std::vector<int>{0, 0}));
    EXPECT_EQ(list[2].packageTitle, "Осенний кубок");
    EXPECT_EQ(list[2].questionCount, 4);
    // This training now has the latest update time but still stands third, so the list goes by the
    // start time, not by the last change.
    EXPECT_EQ(list[2].updatedAt, now);

    // The one played last, not the one started last; finished ones never.
    std::optional<TrainingSummary> found = store.FindUnfinished(kHashA);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->id, newA.id);
    EXPECT_EQ(found->teamTaken, (std::vector<int>{1, 0}));
    // Without this step both unfinished trainings would carry the same update time, and which of
    // them was played last would be undecided.
    now += 10;
    store.SetPosition(oldA.id, 2, false);
    found = store.FindUnfinished(kHashA);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->id, oldA.id);
    EXPECT_EQ(found->position, 2);
    store.SetFinished(oldA.id, true);
    store.SetFinished(newA.id, true);
    // The training of the other package is still unfinished, so an empty result also shows that
    // the search keeps to the hash it was given.
    EXPECT_FALSE(store.FindUnfinished(kHashA).has_value());
    EXPECT_FALSE(store.FindUnfinished(std::string(64, 'c')).has_value());
}

// Version 1 as it was first written: teams in the order they were added, no game kind, no
// typed answers. Written here by hand, so that the store's own steps are checked against it.
void WriteVersionOne(const std::filesystem::path& file) {
    SqliteDb db;
    ASSERT_TRUE(db.Open(file, SqliteDb::Mode::ReadWrite));
    // Rows go in after the rows they refer to: training 7, then its teams, then their marks. The
    // team ids are deliberately not ascending in the insert (12, 5, 30), and the marks 1, 2 and 3
    // are read back by the test as Taken, NotTaken and Disputed. SQLite keeps user_version in the
    // file itself.
    const std::string sql =
        "CREATE TABLE trainings (id INTEGER PRIMARY KEY, package_hash TEXT NOT NULL,"
        " package_path TEXT NOT NULL, package_title TEXT NOT NULL, started_at INTEGER NOT NULL,"
        " updated_at INTEGER NOT NULL, question_count INTEGER NOT NULL,"
        " position INTEGER NOT NULL, answer_shown INTEGER NOT NULL, finished INTEGER NOT NULL);"
        "CREATE INDEX trainings_by_package ON trainings (package_hash, finished, updated_at);"
        "CREATE TABLE teams (id INTEGER PRIMARY KEY, training_id INTEGER NOT NULL"
        " REFERENCES trainings (id) ON DELETE CASCADE, name TEXT NOT NULL);"
        "CREATE INDEX teams_by_training ON teams (training_id);"
        "CREATE TABLE marks (team_id INTEGER NOT NULL REFERENCES teams (id) ON DELETE CASCADE,"
        " question INTEGER NOT NULL, mark INTEGER NOT NULL, PRIMARY KEY (team_id, question))"
        " WITHOUT ROWID;"
        "CREATE TABLE removed (training_id INTEGER NOT NULL REFERENCES trainings (id)"
        " ON DELETE CASCADE, question INTEGER NOT NULL, PRIMARY KEY (training_id, question))"
        " WITHOUT ROWID;"
        "INSERT INTO trainings VALUES (7, '" +
        std::string(64, 'a') +
        "', '/пакеты/старый.txt', 'Старый кубок', 100, 200, 3, 1, 1, 0);"
        "INSERT INTO teams VALUES (12, 7, 'Первые'), (5, 7, 'Ранние'), (30, 7, 'Последние');"
        "INSERT INTO marks VALUES (12, 0, 1), (5, 1, 2), (30, 2, 3), (5, 0, 1);"
        "INSERT INTO removed VALUES (7, 2);"
        "PRAGMA user_version = 1;";
    ASSERT_TRUE(db.Exec(sql.c_str())) << db.Error();
}

TEST(TrainingStoreTest, FilesOfEveryEarlierVersionAreBroughtForward) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> write;
    };
    // SQLite accepts a file of zero length as an empty database, and its user_version is then 0.
    const Case cases[] = {
        {"version 0: an empty file", [](const std::filesystem::path& f) { std::ofstream{f}; }},
        {"version 1", WriteVersionOne},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.write(StoreFile(dir));
        // Taken from the case's name, so renaming that case without changing this text would send
        // it down the branch for the empty file.
        const bool versionOne = std::string(c.name) == "version 1";
        {
            TrainingStore store(StoreFile(dir));
            // The file already exists in both cases, so even the empty one opens as Ready; the
            // first test gets Fresh where there is no file at all.
            EXPECT_EQ(store.State(), TrainingStore::OpenState::Ready);
            EXPECT_EQ(store.OpenMessage(), "");
            ASSERT_EQ(store.List().size(), versionOne ? 1u : 0u);
            if (versionOne) {
                const std::optional<TrainingRecord> old = store.Load(7);
                ASSERT_TRUE(old.has_value());
                // The old table has no column for the kind, so a training brought forward has to
                // read as an ordinary one.
                EXPECT_EQ(old->kind, GameKind::Training);
                EXPECT_EQ(old->packageTitle, "Старый кубок");
                EXPECT_EQ(old->position, 1);
                EXPECT_TRUE(old->answerShown);
                // Teams keep the order they were added in.
                ASSERT_EQ(old->teams.size(), 3u);
                // The order follows the ids 5, 12, 30, not the order of the insert. The rows of
                // marks below follow the same order.
                EXPECT_EQ(old->teams[0].name, "Ранние");
                EXPECT_EQ(old->teams[1].name, "Первые");
                EXPECT_EQ(old->teams[2].name, "Последние");
                using M = Mark;
                EXPECT_EQ(old->marks,
                          (std::vector<std::vector<Mark>>{{M::Taken, M::NotTaken, M::None},
                                                          {M::Taken, M::None, M::None},
                                                          {M::None, M::None, M::Disputed}}));
                EXPECT_EQ(old->removed, (std::vector<bool>{false, false, true}));
                // What version 2 added works on the old training.
                store.SetAnswer(old->teams[0].id, 0, "Ответ");
                // The loaded record is a copy from before this call, so its teams[0] is still team
                // 5. That team now moves to the last of three places, which is why its answer is
                // looked up at answers[2][0] below.
                store.ReorderTeams(7, {30, 12, 5});
                const std::int64_t added = store.AddTeam(7, "Новые");
                EXPECT_EQ(store.Load(7)->teams.back().id, added);
                EXPECT_EQ(store.Load(7)->answers[2][0], "Ответ");
                // In the order 30, 12, 5 and the new team: 30 has only a Disputed mark, 12 and 5
                // each took question 0, and the new team has no marks.
                EXPECT_EQ(store.List()[0].teamTaken, (std::vector<int>{0, 1, 1, 0}));
            } else {
                EXPECT_NE(store.Create(NewTraining(kHashA, 1, 2)).id, 0);
            }
        }
        // The store is closed by now, so these checks see what it left on disk. The version must
        // be the current one in both cases, and integrity_check gives a single row reading ok when
        // SQLite finds no damage.
        SqliteDb db;
        ASSERT_TRUE(db.Open(StoreFile(dir), SqliteDb::Mode::ReadOnly));
        EXPECT_EQ(TrainingSchemaVersionOf(db), kTrainingSchemaVersion);
        SqliteStatement check(db, "PRAGMA integrity_check");
        ASSERT_TRUE(check.Step());
        EXPECT_EQ(check.ColumnText(0), "ok");
    }
}

} // namespace
} // namespace halvestine
