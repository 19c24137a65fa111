// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "training/training_schema.h"

#include <iterator>

namespace halvestine {
namespace {

// Step n brings version n to version n + 1. A step, once released, never changes: files of
// every earlier version are brought forward through the same steps.
constexpr const char* kSteps[] = {
    // 0 -> 1: the first form.
    "CREATE TABLE trainings ("
    "  id INTEGER PRIMARY KEY,"
    "  package_hash TEXT NOT NULL,"
    "  package_path TEXT NOT NULL,"
    "  package_title TEXT NOT NULL,"
    "  started_at INTEGER NOT NULL,"
    "  updated_at INTEGER NOT NULL,"
    "  question_count INTEGER NOT NULL,"
    "  position INTEGER NOT NULL,"
    "  answer_shown INTEGER NOT NULL,"
    "  finished INTEGER NOT NULL);"
    "CREATE INDEX trainings_by_package ON trainings (package_hash, finished, updated_at);"
    "CREATE TABLE teams ("
    "  id INTEGER PRIMARY KEY,"
    "  training_id INTEGER NOT NULL REFERENCES trainings (id) ON DELETE CASCADE,"
    "  name TEXT NOT NULL);"
    "CREATE INDEX teams_by_training ON teams (training_id);"
    "CREATE TABLE marks ("
    "  team_id INTEGER NOT NULL REFERENCES teams (id) ON DELETE CASCADE,"
    "  question INTEGER NOT NULL,"
    "  mark INTEGER NOT NULL,"
    "  PRIMARY KEY (team_id, question)) WITHOUT ROWID;"
    "CREATE TABLE removed ("
    "  training_id INTEGER NOT NULL REFERENCES trainings (id) ON DELETE CASCADE,"
    "  question INTEGER NOT NULL,"
    "  PRIMARY KEY (training_id, question)) WITHOUT ROWID;",
    // 1 -> 2: the game played, the teams' own order (until now the order they were added
    // in), and the answers the teams typed.
    "ALTER TABLE trainings ADD COLUMN kind INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE teams ADD COLUMN seat INTEGER NOT NULL DEFAULT 0;"
    "UPDATE teams SET seat = (SELECT count(*) FROM teams AS earlier"
    "  WHERE earlier.training_id = teams.training_id AND earlier.id < teams.id);"
    "DROP INDEX teams_by_training;"
    "CREATE INDEX teams_by_training ON teams (training_id, seat);"
    "CREATE TABLE answers ("
    "  team_id INTEGER NOT NULL REFERENCES teams (id) ON DELETE CASCADE,"
    "  question INTEGER NOT NULL,"
    "  answer TEXT NOT NULL,"
    "  PRIMARY KEY (team_id, question)) WITHOUT ROWID;",
};
static_assert(std::size(kSteps) == kTrainingSchemaVersion);

// PRAGMA takes no bound values; the versions are this program's own numbers.
constexpr const char* kSetVersion[] = {
    "PRAGMA user_version = 1",
    "PRAGMA user_version = 2",
};
static_assert(std::size(kSetVersion) == kTrainingSchemaVersion);

} // namespace

int TrainingSchemaVersionOf(SqliteDb& db) {
    SqliteStatement version(db, "PRAGMA user_version");
    if (!version.Step()) {
        return -1;
    }
    return static_cast<int>(version.ColumnInt(0));
}

bool MigrateTrainingSchema(SqliteDb& db) {
    if (!db.Exec("BEGIN IMMEDIATE")) {
        return false;
    }
    // Read again inside the transaction: another copy may have just brought it forward.
    const int from = TrainingSchemaVersionOf(db);
    bool ok = from >= 0 && from <= kTrainingSchemaVersion;
    for (int step = from; ok && step < kTrainingSchemaVersion; ++step) {
        ok = db.Exec(kSteps[step]) && db.Exec(kSetVersion[step]);
    }
    if (ok && db.Exec("COMMIT")) {
        return true;
    }
    const int code = db.ErrorCode();
    const std::string error = db.Error();
    db.Exec("ROLLBACK");
    db.NoteErrorText(code, error);
    return false;
}

} // namespace halvestine
