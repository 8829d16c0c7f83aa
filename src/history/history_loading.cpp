#include "history/history_loading.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QTemporaryFile>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/edition.h"
#include "data/baza.h"
#include "gui/error_text.h"
#include "gui/page_host.h"
#include "gui/prompts.h"
#include "history/history_download.h"
#include "history/history_file.h"
#include "history/history_store.h"

namespace {

const QString kWarning = QStringLiteral("UWAGA");
const QString kError = QStringLiteral("BŁĄD");

// While a file is read: the window disabled, the busy cursor, and the window manager's close
// requests for the window held back.
class BusyWindow final : public QObject {
public:
    explicit BusyWindow(QWidget* window) : m_window(window) {
        if (m_window) {
            m_wasEnabled = m_window->isEnabled();
            m_window->setEnabled(false);
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        qApp->installEventFilter(this);
    }
    ~BusyWindow() override {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
        if (m_window) m_window->setEnabled(m_wasEnabled);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::Close && event->spontaneous() && m_window && watched == m_window.data();
    }

private:
    QPointer<QWidget> m_window;
    bool m_wasEnabled = true;
};

QString ProgramFile(const std::string& name) {
    return QDir(QString::fromStdString(ProgramDirectory())).filePath(QString::fromStdString(name));
}

void Warn(QWidget* window, const QString& title, const QString& text) {
    AppPrompts().Message(window, title == kError ? Prompts::Icon::Error : Prompts::Icon::Warning, title, text);
}

// Removes a file left by an earlier download, read-only or not.
void RemoveOldDownload(const QString& path) {
    if (!QFile::exists(path)) return;
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
    QFile::remove(path);
}

struct Attempt {
    std::optional<LottoError> failure;
    HistoryFileContent content;
};

Attempt Failed(ErrorKind kind, const QUrl& address, const std::string& detail) {
    return {MakeError(kind, ErrorTask::DownloadHistory, address.toString().toStdString(), detail), {}};
}

// Downloads `url` into `downloadPath` and checks what came; on the worker thread of long work. The
// old copy goes first, so that a failed download cannot leave it to pass for a new one.
Attempt DownloadAndCheck(const QUrl& url, const QString& downloadPath, ProgressSink& progress) {
    RemoveOldDownload(downloadPath);
    QTemporaryFile downloaded(downloadPath + QStringLiteral(".XXXXXX"));
    if (!downloaded.open()) return Failed(ErrorKind::IoError, url, "cannot create the download file");
    const HistoryDownloadResult fetched = DownloadHistoryFile(url, downloaded, &progress);
    if (!fetched.Ok()) return {fetched.error, {}};
    if (fetched.bytes == 0) return Failed(ErrorKind::Network, url, "empty answer");
    if (!downloaded.flush()) return Failed(ErrorKind::IoError, url, "cannot write the download file");
    Attempt attempt;
    attempt.content = ReadHistoryFile(QFile::encodeName(downloaded.fileName()).toStdString(), Edition());
    if (!attempt.content.Ok()) {
        attempt.failure = attempt.content.error;
        return attempt;
    }
    // A download that holds no draw (an empty answer, a header only) failed: it must not empty
    // the history.
    downloaded.close();
    if (attempt.content.draws.empty()) return Failed(ErrorKind::Network, url, "no draw in the answer");
    if (!downloaded.rename(downloadPath)) return Failed(ErrorKind::IoError, url, "cannot keep the download");
    downloaded.setAutoRemove(false);
    return attempt;
}

// The checking pass of a file, with the window busy.
Attempt CheckFile(QWidget* window, const QString& source) {
    BusyWindow busy(window);
    Attempt attempt;
    attempt.content = ReadHistoryFile(QFile::encodeName(source).toStdString(), Edition());
    if (!attempt.content.Ok()) attempt.failure = attempt.content.error;
    return attempt;
}

// Loads a checked file (on the GUI thread: the transaction is short) and tells what went wrong.
HistoryLoadResult Finish(QWidget* window, TBaza& baza, bool interactive, Attempt attempt,
                         const std::function<void()>& beforeReplace) {
    if (!attempt.failure) {
        if (beforeReplace) beforeReplace();
        BusyWindow busy(window);
        const std::optional<LottoError> failure = ReplaceHistory(baza, attempt.content.draws);
        if (!failure) return {true, static_cast<long long>(attempt.content.draws.size())};
        attempt.failure = failure->During(ErrorTask::LoadHistory);
    }
    // The player gave the download up: the history is as it was, nothing to tell.
    if (!interactive || attempt.failure->kind == ErrorKind::Aborted) return {};
    // A failed download only warns: the history is as it was and the player may try again later.
    Warn(window, attempt.failure->task == ErrorTask::DownloadHistory ? kWarning : kError, ErrorText(*attempt.failure));
    return {};
}

}  // namespace

void LoadHistory(PageHost& host, QWidget* window, bool interactive, bool download, std::function<void()> beforeReplace,
                 std::function<void(const HistoryLoadResult&)> done) {
    const TEdition& edition = Edition();
    if (!interactive && !download && !QFile::exists(ProgramFile(edition.HistoryFileName))) return done({});
    if (interactive && !AppPrompts().Question(
                           window, kWarning,
                           QStringLiteral("Dane wyświetlone w oknie \"Baza wyników historycznych\" zostaną utracone.\n"
                                          "Czy kontynuować wczytywanie nowych danych historycznych?"))) {
        return done({});
    }
    TBaza& baza = host.Baza();
    if (!download) {
        QString source = ProgramFile(edition.HistoryFileName);
        if (interactive) {
            source = AppPrompts().OpenFileName(window, QStringLiteral("Otwórz plik"),
                                               QString::fromStdString(ProgramDirectory()),
                                               QStringLiteral("Tekstowe (*.txt)"));
            if (source.isEmpty()) return done({});
        }
        return done(Finish(window, baza, interactive, CheckFile(window, source), beforeReplace));
    }
    // Settings and paths are read here, on the GUI thread; the work gets them by value.
    const QUrl url = HistoryDownloadUrl(edition);
    const QString downloadPath = ProgramFile(edition.DownloadFileName);
    QPointer<QWidget> messagesParent = window;
    const bool started = host.RunLongOperationThen(
        window, [url, downloadPath](ProgressSink& progress) { return DownloadAndCheck(url, downloadPath, progress); },
        [&baza, url, messagesParent, interactive, beforeReplace, done](LongResult<Attempt> run) {
            // Work that failed in an unforeseen way is a failed download.
            Attempt attempt =
                run.Ok() ? std::move(*run.value) : Failed(ErrorKind::Other, url, "the download stopped unexpectedly");
            done(Finish(messagesParent, baza, interactive, std::move(attempt), beforeReplace));
        });
    if (!started) done({});
}
