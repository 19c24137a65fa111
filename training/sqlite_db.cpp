// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "training/sqlite_db.h"

#include <sqlite3.h>

#include <utility>

namespace halvestine {

// Wraps an SQLite connection and its prepared statements, so that destructors release the handles
// and the last error stays on the database object as a code and a text. A statement is prepared on
// an open connection, bound, then stepped row by row or run to its end, and can be reset for
// another round. SQLite failures come back as results, not exceptions. A statement that could not
// be prepared ignores binds and yields no rows, so a check after stepping also covers preparation.
SqliteDb::~SqliteDb() {
    Close();
}

namespace {

// A file: URI for the path, every byte but the plain ones written as %XX.
std::string FileUri(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    for (const char c : (error ? file : absolute).string()) {
        // Without the unsigned type a byte above 0x7F could be negative and index kHex out of
        // range.
        const auto byte = static_cast<unsigned char>(c);
        // A raw %, ? or # would be read as URI syntax and change or cut the path. A space, 0x20,
        // becomes %20.
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        }
    }
    // With immutable=1 SQLite takes no locks and looks for no changes, so the file must really
    // stay as it is while open.
    return uri + "?immutable=1";
}

} // namespace

bool SqliteDb::Open(const std::filesystem::path& file, Mode mode) {
    Close();
    int code = SQLITE_OK;
    if (mode == Mode::Unchanging) {
        code =
            sqlite3_open_v2(FileUri(file).c_str(), &m_db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    } else {
        // NOMUTEX, used in both branches, leaves out the connection's own lock, so a connection
        // and its statements must not be used by two threads at once.
        const int flags = (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY
                                                  : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                          SQLITE_OPEN_NOMUTEX;
        code = sqlite3_open_v2(file.c_str(), &m_db, flags, nullptr);
    }
    if (code != SQLITE_OK) {
        m_errorCode = code;
        // SQLite may hand back a handle even when opening fails; its message has to be copied
        // before Close frees it.
        m_error = m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(code);
        Close();
        return false;
    }
    // Codes noted from here on can be extended ones: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff
    // gives 5, plain SQLITE_BUSY.
    sqlite3_extended_result_codes(m_db, 1);
    m_errorCode = 0;
    m_error.clear();
    return true;
}

void SqliteDb::Close() {
    if (m_db != nullptr) {
        // Statements are short-lived and gone by now, so the plain close succeeds.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool SqliteDb::Exec(const char* sql) {
    if (m_db == nullptr) {
        m_errorCode = SQLITE_MISUSE;
        m_error = "the database is not open";
        return false;
    }
    char* message = nullptr;
    // Runs the statements of the string in turn and stops at the first error; earlier ones keep
    // their effect unless a transaction is rolled back.
    const int code = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        m_errorCode = code;
        // SQLite allocates the message, so it is copied first and then released with sqlite3_free.
        m_error = message != nullptr ? message : sqlite3_errstr(code);
        sqlite3_free(message);
        return false;
    }
    return true;
}

void SqliteDb::SetBusyTimeout(int milliseconds) {
    if (m_db != nullptr) {
        sqlite3_busy_timeout(m_db, milliseconds);
    }
}

std::int64_t SqliteDb::LastInsertId() const {
    return m_db != nullptr ? sqlite3_last_insert_rowid(m_db) : 0;
}

int SqliteDb::Changes() const {
    return m_db != nullptr ? sqlite3_changes(m_db) : 0;
}

// Replaces the content of this database with that of the source.
bool SqliteDb::CopyFrom(SqliteDb& source) {
    if (m_db == nullptr || source.m_db == nullptr) {
        NoteError(SQLITE_MISUSE);
        return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(m_db, "main", source.m_db, "main");
    if (backup == nullptr) {
        NoteError(sqlite3_errcode(m_db));
        return false;
    }
    // A page count of -1 copies everything in one step, and success is then SQLITE_DONE, not
    // SQLITE_OK.
    const int stepped = sqlite3_backup_step(backup, -1);
    // Finish must run even after a failed step, as it frees the backup object. The step's own code
    // is preferred when noting the error.
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
        NoteError(stepped != SQLITE_DONE ? stepped : finished);
        return false;
    }
    return true;
}

// The text belongs to the latest failed call on the connection, so call this before using the
// connection again.
void SqliteDb::NoteError(int code) {
    m_errorCode = code;
    m_error = m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(code);
}

void SqliteDb::NoteErrorText(int code, std::string text) {
    m_errorCode = code;
    m_error = std::move(text);
}

// The statement reports later errors through `db`, which must outlive it.
SqliteStatement::SqliteStatement(SqliteDb& db, const char* sql) : m_db(db) {
    if (db.Handle() == nullptr) {
        db.NoteError(SQLITE_MISUSE);
        m_failed = true;
        return;
    }
    // Only the first statement in `sql` is compiled, because the tail pointer is null.
    const int code = sqlite3_prepare_v2(db.Handle(), sql, -1, &m_statement, nullptr);
    if (code != SQLITE_OK) {
        db.NoteError(code);
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        m_failed = true;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_statement);
}

void SqliteStatement::BindText(int index, std::string_view text) {
    if (m_statement != nullptr) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before
        // the step. Parameter indexes start at 1, column indexes at 0.
        sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
    }
}

void SqliteStatement::BindInt(int index, std::int64_t value) {
    if (m_statement != nullptr) {
        sqlite3_bind_int64(m_statement, index, value);
    }
}

void SqliteStatement::BindBlob(int index, std::string_view bytes) {
    if (m_statement != nullptr) {
        sqlite3_bind_blob64(m_statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    }
}

bool SqliteStatement::Step() {
    // Stepping a finished statement again would make SQLite restart it and repeat its effects, so
    // Reset is required first.
    if (m_statement == nullptr || m_done || m_failed) {
        return false;
    }
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        m_done = true;
    } else {
        m_failed = true;
        m_db.NoteError(code);
    }
    return false;
}

// Rows are passed over unread; true means the statement reached its end without an error.
bool SqliteStatement::Run() {
    while (Step()) {
    }
    return m_done && !m_failed;
}

void SqliteStatement::Reset() {
    if (m_statement != nullptr) {
        sqlite3_reset(m_statement);
        // A reset alone keeps old bindings; clearing them makes parameters not bound again NULL.
        sqlite3_clear_bindings(m_statement);
    }
    m_done = false;
    // A statement that was never prepared stays failed, as there is nothing to run again.
    m_failed = m_statement == nullptr;
}

std::int64_t SqliteStatement::ColumnInt(int index) const {
    return m_statement != nullptr ? sqlite3_column_int64(m_statement, index) : 0;
}

std::string SqliteStatement::ColumnText(int index) const {
    if (m_statement == nullptr) {
        return {};
    }
    // The text must be fetched before its size, since fetching may convert the value and change
    // its byte count. Using the size also keeps zero bytes inside the text.
    const unsigned char* text = sqlite3_column_text(m_statement, index);
    const int size = sqlite3_column_bytes(m_statement, index);
    return text != nullptr
               ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
               : std::string();
}

// NULL and a zero-length blob both come back empty; ColumnIsNull tells them apart.
std::string SqliteStatement::ColumnBlob(int index) const {
    if (m_statement == nullptr) {
        return {};
    }
    const void* bytes = sqlite3_column_blob(m_statement, index);
    const int size = sqlite3_column_bytes(m_statement, index);
    return bytes != nullptr
               ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size))
               : std::string();
}

bool SqliteStatement::ColumnIsNull(int index) const {
    return m_statement == nullptr || sqlite3_column_type(m_statement, index) == SQLITE_NULL;
}

} // namespace halvestine
