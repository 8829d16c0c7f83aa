#pragma once

#include <exception>
#include <string>

#include "base/lotto_error.h"

namespace SQLite {
class Database;
class Exception;
}  // namespace SQLite

// A failed database operation is a LottoError of the task Database: its kind, the file, the
// engine's code and words. The old names stay as aliases.
using DbErrorKind = ErrorKind;
using DbError = LottoError;
using DbFailure = LottoFailure;

// Classifies an engine failure of the database file `path`.
DbError DbErrorFrom(int code, const std::string& detail, const std::string& path);
DbError DbErrorFrom(const SQLite::Exception& e, const std::string& path);

// True when the engine refused a row because a constraint forbids it (a unique key the table
// already holds): an outcome the caller words itself, not a failure of the database.
bool RefusedRow(const DbError& error);

// The failure `error` with a failure of the engine turned into a LottoFailure that names the
// database file `path`; any other failure as it is.
std::exception_ptr WithDatabasePath(std::exception_ptr error, const std::string& path);

// The one way to run a command as a transaction is TBaza::RunInTransaction (data/baza.h).
