#pragma once

#include <QString>
#include <exception>
#include <string>

#include "base/lotto_error.h"

// The one place where failures become the player's Polish messages.

// The message of a failure of the core: what went wrong, in what the program was doing, with the
// file or address and, where it helps, the line. Engine texts (English) are never shown.
QString ErrorText(const LottoError& error);

// The warning at start that the tables opened for reading only, and why (`cause`: the file itself
// cannot be written, or the first write failed).
QString ReadOnlyDatabaseText(const LottoError& cause);

// The message of whatever a command or long work threw: a LottoFailure's error, a failure of the
// database engine in the file `databasePath` (empty: the program's own database file), or a
// failure of the program itself. Empty when `error` is null.
QString ErrorText(const std::exception_ptr& error, const std::string& databasePath = {});
