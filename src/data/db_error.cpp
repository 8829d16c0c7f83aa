#include "data/db_error.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

DbError DbErrorFrom(int code, const std::string& detail, const std::string& path) {
    DbError error;
    error.code = code & 0xff;
    error.path = path;
    error.detail = detail;
    switch (error.code) {
        case SQLITE_FULL:
            error.kind = DbErrorKind::DiskFull;
            break;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            error.kind = DbErrorKind::ReadOnly;
            break;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            error.kind = DbErrorKind::Corrupt;
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            error.kind = DbErrorKind::InUse;
            break;
        case SQLITE_IOERR:
            error.kind = DbErrorKind::IoError;
            break;
        default:
            error.kind = DbErrorKind::Other;
            break;
    }
    return error;
}

DbError DbErrorFrom(const SQLite::Exception& e, const std::string& path) {
    return DbErrorFrom(e.getErrorCode(), e.what(), path);
}

std::string DbErrorMessage(const DbError& error) {
    std::string text;
    switch (error.kind) {
        case DbErrorKind::DiskFull:
            text = "Brak miejsca na dysku: nie udało się zapisać danych w pliku\n" + error.path;
            break;
        case DbErrorKind::ReadOnly:
            text = "Baza danych jest tylko do odczytu: nie można zapisać zmian w pliku\n" + error.path;
            break;
        case DbErrorKind::Corrupt:
            text = "Plik bazy danych jest uszkodzony:\n" + error.path;
            break;
        case DbErrorKind::InUse:
            text = "Baza danych jest zajęta przez inny program:\n" + error.path;
            break;
        case DbErrorKind::IoError:
            text = "Błąd odczytu lub zapisu pliku bazy danych:\n" + error.path;
            break;
        case DbErrorKind::Other:
            text = "Błąd bazy danych w pliku:\n" + error.path;
            break;
    }
    text += "\nTabele pozostały bez zmian.";
    // The engine's own words help only where the kind alone does not say what happened.
    const bool telling =
        error.kind == DbErrorKind::Other || error.kind == DbErrorKind::IoError || error.kind == DbErrorKind::Corrupt;
    if (telling && !error.detail.empty()) text += "\n(" + error.detail + ")";
    return text;
}
