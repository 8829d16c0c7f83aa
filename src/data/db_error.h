#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace SQLite {
class Database;
class Exception;
}  // namespace SQLite

// A failed database operation, as a value: what kind of failure, in which file, and the
// engine's own words. The windows turn it into the player's message with DbErrorMessage.
enum class DbErrorKind {
    DiskFull,  // no room left on the disk (or the file reached its size limit)
    ReadOnly,  // the file or its folder cannot be written
    Corrupt,   // the file is damaged or is not a database
    InUse,     // another program holds the file
    IoError,   // the system refused a read or a write
    Other,
};

struct DbError {
    DbErrorKind kind = DbErrorKind::Other;
    int code = 0;        // the engine's primary result code
    std::string path;    // the database file
    std::string detail;  // the engine's message
};

// Classifies an engine failure of the database file `path`.
DbError DbErrorFrom(int code, const std::string& detail, const std::string& path);
DbError DbErrorFrom(const SQLite::Exception& e, const std::string& path);

// The player's message (Polish): what went wrong, the file, and that nothing was changed.
std::string DbErrorMessage(const DbError& error);

// Thrown where a value cannot be returned (grid reads, single edits); carries the DbError.
class DbFailure : public std::runtime_error {
public:
    explicit DbFailure(DbError error) : std::runtime_error(DbErrorMessage(error)), m_error(std::move(error)) {}
    const DbError& Error() const { return m_error; }

private:
    DbError m_error;
};

// Runs `body` inside one write transaction on `db`: BEGIN, body, COMMIT. When anything
// fails (the body throws, or COMMIT does), the transaction is rolled back here, explicitly
// and not by a destructor, and the exception goes on to the caller. The engine may already
// have rolled the transaction back itself (a full disk does that); the rollback is then a
// no-op.
// `begin` is the statement that starts it ("BEGIN EXCLUSIVE" to take the write lock first).
void RunInTransaction(SQLite::Database& db, const std::function<void()>& body, const std::string& begin = "BEGIN");

// The same, returning a failure of the engine as a value instead of throwing it.
std::optional<DbError> TryInTransaction(SQLite::Database& db, const std::string& path,
                                        const std::function<void()>& body, const std::string& begin = "BEGIN");
