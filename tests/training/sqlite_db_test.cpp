// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "training/sqlite_db.h"

#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace halvestine {
namespace {

// Exercises SqliteDb and SqliteStatement on real SQLite files in temporary folders. A database is
// opened in one of its modes, a statement is prepared on it, values are bound by 1-based position
// and read back by 0-based column. Calls report success as a bool, and the reason for a failure is
// read from the database's Error(), not from the statement.
TEST(SqliteDbTest, BoundValuesComeBackAsTheyWentIn) {
    testing::TempDir dir;
    SqliteDb db;
    ASSERT_TRUE(db.Open(dir.Path() / "t.sqlite", SqliteDb::Mode::ReadWrite)) << db.Error();
    ASSERT_TRUE(db.Exec("CREATE TABLE t (a TEXT, b INTEGER, c BLOB)")) << db.Error();

    // Quotes and a NUL inside a value would break SQL pasted together; bound, they are data.
    const std::string text = "Команда «Знатоки»'); DROP TABLE t; --";
    // The explicit length matters: built from the literal alone, the string would end at the NUL
    // and hold one byte.
    const std::string blob("\x01\x00\x02", 3);
    {
        SqliteStatement insert(db, "INSERT INTO t (a, b, c) VALUES (?1, ?2, ?3)");
        ASSERT_TRUE(insert.Ok()) << db.Error();
        insert.BindText(1, text);
        // -2^40 does not fit in 32 bits, so a narrowing on the way in or out would show.
        insert.BindInt(2, -(std::int64_t{1} << 40));
        insert.BindBlob(3, blob);
        EXPECT_TRUE(insert.Run()) << db.Error();
        EXPECT_EQ(db.LastInsertId(), 1);
    }
    SqliteStatement select(db, "SELECT a, b, c FROM t");
    ASSERT_TRUE(select.Step());
    EXPECT_EQ(select.ColumnText(0), text);
    EXPECT_EQ(select.ColumnInt(1), -(std::int64_t{1} << 40));
    EXPECT_EQ(select.ColumnBlob(2), blob);
    // Step gives false both at the end of the rows and on an error, and Done and Failed tell the
    // two apart.
    EXPECT_FALSE(select.Step());
    EXPECT_TRUE(select.Done());
    EXPECT_FALSE(select.Failed());
}

TEST(SqliteDbTest, FailuresAreToldAsText) {
    testing::TempDir dir;
    SqliteDb db;
    ASSERT_TRUE(db.Open(dir.Path() / "t.sqlite", SqliteDb::Mode::ReadWrite));
    ASSERT_TRUE(db.Exec("CREATE TABLE t (a INTEGER PRIMARY KEY)"));

    SqliteStatement bad(db, "SELECT a FROM nowhere");
    EXPECT_FALSE(bad.Ok());
    EXPECT_NE(db.Error().find("nowhere"), std::string::npos) << db.Error();
    // Running a statement that could not be prepared reports failure.
    EXPECT_FALSE(bad.Run());

    SqliteStatement twice(db, "INSERT INTO t (a) VALUES (1)");
    EXPECT_TRUE(twice.Run());
    // Reset lets the same statement run again, and the second insert of key 1 then breaks the
    // primary key.
    twice.Reset();
    EXPECT_FALSE(twice.Run());
    EXPECT_TRUE(twice.Failed());
    EXPECT_NE(db.Error().find("UNIQUE"), std::string::npos) << db.Error();

    SqliteDb missing;
    // The parent folder does not exist, so there is nothing to open.
    EXPECT_FALSE(missing.Open(dir.Path() / "none" / "t.sqlite", SqliteDb::Mode::ReadOnly));
    EXPECT_FALSE(missing.Error().empty());
    EXPECT_FALSE(missing.IsOpen());
}

TEST(SqliteDbTest, AnUnchangingCopyIsReadWhateverItsPathHolds) {
    // Characters a file: URI would take as its own, and a name the user's language writes.
    for (const char* name : {"plain", "с пробелом и «кавычками»", "what?is#this%20", "a=b&c"}) {
        SCOPED_TRACE(name);
        testing::TempDir dir;
        std::filesystem::create_directory(dir.Path() / name);
        const std::filesystem::path file = dir.Path() / name / "t.sqlite";
        {
            SqliteDb db;
            ASSERT_TRUE(db.Open(file, SqliteDb::Mode::ReadWrite));
            // Exec takes several statements in one string. The block ends here to close the writer
            // before the file is opened as unchanging.
            ASSERT_TRUE(db.Exec("CREATE TABLE t (a TEXT); INSERT INTO t VALUES ('есть')"));
        }
        SqliteDb db;
        ASSERT_TRUE(db.Open(file, SqliteDb::Mode::Unchanging)) << db.Error();
        SqliteStatement select(db, "SELECT a FROM t");
        ASSERT_TRUE(select.Step()) << db.Error();
        EXPECT_EQ(select.ColumnText(0), "есть");
        // Unchanging also means that writes are refused.
        EXPECT_FALSE(db.Exec("INSERT INTO t VALUES ('нельзя')"));
    }
}

} // namespace
} // namespace halvestine
