/*
 * Builds LottoError values and wraps them in LottoFailure exceptions, whose what() text is a short
 * English description made from the kind, path, line and detail.
 */
#include "base/lotto_error.h"

LottoError MakeError(ErrorKind kind, ErrorTask task, std::string path, std::string detail) {
    LottoError error;
    error.kind = kind;
    error.task = task;
    error.path = std::move(path);
    error.detail = std::move(detail);
    return error;
}

LottoError InputError(ErrorTask task, InputFault fault, std::string path, int64_t line) {
    // Input faults always have the Damaged kind; the specific fault and line go into the extra
    // fields.
    LottoError error = MakeError(ErrorKind::Damaged, task, std::move(path));
    error.fault = fault;
    error.line = line;
    return error;
}

const char* ErrorKindName(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::DiskFull:
            return "disk full";
        case ErrorKind::ReadOnly:
            return "read-only";
        case ErrorKind::NotOurFile:
            return "not our file";
        case ErrorKind::Damaged:
            return "damaged";
        case ErrorKind::InUse:
            return "in use";
        case ErrorKind::TooLarge:
            return "too large";
        case ErrorKind::IoError:
            return "I/O error";
        case ErrorKind::Network:
            return "network";
        case ErrorKind::Aborted:
            return "aborted";
        case ErrorKind::Other:
            break;
    }
    // Other, and any value outside the listed cases, reads as "other".
    return "other";
}

namespace {

std::string Describe(const LottoError& error) {
    std::string text = ErrorKindName(error.kind);
    if (!error.path.empty()) text += ": " + error.path;
    if (error.line > 0) text += ", line " + std::to_string(error.line);
    if (!error.detail.empty()) text += " (" + error.detail + ")";
    return text;
}

}  // namespace

// The base class is built first, so Describe reads `error` before it is moved into m_error.
LottoFailure::LottoFailure(LottoError error) : std::runtime_error(Describe(error)), m_error(std::move(error)) {}
