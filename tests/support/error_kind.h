#pragma once

#include <optional>

#include "base/lotto_error.h"

// The kind of a failure, or nullopt when there was none: compares an outcome in one expression.
inline std::optional<ErrorKind> KindOf(const std::optional<LottoError>& error) {
    if (!error) return std::nullopt;
    return error->kind;
}

// The fault a failure names, InputFault::None when there was none.
inline InputFault FaultOf(const std::optional<LottoError>& error) { return error ? error->fault : InputFault::None; }
