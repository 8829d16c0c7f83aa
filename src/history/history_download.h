#pragma once

#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

#include "base/lotto_error.h"

class ProgressSink;
class QIODevice;
struct TEdition;

// Downloading the history file over HTTP with Qt Network. The address of the maker's server
// comes from the edition; the setting "SerwerHistorii" (an address such as
// "http://127.0.0.1:8080") points the program at another server.

// Succeeds with a 2xx answer whose whole body was written. Fails with ErrorTask::DownloadHistory
// and the address: Network (no answer, a refused address, another status; the detail says which),
// TooLarge (a longer answer than any history) or IoError (the body could not be written).
struct HistoryDownloadResult {
    std::optional<LottoError> error;
    int httpStatus = 0;
    qint64 bytes = 0;

    bool Ok() const { return !error; }
    // The progress asked to stop, and the transfer was given up.
    bool Cancelled() const { return error && error->kind == ErrorKind::Aborted; }
};

// Largest body accepted; a longer answer is no history file.
inline constexpr qint64 kMaxHistoryDownloadBytes = 16 << 20;

// Server address in force: the setting "SerwerHistorii" when it is not empty, else the edition's.
QString HistoryServerAddress(const TEdition& edition);
// The server address + "/" + HistoryFileName.
QUrl HistoryDownloadUrl(const TEdition& edition);

// Time allowed without any data arriving before a download is given up (30 s; tests shorten it).
std::chrono::milliseconds HistoryDownloadTimeout();
void SetHistoryDownloadTimeout(std::chrono::milliseconds timeout);

// GET `url`, following redirects, writing the body byte for byte to `out` as it arrives. Waits in a
// local event loop of the calling thread (a worker thread of long work, or the GUI thread, whose
// windows keep painting; the caller keeps user input away meanwhile). When `progress` asks to stop,
// the transfer is given up within a few dozen milliseconds.
HistoryDownloadResult DownloadHistoryFile(const QUrl& url, QIODevice& out, ProgressSink* progress = nullptr);
