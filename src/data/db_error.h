#pragma once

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

// The one way to run a command as a transaction is TBaza::RunInTransaction (data/baza.h).
