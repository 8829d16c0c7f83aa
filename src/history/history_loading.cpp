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

QString BadFileText(const HistoryFileContent& content) {
    QString text = QStringLiteral("Nastąpił błąd odczytu lub w zbiorze jest niewlaściwa ilość liczb.");
    if (content.error == HistoryFileError::BadLine) text += QStringLiteral("\nWiersz %1").arg(content.badLine);
    return text;
}

void DownloadFailed(QWidget* window) { Warn(window, kWarning, QStringLiteral("Błąd pobrania pliku z Internetu.")); }

// Removes a file left by an earlier download, read-only or not.
void RemoveOldDownload(const QString& path) {
    if (!QFile::exists(path)) return;
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
    QFile::remove(path);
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

    QString source;
    std::unique_ptr<QTemporaryFile> downloaded;
    const QString downloadPath = ProgramFile(edition.DownloadFileName);
    if (download) {
        // The old copy goes first, so that a failed download cannot leave it to pass for a new one.
        RemoveOldDownload(downloadPath);
        BusyWindow busy(window);
        downloaded = std::make_unique<QTemporaryFile>(downloadPath + QStringLiteral(".XXXXXX"));
        if (!downloaded->open()) {
            if (interactive) DownloadFailed(window);
            return {};
        }
        const HistoryDownloadResult fetched = DownloadHistoryFile(HistoryDownloadUrl(edition), *downloaded);
        if (!fetched.ok || fetched.bytes == 0 || !downloaded->flush()) {
            if (interactive) DownloadFailed(window);
            return {};
        }
        source = downloaded->fileName();
    } else if (interactive) {
        source =
            AppPrompts().OpenFileName(window, QStringLiteral("Otwórz plik"), QString::fromStdString(ProgramDirectory()),
                                      QStringLiteral("Tekstowe (*.txt)"));
        if (source.isEmpty()) return {};
    } else {
        source = ProgramFile(edition.HistoryFileName);
    }

    BusyWindow busy(window);
    const HistoryFileContent content = ReadHistoryFile(QFile::encodeName(source).toStdString(), edition);
    if (!content.Ok()) {
        if (interactive) Warn(window, kError, BadFileText(content));
        return {};
    }
    if (download) {
        // A download that holds no draw (an empty answer, a header only) failed: it must not empty
        // the history.
        downloaded->close();
        if (content.draws.empty() || !downloaded->rename(downloadPath)) {
            if (interactive) DownloadFailed(window);
            return {};
        }
        downloaded->setAutoRemove(false);
    }
    if (beforeReplace) beforeReplace();
    if (!ReplaceHistory(baza, content.draws)) {
        if (interactive) Warn(window, kError, QStringLiteral("Nastąpił błąd odczytu. Dane nie zostały wczytane."));
        return {};
    }
    return {true, static_cast<long long>(content.draws.size())};
}
