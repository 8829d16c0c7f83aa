#include "data/db_error.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

DbError DbErrorFrom(int code, const std::string& detail, const std::string& path) {
    DbError error;
    error.task = ErrorTask::Database;
    error.code = code & 0xff;
    error.path = path;
    error.detail = detail;
    switch (error.code) {
        case SQLITE_FULL:
            error.kind = ErrorKind::DiskFull;
            break;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            error.kind = ErrorKind::ReadOnly;
            break;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            error.kind = ErrorKind::Damaged;
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            error.kind = ErrorKind::InUse;
            break;
        case SQLITE_IOERR:
            error.kind = ErrorKind::IoError;
            break;
        default:
            error.kind = ErrorKind::Other;
            break;
    }
    return error;
}

DbError DbErrorFrom(const SQLite::Exception& e, const std::string& path) {
    return DbErrorFrom(e.getErrorCode(), e.what(), path);
}

std::exception_ptr WithDatabasePath(std::exception_ptr error, const std::string& path) {
    if (!error) return error;
    try {
        std::rethrow_exception(error);
    } catch (const SQLite::Exception& e) {
        return std::make_exception_ptr(LottoFailure(DbErrorFrom(e, path)));
    } catch (...) {
        return error;
    }
}

void RunInTransaction(SQLite::Database& db, const std::function<void()>& body, const std::string& begin) {
    db.exec(begin);
    try {
        body();
        db.exec("COMMIT");
    } catch (...) {
        // After a full disk the engine has usually ended the transaction itself.
        if (!sqlite3_get_autocommit(db.getHandle()))
            sqlite3_exec(db.getHandle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::optional<DbError> TryInTransaction(SQLite::Database& db, const std::string& path,
                                        const std::function<void()>& body, const std::string& begin) {
    try {
        RunInTransaction(db, body, begin);
    } catch (const SQLite::Exception& e) {
        return DbErrorFrom(e, path);
    } catch (const LottoFailure& e) {
        return e.Error();
    }
    return std::nullopt;
}
