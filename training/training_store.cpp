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

// Ids handed out while changes are kept in memory start this far above the file's, so that
// they stay clear of those another copy adds in the meantime.
constexpr std::int64_t kMemoryIdGap = std::int64_t{1} << 20;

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

GameKind KindOf(std::int64_t value) {
    return value == 1 ? GameKind::BrainRing : GameKind::Training;
}

bool IsDamage(int code) {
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
        return FormatString(ids::kIdsTrainingsReasonDatabase, db.Error());
    }
}

std::string SystemReason(const std::error_code& error) {
    switch (error.value()) {
    case EACCES:
    case EPERM:
        return std::string(LoadString(ids::kIdsSystemNoAccess));
    case EROFS:
        return std::string(LoadString(ids::kIdsSystemReadOnlyFileSystem));
    case ENOSPC:
    case EDQUOT:
        return std::string(LoadString(ids::kIdsSystemDiskFull));
    case ENOTDIR:
        return std::string(LoadString(ids::kIdsSystemNotAFolder));
    default:
        return FormatString(ids::kIdsSystemOther, error.value(), error.message());
    }
}

// One change as the store makes it: written to the file, or kept in memory and written
// later in the same form.
struct Change {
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
    std::int64_t training = 0;
    std::int64_t team = 0;
    int question = 0;
    int value = 0;
    bool flag = false;
    std::string text;
    std::vector<std::int64_t> order;
    TrainingRecord record;
    std::int64_t at = 0; // when it was made
};

// Runs one statement with the values `bind` binds; the SQLite result code.
template <typename Bind> int Run(SqliteDb& db, const char* sql, Bind bind) {
    SqliteStatement statement(db, sql);
    if (!statement.Ok()) {
        return db.ErrorCode() != 0 ? db.ErrorCode() : SQLITE_ERROR;
    }
    bind(statement);
    return statement.Run() ? SQLITE_OK : db.ErrorCode();
}

constexpr const char* kTouchTraining = "UPDATE trainings SET updated_at = ?2 WHERE id = ?1";
constexpr const char* kTouchTeamsTraining =
    "UPDATE trainings SET updated_at = ?2 WHERE id = (SELECT training_id FROM teams WHERE id = ?1)";

int Touch(SqliteDb& db, const char* sql, std::int64_t id, std::int64_t at) {
    return Run(db, sql, [&](SqliteStatement& s) {
        s.BindInt(1, id);
        s.BindInt(2, at);
    });
}

int InsertTeam(SqliteDb& db, std::int64_t training, TrainingTeam& team, int seat) {
    const int code = Run(db,
                         "INSERT INTO teams (id, training_id, name, seat) "
                         "SELECT ?1, id, ?3, ?4 FROM trainings WHERE id = ?2",
                         [&](SqliteStatement& s) {
                             if (team.id != 0) {
                                 s.BindInt(1, team.id);
                             }
                             s.BindInt(2, training);
                             s.BindText(3, team.name);
                             s.BindInt(4, seat);
                         });
    if (code == SQLITE_OK && team.id == 0 && db.Changes() == 1) {
        team.id = db.LastInsertId();
    }
    return code;
}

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
    if (record.id == 0) {
        record.id = db.LastInsertId();
    }
    const int questions = std::max(record.questionCount, 0);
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
    SqliteStatement mark(db, "INSERT INTO marks (team_id, question, mark) VALUES (?1, ?2, ?3)");
    SqliteStatement answer(db,
                           "INSERT INTO answers (team_id, question, answer) VALUES (?1, ?2, ?3)");
    if (!mark.Ok() || !answer.Ok()) {
        return db.ErrorCode();
    }
    for (std::size_t t = 0; t < record.teams.size(); ++t) {
        TrainingTeam& team = record.teams[t];
        code = InsertTeam(db, record.id, team, static_cast<int>(t));
        if (code != SQLITE_OK) {
            return code;
        }
        if (t < record.marks.size()) {
            const auto& marks = record.marks[t];
            for (int q = 0; q < questions && q < static_cast<int>(marks.size()); ++q) {
                const Mark value = marks[static_cast<std::size_t>(q)];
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

int ReorderTeams(SqliteDb& db, std::int64_t training, const std::vector<std::int64_t>& order) {
    std::set<std::int64_t> present;
    {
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

// Makes `change` in `db` (inside the caller's transaction); fills in the ids a new training
// or team gets when the change carries none.
int Apply(SqliteDb& db, Change& change) {
    const std::int64_t at = change.at;
    switch (change.kind) {
    case Change::Kind::Create:
        return CreateTraining(db, change.record);
    case Change::Kind::Delete:
        return Run(db, "DELETE FROM trainings WHERE id = ?1",
                   [&](SqliteStatement& s) { s.BindInt(1, change.training); });
    case Change::Kind::AddTeam: {
        TrainingTeam team{change.team, change.text};
        int code = SQLITE_OK;
        {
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
        const int code = Touch(db, kTouchTeamsTraining, change.team, at);
        return code != SQLITE_OK ? code
                                 : Run(db, "DELETE FROM teams WHERE id = ?1",
                                       [&](SqliteStatement& s) { s.BindInt(1, change.team); });
    }
    case Change::Kind::ReorderTeams: {
        const int code = ReorderTeams(db, change.training, change.order);
        return code != SQLITE_OK ? code : Touch(db, kTouchTraining, change.training, at);
    }
    case Change::Kind::SetMark: {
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
    return SQLITE_MISUSE;
}

// The connection's settings: WAL, so that a commit appends to the log and readers never
// wait; foreign keys, so that a training takes its teams, marks and answers with it.
bool Configure(SqliteDb& db, bool powerCutSafe) {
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

bool HasTables(SqliteDb& db) {
    SqliteStatement tables(db, "SELECT count(*) FROM sqlite_master");
    return tables.Step() && tables.ColumnInt(0) > 0;
}

// SQLite's own check of the pages and indexes, without the slow cross-checks.
bool LooksWhole(SqliteDb& db) {
    SqliteStatement check(db, "PRAGMA quick_check");
    return check.Step() && check.ColumnText(0) == "ok";
}

std::string DateForName(std::int64_t now) {
    const std::time_t time = static_cast<std::time_t>(now);
    std::tm local{};
    ::localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

} // namespace

struct TrainingStore::Impl {
    enum class Opened { Ok, Damaged, Newer, NotWritable };

    std::filesystem::path file;
    OpenState state = OpenState::Ready;
    std::string openMessage;
    std::filesystem::path setAsidePath;
    std::function<void(const std::string&)> problemHandler;
    std::function<std::int64_t()> clock = [] {
        return static_cast<std::int64_t>(std::time(nullptr));
    };
    bool powerCutSafe = false;

    SqliteDb db;           // the file
    bool writable = false; // db is open for writing and holds the current schema
    int lockFd = -1;       // the folder, locked while this copy writes the file
    SqliteDb memory;       // while changes wait: the file's contents with them made
    std::vector<Change> pending;
    std::int64_t nextTraining = 0;
    std::int64_t nextTeam = 0;
    bool told = false; // the user knows that changes wait in memory

    explicit Impl(std::filesystem::path path) : file(std::move(path)) {}

    ~Impl() {
        memory.Close();
        db.Close();
        if (lockFd >= 0) {
            ::close(lockFd);
        }
    }

    SqliteDb& Reading() { return memory.IsOpen() ? memory : db; }

    // Only one copy writes the file: the others read it and keep their changes in memory.
    bool Lock() {
        if (lockFd >= 0) {
            return true;
        }
        const int fd = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        lockFd = fd;
        return true;
    }

    // Lets another copy write the file that this one cannot.
    void Unlock() {
        if (lockFd >= 0) {
            ::close(lockFd);
            lockFd = -1;
        }
    }

    Opened OpenForWriting() {
        writable = false;
        if (!db.Open(file, SqliteDb::Mode::ReadWrite)) {
            return IsDamage(db.ErrorCode()) ? Opened::Damaged : Opened::NotWritable;
        }
        const auto fault = [this] {
            const Opened opened = IsDamage(db.ErrorCode()) ? Opened::Damaged : Opened::NotWritable;
            if (opened == Opened::NotWritable) {
                const int code = db.ErrorCode();
                const std::string error = db.Error();
                db.Close();
                db.NoteErrorText(code, error);
            }
            return opened;
        };
        if (!Configure(db, powerCutSafe)) {
            return fault();
        }
        const int version = TrainingSchemaVersionOf(db);
        if (version < 0) {
            return fault();
        }
        if (version > kTrainingSchemaVersion) {
            return Opened::Newer;
        }
        // A database of another program is not ours to add tables to.
        if ((version == 0 && HasTables(db)) || !LooksWhole(db)) {
            return Opened::Damaged;
        }
        // Also at the current version: taking the write lock once shows that the file, its
        // log and its folder can be written now rather than at the first mark.
        if (!MigrateTrainingSchema(db)) {
            return fault();
        }
        writable = true;
        return Opened::Ok;
    }

    // Moves the damaged file and its log aside; false when it could not be moved.
    bool SetAside(std::error_code& error) {
        db.Close();
        const std::string stem = file.filename().string() + ".damaged-" + DateForName(clock());
        std::filesystem::path target = file.parent_path() / stem;
        for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target)); ++n) {
            target = file.parent_path() / (stem + "-" + std::to_string(n));
        }
        std::filesystem::rename(file, target, error);
        if (error) {
            return false;
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            std::filesystem::path side = file;
            side += suffix;
            std::error_code ignored;
            if (std::filesystem::exists(side, ignored)) {
                std::filesystem::path sideTarget = target;
                sideTarget += suffix;
                std::filesystem::rename(side, sideTarget, ignored);
            }
        }
        setAsidePath = target;
        return true;
    }

    // Starts keeping changes in memory, from what `source` holds (nothing without one).
    void StartMemory(SqliteDb* source) {
        if (memory.IsOpen()) {
            return;
        }
        memory.Open(":memory:", SqliteDb::Mode::ReadWrite);
        memory.Exec("PRAGMA foreign_keys = ON");
        bool copied = source != nullptr && source->IsOpen() && memory.CopyFrom(*source);
        if (copied) {
            const int version = TrainingSchemaVersionOf(memory);
            copied = version >= 0 && version <= kTrainingSchemaVersion &&
                     !(version == 0 && HasTables(memory)) && MigrateTrainingSchema(memory);
        }
        if (!copied) {
            memory.Close();
            memory.Open(":memory:", SqliteDb::Mode::ReadWrite);
            memory.Exec("PRAGMA foreign_keys = ON");
            MigrateTrainingSchema(memory);
        }
        const auto highest = [this](const char* sql) {
            SqliteStatement max(memory, sql);
            return max.Step() ? max.ColumnInt(0) : 0;
        };
        nextTraining = highest("SELECT coalesce(max(id), 0) FROM trainings") + kMemoryIdGap;
        nextTeam = highest("SELECT coalesce(max(id), 0) FROM teams") + kMemoryIdGap;
    }

    // Starts keeping changes in memory from what the file holds, if it can be read.
    void StartMemoryFromFile() {
        SqliteDb reader;
        std::error_code ignored;
        if (std::filesystem::exists(file, ignored) && reader.Open(file, SqliteDb::Mode::ReadOnly) &&
            TrainingSchemaVersionOf(reader) >= 0 && LooksWhole(reader)) {
            StartMemory(&reader);
        } else {
            StartMemory(nullptr);
        }
    }

    void Open() {
        std::error_code exists;
        const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, exists));
        if (const std::error_code error = CreateTrainingsFolder(file)) {
            state = OpenState::InMemory;
            openMessage =
                FormatString(ids::kIdsTrainingsNotWritable, file.string(), SystemReason(error));
            told = true;
            StartMemory(nullptr);
            return;
        }
        if (!Lock()) {
            state = OpenState::ReadOnly;
            openMessage = FormatString(ids::kIdsTrainingsBusy, file.string());
            told = true;
            StartMemoryFromFile();
            return;
        }
        Opened opened = OpenForWriting();
        if (opened == Opened::Damaged || opened == Opened::Newer) {
            std::error_code error;
            if (!SetAside(error)) {
                state = OpenState::InMemory;
                openMessage =
                    FormatString(ids::kIdsTrainingsDamagedKept, file.string(), SystemReason(error));
                told = true;
                StartMemory(nullptr);
                return;
            }
            state = OpenState::SetAside;
            openMessage = FormatString(opened == Opened::Newer ? ids::kIdsTrainingsNewer
                                                               : ids::kIdsTrainingsDamaged,
                                       file.string(), setAsidePath.string());
            opened = OpenForWriting();
        } else {
            state = existed ? OpenState::Ready : OpenState::Fresh;
        }
        if (opened != Opened::Ok) {
            const std::string reason = ReasonOf(db);
            db.Close();
            Unlock();
            if (state != OpenState::SetAside) {
                openMessage = FormatString(ids::kIdsTrainingsNotWritable, file.string(), reason);
            }
            state = OpenState::InMemory;
            told = true;
            StartMemoryFromFile();
        }
    }

    // Writes the changes kept in memory, all in one transaction; true when none is left.
    bool WritePending() {
        if (pending.empty()) {
            memory.Close();
            return true;
        }
        if (!writable) {
            if (const std::error_code error = CreateTrainingsFolder(file)) {
                db.NoteErrorText(SQLITE_CANTOPEN, error.message());
                return false;
            }
            if (!Lock()) {
                db.NoteErrorText(SQLITE_BUSY, "the folder is locked by another copy");
                return false;
            }
            Opened opened = OpenForWriting();
            if (opened == Opened::Damaged || opened == Opened::Newer) {
                std::error_code error;
                if (!SetAside(error)) {
                    return false;
                }
                opened = OpenForWriting();
            }
            if (opened != Opened::Ok) {
                const int code = db.ErrorCode();
                const std::string error = db.Error();
                db.Close();
                db.NoteErrorText(code, error);
                Unlock();
                return false;
            }
        }
        if (!db.Exec("BEGIN IMMEDIATE")) {
            return false;
        }
        for (Change& change : pending) {
            db.Exec("SAVEPOINT change");
            const int code = Apply(db, change);
            if (code == SQLITE_OK) {
                db.Exec("RELEASE change");
            } else if ((code & 0xff) == SQLITE_CONSTRAINT) {
                // What the change was made to is gone (another copy deleted it): drop it.
                db.Exec("ROLLBACK TO change");
                db.Exec("RELEASE change");
            } else {
                Abandon();
                return false;
            }
        }
        if (!db.Exec("COMMIT")) {
            Abandon();
            return false;
        }
        pending.clear();
        memory.Close();
        if (state == OpenState::ReadOnly || state == OpenState::InMemory) {
            state = OpenState::Ready;
        }
        told = false;
        return true;
    }

    // Rolls a failed transaction back, keeping the reason it failed.
    void Abandon() {
        const int code = db.ErrorCode();
        const std::string error = db.Error();
        db.Exec("ROLLBACK");
        db.NoteErrorText(code, error);
    }

    void Tell() {
        if (told) {
            return;
        }
        told = true;
        if (problemHandler) {
            problemHandler(FormatString(ids::kIdsTrainingsNotWritten, file.string(), ReasonOf(db)));
        }
    }

    // Makes a change: in the file when it can, else in memory until it can.
    void Commit(Change& change) {
        change.at = clock();
        if (!memory.IsOpen() && writable) {
            if (db.Exec("BEGIN IMMEDIATE")) {
                if (Apply(db, change) == SQLITE_OK && db.Exec("COMMIT")) {
                    return;
                }
                Abandon();
            }
            StartMemory(&db);
            KeepInMemory(change);
            Tell();
            return;
        }
        if (!memory.IsOpen()) {
            StartMemoryFromFile();
        }
        KeepInMemory(change);
        if (!WritePending()) {
            Tell();
        }
    }

    void KeepInMemory(Change& change) {
        // New trainings and teams get their ids here, so that the same ids reach the file.
        if (change.kind == Change::Kind::Create) {
            change.record.id = nextTraining++;
            for (TrainingTeam& team : change.record.teams) {
                team.id = nextTeam++;
            }
        } else if (change.kind == Change::Kind::AddTeam) {
            change.team = nextTeam++;
        }
        memory.Exec("BEGIN");
        if (Apply(memory, change) == SQLITE_OK) {
            memory.Exec("COMMIT");
            pending.push_back(change);
        } else {
            memory.Exec("ROLLBACK");
        }
    }
};

TrainingStore::TrainingStore(std::filesystem::path file)
    : m_impl(std::make_unique<Impl>(std::move(file))) {
    m_impl->Open();
}

TrainingStore::~TrainingStore() {
    if (m_impl) {
        m_impl->WritePending();
    }
}

TrainingStore::OpenState TrainingStore::State() const {
    return m_impl->state;
}

const std::string& TrainingStore::OpenMessage() const {
    return m_impl->openMessage;
}

const std::filesystem::path& TrainingStore::SetAsidePath() const {
    return m_impl->setAsidePath;
}

void TrainingStore::SetProblemHandler(std::function<void(const std::string&)> handler) {
    m_impl->problemHandler = std::move(handler);
}

void TrainingStore::SetClock(std::function<std::int64_t()> clock) {
    m_impl->clock = std::move(clock);
}

void TrainingStore::SetPowerCutSafe(bool safe) {
    m_impl->powerCutSafe = safe;
    if (m_impl->writable) {
        m_impl->db.Exec(safe ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
    }
}

TrainingRecord TrainingStore::Create(TrainingRecord record) {
    Change change;
    change.kind = Change::Kind::Create;
    record.id = 0;
    for (TrainingTeam& team : record.teams) {
        team.id = 0;
    }
    change.record = std::move(record);
    m_impl->Commit(change);
    return std::move(change.record);
}

std::optional<TrainingRecord> TrainingStore::Load(std::int64_t training) const {
    SqliteDb& db = m_impl->Reading();
    TrainingRecord record;
    {
        SqliteStatement row(db, "SELECT id, package_hash, package_path, package_title, started_at, "
                                "updated_at, kind, question_count, position, answer_shown, "
                                "finished FROM trainings WHERE id = ?1");
        row.BindInt(1, training);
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
    const bool one = list.size() == 1;
    // Every team with the questions it took, «снят» and questions past the end left out.
    SqliteStatement teams(
        db, one ? "SELECT teams.training_id, teams.name, (SELECT count(*) FROM marks "
                  "WHERE marks.team_id = teams.id AND marks.mark = 1 "
                  "AND marks.question < trainings.question_count AND NOT EXISTS (SELECT 1 "
                  "FROM removed WHERE removed.training_id = teams.training_id "
                  "AND removed.question = marks.question)) FROM teams JOIN trainings "
                  "ON trainings.id = teams.training_id WHERE teams.training_id = ?1 "
                  "ORDER BY teams.seat, teams.id"
                : "SELECT teams.training_id, teams.name, (SELECT count(*) FROM marks "
                  "WHERE marks.team_id = teams.id AND marks.mark = 1 "
                  "AND marks.question < trainings.question_count AND NOT EXISTS (SELECT 1 "
                  "FROM removed WHERE removed.training_id = teams.training_id "
                  "AND removed.question = marks.question)) FROM teams JOIN trainings "
                  "ON trainings.id = teams.training_id "
                  "ORDER BY teams.training_id, teams.seat, teams.id");
    if (one) {
        teams.BindInt(1, list.front().id);
    }
    while (teams.Step()) {
        const auto found = byId.find(teams.ColumnInt(0));
        if (found == byId.end()) {
            continue;
        }
        TrainingSummary& summary = list[found->second];
        summary.teamNames.push_back(teams.ColumnText(1));
        summary.teamTaken.push_back(static_cast<int>(teams.ColumnInt(2)));
    }
    return list;
}

constexpr const char* kSummaryColumns =
    "SELECT id, package_hash, package_path, package_title, started_at, updated_at, kind, "
    "question_count, position, finished FROM trainings ";

} // namespace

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
    change.value = static_cast<int>(mark);
    m_impl->Commit(change);
}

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

void TrainingStore::SetPackagePath(std::int64_t training, const std::filesystem::path& path) {
    Change change;
    change.kind = Change::Kind::SetPackagePath;
    change.training = training;
    change.text = path.string();
    m_impl->Commit(change);
}

bool TrainingStore::Flush() {
    if (m_impl->WritePending()) {
        return true;
    }
    m_impl->Tell();
    return false;
}

} // namespace halvestine
