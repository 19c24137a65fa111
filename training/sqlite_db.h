// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace halvestine {

// One connection to an SQLite database. Failures are kept as text (Error()) rather than
// thrown, so that the store can decide what the user is told.
class SqliteDb {
public:
    // Unchanging: read as the file is, without its log and without taking any lock, for a
    // file in a folder that cannot be written (where SQLite cannot make its shared-memory
    // file); what only a log beside it holds is not seen.
    enum class Mode { ReadWrite, ReadOnly, Unchanging };

    SqliteDb() = default;
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // Opens (and with ReadWrite creates) the file; false with Error() set when it cannot.
    bool Open(const std::filesystem::path& file, Mode mode);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }

    // Runs statements without parameters (the schema, pragmas, BEGIN and COMMIT); never
    // use it with text that came from outside.
    bool Exec(const char* sql);
    // How long a statement waits for another connection's lock before it fails as busy.
    void SetBusyTimeout(int milliseconds);

    // The SQLite result code and message of the last failure.
    int ErrorCode() const { return m_errorCode; }
    const std::string& Error() const { return m_error; }
    std::int64_t LastInsertId() const;
    int Changes() const;

    // Replaces this database's contents with a copy of `source` (SQLite's online backup);
    // used to keep working in memory on what a file held.
    bool CopyFrom(SqliteDb& source);

    sqlite3* Handle() const { return m_db; }
    // Keeps the last failure of this connection (from a statement or from the connection).
    void NoteError(int code);
    // Puts back a failure that a later statement (a ROLLBACK) would have hidden.
    void NoteErrorText(int code, std::string text);

private:
    sqlite3* m_db = nullptr;
    int m_errorCode = 0;
    std::string m_error;
};

// A prepared statement, alive for one use. Values are always bound, never pasted into the
// SQL text. Indices of Bind* start at 1 as in SQLite, those of Column* at 0.
class SqliteStatement {
public:
    SqliteStatement(SqliteDb& db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // False when the SQL could not be prepared (the database's Error() says why).
    bool Ok() const { return m_statement != nullptr; }

    void BindText(int index, std::string_view text);
    void BindInt(int index, std::int64_t value);
    void BindBlob(int index, std::string_view bytes);

    // Step() is true while a row is there; Done() after the last one, Failed() on an error.
    bool Step();
    bool Done() const { return m_done; }
    bool Failed() const { return m_failed; }
    // Steps once and is true when the statement ran to its end without an error.
    bool Run();
    // Makes the statement ready to be bound and run again.
    void Reset();

    std::int64_t ColumnInt(int index) const;
    std::string ColumnText(int index) const;
    std::string ColumnBlob(int index) const;
    bool ColumnIsNull(int index) const;

private:
    SqliteDb& m_db;
    sqlite3_stmt* m_statement = nullptr;
    bool m_done = false;
    bool m_failed = false;
};

} // namespace halvestine
