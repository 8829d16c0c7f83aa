/*
 * Downloads the history file over HTTP or HTTPS into a device supplied by the caller, blocking in
 * a local event loop until the reply finishes. Data is copied out on every readyRead and once more
 * at the end, while a timer polls the progress sink for a stop request. The first failure found
 * becomes the result's error, checked in this order: cancel, write, size, network error, HTTP
 * status. The byte count and the status are filled in either way.
 */
#include "history/history_download.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

#include "app/edition.h"
#include "app/progress.h"
#include "app/settings_store.h"

namespace {

// The transfer timeout is shared by all downloads, and SetHistoryDownloadTimeout changes it for
// later calls.
std::chrono::milliseconds g_timeout = std::chrono::seconds(30);

constexpr int kMaxRedirects = 10;

// How often a running transfer asks whether it should stop.
constexpr auto kAbortPollInterval = std::chrono::milliseconds(30);

}  // namespace

QString HistoryServerAddress(const TEdition& edition) {
    const QString chosen = QString::fromStdString(ReadSetting("SerwerHistorii")).trimmed();
    // A blank or whitespace-only setting falls back to the edition's server.
    return chosen.isEmpty() ? QString::fromStdString(edition.HistoryServerUrl) : chosen;
}

QUrl HistoryDownloadUrl(const TEdition& edition) {
    QString address = HistoryServerAddress(edition);
    while (address.endsWith(QLatin1Char('/'))) address.chop(1);
    return QUrl(address + QLatin1Char('/') + QString::fromStdString(edition.HistoryFileName));
}

std::chrono::milliseconds HistoryDownloadTimeout() { return g_timeout; }

void SetHistoryDownloadTimeout(std::chrono::milliseconds timeout) { g_timeout = timeout; }

HistoryDownloadResult DownloadHistoryFile(const QUrl& url, QIODevice& out, ProgressSink* progress) {
    HistoryDownloadResult result;
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        result.error = MakeError(ErrorKind::Network, ErrorTask::DownloadHistory, url.toString().toStdString(),
                                 "not an HTTP address");
        return result;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // Redirects are followed, up to kMaxRedirects, only when they do not go from HTTPS to HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setTransferTimeout(static_cast<int>(g_timeout.count()));
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // AlwaysNetwork bypasses any cache, so the file is fetched from the server each time.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));

    bool writeFailed = false;
    bool tooLarge = false;
    const auto drain = [&] {
        if (!reply->isOpen()) return;
        const QByteArray chunk = reply->readAll();
        // After a write failure or an overflow, incoming data is still read out and discarded, so
        // it does not pile up in the reply.
        if (chunk.isEmpty() || writeFailed || tooLarge) return;
        result.bytes += chunk.size();
        // The limit is checked on the running total before writing, so the chunk that would pass
        // kMaxHistoryDownloadBytes is never written.
        if (result.bytes > kMaxHistoryDownloadBytes) {
            tooLarge = true;
        } else if (out.write(chunk) != chunk.size()) {
            writeFailed = true;
        }
        if (writeFailed || tooLarge) reply->abort();
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), drain);
    bool cancelled = false;
    QTimer abortPoll;
    if (progress) {
        QObject::connect(&abortPoll, &QTimer::timeout, reply.get(), [&] {
            if (!cancelled && progress->AbortRequested()) {
                cancelled = true;
                reply->abort();
            }
        });
        abortPoll.start(kAbortPollInterval);
    }
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished would not emit finished into the loop, so the loop is
    // skipped in that case.
    if (!reply->isFinished()) loop.exec();
    abortPoll.stop();
    // Picks up data that arrived after the last readyRead.
    drain();

    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const std::string address = url.toString().toStdString();
    // Cancel, write failure and overflow are checked before reply->error(), because the abort they
    // cause also leaves a network error on the reply.
    if (cancelled) {
        result.error = MakeError(ErrorKind::Aborted, ErrorTask::DownloadHistory, address);
    } else if (writeFailed) {
        result.error = MakeError(ErrorKind::IoError, ErrorTask::DownloadHistory, address, "cannot write the file");
    } else if (tooLarge) {
        result.error = MakeError(ErrorKind::TooLarge, ErrorTask::DownloadHistory, address);
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error =
            MakeError(ErrorKind::Network, ErrorTask::DownloadHistory, address, reply->errorString().toStdString());
    } else if (result.httpStatus < 200 || result.httpStatus > 299) {
        result.error = MakeError(ErrorKind::Network, ErrorTask::DownloadHistory, address,
                                 "HTTP status " + std::to_string(result.httpStatus));
    }
    return result;
}
