// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "training/sqlite_db.h"

namespace halvestine {

// The version of the trainings schema this program writes (PRAGMA user_version):
// 1 kept the package, the teams in the order they were added, marks and «снят»;
// 2 adds the game played (training or брейн-ринг), the teams' own order and their typed
// answers.
inline constexpr int kTrainingSchemaVersion = 2;

// The version a database says it has; -1 when it cannot be read.
int TrainingSchemaVersionOf(SqliteDb& db);

// Brings a database of an earlier version (0: empty) to the current one, one step at a
// time, all in one transaction; false (with the database's Error()) when a step fails, and
// then nothing has changed.
bool MigrateTrainingSchema(SqliteDb& db);

} // namespace halvestine
