/*
 * Turns engine failures into LottoError values of the Database task. DbErrorFrom reduces the
 * result code to its primary code and maps it to a kind, and the exception overload feeds it the
 * exception's code and text. WithDatabasePath rethrows a captured exception and rewraps an engine
 * exception as a LottoFailure naming the file, passing any other exception through unchanged.
 */
#include "data/db_error.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

DbError DbErrorFrom(int code, const std::string& detail, const std::string& path) {
    DbError error;
    error.task = ErrorTask::Database;
    // Extended result codes keep the primary code in the low byte, so masking makes an extended
    // I/O error such as SQLITE_IOERR_READ match SQLITE_IOERR below.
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

bool RefusedRow(const DbError& error) { return error.code == SQLITE_CONSTRAINT; }
