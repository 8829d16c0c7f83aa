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

#include "app/edition.h"
#include "data/baza.h"
#include "gui/error_text.h"
#include "gui/prompts.h"
#include "history/history_download.h"
#include "history/history_file.h"
#include "history/history_store.h"

namespace {

const QString kWarning = QStringLiteral("UWAGA");
const QString kError = QStringLiteral("BŁĄD");

// While a file is read or downloaded: the window disabled, the busy cursor, and the window
// manager's close requests for the window held back (the event loop runs during a download).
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

// The download (when asked), the checking pass and the load, with the window busy. Messages wait
// until the window is enabled again: a message box would be disabled with it.
Attempt LoadBusy(QWidget* window, TBaza& baza, QString source, bool download,
                 const std::function<void()>& beforeReplace) {
    const TEdition& edition = Edition();
    BusyWindow busy(window);
    Attempt attempt;
    std::unique_ptr<QTemporaryFile> downloaded;
    const QString downloadPath = ProgramFile(edition.DownloadFileName);
    const QUrl address = HistoryDownloadUrl(edition);
    if (download) {
        // The old copy goes first, so that a failed download cannot leave it to pass for a new one.
        RemoveOldDownload(downloadPath);
        downloaded = std::make_unique<QTemporaryFile>(downloadPath + QStringLiteral(".XXXXXX"));
        if (!downloaded->open()) return Failed(ErrorKind::IoError, address, "cannot create the download file");
        const HistoryDownloadResult fetched = DownloadHistoryFile(address, *downloaded);
        if (!fetched.Ok()) return {fetched.error, {}};
        if (fetched.bytes == 0) return Failed(ErrorKind::Network, address, "empty answer");
        if (!downloaded->flush()) return Failed(ErrorKind::IoError, address, "cannot write the download file");
        source = downloaded->fileName();
    }
    attempt.content = ReadHistoryFile(QFile::encodeName(source).toStdString(), edition);
    if (!attempt.content.Ok()) {
        attempt.failure = attempt.content.error;
        return attempt;
    }
    if (download) {
        // A download that holds no draw (an empty answer, a header only) failed: it must not empty
        // the history.
        downloaded->close();
        if (attempt.content.draws.empty()) return Failed(ErrorKind::Network, address, "no draw in the answer");
        if (!downloaded->rename(downloadPath)) return Failed(ErrorKind::IoError, address, "cannot keep the download");
        downloaded->setAutoRemove(false);
    }
    if (beforeReplace) beforeReplace();
    if (!ReplaceHistory(baza, attempt.content.draws))
        attempt.failure = MakeError(ErrorKind::Other, ErrorTask::LoadHistory, baza.Path());
    return attempt;
}

}  // namespace

HistoryLoadResult LoadHistory(QWidget* window, TBaza& baza, bool interactive, bool download,
                              const std::function<void()>& beforeReplace) {
    const TEdition& edition = Edition();
    if (!interactive && !download && !QFile::exists(ProgramFile(edition.HistoryFileName))) return {};
    if (interactive && !AppPrompts().Question(
                           window, kWarning,
                           QStringLiteral("Dane wyświetlone w oknie \"Baza wyników historycznych\" zostaną utracone.\n"
                                          "Czy kontynuować wczytywanie nowych danych historycznych?"))) {
        return {};
    }
    QString source = ProgramFile(edition.HistoryFileName);
    if (interactive && !download) {
        source =
            AppPrompts().OpenFileName(window, QStringLiteral("Otwórz plik"), QString::fromStdString(ProgramDirectory()),
                                      QStringLiteral("Tekstowe (*.txt)"));
        if (source.isEmpty()) return {};
    }
    const Attempt attempt = LoadBusy(window, baza, source, download, beforeReplace);
    if (!attempt.failure) return {true, static_cast<long long>(attempt.content.draws.size())};
    // A failed download only warns: the history is as it was and the player may try again later.
    if (interactive)
        Warn(window, attempt.failure->task == ErrorTask::DownloadHistory ? kWarning : kError,
             ErrorText(*attempt.failure));
    return {};
}
