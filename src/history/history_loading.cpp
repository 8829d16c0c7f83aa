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

// Removes a file left by an earlier download, read-only or not.
void RemoveOldDownload(const QString& path) {
    if (!QFile::exists(path)) return;
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
    QFile::remove(path);
}

enum class Failure { None, Download, BadFile, Load };

struct Attempt {
    Failure failure = Failure::None;
    HistoryFileContent content;
};

// The download (when asked), the checking pass and the load, with the window busy. Messages wait
// until the window is enabled again: a message box would be disabled with it.
Attempt LoadBusy(QWidget* window, TBaza& baza, QString source, bool download,
                 const std::function<void()>& beforeReplace) {
    const TEdition& edition = Edition();
    BusyWindow busy(window);
    Attempt attempt;
    std::unique_ptr<QTemporaryFile> downloaded;
    const QString downloadPath = ProgramFile(edition.DownloadFileName);
    if (download) {
        // The old copy goes first, so that a failed download cannot leave it to pass for a new one.
        RemoveOldDownload(downloadPath);
        downloaded = std::make_unique<QTemporaryFile>(downloadPath + QStringLiteral(".XXXXXX"));
        if (!downloaded->open()) return {Failure::Download, {}};
        const HistoryDownloadResult fetched = DownloadHistoryFile(HistoryDownloadUrl(edition), *downloaded);
        if (!fetched.ok || fetched.bytes == 0 || !downloaded->flush()) return {Failure::Download, {}};
        source = downloaded->fileName();
    }
    attempt.content = ReadHistoryFile(QFile::encodeName(source).toStdString(), edition);
    if (!attempt.content.Ok()) {
        attempt.failure = Failure::BadFile;
        return attempt;
    }
    if (download) {
        // A download that holds no draw (an empty answer, a header only) failed: it must not empty
        // the history.
        downloaded->close();
        if (attempt.content.draws.empty() || !downloaded->rename(downloadPath)) return {Failure::Download, {}};
        downloaded->setAutoRemove(false);
    }
    if (beforeReplace) beforeReplace();
    if (!ReplaceHistory(baza, attempt.content.draws)) attempt.failure = Failure::Load;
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
    if (attempt.failure == Failure::None) return {true, static_cast<long long>(attempt.content.draws.size())};
    if (!interactive) return {};
    switch (attempt.failure) {
        case Failure::Download:
            Warn(window, kWarning, QStringLiteral("Błąd pobrania pliku z Internetu."));
            break;
        case Failure::BadFile:
            Warn(window, kError, BadFileText(attempt.content));
            break;
        case Failure::Load:
            Warn(window, kError, QStringLiteral("Nastąpił błąd odczytu. Dane nie zostały wczytane."));
            break;
        case Failure::None:
            break;
    }
    return {};
}
