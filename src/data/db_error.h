#pragma once

#include <exception>
#include <functional>
#include <optional>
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

// The failure `error` with a failure of the engine turned into a LottoFailure that names the
// database file `path`; any other failure as it is.
std::exception_ptr WithDatabasePath(std::exception_ptr error, const std::string& path);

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
