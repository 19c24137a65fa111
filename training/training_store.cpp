// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "training/training_store.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "training/sqlite_db.h"
#include "training/training_schema.h"
#include "training/trainings_file.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <set>
#include <sys/file.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace halvestine {
namespace {

// How long a statement waits while another connection writes (a checkpoint, or the moment
// another copy takes over the file) before the change is kept in memory instead.
constexpr int kBusyTimeoutMs = 1000;

// While changes wait in memory, a change tries the file again this often; Flush always does.
constexpr std::int64_t kRetrySeconds = 1;

// How often, at most, a change also syncs what was committed to the disk.
constexpr std::int64_t kCheckpointSeconds = 5;

// Ids handed out while changes are kept in memory start this far above the file's, so that
// they stay clear of those another copy adds in the meantime.
constexpr std::int64_t kMemoryIdGap = std::int64_t{1} << 20;

// Turns a stored number back into a mark. The numbers are those of the Mark enum, which is written
// by a plain cast, so the two must stay in step. An unknown number reads as no mark.
Mark MarkOf(std::int64_t value) {
    switch (value) {
    case 1:
        return Mark::Taken;
    case 2:
        return Mark::NotTaken;
    case 3:
        return Mark::Disputed;
    default:
        return Mark::None;
    }
}

// Any number but 1 reads as a training, which is also the column's default for rows from before it
// existed.
GameKind KindOf(std::int64_t value) {
    return value == 1 ? GameKind::BrainRing : GameKind::Training;
}

// Tells a file that is broken or no database at all from one that merely can't be used now; the
// first kind is moved aside, the second left where it is.
bool IsDamage(int code) {
    // The low byte of an extended SQLite code is its primary code: 779 (SQLITE_CORRUPT_INDEX) &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// The failure in the user's words: the system's reasons where SQLite gives one of them.
std::string ReasonOf(const SqliteDb& db) {
    switch (db.ErrorCode() & 0xff) {
    case SQLITE_FULL:
        return std::string(LoadString(ids::kIdsSystemDiskFull));
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return std::string(LoadString(ids::kIdsSystemNoAccess));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return std::string(LoadString(ids::kIdsTrainingsReasonBusy));
    case SQLITE_IOERR:
        return std::string(LoadString(ids::kIdsSystemInputOutput));
    default:
        // Codes without a text of their own show SQLite's message, so the connection's error must
        // still be the one that matters when this is called.
        return FormatString(ids::kIdsTrainingsReasonDatabase, db.Error());
    }
}

// One change as the store makes it: written to the file, or kept in memory and written
// later in the same form.
struct Change {
    // Each kind uses only some of the fields below; Apply() shows which. A new kind needs its case
    // there, and one in KeepInMemory() too if it hands out ids or should yield to another copy's
    // change.
    enum class Kind {
        Create,
        Delete,
        AddTeam,
        RenameTeam,
        RemoveTeam,
        ReorderTeams,
        SetMark,
        SetAnswer,
        SetRemoved,
        SetPosition,
        SetFinished,
        SetPackagePath,
    };
    Kind kind = Kind::Create;
    // Changes to a team or its cells fill in only the team's id; Apply() finds the training
    // through the teams table.
    std::int64_t training = 0;
    std::int64_t team = 0;
    int question = 0;
    // The mark's number for SetMark, the question for SetPosition.
    int value = 0;
    bool flag = false;
    std::string text;
    std::vector<std::int64_t> order;
    // For Create, the whole training. The ids it is given are written back here, and
    // TrainingStore::Create() returns it to the caller.
    TrainingRecord record;
    std::int64_t at = 0; // when it was made
    // A mark or an answer kept in memory carries the cell as this copy saw it; written later,
    // it is given up when the cell has changed since (another copy set it meanwhile).
    bool seen = false;
    // 0 stands for a cell without a row, just as an empty seenAnswer does.
    int seenMark = 0;
    std::string seenAnswer;
};

// Runs one statement with the values `bind` binds; the SQLite result code.
template <typename Bind> int Run(SqliteDb& db, const char* sql, Bind bind) {
    SqliteStatement statement(db, sql);
    if (!statement.Ok()) {
        // A failed preparation must not come back as SQLITE_OK, so a connection that has no code
        // of its own is given the general error.
        return db.ErrorCode() != 0 ? db.ErrorCode() : SQLITE_ERROR;
    }
    bind(statement);
    return statement.Run() ? SQLITE_OK : db.ErrorCode();
}

// Both take the id as ?1 and the time as ?2, so Touch() can bind either: this one takes a
// training's id, the next a team's.
constexpr const char* kTouchTraining = "UPDATE trainings SET updated_at = ?2 WHERE id = ?1";
constexpr const char* kTouchTeamsTraining =
    "UPDATE trainings SET updated_at = ?2 WHERE id = (SELECT training_id FROM teams WHERE id = ?1)";

int Touch(SqliteDb& db, const char* sql, std::int64_t id, std::int64_t at) {
    return Run(db, sql, [&](SqliteStatement& s) {
        s.BindInt(1, id);
        s.BindInt(2, at);
    });
}

// Selects from trainings instead of inserting plain values, so a training that is gone gives no
// row and no error. A new id is written into the team.
int InsertTeam(SqliteDb& db, std::int64_t training, TrainingTeam& team, int seat) {
    const int code = Run(db,
                         "INSERT INTO teams (id, training_id, name, seat) "
                         "SELECT ?1, id, ?3, ?4 FROM trainings WHERE id = ?2",
                         [&](SqliteStatement& s) {
                             // Left unbound, ?1 is NULL and SQLite picks the id itself. An id
                             // handed out in memory is bound, so that the file gets the same one.
                             if (team.id != 0) {
                                 s.BindInt(1, team.id);
                             }
                             s.BindInt(2, training);
                             s.BindText(3, team.name);
                             s.BindInt(4, seat);
                         });
    // Without a row inserted, LastInsertId() would still give the id of some earlier insert, hence
    // the check of Changes().
    if (code == SQLITE_OK && team.id == 0 && db.Changes() == 1) {
        team.id = db.LastInsertId();
    }
    return code;
}

// Writes the training's row, its removed questions, and then each team followed by its marks and
// answers. The order matters with foreign keys on, as each row refers to one written before it. It
// relies on the caller's transaction: a failure halfway returns at once and leaves the undoing to
// the caller.
int CreateTraining(SqliteDb& db, TrainingRecord& record) {
    int code = Run(db,
                   "INSERT INTO trainings (id, package_hash, package_path, package_title, "
                   "started_at, updated_at, kind, question_count, position, answer_shown, "
                   "finished) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
                   [&](SqliteStatement& s) {
                       if (record.id != 0) {
                           s.BindInt(1, record.id);
                       }
                       s.BindText(2, record.packageHash);
                       s.BindText(3, record.packagePath);
                       s.BindText(4, record.packageTitle);
                       s.BindInt(5, record.startedAt);
                       s.BindInt(6, record.updatedAt);
                       s.BindInt(7, static_cast<int>(record.kind));
                       s.BindInt(8, record.questionCount);
                       s.BindInt(9, record.position);
                       s.BindInt(10, record.answerShown ? 1 : 0);
                       s.BindInt(11, record.finished ? 1 : 0);
                   });
    if (code != SQLITE_OK) {
        return code;
    }
    // Must be read before the next insert, which would replace the last id.
    if (record.id == 0) {
        record.id = db.LastInsertId();
    }
    const int questions = std::max(record.questionCount, 0);
    // Bounded by both the question count and the table's own length, so a record whose tables are
    // shorter than its count is still written.
    for (int q = 0; q < questions && q < static_cast<int>(record.removed.size()); ++q) {
        if (record.removed[static_cast<std::size_t>(q)]) {
            code = Run(db, "INSERT INTO removed (training_id, question) VALUES (?1, ?2)",
                       [&](SqliteStatement& s) {
                           s.BindInt(1, record.id);
                           s.BindInt(2, q);
                       });
            if (code != SQLITE_OK) {
                return code;
            }
        }
    }
    // Prepared once and reset for each cell, so that the SQL isn't parsed again for every mark of
    // a large training.
    SqliteStatement mark(db, "INSERT INTO marks (team_id, question, mark) VALUES (?1, ?2, ?3)");
    SqliteStatement answer(db,
                           "INSERT INTO answers (team_id, question, answer) VALUES (?1, ?2, ?3)");
    if (!mark.Ok() || !answer.Ok()) {
        return db.ErrorCode();
    }
    for (std::size_t t = 0; t < record.teams.size(); ++t) {
        TrainingTeam& team = record.teams[t];
        // The team's place in the vector becomes its seat, by which Load() sorts. The call also
        // fills in team.id, which the marks and answers below are bound to.
        code = InsertTeam(db, record.id, team, static_cast<int>(t));
        if (code != SQLITE_OK) {
            return code;
        }
        if (t < record.marks.size()) {
            const auto& marks = record.marks[t];
            for (int q = 0; q < questions && q < static_cast<int>(marks.size()); ++q) {
                const Mark value = marks[static_cast<std::size_t>(q)];
                // An unmarked cell has no row; Load() starts from None and fills in the rows it
                // finds.
                if (value == Mark::None) {
                    continue;
                }
                mark.Reset();
                mark.BindInt(1, team.id);
                mark.BindInt(2, q);
                mark.BindInt(3, static_cast<int>(value));
                if (!mark.Run()) {
                    return db.ErrorCode();
                }
            }
        }
        if (t < record.answers.size()) {
            const auto& answers = record.answers[t];
            for (int q = 0; q < questions && q < static_cast<int>(answers.size()); ++q) {
                const std::string& text = answers[static_cast<std::size_t>(q)];
                // As with marks, an empty answer is the absence of a row.
                if (text.empty()) {
                    continue;
                }
                answer.Reset();
                answer.BindInt(1, team.id);
                answer.BindInt(2, q);
                answer.BindText(3, text);
                if (!answer.Run()) {
                    return db.ErrorCode();
                }
            }
        }
    }
    return SQLITE_OK;
}

// Renumbers the seats from 0 in the given order. A list that doesn't match is skipped with
// SQLITE_OK, so that an order kept in memory, outdated by another copy's change to the teams,
// doesn't hold up the changes waiting behind it.
int ReorderTeams(SqliteDb& db, std::int64_t training, const std::vector<std::int64_t>& order) {
    std::set<std::int64_t> present;
    {
        // The block ends the reading statement before the seats are updated.
        SqliteStatement teams(db, "SELECT id FROM teams WHERE training_id = ?1");
        teams.BindInt(1, training);
        while (teams.Step()) {
            present.insert(teams.ColumnInt(0));
        }
        if (teams.Failed() || !teams.Ok()) {
            return db.ErrorCode();
        }
    }
    // Only a new order of exactly the training's teams is taken; anything else would lose
    // a team's place.
    if (std::set<std::int64_t>(order.begin(), order.end()) != present ||
        order.size() != present.size()) {
        // The sizes are compared because a set hides repeats: 1, 2, 2 makes the same set as 1, 2
        // but has three entries against two.
        return SQLITE_OK;
    }
    SqliteStatement seat(db, "UPDATE teams SET seat = ?2 WHERE id = ?1");
    for (std::size_t i = 0; i < order.size(); ++i) {
        seat.Reset();
        seat.BindInt(1, order[i]);
        seat.BindInt(2, static_cast<std::int64_t>(i));
        if (!seat.Run()) {
            return db.ErrorCode();
        }
    }
    return SQLITE_OK;
}

// The cell a mark or an answer goes to, as `db` holds it now.
void CellOf(SqliteDb& db, const Change& change, int& mark, std::string& answer) {
    const bool isMark = change.kind == Change::Kind::SetMark;
    SqliteStatement cell(
        db, isMark ? "SELECT mark FROM marks WHERE team_id = ?1 AND question = ?2"
                   : "SELECT answer FROM answers WHERE team_id = ?1 AND question = ?2");
    cell.BindInt(1, change.team);
    cell.BindInt(2, change.question);
    // A cell without a row comes back as mark 0 or an empty answer, the same values that clear a
    // cell in Apply().
    const bool found = cell.Step();
    mark = found && isMark ? static_cast<int>(cell.ColumnInt(0)) : 0;
    answer = found && !isMark ? cell.ColumnText(0) : std::string();
}

// Whether a change kept in memory still finds its cell as it was seen.
bool StillAsSeen(SqliteDb& db, const Change& change) {
    // Changes made straight in the file and those of other kinds carry no seen value and go ahead.
    if (!change.seen) {
        return true;
    }
    int mark = 0;
    std::string answer;
    CellOf(db, change, mark, answer);
    // Several changes to one cell work because they are replayed in order. If a mark went 0 to 1
    // to 2 in memory, the second saw 1, which the first has just written. If another copy wrote 3
    // meanwhile, the first finds 3 where it saw 0, and the second finds 3 where it saw 1, so both
    // are given up.
    return change.kind == Change::Kind::SetMark ? mark == change.seenMark
                                                : answer == change.seenAnswer;
}

// Makes `change` in `db` (inside the caller's transaction); fills in the ids a new training
// or team gets when the change carries none.
int Apply(SqliteDb& db, Change& change) {
    // The time the change was made, not now: one written late still gives the training its real
    // time of play.
    const std::int64_t at = change.at;
    switch (change.kind) {
    case Change::Kind::Create:
        return CreateTraining(db, change.record);
    case Change::Kind::Delete:
        // One row is enough: the schema's cascades take the teams, marks, answers and removed
        // questions with it, provided foreign keys are on for this connection.
        return Run(db, "DELETE FROM trainings WHERE id = ?1",
                   [&](SqliteStatement& s) { s.BindInt(1, change.training); });
    case Change::Kind::AddTeam: {
        TrainingTeam team{change.team, change.text};
        int code = SQLITE_OK;
        {
            // The new team sits after the last one: seats 0, 1, 4 give 5, and a training without
            // teams gives 0. Gaps left by removed teams do no harm, since seats are only sorted
            // by.
            SqliteStatement seat(
                db, "SELECT coalesce(max(seat) + 1, 0) FROM teams WHERE training_id = ?1");
            seat.BindInt(1, change.training);
            if (!seat.Step()) {
                return db.ErrorCode();
            }
            code = InsertTeam(db, change.training, team, static_cast<int>(seat.ColumnInt(0)));
        }
        if (code != SQLITE_OK) {
            return code;
        }
        // Hands the id back to the caller, who stores it with the team.
        change.team = team.id;
        return Touch(db, kTouchTraining, change.training, at);
    }
    case Change::Kind::RenameTeam: {
        const int code =
            Run(db, "UPDATE teams SET name = ?2 WHERE id = ?1", [&](SqliteStatement& s) {
                s.BindInt(1, change.team);
                s.BindText(2, change.text);
            });
        return code != SQLITE_OK ? code : Touch(db, kTouchTeamsTraining, change.team, at);
    }
    case Change::Kind::RemoveTeam: {
        // Before the delete, because the training is looked up through the team's own row;
        // afterwards the lookup would find nothing.
        const int code = Touch(db, kTouchTeamsTraining, change.team, at);
        return code != SQLITE_OK ? code
                                 : Run(db, "DELETE FROM teams WHERE id = ?1",
                                       [&](SqliteStatement& s) { s.BindInt(1, change.team); });
    }
    case Change::Kind::ReorderTeams: {
        const int code = ReorderTeams(db, change.training, change.order);
        // Also runs when the order was not taken, so the training's time moves on either way.
        return code != SQLITE_OK ? code : Touch(db, kTouchTraining, change.training, at);
    }
    case Change::Kind::SetMark: {
        // Mark 0 deletes the row. Any other is inserted or replaces the one there, but only while
        // the team exists and the question is in range: with a question_count of 36, question 36
        // selects no row, so nothing is written and no error is raised.
        const int code =
            change.value == 0
                ? Run(db, "DELETE FROM marks WHERE team_id = ?1 AND question = ?2",
                      [&](SqliteStatement& s) {
                          s.BindInt(1, change.team);
                          s.BindInt(2, change.question);
                      })
                : Run(db,
                      "INSERT INTO marks (team_id, question, mark) "
                      "SELECT teams.id, ?2, ?3 FROM teams JOIN trainings "
                      "ON trainings.id = teams.training_id "
                      "WHERE teams.id = ?1 AND ?2 >= 0 AND ?2 < trainings.question_count "
                      "ON CONFLICT (team_id, question) DO UPDATE SET mark = excluded.mark",
                      [&](SqliteStatement& s) {
                          s.BindInt(1, change.team);
                          s.BindInt(2, change.question);
                          s.BindInt(3, change.value);
                      });
        return code != SQLITE_OK ? code : Touch(db, kTouchTeamsTraining, change.team, at);
    }
    case Change::Kind::SetAnswer: {
        // Built as for a mark: an empty text deletes the row, another is written if the team and
        // the question exist.
        const int code =
            change.text.empty()
                ? Run(db, "DELETE FROM answers WHERE team_id = ?1 AND question = ?2",
                      [&](SqliteStatement& s) {
                          s.BindInt(1, change.team);
                          s.BindInt(2, change.question);
                      })
                : Run(db,
                      "INSERT INTO answers (team_id, question, answer) "
                      "SELECT teams.id, ?2, ?3 FROM teams JOIN trainings "
                      "ON trainings.id = teams.training_id "
                      "WHERE teams.id = ?1 AND ?2 >= 0 AND ?2 < trainings.question_count "
                      "ON CONFLICT (team_id, question) DO UPDATE SET answer = excluded.answer",
                      [&](SqliteStatement& s) {
                          s.BindInt(1, change.team);
                          s.BindInt(2, change.question);
                          s.BindText(3, change.text);
                      });
        return code != SQLITE_OK ? code : Touch(db, kTouchTeamsTraining, change.team, at);
    }
    case Change::Kind::SetRemoved: {
        // A question is removed by having a row and restored by deleting it. OR IGNORE lets the
        // same removal be made twice.
        const int code =
            !change.flag ? Run(db, "DELETE FROM removed WHERE training_id = ?1 AND question = ?2",
                               [&](SqliteStatement& s) {
                                   s.BindInt(1, change.training);
                                   s.BindInt(2, change.question);
                               })
                         : Run(db,
                               "INSERT OR IGNORE INTO removed (training_id, question) "
                               "SELECT id, ?2 FROM trainings "
                               "WHERE id = ?1 AND ?2 >= 0 AND ?2 < question_count",
                               [&](SqliteStatement& s) {
                                   s.BindInt(1, change.training);
                                   s.BindInt(2, change.question);
                               });
        return code != SQLITE_OK ? code : Touch(db, kTouchTraining, change.training, at);
    }
    case Change::Kind::SetPosition:
        // Position and answer flag go in one statement with the time, so no separate touch is
        // needed.
        return Run(db,
                   "UPDATE trainings SET position = ?2, answer_shown = ?3, updated_at = ?4 "
                   "WHERE id = ?1",
                   [&](SqliteStatement& s) {
                       s.BindInt(1, change.training);
                       s.BindInt(2, change.value);
                       s.BindInt(3, change.flag ? 1 : 0);
                       s.BindInt(4, at);
                   });
    case Change::Kind::SetFinished:
        return Run(db, "UPDATE trainings SET finished = ?2, updated_at = ?3 WHERE id = ?1",
                   [&](SqliteStatement& s) {
                       s.BindInt(1, change.training);
                       s.BindInt(2, change.flag ? 1 : 0);
                       s.BindInt(3, at);
                   });
    case Change::Kind::SetPackagePath:
        return Run(db, "UPDATE trainings SET package_path = ?2, updated_at = ?3 WHERE id = ?1",
                   [&](SqliteStatement& s) {
                       s.BindInt(1, change.training);
                       s.BindText(2, change.text);
                       s.BindInt(3, at);
                   });
    }
    // Reached only by a kind without a case above; the caller then treats the change as failed.
    return SQLITE_MISUSE;
}

// The connection's settings: WAL, so that a commit appends to the log and readers never
// wait; foreign keys, so that a training takes its teams, marks and answers with it.
bool Configure(SqliteDb& db, bool powerCutSafe) {
    // Set first, so that the statements below already wait for a lock instead of failing at once.
    db.SetBusyTimeout(kBusyTimeoutMs);
    if (!db.Exec("PRAGMA foreign_keys = ON")) {
        return false;
    }
    SqliteStatement wal(db, "PRAGMA journal_mode = WAL");
    if (!wal.Step()) {
        return false;
    }
    return db.Exec(powerCutSafe ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
}

// Counts indexes, views and triggers as well as tables; a new, empty database gives 0. Together
// with version 0 a higher count marks a database that this program didn't make.
bool HasTables(SqliteDb& db) {
    SqliteStatement tables(db, "SELECT count(*) FROM sqlite_master");
    return tables.Step() && tables.ColumnInt(0) > 0;
}

// SQLite's own check of the pages and indexes, without the slow cross-checks: false only
// when it finds damage, not when it cannot look (a busy or unreadable file is not damaged).
bool LooksWhole(SqliteDb& db) {
    SqliteStatement check(db, "PRAGMA quick_check");
    // A whole database gives the single row "ok"; otherwise the first row describes a problem.
    if (check.Step()) {
        return check.ColumnText(0) == "ok";
    }
    return !IsDamage(db.ErrorCode());
}

// The calendar day in local time, year first, so that the names of files set aside sort by date.
std::string DateForName(std::int64_t now) {
    const std::time_t time = static_cast<std::time_t>(now);
    std::tm local{};
    ::localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

} // namespace

// Holds the two connections and decides which one is in use. In the normal state m_db takes
// changes and answers reads. When the file can't take a change, m_memory is opened as a copy, and
// from then on reads and changes go there while m_pending collects the changes in order.
// WritePending() replays that list into the file in one transaction and closes the copy, which
// returns to the normal state.
struct TrainingStore::Impl {
    // Damaged and Newer lead to the file being moved aside and a new one begun; NotWritable leaves
    // it in place and keeps changes in memory.
    enum class Opened { Ok, Damaged, Newer, NotWritable };

    std::filesystem::path m_file;
    OpenState m_state = OpenState::Ready;
    std::string m_openMessage;
    std::filesystem::path m_setAsidePath;
    std::function<void(const std::string&)> m_problemHandler;
    std::function<std::int64_t()> m_clock = [] {
        return static_cast<std::int64_t>(std::time(nullptr));
    };
    // Synchronous NORMAL: in WAL a commit is then the system's as soon as it is written, so a
    // killed or crashed program loses nothing committed, and a mark costs some 0.05 ms. FULL
    // (the log synced at every commit) measured 0.45 ms here with an idle disk but over 2 ms
    // while the disk was busy, and costs a slow disk far more; instead the log is synced
    // with a checkpoint every few seconds of play, which bounds what a power cut can take.
    bool m_powerCutSafe = false;
    // 0 makes the first commit checkpoint at once with a real clock.
    std::int64_t m_lastCheckpoint = 0;

    SqliteDb m_db;           // the file
    bool m_writable = false; // db is open for writing and holds the current schema
    int m_lockFd = -1;       // the folder, locked while this copy writes the file
    SqliteDb m_memory;       // while changes wait: the file's contents with them made
    // In the order made, which the replay depends on: a team must be added before it can be
    // marked. It is emptied only after a successful COMMIT.
    std::vector<Change> m_pending;
    // The next ids to hand out in memory, set by StartMemory() and counted up by KeepInMemory().
    std::int64_t m_nextTraining = 0;
    std::int64_t m_nextTeam = 0;
    bool m_told = false; // the user knows that changes wait in memory
    // Halved so that subtracting it from the current time can't overflow, while the gap is still
    // large enough for the first change to try the file.
    std::int64_t m_lastTry = std::numeric_limits<std::int64_t>::min() / 2; // of WritePending

    explicit Impl(std::filesystem::path path) : m_file(std::move(path)) {}

    // The file is closed before the lock is given up, so that another copy can't start writing
    // while this connection is still open.
    ~Impl() {
        m_memory.Close();
        m_db.Close();
        if (m_lockFd >= 0) {
            ::close(m_lockFd);
        }
    }

    // An open copy in memory holds the changes that wait as well, so reads must prefer it or they
    // would miss them.
    SqliteDb& Reading() { return m_memory.IsOpen() ? m_memory : m_db; }

    // Only one copy writes the file: the others read it and keep their changes in memory.
    bool Lock() {
        // May be called again while the lock is held, as a retry does; a second open and flock
        // would collide with this copy's own lock.
        if (m_lockFd >= 0) {
            return true;
        }
        // The folder is locked, not the file, because SetAside() may rename the file and start
        // another under its name. O_CLOEXEC keeps a started program from inheriting the descriptor
        // and with it the lock.
        const int fd = ::open(m_file.parent_path().empty() ? "." : m_file.parent_path().c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        // LOCK_NB makes this fail at once when another copy holds the folder, instead of blocking
        // the program.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        m_lockFd = fd;
        return true;
    }

    // Lets another copy write the file that this one cannot.
    void Unlock() {
        if (m_lockFd >= 0) {
            ::close(m_lockFd);
            m_lockFd = -1;
        }
    }

    // Looks at a file that is there without changing it (a connection that writes would
    // turn another program's database to WAL, or fold a log into a damaged file).
    Opened Inspect() {
        SqliteDb reader;
        if (!reader.Open(m_file, SqliteDb::Mode::ReadOnly)) {
            // A file that can't be read for some other reason passes as Ok: that isn't damage, and
            // the attempt to open it for writing will give the proper reason.
            return IsDamage(reader.ErrorCode()) ? Opened::Damaged : Opened::Ok;
        }
        const int version = TrainingSchemaVersionOf(reader);
        if (version < 0) {
            return IsDamage(reader.ErrorCode()) ? Opened::Damaged : Opened::Ok;
        }
        // Tested before the tables are looked at, as the schema of a later version isn't known
        // here.
        if (version > kTrainingSchemaVersion) {
            return Opened::Newer;
        }
        // A database of another program is not ours to add tables to.
        if ((version == 0 && HasTables(reader)) || !LooksWhole(reader)) {
            return Opened::Damaged;
        }
        return Opened::Ok;
    }

    // Opens, configures and migrates the file; m_writable becomes true only once all of it has
    // worked. The caller should hold the lock. After Damaged or Newer the caller moves the file
    // aside and calls again.
    Opened OpenForWriting() {
        m_writable = false;
        std::error_code ignored;
        if (std::filesystem::exists(m_file, ignored)) {
            // Must come before the connection that writes, which switches the file to WAL and adds
            // tables.
            if (const Opened found = Inspect(); found != Opened::Ok) {
                return found;
            }
        }
        if (!m_db.Open(m_file, SqliteDb::Mode::ReadWrite)) {
            return IsDamage(m_db.ErrorCode()) ? Opened::Damaged : Opened::NotWritable;
        }
        // Closes the connection when the file can't be written, then puts the error back for
        // ReasonOf() to word. On damage the connection stays open, and SetAside() closes it before
        // renaming.
        const auto fault = [this] {
            const Opened opened =
                IsDamage(m_db.ErrorCode()) ? Opened::Damaged : Opened::NotWritable;
            if (opened == Opened::NotWritable) {
                const int code = m_db.ErrorCode();
                const std::string error = m_db.Error();
                m_db.Close();
                m_db.NoteErrorText(code, error);
            }
            return opened;
        };
        if (!Configure(m_db, m_powerCutSafe)) {
            return fault();
        }
        const int version = TrainingSchemaVersionOf(m_db);
        if (version < 0) {
            return fault();
        }
        // Asked again on this connection, as the file may have changed since Inspect() or
        // Inspect() may have been unable to read it.
        if (version > kTrainingSchemaVersion) {
            return Opened::Newer;
        }
        // Also at the current version: taking the write lock once shows that the file, its
        // log and its folder can be written now rather than at the first mark.
        if (!MigrateTrainingSchema(m_db)) {
            return fault();
        }
        m_writable = true;
        return Opened::Ok;
    }

    // Moves the damaged file and its log aside; false when it could not be moved.
    bool SetAside(std::error_code& error) {
        // The connection must go first: SQLite shouldn't have a database open while it is renamed.
        m_db.Close();
        // Gives the file's name, ".damaged-" and the day. If that is taken, -2, -3 and so on are
        // tried, as rename() would replace an earlier file without asking.
        const std::string stem = m_file.filename().string() + ".damaged-" + DateForName(m_clock());
        std::filesystem::path target = m_file.parent_path() / stem;
        std::error_code taken;
        // symlink_status() sees a link itself, so a link that points nowhere also counts as taken.
        for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, taken));
             ++n) {
            target = m_file.parent_path() / (stem + "-" + std::to_string(n));
        }
        std::filesystem::rename(m_file, target, error);
        if (error) {
            return false;
        }
        // The log belongs to the file it was written for. It gets the same new stem, so that
        // SQLite finds it beside the moved file and a new database doesn't meet an old log.
        for (const char* suffix : {"-wal", "-shm"}) {
            std::filesystem::path side = m_file;
            side += suffix;
            std::error_code ignored;
            if (std::filesystem::exists(side, ignored)) {
                std::filesystem::path sideTarget = target;
                sideTarget += suffix;
                // The main file has already been moved by now, so a failure here doesn't undo the
                // result.
                std::filesystem::rename(side, sideTarget, ignored);
            }
        }
        m_setAsidePath = target;
        return true;
    }

    // Starts keeping changes in memory, from what `source` holds (nothing without one).
    void StartMemory(SqliteDb* source) {
        // An open copy may hold changes that still wait, so it isn't replaced.
        if (m_memory.IsOpen()) {
            return;
        }
        // A separate connection with its own settings: foreign keys have to be turned on again for
        // the cascades to work here.
        m_memory.Open(":memory:", SqliteDb::Mode::ReadWrite);
        m_memory.Exec("PRAGMA foreign_keys = ON");
        bool copied = source != nullptr && source->IsOpen() && m_memory.CopyFrom(*source);
        if (copied) {
            const int version = TrainingSchemaVersionOf(m_memory);
            // Brings an older file's contents to the current schema in the copy alone, since
            // Apply() uses the current columns; the file stays as it is. A newer version or
            // another program's tables are refused.
            copied = version >= 0 && version <= kTrainingSchemaVersion &&
                     !(version == 0 && HasTables(m_memory)) && MigrateTrainingSchema(m_memory);
        }
        if (!copied) {
            // Starts over with an empty database, because the failed attempt may have left some
            // contents behind.
            m_memory.Close();
            m_memory.Open(":memory:", SqliteDb::Mode::ReadWrite);
            m_memory.Exec("PRAGMA foreign_keys = ON");
            MigrateTrainingSchema(m_memory);
        }
        const auto highest = [this](const char* sql) {
            SqliteStatement max(m_memory, sql);
            return max.Step() ? max.ColumnInt(0) : 0;
        };
        // With 7 as the highest id in the copy the first new one is 7 + 1048576 = 1048583. If the
        // file can then be written, the training keeps this id there.
        m_nextTraining = highest("SELECT coalesce(max(id), 0) FROM trainings") + kMemoryIdGap;
        m_nextTeam = highest("SELECT coalesce(max(id), 0) FROM teams") + kMemoryIdGap;
    }

    // Starts keeping changes in memory from what the file holds, if it can be read.
    void StartMemoryFromFile() {
        std::error_code ignored;
        if (std::filesystem::exists(m_file, ignored)) {
            // ReadOnly comes first as it also sees what is still in the log; Unchanging is for a
            // folder where that can't be opened.
            for (const SqliteDb::Mode mode :
                 {SqliteDb::Mode::ReadOnly, SqliteDb::Mode::Unchanging}) {
                SqliteDb reader;
                if (reader.Open(m_file, mode) && TrainingSchemaVersionOf(reader) >= 0 &&
                    LooksWhole(reader)) {
                    StartMemory(&reader);
                    return;
                }
            }
        }
        // No file, or none that could be read whole: begin with no trainings.
        StartMemory(nullptr);
    }

    // Runs once, from the constructor, and settles the state and the message for the user. Each
    // branch that ends in memory sets m_told, because its message already says that changes are
    // not reaching the file and the problem handler shouldn't repeat it.
    void Open() {
        std::error_code exists;
        // Asked before anything is created, since afterwards the file is there in either case; it
        // decides between Ready and Fresh.
        const bool existed =
            std::filesystem::exists(std::filesystem::symlink_status(m_file, exists));
        if (const std::error_code error = CreateTrainingsFolder(m_file)) {
            m_state = OpenState::InMemory;
            m_openMessage = FormatString(ids::kIdsTrainingsNotWritable, m_file.string(),
                                         SystemReasonText(error));
            m_told = true;
            StartMemory(nullptr);
            return;
        }
        if (!Lock()) {
            m_state = OpenState::ReadOnly;
            m_openMessage = FormatString(ids::kIdsTrainingsBusy, m_file.string());
            m_told = true;
            // The file is sound but another copy is writing it, so what it holds can be shown
            // while this copy's changes wait.
            StartMemoryFromFile();
            return;
        }
        Opened opened = OpenForWriting();
        if (opened == Opened::Damaged || opened == Opened::Newer) {
            std::error_code error;
            if (!SetAside(error)) {
                m_state = OpenState::InMemory;
                m_openMessage = FormatString(ids::kIdsTrainingsDamagedKept, m_file.string(),
                                             SystemReasonText(error));
                m_told = true;
                // Starts empty: the file is damaged or from a later version, so its contents
                // aren't used.
                StartMemory(nullptr);
                return;
            }
            m_state = OpenState::SetAside;
            m_openMessage = FormatString(opened == Opened::Newer ? ids::kIdsTrainingsNewer
                                                                 : ids::kIdsTrainingsDamaged,
                                         m_file.string(), m_setAsidePath.string());
            // The old name is free now, so this second call makes a new file.
            opened = OpenForWriting();
        } else {
            m_state = existed ? OpenState::Ready : OpenState::Fresh;
        }
        if (opened != Opened::Ok) {
            // Worded before Close(), while the connection still holds the error. The lock is then
            // released, so that another copy that can write the file may do so.
            const std::string reason = ReasonOf(m_db);
            m_db.Close();
            Unlock();
            // After a file was set aside, that message is kept, as it tells the user where the old
            // trainings went.
            if (m_state != OpenState::SetAside) {
                m_openMessage =
                    FormatString(ids::kIdsTrainingsNotWritable, m_file.string(), reason);
            }
            m_state = OpenState::InMemory;
            m_told = true;
            StartMemoryFromFile();
        }
    }

    // Writes the changes kept in memory, all in one transaction; true when none is left.
    bool WritePending() {
        // Counts also when the try fails or there is nothing to write: Commit() measures its
        // waiting time from here.
        m_lastTry = m_clock();
        if (m_pending.empty()) {
            // Without the file to read, the copy in memory is all there is to read.
            if (m_writable) {
                m_memory.Close();
            }
            return true;
        }
        if (!m_writable) {
            if (const std::error_code error = CreateTrainingsFolder(m_file)) {
                // This failure came from the folder, not from SQLite, so it is noted on the
                // connection, where Tell() looks for the reason.
                m_db.NoteErrorText(SQLITE_CANTOPEN, error.message());
                return false;
            }
            if (!Lock()) {
                m_db.NoteErrorText(SQLITE_BUSY, "the folder is locked by another copy");
                return false;
            }
            Opened opened = OpenForWriting();
            if (opened == Opened::Damaged || opened == Opened::Newer) {
                std::error_code error;
                if (!SetAside(error)) {
                    return false;
                }
                // The constructor's message is long past by now, so the user hears of a file set
                // aside here through the handler.
                if (m_problemHandler) {
                    m_problemHandler(FormatString(opened == Opened::Newer
                                                      ? ids::kIdsTrainingsNewer
                                                      : ids::kIdsTrainingsDamaged,
                                                  m_file.string(), m_setAsidePath.string()));
                }
                opened = OpenForWriting();
            }
            if (opened != Opened::Ok) {
                // Kept over the Close() so that Tell() can still give the reason. The lock goes
                // too; the next try takes it again.
                const int code = m_db.ErrorCode();
                const std::string error = m_db.Error();
                m_db.Close();
                m_db.NoteErrorText(code, error);
                Unlock();
                return false;
            }
        }
        // Takes the write lock at once, so no other connection can change a cell between the check
        // in StillAsSeen() and the write.
        if (!m_db.Exec("BEGIN IMMEDIATE")) {
            return false;
        }
        for (Change& change : m_pending) {
            if (!StillAsSeen(m_db, change)) {
                continue; // another copy's mark stands
            }
            // A savepoint for each change, so that one the database rejects is undone alone and
            // the others still get written.
            m_db.Exec("SAVEPOINT change");
            const int code = Apply(m_db, change);
            if (code == SQLITE_OK) {
                m_db.Exec("RELEASE change");
            } else if ((code & 0xff) == SQLITE_CONSTRAINT) {
                // What the change was made to is gone (another copy deleted it): drop it.
                m_db.Exec("ROLLBACK TO change");
                m_db.Exec("RELEASE change");
            } else {
                // Any other failure gives up the whole transaction. The list is untouched, so the
                // next try starts again from its first change.
                Abandon();
                return false;
            }
        }
        if (!m_db.Exec("COMMIT")) {
            Abandon();
            return false;
        }
        // Only after COMMIT: until then the list and the copy are the only place where these
        // changes exist. With the copy closed, Reading() goes back to the file.
        m_pending.clear();
        m_memory.Close();
        // Fresh and SetAside stay as they are, for they tell how the file was found, not whether
        // it can be written.
        if (m_state == OpenState::ReadOnly || m_state == OpenState::InMemory) {
            m_state = OpenState::Ready;
        }
        // Should the file fail again later, the user is told anew.
        m_told = false;
        return true;
    }

    // Rolls a failed transaction back, keeping the reason it failed.
    void Abandon() {
        // Saved first because ROLLBACK runs on the same connection and may replace the error.
        const int code = m_db.ErrorCode();
        const std::string error = m_db.Error();
        m_db.Exec("ROLLBACK");
        m_db.NoteErrorText(code, error);
    }

    // Speaks once for each stretch of waiting changes: the flag is set here and cleared when
    // WritePending() has written them. It is set without a handler too, so one added later isn't
    // told of this stretch.
    void Tell() {
        if (m_told) {
            return;
        }
        m_told = true;
        if (m_problemHandler) {
            m_problemHandler(
                FormatString(ids::kIdsTrainingsNotWritten, m_file.string(), ReasonOf(m_db)));
        }
    }

    // A checkpoint syncs the log and then the database to the disk: what was committed
    // before it survives a power cut. Passive, so it never waits for a reader.
    void SyncNowAndThen(std::int64_t now) {
        // With commits at 100, 103 and 105 seconds, 100 checkpoints, 103 doesn't and 105 does
        // again. With FULL each commit is already synced, so nothing is needed.
        if (!m_powerCutSafe && now - m_lastCheckpoint >= kCheckpointSeconds) {
            m_lastCheckpoint = now;
            m_db.Exec("PRAGMA wal_checkpoint(PASSIVE)");
        }
    }

    // Makes a change: in the file when it can, else in memory until it can.
    void Commit(Change& change) {
        // Stamped once, here; a change written later keeps this time.
        change.at = m_clock();
        if (!m_memory.IsOpen() && m_writable) {
            // If BEGIN itself fails there is no transaction to undo, which is why Abandon() stands
            // inside this block.
            if (m_db.Exec("BEGIN IMMEDIATE")) {
                if (Apply(m_db, change) == SQLITE_OK && m_db.Exec("COMMIT")) {
                    SyncNowAndThen(change.at);
                    return;
                }
                Abandon();
            }
            // After the rollback, so that the copy doesn't contain the failed change, which the
            // next line then makes exactly once. Ids that the failed try filled in are replaced
            // there.
            StartMemory(&m_db);
            KeepInMemory(change);
            // The file was tried just now: after a failure at second 100, another change in that
            // second goes straight to memory, and one at 101 tries the file again.
            m_lastTry = change.at;
            Tell();
            return;
        }
        if (!m_memory.IsOpen()) {
            StartMemoryFromFile();
        }
        // Queued before the file is tried, as WritePending() writes the list, this change
        // included.
        KeepInMemory(change);
        // Each try writes everything kept so far: with many changes waiting on a full disk,
        // trying at every mark would cost more each time.
        if (change.at - m_lastTry >= kRetrySeconds && !WritePending()) {
            Tell();
        }
    }

    void KeepInMemory(Change& change) {
        // New trainings and teams get their ids here, so that the same ids reach the file.
        if (change.kind == Change::Kind::Create) {
            // Written over whatever an earlier try on the file left. The caller gets these ids
            // back and uses them in later changes, so they must remain the same in the file.
            change.record.id = m_nextTraining++;
            for (TrainingTeam& team : change.record.teams) {
                team.id = m_nextTeam++;
            }
        } else if (change.kind == Change::Kind::AddTeam) {
            change.team = m_nextTeam++;
        } else if (change.kind == Change::Kind::SetMark || change.kind == Change::Kind::SetAnswer) {
            // Read before the change is applied, or it would record its own value as the one seen.
            change.seen = true;
            CellOf(m_memory, change, change.seenMark, change.seenAnswer);
        }
        m_memory.Exec("BEGIN");
        if (Apply(m_memory, change) == SQLITE_OK) {
            m_memory.Exec("COMMIT");
            // Queued once the copy has accepted it, so the list and the copy hold the same
            // changes. The stored copy includes the ids and the seen value set above.
            m_pending.push_back(change);
        } else {
            m_memory.Exec("ROLLBACK");
        }
    }
};

// Opens the file at once and does not report trouble by a return value: State() and OpenMessage()
// say how it went.
TrainingStore::TrainingStore(std::filesystem::path file)
    : m_impl(std::make_unique<Impl>(std::move(file))) {
    m_impl->Open();
}

// A last try for changes that still wait. Its result isn't reported, so a caller who needs to know
// should call Flush() before.
TrainingStore::~TrainingStore() {
    if (m_impl) {
        m_impl->WritePending();
    }
}

TrainingStore::OpenState TrainingStore::State() const {
    return m_impl->m_state;
}

// Written while opening and not updated later, even when State() goes back to Ready.
const std::string& TrainingStore::OpenMessage() const {
    return m_impl->m_openMessage;
}

const std::filesystem::path& TrainingStore::SetAsidePath() const {
    return m_impl->m_setAsidePath;
}

// Called for what happens after opening. The constructor has already run by then, so its findings
// are in OpenMessage() instead.
void TrainingStore::SetProblemHandler(std::function<void(const std::string&)> handler) {
    m_impl->m_problemHandler = std::move(handler);
}

// Must be given something callable, as each change asks it for the time in seconds. The opening
// has already used the system's clock.
void TrainingStore::SetClock(std::function<std::int64_t()> clock) {
    m_impl->m_clock = std::move(clock);
}

// Takes effect at once on an open file; otherwise the choice is kept and Configure() applies it
// when the file is opened.
void TrainingStore::SetPowerCutSafe(bool safe) {
    m_impl->m_powerCutSafe = safe;
    if (m_impl->m_writable) {
        m_impl->m_db.Exec(safe ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
    }
}

TrainingRecord TrainingStore::Create(TrainingRecord record) {
    Change change;
    change.kind = Change::Kind::Create;
    // Ids the record brings along are dropped: a set id would be bound as it is and could clash
    // with a training or team already kept.
    record.id = 0;
    for (TrainingTeam& team : record.teams) {
        team.id = 0;
    }
    change.record = std::move(record);
    m_impl->Commit(change);
    // Commit() has filled in the ids, whether the change went to the file or to memory.
    return std::move(change.record);
}

// Reads the training's row first, sizes the tables by its question count, then fills in removed
// questions, teams, marks and answers. Unmarked cells keep the blank they were given, since the
// store has no rows for them.
std::optional<TrainingRecord> TrainingStore::Load(std::int64_t training) const {
    SqliteDb& db = m_impl->Reading();
    TrainingRecord record;
    {
        SqliteStatement row(db, "SELECT id, package_hash, package_path, package_title, started_at, "
                                "updated_at, kind, question_count, position, answer_shown, "
                                "finished FROM trainings WHERE id = ?1");
        row.BindInt(1, training);
        // No such training and a failed read both end here.
        if (!row.Step()) {
            return std::nullopt;
        }
        record.id = row.ColumnInt(0);
        record.packageHash = row.ColumnText(1);
        record.packagePath = row.ColumnText(2);
        record.packageTitle = row.ColumnText(3);
        record.startedAt = row.ColumnInt(4);
        record.updatedAt = row.ColumnInt(5);
        record.kind = KindOf(row.ColumnInt(6));
        // The column holds 64 bits and could be negative; it is raised to 0 because the tables
        // below are sized by it.
        record.questionCount = static_cast<int>(std::max<std::int64_t>(row.ColumnInt(7), 0));
        record.position = static_cast<int>(
            std::clamp<std::int64_t>(row.ColumnInt(8), -1, record.questionCount - 1));
        record.answerShown = row.ColumnInt(9) != 0;
        record.finished = row.ColumnInt(10) != 0;
    }
    const auto questions = static_cast<std::size_t>(record.questionCount);
    record.removed.assign(questions, false);
    {
        SqliteStatement removed(db, "SELECT question FROM removed WHERE training_id = ?1");
        removed.BindInt(1, training);
        while (removed.Step()) {
            const std::int64_t q = removed.ColumnInt(0);
            // Rows outside the training are skipped, as they would index past the end of the
            // table.
            if (q >= 0 && q < record.questionCount) {
                record.removed[static_cast<std::size_t>(q)] = true;
            }
        }
    }
    std::unordered_map<std::int64_t, std::size_t> teamIndex;
    {
        SqliteStatement teams(db, "SELECT id, name FROM teams WHERE training_id = ?1 "
                                  "ORDER BY seat, id");
        teams.BindInt(1, training);
        while (teams.Step()) {
            // The size before the team is added is the index it will get, so this has to stay
            // ahead of push_back().
            teamIndex.emplace(teams.ColumnInt(0), record.teams.size());
            record.teams.push_back({teams.ColumnInt(0), teams.ColumnText(1)});
        }
    }
    record.marks.assign(record.teams.size(), std::vector<Mark>(questions, Mark::None));
    record.answers.assign(record.teams.size(), std::vector<std::string>(questions));
    // Each query reads one training's rows through the index of its teams.
    const auto cells = [&](const char* sql, const auto& take) {
        SqliteStatement cell(db, sql);
        cell.BindInt(1, training);
        while (cell.Step()) {
            const auto team = teamIndex.find(cell.ColumnInt(0));
            const std::int64_t q = cell.ColumnInt(1);
            if (team != teamIndex.end() && q >= 0 && q < record.questionCount) {
                take(team->second, static_cast<std::size_t>(q), cell);
            }
        }
    };
    cells("SELECT marks.team_id, marks.question, marks.mark FROM teams "
          "JOIN marks ON marks.team_id = teams.id WHERE teams.training_id = ?1",
          [&](std::size_t t, std::size_t q, SqliteStatement& cell) {
              record.marks[t][q] = MarkOf(cell.ColumnInt(2));
          });
    cells("SELECT answers.team_id, answers.question, answers.answer FROM teams "
          "JOIN answers ON answers.team_id = teams.id WHERE teams.training_id = ?1",
          [&](std::size_t t, std::size_t q, SqliteStatement& cell) {
              record.answers[t][q] = cell.ColumnText(2);
          });
    return record;
}

namespace {

// The summaries of the trainings the statement's rows name, in that order.
std::vector<TrainingSummary> Summaries(SqliteDb& db, SqliteStatement& rows) {
    // Reads the rows first, then the names of all their teams, then the counts, so the number of
    // queries doesn't grow with the length of the list. The rows must have the columns of
    // kSummaryColumns in that order.
    std::vector<TrainingSummary> list;
    std::unordered_map<std::int64_t, std::size_t> byId;
    while (rows.Step()) {
        TrainingSummary summary;
        summary.id = rows.ColumnInt(0);
        summary.packageHash = rows.ColumnText(1);
        summary.packagePath = rows.ColumnText(2);
        summary.packageTitle = rows.ColumnText(3);
        summary.startedAt = rows.ColumnInt(4);
        summary.updatedAt = rows.ColumnInt(5);
        summary.kind = KindOf(rows.ColumnInt(6));
        summary.questionCount = static_cast<int>(std::max<std::int64_t>(rows.ColumnInt(7), 0));
        summary.position = static_cast<int>(
            std::clamp<std::int64_t>(rows.ColumnInt(8), -1, summary.questionCount - 1));
        summary.finished = rows.ColumnInt(9) != 0;
        byId.emplace(summary.id, list.size());
        list.push_back(std::move(summary));
    }
    if (list.empty()) {
        return list;
    }
    // For a single training the queries are narrowed to its id; for more they read whole tables
    // once and skip teams of trainings not in the list.
    const bool one = list.size() == 1;
    // Where each team stands: its training's place in the list and its own among the teams.
    std::unordered_map<std::int64_t, std::pair<std::size_t, std::size_t>> teamAt;
    {
        SqliteStatement teams(db, one ? "SELECT training_id, id, name FROM teams "
                                        "WHERE training_id = ?1 ORDER BY seat, id"
                                      : "SELECT training_id, id, name FROM teams "
                                        "ORDER BY training_id, seat, id");
        if (one) {
            teams.BindInt(1, list.front().id);
        }
        while (teams.Step()) {
            const auto found = byId.find(teams.ColumnInt(0));
            if (found == byId.end()) {
                continue;
            }
            TrainingSummary& summary = list[found->second];
            // The number of names so far is this team's place, so the entry is made before the
            // name is added. teamTaken grows along with teamNames to keep the two parallel.
            teamAt.emplace(teams.ColumnInt(1),
                           std::make_pair(found->second, summary.teamNames.size()));
            summary.teamNames.push_back(teams.ColumnText(2));
            summary.teamTaken.push_back(0);
        }
    }
    // The questions each team took, counted in one pass over the marks, then those of
    // questions «снят» taken back out (there are few of those). The store keeps no mark past
    // a training's last question.
    const auto count = [&](const char* sql, int sign) {
        SqliteStatement taken(db, sql);
        if (one) {
            taken.BindInt(1, list.front().id);
        }
        while (taken.Step()) {
            const auto team = teamAt.find(taken.ColumnInt(0));
            if (team != teamAt.end()) {
                // The first pass adds and the second subtracts: a team with 12 questions taken,
                // one of them removed, gets 12 and then -1, which leaves 11.
                list[team->second.first].teamTaken[team->second.second] +=
                    sign * static_cast<int>(taken.ColumnInt(1));
            }
        }
    };
    count(one ? "SELECT team_id, count(*) FROM marks WHERE mark = 1 AND team_id IN "
                "(SELECT id FROM teams WHERE training_id = ?1) GROUP BY team_id"
              : "SELECT team_id, count(*) FROM marks WHERE mark = 1 GROUP BY team_id",
          1);
    count(one ? "SELECT marks.team_id, count(*) FROM removed "
                "JOIN teams ON teams.training_id = removed.training_id "
                "JOIN marks ON marks.team_id = teams.id AND marks.question = removed.question "
                "WHERE marks.mark = 1 AND removed.training_id = ?1 GROUP BY marks.team_id"
              : "SELECT marks.team_id, count(*) FROM removed "
                "JOIN teams ON teams.training_id = removed.training_id "
                "JOIN marks ON marks.team_id = teams.id AND marks.question = removed.question "
                "WHERE marks.mark = 1 GROUP BY marks.team_id",
          -1);
    return list;
}

// Summaries() reads these columns by number, so a column added or moved here must be changed there
// too. The trailing space lets a clause follow.
constexpr const char* kSummaryColumns =
    "SELECT id, package_hash, package_path, package_title, started_at, updated_at, kind, "
    "question_count, position, finished FROM trainings ";

} // namespace

// Of several unfinished trainings with this package the one changed last is given, and on equal
// times the one with the higher id.
std::optional<TrainingSummary> TrainingStore::FindUnfinished(const std::string& packageHash) const {
    SqliteDb& db = m_impl->Reading();
    const std::string sql = std::string(kSummaryColumns) +
                            "WHERE package_hash = ?1 AND finished = 0 "
                            "ORDER BY updated_at DESC, id DESC LIMIT 1";
    SqliteStatement rows(db, sql.c_str());
    rows.BindText(1, packageHash);
    std::vector<TrainingSummary> found = Summaries(db, rows);
    if (found.empty()) {
        return std::nullopt;
    }
    return std::move(found.front());
}

// Newest start first. The id settles equal times, so the order doesn't vary from call to call.
std::vector<TrainingSummary> TrainingStore::List() const {
    SqliteDb& db = m_impl->Reading();
    const std::string sql = std::string(kSummaryColumns) + "ORDER BY started_at DESC, id DESC";
    SqliteStatement rows(db, sql.c_str());
    return Summaries(db, rows);
}

void TrainingStore::Delete(std::int64_t training) {
    Change change;
    change.kind = Change::Kind::Delete;
    change.training = training;
    m_impl->Commit(change);
}

// Waits for Commit() before reading the id, which Apply() or KeepInMemory() writes into the
// change.
std::int64_t TrainingStore::AddTeam(std::int64_t training, const std::string& name) {
    Change change;
    change.kind = Change::Kind::AddTeam;
    change.training = training;
    change.text = name;
    m_impl->Commit(change);
    return change.team;
}

void TrainingStore::RenameTeam(std::int64_t team, const std::string& name) {
    Change change;
    change.kind = Change::Kind::RenameTeam;
    change.team = team;
    change.text = name;
    m_impl->Commit(change);
}

void TrainingStore::RemoveTeam(std::int64_t team) {
    Change change;
    change.kind = Change::Kind::RemoveTeam;
    change.team = team;
    m_impl->Commit(change);
}

// Takes the ids of all the training's teams in their new order; a list that lacks one, repeats one
// or names a stranger changes no seat.
void TrainingStore::ReorderTeams(std::int64_t training, const std::vector<std::int64_t>& teams) {
    Change change;
    change.kind = Change::Kind::ReorderTeams;
    change.training = training;
    change.order = teams;
    m_impl->Commit(change);
}

void TrainingStore::SetMark(std::int64_t team, int question, Mark mark) {
    Change change;
    change.kind = Change::Kind::SetMark;
    change.team = team;
    change.question = question;
    // Mark::None becomes 0, which Apply() carries out as deleting the row.
    change.value = static_cast<int>(mark);
    m_impl->Commit(change);
}

// An empty answer removes the one that was kept.
void TrainingStore::SetAnswer(std::int64_t team, int question, const std::string& answer) {
    Change change;
    change.kind = Change::Kind::SetAnswer;
    change.team = team;
    change.question = question;
    change.text = answer;
    m_impl->Commit(change);
}

void TrainingStore::SetRemoved(std::int64_t training, int question, bool removed) {
    Change change;
    change.kind = Change::Kind::SetRemoved;
    change.training = training;
    change.question = question;
    change.flag = removed;
    m_impl->Commit(change);
}

void TrainingStore::SetPosition(std::int64_t training, int position, bool answerShown) {
    Change change;
    change.kind = Change::Kind::SetPosition;
    change.training = training;
    change.value = position;
    change.flag = answerShown;
    m_impl->Commit(change);
}

void TrainingStore::SetFinished(std::int64_t training, bool finished) {
    Change change;
    change.kind = Change::Kind::SetFinished;
    change.training = training;
    change.flag = finished;
    m_impl->Commit(change);
}

// The package is told apart by its hash, so a new path doesn't affect which training
// FindUnfinished() finds.
void TrainingStore::SetPackagePath(std::int64_t training, const std::filesystem::path& path) {
    Change change;
    change.kind = Change::Kind::SetPackagePath;
    change.training = training;
    change.text = path.string();
    m_impl->Commit(change);
}

// Tries the file without regard to the retry interval. True means that no change waits any more;
// false means they are still in memory, and the user is told unless that has been done already.
bool TrainingStore::Flush() {
    if (m_impl->WritePending()) {
        return true;
    }
    m_impl->Tell();
    return false;
}

} // namespace halvestine
