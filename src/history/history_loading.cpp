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

enum class Failure { None, Download, BadFile, Load, Cancelled };

struct Attempt {
    Failure failure = Failure::None;
    HistoryFileContent content;
};

// Downloads `url` into `downloadPath` and checks what came; on the worker thread of long work. The
// old copy goes first, so that a failed download cannot leave it to pass for a new one.
Attempt DownloadAndCheck(const QUrl& url, const QString& downloadPath, ProgressSink& progress) {
    RemoveOldDownload(downloadPath);
    QTemporaryFile downloaded(downloadPath + QStringLiteral(".XXXXXX"));
    if (!downloaded.open()) return {Failure::Download, {}};
    const HistoryDownloadResult fetched = DownloadHistoryFile(url, downloaded, &progress);
    if (fetched.cancelled) return {Failure::Cancelled, {}};
    if (!fetched.ok || fetched.bytes == 0 || !downloaded.flush()) return {Failure::Download, {}};
    Attempt attempt;
    attempt.content = ReadHistoryFile(QFile::encodeName(downloaded.fileName()).toStdString(), Edition());
    if (!attempt.content.Ok()) {
        attempt.failure = Failure::BadFile;
        return attempt;
    }
    // A download that holds no draw (an empty answer, a header only) failed: it must not empty
    // the history.
    downloaded.close();
    if (attempt.content.draws.empty() || !downloaded.rename(downloadPath)) return {Failure::Download, {}};
    downloaded.setAutoRemove(false);
    return attempt;
}

// The checking pass of a file, with the window busy.
Attempt CheckFile(QWidget* window, const QString& source) {
    BusyWindow busy(window);
    Attempt attempt;
    attempt.content = ReadHistoryFile(QFile::encodeName(source).toStdString(), Edition());
    if (!attempt.content.Ok()) attempt.failure = Failure::BadFile;
    return attempt;
}

// Loads a checked file (on the GUI thread: the transaction is short) and tells what went wrong.
HistoryLoadResult Finish(QWidget* window, TBaza& baza, bool interactive, Attempt attempt,
                         const std::function<void()>& beforeReplace) {
    if (attempt.failure == Failure::None) {
        if (beforeReplace) beforeReplace();
        BusyWindow busy(window);
        if (ReplaceHistory(baza, attempt.content.draws))
            return {true, static_cast<long long>(attempt.content.draws.size())};
        attempt.failure = Failure::Load;
    }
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
        case Failure::Cancelled:  // the player gave the download up
        case Failure::None:
            break;
    }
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
        [&baza, messagesParent, interactive, beforeReplace, done](LongResult<Attempt> run) {
            // Work that failed in an unforeseen way is a failed download.
            Attempt attempt = run.Ok() ? std::move(*run.value) : Attempt{Failure::Download, {}};
            done(Finish(messagesParent, baza, interactive, std::move(attempt), beforeReplace));
        });
    if (!started) done({});
}
