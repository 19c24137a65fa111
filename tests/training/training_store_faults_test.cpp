// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// What the store does when the program is killed, the file is damaged, another copy holds it
// or it cannot be written.
#include "training/training_store.h"

#include "training/sqlite_db.h"
#include "training/training_schema.h"

#include "tests/common/child_process.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace halvestine {
namespace {

using testing::TempDir;

// Puts TrainingStore through kills, damage, locking, missing permissions and a full disk, then
// reopens the file to see what survived. A store opens as Ready, SetAside, ReadOnly or InMemory.
// In the last two it keeps changes in memory, where Load and List still show them, and writes them
// on a later change or Flush once the file allows it. Problems found at opening are in
// OpenMessage, later ones go to the problem handler. Kills and the disk limit run in child
// processes, so the test program itself is unaffected.
std::filesystem::path StoreFile(const TempDir& dir) {
    return dir.Path() / "trainings.sqlite";
}

// A record that fits together: `removed`, the marks row and the answers row are all as long as the
// question count. The team id is 0 until Create, so tests must use the team id from the record
// Create returns.
TrainingRecord OneTeamTraining(int questions) {
    TrainingRecord record;
    record.packageHash = std::string(64, 'e');
    record.packagePath = "/пакеты/кубок.txt";
    record.packageTitle = "Кубок";
    record.startedAt = 1'766'000'000;
    record.updatedAt = 1'766'000'000;
    record.questionCount = questions;
    record.removed.assign(static_cast<std::size_t>(questions), false);
    record.teams.push_back({0, "Команда"});
    record.marks.assign(1, std::vector<Mark>(static_cast<std::size_t>(questions), Mark::None));
    record.answers.assign(1, std::vector<std::string>(static_cast<std::size_t>(questions)));
    return record;
}

// SQLite's full check of a file: every page, every index entry.
std::string IntegrityOf(const std::filesystem::path& file) {
    // Opened read-only so that the check itself changes nothing. A healthy file gives "ok"; a file
    // that cannot be opened or checked gives the error text, which then appears in the failed
    // comparison.
    SqliteDb db;
    if (!db.Open(file, SqliteDb::Mode::ReadOnly)) {
        return db.Error();
    }
    SqliteStatement check(db, "PRAGMA integrity_check");
    return check.Step() ? check.ColumnText(0) : db.Error();
}

// Root ignores permission bits, so tests that rely on an unwritable folder would not meet the
// failure they set up.
bool IsRoot() {
    return ::geteuid() == 0;
}

// Runs `work` in a child that reports values through a pipe, kills it with SIGKILL at a
// moment after `minimum` reports that no test chooses exactly, and gives every value the
// child reported before it died.
std::vector<std::int64_t>
ReportsUntilKilled(const std::function<void(const std::function<void(std::int64_t)>&)>& work,
                   std::size_t minimum, std::mt19937& random) {
    // reports[0] is the reading end, kept by the parent, and reports[1] the writing end, kept by
    // the child.
    int reports[2];
    if (::pipe(reports) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "no child";
        return {};
    }
    if (child == 0) {
        ::close(reports[0]);
        // A value written to the pipe is held by the kernel, so it outlives the child. Eight bytes
        // are also few enough for a pipe to take whole, so the parent does not meet half a value.
        work([&reports](std::int64_t value) {
            if (::write(reports[1], &value, sizeof value) != sizeof value) {
                ::_exit(testing::kChildSetUpFailed);
            }
        });
        ::_exit(0);
    }
    ::close(reports[1]);
    std::vector<std::int64_t> values;
    // Between `minimum` and five times `minimum` reports: 50 gives 50 to 250. The short random
    // sleep after them then moves the kill to an arbitrary point inside the work.
    const std::size_t killAt = minimum + random() % (minimum * 4 + 1);
    std::int64_t value = 0;
    // Also stops when the child ends early, since the read then meets the end of the pipe; the
    // checks below report that case.
    while (values.size() < killAt && ::read(reports[0], &value, sizeof value) == sizeof value) {
        values.push_back(value);
    }
    ::usleep(static_cast<useconds_t>(random() % 3000));
    ::kill(child, SIGKILL);
    // Collects what was reported between the last read and the kill. It ends because the parent
    // closed its own writing end above; otherwise the read would wait for ever.
    while (::read(reports[0], &value, sizeof value) == sizeof value) {
        values.push_back(value);
    }
    ::close(reports[0]);
    int status = 0;
    // Reaps the child and makes sure it is gone before the caller opens the file it was using.
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    // A child that ran out of work or failed to set up exits by itself, and then the round has
    // tested no kill.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended itself";
    EXPECT_GE(values.size(), killAt);
    return values;
}

// Each round kills a writer on the same file, so later rounds also start from a file that a killed
// process left behind. The seed fixes the number of reports awaited, though not the exact moment
// of the kill.
TEST(TrainingStoreFaultsTest, AKilledProgramLosesAtMostTheMarkBeingMade) {
    TempDir dir;
    std::mt19937 random(20261225);
    // Far more marks than the 250 reports a round waits for at most, so the child should still be
    // writing when it is killed.
    constexpr int kQuestions = 100'000;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // The training's id first, then each mark once SetMark has returned: from then on
        // it must be kept.
        const std::vector<std::int64_t> reports = ReportsUntilKilled(
            [&dir](const std::function<void(std::int64_t)>& report) {
                TrainingStore store(StoreFile(dir));
                const TrainingRecord kept = store.Create(OneTeamTraining(kQuestions));
                report(kept.id);
                for (int q = 0; q < kQuestions; ++q) {
                    // The order matters: reporting after SetMark returns makes a reported value a
                    // promise that the mark is in the file. Reporting first would let a lost mark
                    // look kept.
                    store.SetMark(kept.teams[0].id, q, Mark::Taken);
                    report(q);
                }
            },
            50, random);
        // The first report is the training's id, so at least one more is needed for the last to be
        // a question number.
        ASSERT_GE(reports.size(), 2u);
        const std::int64_t last = reports.back();

        EXPECT_EQ(IntegrityOf(StoreFile(dir)), "ok");
        TrainingStore store(StoreFile(dir));
        // Ready rather than ReadOnly: the killed process must not leave the file held.
        EXPECT_EQ(store.State(), TrainingStore::OpenState::Ready) << store.OpenMessage();
        const std::optional<TrainingRecord> loaded = store.Load(reports.front());
        ASSERT_TRUE(loaded.has_value());
        const std::vector<Mark>& marks = loaded->marks[0];
        for (std::int64_t q = 0; q <= last; ++q) {
            ASSERT_EQ(marks[static_cast<std::size_t>(q)], Mark::Taken) << "mark " << q;
        }
        // The one being made when the kill came may be there or not; none after it.
        for (std::size_t q = static_cast<std::size_t>(last) + 2; q < marks.size(); ++q) {
            ASSERT_EQ(marks[q], Mark::None) << "mark " << q;
        }
    }
}

TEST(TrainingStoreFaultsTest, AKilledProgramLeavesNoTrainingHalfCreated) {
    TempDir dir;
    std::mt19937 random(20261226);
    constexpr int kTeams = 30;
    constexpr int kQuestions = 100;
    std::size_t earlier = 0; // trainings the earlier rounds left
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::vector<std::int64_t> reports = ReportsUntilKilled(
            [&dir](const std::function<void(std::int64_t)>& report) {
                TrainingStore store(StoreFile(dir));
                TrainingRecord record = OneTeamTraining(kQuestions);
                // Thirty teams with a hundred marks and answers each make one Create long enough
                // for a kill to land inside it.
                record.teams.assign(kTeams, {0, "Команда"});
                record.marks.assign(kTeams, std::vector<Mark>(kQuestions, Mark::Taken));
                record.answers.assign(kTeams, std::vector<std::string>(kQuestions, "ответ"));
                // No end of its own: the child stops when it is killed, or when a report cannot be
                // written.
                for (;;) {
                    report(store.Create(record).id);
                }
            },
            5, random);

        EXPECT_EQ(IntegrityOf(StoreFile(dir)), "ok");
        TrainingStore store(StoreFile(dir));
        for (const std::int64_t id : reports) {
            // An id is reported after Create has returned, so its training must be found whatever
            // the kill interrupted.
            ASSERT_TRUE(store.Load(id).has_value()) << id;
        }
        // Every training there is whole: the one being created is all there or not at all.
        const std::vector<TrainingSummary> list = store.List();
        EXPECT_GE(list.size(), earlier + reports.size());
        // The one extra is a training finished just before the kill but not yet reported.
        EXPECT_LE(list.size(), earlier + reports.size() + 1);
        // Takes the real count, not the reported one, so an unreported training is not counted
        // against the next round.
        earlier = list.size();
        for (const TrainingSummary& summary : list) {
            // Thirty teams with 100 takes each. A training with some of its teams or marks missing
            // would differ here, and the answers are compared below.
            ASSERT_EQ(summary.teamTaken, std::vector<int>(kTeams, kQuestions)) << summary.id;
            const std::optional<TrainingRecord> loaded = store.Load(summary.id);
            ASSERT_TRUE(loaded.has_value());
            ASSERT_EQ(loaded->answers, (std::vector<std::vector<std::string>>(
                                           kTeams, std::vector<std::string>(kQuestions, "ответ"))));
        }
    }
}

// One way to spoil the file. `name` labels the failures.
struct DamageCase {
    const char* name;
    // Spoils the file, which holds one training when it is called.
    std::function<void(const std::filesystem::path&)> spoil;
    // Whether the message should speak of a newer version instead of damage.
    bool newer;
};

// Keeps the leading `share` of the bytes, rounded down, so the start of the file stays as it was
// and the pages behind the cut are gone.
void CutTo(const std::filesystem::path& file, double share) {
    const auto size = std::filesystem::file_size(file);
    std::filesystem::resize_file(file,
                                 static_cast<std::uintmax_t>(static_cast<double>(size) * share));
}

TEST(TrainingStoreFaultsTest, ADamagedFileIsSetAsideAndANewOneStarted) {
    const DamageCase cases[] = {
        {"random bytes",
         [](const std::filesystem::path& f) {
             std::mt19937 random(7);
             std::string bytes(20'000, '\0');
             for (char& c : bytes) {
                 c = static_cast<char>(random());
             }
             std::filesystem::remove(f);
             std::ofstream(f, std::ios::binary) << bytes;
         },
         false},
        {"random bytes over the pages, header kept",
         [](const std::filesystem::path& f) {
             // Opening for both reading and writing keeps the existing content, where a plain
             // output stream would empty the file. Bytes 0 to 4095, with the header, stay, and the
             // next 8192 are overwritten.
             std::fstream file(f, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(4096);
             std::mt19937 random(8);
             for (int i = 0; i < 8192; ++i) {
                 file.put(static_cast<char>(random()));
             }
         },
         false},
        {"cut inside the header", [](const std::filesystem::path& f) { CutTo(f, 0.001); }, false},
        {"cut to a third", [](const std::filesystem::path& f) { CutTo(f, 0.34); }, false},
        {"cut to two thirds", [](const std::filesystem::path& f) { CutTo(f, 0.67); }, false},
        {"a newer schema",
         [](const std::filesystem::path& f) {
             SqliteDb db;
             // A failed ASSERT inside the lambda leaves the lambda, not the test, which would go
             // on with a file that was not spoiled.
             ASSERT_TRUE(db.Open(f, SqliteDb::Mode::ReadWrite));
             // The user_version is a number SQLite stores for the application. The data stays
             // intact, so the version alone makes the store put this file aside.
             ASSERT_TRUE(db.Exec("PRAGMA user_version = 99"));
         },
         true},
        {"a text file",
         [](const std::filesystem::path& f) {
             std::filesystem::remove(f);
             std::ofstream(f) << "Вопрос 1. Это не база данных, а пакет вопросов.\n";
         },
         false},
        {"another program's database",
         [](const std::filesystem::path& f) {
             std::filesystem::remove(f);
             SqliteDb db;
             ASSERT_TRUE(db.Open(f, SqliteDb::Mode::ReadWrite));
             // A healthy SQLite file without the store's tables is treated like a damaged one: set
             // aside, not added to.
             ASSERT_TRUE(db.Exec("CREATE TABLE notes (text TEXT)"));
         },
         false},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        {
            TrainingStore store(StoreFile(dir));
            // Enough rows for the file to have several pages to cut between.
            TrainingRecord record = OneTeamTraining(3000);
            for (std::size_t q = 0; q < 3000; ++q) {
                record.marks[0][q] = Mark::Taken;
                record.answers[0][q] = "ответ номер " + std::to_string(q);
            }
            // The block ends after this so that the store closes and SQLite moves its log into the
            // main file.
            store.Create(record);
        }
        // With no log left, the whole training is in the main file, and spoiling that file cannot
        // be undone from a log.
        ASSERT_FALSE(std::filesystem::exists(dir.Path() / "trainings.sqlite-wal"));
        c.spoil(StoreFile(dir));
        // Taken before the store opens the file, so the comparison below shows that setting aside
        // changed no byte.
        const std::string spoiled = testing::ReadBytes(StoreFile(dir));
        // A log beside it goes aside with it.
        dir.Write("trainings.sqlite-wal", "");

        TrainingStore store(StoreFile(dir));
        EXPECT_EQ(store.State(), TrainingStore::OpenState::SetAside);
        const std::filesystem::path aside = store.SetAsidePath();
        EXPECT_EQ(aside.parent_path(), dir.Path());
        // rfind with position 0 looks at the start alone, so this tests for a prefix; what follows
        // it differs from file to file.
        EXPECT_EQ(aside.filename().string().rfind("trainings.sqlite.damaged-", 0), 0u) << aside;
        EXPECT_TRUE(testing::ReadBytes(aside) == spoiled) << "the file set aside is not as it was";
        EXPECT_TRUE(std::filesystem::exists(aside.string() + "-wal"));
        EXPECT_NE(store.OpenMessage().find("«" + StoreFile(dir).string() + "»"), std::string::npos)
            << store.OpenMessage();
        EXPECT_NE(store.OpenMessage().find("«" + aside.string() + "»"), std::string::npos)
            << store.OpenMessage();
        // The two messages tell the user different things: a newer file can still be read by a
        // newer program, a damaged one cannot be relied on.
        EXPECT_NE(store.OpenMessage().find(c.newer ? "более новой версией" : "повреждён"),
                  std::string::npos)
            << store.OpenMessage();
        // The new file is whole and takes trainings.
        EXPECT_TRUE(store.List().empty());
        // The same store object goes on with the new file, so a caller need not reopen it after a
        // file was set aside.
        const TrainingRecord kept = store.Create(OneTeamTraining(3));
        store.SetMark(kept.teams[0].id, 1, Mark::Taken);
        EXPECT_EQ(store.Load(kept.id)->marks[0][1], Mark::Taken);
        EXPECT_EQ(IntegrityOf(StoreFile(dir)), "ok");
    }
}

TEST(TrainingStoreFaultsTest, FilesSetAsideTheSameDayGetNamesOfTheirOwn) {
    TempDir dir;
    std::vector<std::filesystem::path> aside;
    for (int i = 0; i < 3; ++i) {
        // Replaces the new database that the previous round's store left at the same path, so each
        // round has a file to set aside.
        dir.Write("trainings.sqlite", "не база данных");
        TrainingStore store(StoreFile(dir));
        store.SetClock([] { return std::int64_t{1'766'000'000}; });
        ASSERT_EQ(store.State(), TrainingStore::OpenState::SetAside);
        aside.push_back(store.SetAsidePath());
    }
    // Three distinct names, and below each file keeps its text, so a later file set aside does not
    // overwrite an earlier one.
    EXPECT_NE(aside[0], aside[1]);
    EXPECT_NE(aside[1], aside[2]);
    EXPECT_NE(aside[0], aside[2]);
    for (const auto& file : aside) {
        EXPECT_EQ(testing::ReadBytes(file), "не база данных");
    }
}

TEST(TrainingStoreFaultsTest, ASecondCopyReadsButNeverOverwritesTheFirstOnesMarks) {
    TempDir dir;
    // Held by a pointer so that the test can close it part way with reset(), which is what lets
    // the second store write.
    auto first = std::make_unique<TrainingStore>(StoreFile(dir));
    const TrainingRecord kept = first->Create(OneTeamTraining(6));
    const std::int64_t team = kept.teams[0].id;
    first->SetMark(team, 0, Mark::Taken);
    first->SetMark(team, 1, Mark::Taken);
    first->SetAnswer(team, 1, "первый");

    TrainingStore second(StoreFile(dir));
    // Decided at opening: the first store still holds the file, so this one reads it and keeps its
    // own changes waiting.
    EXPECT_EQ(second.State(), TrainingStore::OpenState::ReadOnly);
    EXPECT_NE(second.OpenMessage().find("«" + StoreFile(dir).string() + "»"), std::string::npos);
    EXPECT_NE(second.OpenMessage().find("другой копии"), std::string::npos);
    int told = 0;
    second.SetProblemHandler([&told](const std::string&) { ++told; });
    // The second copy sees what the first wrote and keeps its own changes to itself.
    ASSERT_TRUE(second.Load(kept.id).has_value());
    EXPECT_EQ(second.Load(kept.id)->marks[0][0], Mark::Taken);
    // Cell 1 is the conflict, as the first store changes it again later. Cells 2 and 4 are changed
    // here alone, and cell 4 twice, so its last value must win.
    second.SetMark(team, 1, Mark::NotTaken);
    second.SetAnswer(team, 1, "второй");
    second.SetMark(team, 2, Mark::NotTaken);
    second.SetMark(team, 4, Mark::Disputed);
    second.SetMark(team, 4, Mark::Taken);
    second.SetAnswer(team, 4, "второй");
    const TrainingRecord secondOwn = second.Create(OneTeamTraining(2));
    EXPECT_EQ(second.Load(kept.id)->marks[0][4], Mark::Taken);
    EXPECT_EQ(second.Load(secondOwn.id)->teams.size(), 1u);
    // False because changes are still waiting; the third store below has none and gives true.
    EXPECT_FALSE(second.Flush());
    EXPECT_EQ(told, 0) << "the opening message said it already";
    {
        // A copy with nothing of its own to write still reads.
        TrainingStore third(StoreFile(dir));
        EXPECT_TRUE(third.Flush());
        // One training, not two: the second store's own is still in its memory.
        EXPECT_EQ(third.List().size(), 1u);
    }

    // The first goes on undisturbed, and changes a cell the second changed too.
    first->SetMark(team, 1, Mark::Disputed);
    first->SetAnswer(team, 1, "первый, исправленный");
    const TrainingRecord firstNew = first->Create(OneTeamTraining(2));
    // Nothing of the second store's shows here, neither in cells 2 and 4 nor in the count of two
    // trainings below.
    EXPECT_EQ(first->Load(kept.id)->marks[0][2], Mark::None);
    EXPECT_EQ(first->Load(kept.id)->marks[0][4], Mark::None);
    EXPECT_EQ(first->List().size(), 2u);
    // Closing the first store gives up the file.
    first.reset();

    // Once the first has closed, the second's changes are written beside the first's; where
    // both changed a cell, the first's mark stands.
    EXPECT_TRUE(second.Flush());
    EXPECT_EQ(second.State(), TrainingStore::OpenState::Ready);
    // A separate store reads the file, so the merged marks are known to be written and not just
    // held by the second store.
    const std::optional<TrainingRecord> merged = TrainingStore(StoreFile(dir)).Load(kept.id);
    ASSERT_TRUE(merged.has_value());
    using M = Mark;
    // Cell 0 is the first's, 1 the first's over the second's NotTaken, 2 and 4 the second's, and 3
    // and 5 were untouched.
    EXPECT_EQ(merged->marks[0],
              (std::vector<Mark>{M::Taken, M::Disputed, M::NotTaken, M::None, M::Taken, M::None}));
    EXPECT_EQ(merged->answers[0][1], "первый, исправленный");
    EXPECT_EQ(merged->answers[0][4], "второй");
    // Both stores created a training without seeing the other's. Each must still load by the id it
    // was given, so the two ids may not clash.
    EXPECT_TRUE(second.Load(firstNew.id).has_value());
    EXPECT_TRUE(second.Load(secondOwn.id).has_value());
    // The shared training, the one the first added and the second's own.
    EXPECT_EQ(second.List().size(), 3u);
    EXPECT_EQ(IntegrityOf(StoreFile(dir)), "ok");
}

TEST(TrainingStoreFaultsTest, AFileDamagedWhileChangesWaitIsSetAsideWhenTheyAreWritten) {
    TempDir dir;
    auto first = std::make_unique<TrainingStore>(StoreFile(dir));
    first->Create(OneTeamTraining(3));
    TrainingStore second(StoreFile(dir));
    ASSERT_EQ(second.State(), TrainingStore::OpenState::ReadOnly);
    std::vector<std::string> told;
    second.SetProblemHandler([&told](const std::string& m) { told.push_back(m); });
    // Exists in the second store's memory alone, since the first still holds the file.
    const TrainingRecord waiting = second.Create(OneTeamTraining(3));
    second.SetMark(waiting.teams[0].id, 2, Mark::Taken);
    first.reset();
    // Any log left beside the file goes too, so the spoiled text is all there is. remove gives
    // false, without an error, when there is no such file.
    std::filesystem::remove(dir.Path() / "trainings.sqlite-wal");
    dir.Write("trainings.sqlite", "испорчено");

    // True although the file was unreadable: it is set aside, and the waiting changes go into a
    // new one.
    EXPECT_TRUE(second.Flush());
    // This damage was found after opening, so it reaches the handler, and does so once.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("повреждён"), std::string::npos) << told[0];
    EXPECT_FALSE(second.SetAsidePath().empty());
    EXPECT_EQ(testing::ReadBytes(second.SetAsidePath()), "испорчено");
    TrainingStore reopened(StoreFile(dir));
    // The id given while the training was in memory must still find it in the new file, because
    // callers already hold it.
    const std::optional<TrainingRecord> loaded = reopened.Load(waiting.id);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->marks[0][2], Mark::Taken);
}

TEST(TrainingStoreFaultsTest, AnUnwritableFolderKeepsTheTrainingInMemoryUntilItCanBeWritten) {
    if (IsRoot()) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    TempDir dir;
    const std::filesystem::path folder = dir.Path() / "halvestine";
    std::filesystem::create_directory(folder);
    const std::filesystem::path file = folder / "trainings.sqlite";
    std::int64_t existing = 0;
    {
        // The file has to exist before the folder is locked, so that reading an existing training
        // can be tested.
        TrainingStore store(file);
        existing = store.Create(OneTeamTraining(4)).id;
    }
    // Read and enter, but not write: files in the folder can be opened, but none can be created,
    // renamed or removed there.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    std::int64_t training = 0;
    std::int64_t team = 0;
    {
        TrainingStore store(file);
        std::int64_t now = 1'800'000'000;
        // The store asks this lambda for the time, and `now` is captured by reference, so changing
        // it below moves the store's clock without waiting.
        store.SetClock([&now] { return now; });
        EXPECT_EQ(store.State(), TrainingStore::OpenState::InMemory);
        EXPECT_NE(store.OpenMessage().find("«" + file.string() + "»"), std::string::npos)
            << store.OpenMessage();
        int told = 0;
        store.SetProblemHandler([&told](const std::string&) { ++told; });
        // What was there is still read; what is new is kept.
        EXPECT_TRUE(store.Load(existing).has_value());
        const TrainingRecord kept = store.Create(OneTeamTraining(4));
        training = kept.id;
        team = kept.teams[0].id;
        store.SetMark(team, 2, Mark::Taken);
        EXPECT_EQ(store.Load(training)->marks[0][2], Mark::Taken);
        EXPECT_FALSE(store.Flush());
        // The opening message already told of the problem, so the handler stays silent.
        EXPECT_EQ(told, 0);

        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        // Written at the next change, once a moment has passed since the last try.
        store.SetMark(team, 3, Mark::NotTaken);
        // The folder is writable again, but by the store's clock no time has passed since the
        // failed Flush, so no new try is made.
        EXPECT_EQ(store.State(), TrainingStore::OpenState::InMemory);
        now += 2;
        // Two seconds on, this change triggers the try, and the training and marks that were
        // waiting go out with it.
        store.SetAnswer(team, 3, "ответ");
        EXPECT_EQ(store.State(), TrainingStore::OpenState::Ready);
        EXPECT_TRUE(store.Flush());
    }
    TrainingStore store(file);
    // The id from the time in memory still holds after the write, and the marks made before and
    // after the folder was unlocked are both there.
    const std::optional<TrainingRecord> loaded = store.Load(training);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->marks[0][2], Mark::Taken);
    EXPECT_EQ(loaded->marks[0][3], Mark::NotTaken);
    EXPECT_EQ(loaded->answers[0][3], "ответ");
    EXPECT_TRUE(store.Load(existing).has_value());
}

TEST(TrainingStoreFaultsTest, ADamagedFileThatCannotBeMovedIsLeftAsItIs) {
    if (IsRoot()) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    TempDir dir;
    const std::filesystem::path folder = dir.Path() / "halvestine";
    std::filesystem::create_directory(folder);
    const std::filesystem::path file = folder / "trainings.sqlite";
    dir.Write("halvestine/trainings.sqlite", "Вопрос 1. Не база данных.");
    // Renaming a file needs write permission on its folder, so the store can see the damage but
    // cannot set the file aside.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    TrainingStore store(file);
    EXPECT_EQ(store.State(), TrainingStore::OpenState::InMemory);
    EXPECT_NE(store.OpenMessage().find("«" + file.string() + "» повреждён"), std::string::npos)
        << store.OpenMessage();
    EXPECT_NE(store.OpenMessage().find("нет прав доступа"), std::string::npos)
        << store.OpenMessage();
    // An empty path means that nothing was moved.
    EXPECT_TRUE(store.SetAsidePath().empty());
    const TrainingRecord kept = store.Create(OneTeamTraining(2));
    EXPECT_TRUE(store.Load(kept.id).has_value());
    // The store works on in memory and leaves the unreadable file byte for byte as it was.
    EXPECT_EQ(testing::ReadBytes(file), "Вопрос 1. Не база данных.");
    // Given back because an ordinary user cannot delete anything inside a folder without write
    // permission.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

TEST(TrainingStoreFaultsTest, AFolderThatCannotBeMadeKeepsTheTrainingInMemory) {
    TempDir dir;
    // A file where the folder should be stops even root.
    dir.Write("halvestine", "");
    TrainingStore store(dir.Path() / "halvestine" / "trainings.sqlite");
    EXPECT_EQ(store.State(), TrainingStore::OpenState::InMemory);
    // The message names the actual cause, a path that is not a folder, rather than missing
    // permissions.
    EXPECT_NE(store.OpenMessage().find("не является папкой"), std::string::npos)
        << store.OpenMessage();
    const TrainingRecord kept = store.Create(OneTeamTraining(2));
    store.SetMark(kept.teams[0].id, 1, Mark::Taken);
    EXPECT_EQ(store.Load(kept.id)->marks[0][1], Mark::Taken);
    EXPECT_EQ(store.List().size(), 1u);
    // The training can be used as long as the store lives, but Flush still says that it is not on
    // disk.
    EXPECT_FALSE(store.Flush());
}

// A full disk, made by a limit on the size of the files this process writes.
TEST(TrainingStoreFaultsTest, AFullDiskIsToldOnceAndTheMarksAreWrittenWhenThereIsRoom) {
    TempDir dir;
    constexpr int kMarks = 400;
    // The size limit and the signal setting apply to the whole process, so they are confined to a
    // child. Its exit code is what the parent checks: 0 for success, 1 to 8 for the check that
    // failed.
    const int result = testing::ExitCodeInChild([&]() -> int {
        // Writing past the limit raises SIGXFSZ, which ends a process by default. Ignored, it
        // leaves the write to fail with an error that the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        std::int64_t training = 0;
        {
            TrainingStore store(StoreFile(dir));
            std::vector<std::string> told;
            store.SetProblemHandler([&told](const std::string& m) { told.push_back(m); });
            // Created before the limit is set, so the training itself is stored and the marks and
            // answers are what run out of room.
            const TrainingRecord kept = store.Create(OneTeamTraining(kMarks));
            training = kept.id;
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            const rlimit unlimited = limit;
            // Lowers the soft limit and leaves the hard one, so the process may raise it again
            // later.
            limit.rlim_cur = 64 * 1024;
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                return testing::kChildSetUpFailed;
            }
            // 400 answers of 2000 bytes are 800,000 bytes, far above the limit of 65,536, so
            // writing must fail part way.
            std::string answer(2000, 'x');
            for (int q = 0; q < kMarks; ++q) {
                store.SetMark(kept.teams[0].id, q, Mark::Taken);
                store.SetAnswer(kept.teams[0].id, q, answer);
            }
            // Many changes come after the first failure, but the handler must have been called
            // once, not once per change.
            if (told.size() != 1) {
                return 1;
            }
            // Either text is accepted, as the failure may be reported as a lack of space or as a
            // general read or write error.
            if (told[0].find("на диске не осталось места") == std::string::npos &&
                told[0].find("ошибка чтения или записи") == std::string::npos) {
                return 2;
            }
            if (store.Flush()) {
                return 3;
            }
            // The last mark was made long after the room ran out and must still be readable from
            // memory.
            if (store.Load(training)->marks[0][kMarks - 1] != Mark::Taken) {
                return 4;
            }
            ::setrlimit(RLIMIT_FSIZE, &unlimited);
            // Question 0 was Taken before, so finding Disputed in the file shows that the newest
            // value was written and not an older waiting one.
            store.SetMark(kept.teams[0].id, 0, Mark::Disputed);
            // Getting the changes out is not a problem, so the handler's count must still be one.
            if (!store.Flush() || told.size() != 1) {
                return 5;
            }
        }
        TrainingStore store(StoreFile(dir));
        const std::optional<TrainingRecord> loaded = store.Load(training);
        if (!loaded || loaded->marks[0][0] != Mark::Disputed) {
            return 6;
        }
        // Starts at 1 because question 0 is now Disputed. Each other mark must have come through
        // with its full answer, whether written before the limit struck or after it was lifted.
        for (int q = 1; q < kMarks; ++q) {
            if (loaded->marks[0][static_cast<std::size_t>(q)] != Mark::Taken ||
                loaded->answers[0][static_cast<std::size_t>(q)].size() != 2000) {
                return 7;
            }
        }
        return IntegrityOf(StoreFile(dir)) == "ok" ? 0 : 8;
    });
    EXPECT_EQ(result, 0);
}

} // namespace
} // namespace halvestine
