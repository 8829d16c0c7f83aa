/*
 * Tests the history-loading routine against a local test server, scripted prompts and a database
 * in a temporary folder. Each test starts with `init`, which seeds the history with a single draw,
 * installs in-memory settings and points the download address at the test server. `cleanup` then
 * tears these down in reverse order. `Load` drives one `LoadHistory` call to its end, while
 * `Start` returns as soon as the call does, so a test can act on the progress window while a
 * download waits. `WatchingPrompts` sits between the load and the scripted prompts to record
 * whether the window could take input when a message appeared.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <memory>
#include <optional>

#include "../support/history_entries.h"
#include "app/edition.h"
#include "app/settings_store.h"
#include "data/baza.h"
#include "gui/d_oblicz.h"
#include "history/history_download.h"
#include "history/history_loading.h"
#include "history/history_store.h"
#include "support/history_server.h"
#include "support/scripted_prompts.h"
#include "support/test_host.h"

namespace {

// Expected message texts; the tests append either the download address or a "Wiersz N" line to
// them before comparing.
const QString kDownloadFailed = QStringLiteral("Błąd pobrania pliku z Internetu.");
const QString kBadFile = QStringLiteral("Nastąpił błąd odczytu lub w zbiorze jest niewlaściwa ilość liczb.");

// Passes every prompt on, and records whether the window takes input when a message shows (a
// message box of a disabled window cannot be closed).
class WatchingPrompts final : public Prompts {
public:
    // The constructor installs this object as the program-wide prompts and the destructor puts the
    // inner ones back, so it must be created before the load it watches and destroyed before the
    // inner prompts are.
    WatchingPrompts(Prompts& inner, QWidget& window) : m_inner(inner), m_window(window) { SetAppPrompts(this); }
    ~WatchingPrompts() override { SetAppPrompts(&m_inner); }
    // One entry per Message call, true only if the window was enabled and no override cursor was
    // set at that moment.
    QList<bool> enabledAtMessage;

    void Message(QWidget* parent, Icon icon, const QString& title, const QString& text) override {
        // Recorded before the message is passed on, so the entry reflects the state at the moment
        // the message is shown.
        enabledAtMessage << (m_window.isEnabled() && QApplication::overrideCursor() == nullptr);
        m_inner.Message(parent, icon, title, text);
    }
    bool Question(QWidget* parent, const QString& title, const QString& text) override {
        return m_inner.Question(parent, title, text);
    }
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override {
        return m_inner.OpenFileName(parent, caption, dir, filter);
    }
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                         const QString& suffix) override {
        return m_inner.SaveFileName(parent, caption, dir, filter, suffix);
    }

private:
    Prompts& m_inner;
    QWidget& m_window;
};

}  // namespace

class TestHistoryLoading : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void downloadReplacesTheHistory();
    void downloadFollowsRedirects();
    void failedDownloadsChangeNothing_data();
    void failedDownloadsChangeNothing();
    void answeringNoAsksNothingElse();
    void fileChosenByThePlayer();
    void silentLoadAtStart();
    void downloadIsGivenUpFromTheProgressWindow();

private:
    // Starts LoadHistory over the test's host; its end, without waiting.
    std::shared_ptr<std::optional<HistoryLoadResult>> Start(bool interactive, bool download,
                                                            std::function<void()> beforeReplace = {}) {
        // The result lives in a shared pointer because the completion callback may run after this
        // function returns, from the event loop. It stays empty until LoadHistory reports its end.
        auto result = std::make_shared<std::optional<HistoryLoadResult>>();
        LoadHistory(*m_host, m_host.get(), interactive, download, std::move(beforeReplace),
                    [result](const HistoryLoadResult& r) { *result = r; });
        return result;
    }
    // LoadHistory to its end (a download ends in the event loop).
    HistoryLoadResult Load(bool interactive, bool download, std::function<void()> beforeReplace = {}) {
        const auto result = Start(interactive, download, std::move(beforeReplace));
        // The event loop is spun for up to 20 s. On timeout the load only warns and returns a
        // default result, so the test's own checks are what fail.
        if (!QTest::qWaitFor([&] { return result->has_value(); }, 20000)) qWarning("the load did not end");
        return result->value_or(HistoryLoadResult{});
    }
    QString ProgramFile(const QString& name) const { return m_dir->filePath(name); }
    // Files of the folder besides the working tables.
    QStringList FilesInFolder() const {
        // The negative lookahead hides every name beginning with test.sqlite, which covers the
        // database and any side files SQLite makes next to it.
        return QDir(m_dir->path())
            .entryList(QDir::Files)
            .filter(QRegularExpression(QStringLiteral("^(?!test\\.sqlite)")));
    }
    std::vector<HistoryRow> Rows() { return ReadHistoryRows(*m_baza, HistoryView()); }
    void WriteFile(const QString& name, const QByteArray& bytes) {
        QFile file(ProgramFile(name));
        // QVERIFY returns only from this helper, so a failed open does not stop the calling test
        // by itself.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Cleanup releases the members in a fixed order: the host before the database it was built on,
    // and the database before the folder that holds its file.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TBaza> m_baza;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<TestServer> m_server;
    std::shared_ptr<SettingsBackend> m_previousSettings;
    std::unique_ptr<TestHost> m_host;
};

void TestHistoryLoading::init() {
    SetEdition(kKabrimet);
    m_dir = std::make_unique<QTemporaryDir>();
    SetProgramDirectory(m_dir->path().toStdString());
    BazaError error;
    // The database file is created inside the temporary folder, which `cleanup` deletes last.
    m_baza = TBaza::Open(m_dir->path().toStdString(), "test.sqlite", error);
    QVERIFY(m_baza);
    // The history before each test: one draw.
    QVERIFY(Stored(
        ReplaceHistory(*m_baza, {HistoryEntry{DrawDate{std::chrono::year{2001} / 1 / 2}, {{1, 2, 3, 4, 5, 6}}}})));
    // The host wraps the database opened above, so it must not outlive it.
    m_host = std::make_unique<TestHost>(*m_baza);
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->isListening());
    // The previous settings backend is kept so that `cleanup` can restore it before anything else
    // is torn down.
    m_previousSettings = SetSettingsBackend(std::make_shared<MemorySettingsBackend>());
    // Downloads are sent to the local server rather than to any real address.
    WriteSetting("SerwerHistorii", m_server->Address().toStdString());
    // This generous timeout covers the successful downloads; the failure test lowers it so the
    // silent server fails fast.
    SetHistoryDownloadTimeout(std::chrono::seconds(30));
}

// Settings are restored first. After that, the database is closed before the temporary folder is
// removed.
void TestHistoryLoading::cleanup() {
    SetSettingsBackend(m_previousSettings);
    m_server.reset();
    m_prompts.reset();
    m_host.reset();
    m_baza.reset();
    m_dir.reset();
}

void TestHistoryLoading::downloadReplacesTheHistory() {
    // For this edition, the download address is the configured server address plus /dl.txt.
    QCOMPARE(HistoryDownloadUrl(kKabrimet).toString(), m_server->Address() + QStringLiteral("/dl.txt"));
    // This old copy must be overwritten by the downloaded body, as the byte comparison below
    // shows.
    WriteFile(QStringLiteral("DL_int.txt"), "stale copy of an earlier download");
    m_prompts->questionAnswers << true;
    const HistoryLoadResult result = Load(true, true);
    QVERIFY(result.replaced);
    // The test server's history holds three draws.
    QCOMPARE(result.draws, 3);
    QCOMPARE(m_server->paths, QStringList{QStringLiteral("/dl.txt")});
    QCOMPARE(m_prompts->questions.size(), 1);
    QCOMPARE(m_prompts->questions[0].title, QStringLiteral("UWAGA"));
    QCOMPARE(m_prompts->questions[0].text,
             QStringLiteral("Dane wyświetlone w oknie \"Baza wyników historycznych\" zostaną utracone.\n"
                            "Czy kontynuować wczytywanie nowych danych historycznych?"));
    QVERIFY(m_prompts->messages.isEmpty());
    // The body is kept byte for byte, and nothing else is left in the folder.
    QFile kept(ProgramFile(QStringLiteral("DL_int.txt")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), TestServer::kHistory);
    QCOMPARE(FilesInFolder(), QStringList{QStringLiteral("DL_int.txt")});
    const auto rows = Rows();
    QCOMPARE(rows.size(), size_t{3});
    QCOMPARE(rows[2].numbers.a[0], 7);  // the second draw of 08.03.2005 stays second
    QVERIFY(m_host->isEnabled());
}

void TestHistoryLoading::downloadFollowsRedirects() {
    // In redirect mode the server answers /dl.txt with a redirect, so both paths must appear in
    // its log.
    m_server->mode = TestServer::Mode::Redirect;
    m_prompts->questionAnswers << true;
    QVERIFY(Load(true, true).replaced);
    QCOMPARE(m_server->paths, (QStringList{QStringLiteral("/dl.txt"), QStringLiteral("/archiwum/dl.txt")}));
    QCOMPARE(Rows().size(), size_t{3});
}

void TestHistoryLoading::failedDownloadsChangeNothing_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("namesAddress");  // the message's last line is the file's address
    // The mode is stored as an int and cast back to TestServer::Mode in the test.
    QTest::newRow("404") << int(TestServer::Mode::NotFound) << "UWAGA" << kDownloadFailed << true;
    QTest::newRow("empty answer") << int(TestServer::Mode::Empty) << "UWAGA" << kDownloadFailed << true;
    QTest::newRow("never answers") << int(TestServer::Mode::Silent) << "UWAGA" << kDownloadFailed << true;
    QTest::newRow("HTML page") << int(TestServer::Mode::HtmlPage) << "BŁĄD" << kBadFile + QStringLiteral("\nWiersz 2")
                               << false;
}

void TestHistoryLoading::failedDownloadsChangeNothing() {
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(bool, namesAddress);
    // Download failures end with the file's address, while the HTML row ends with the line that
    // failed to parse.
    if (namesAddress) text += QStringLiteral("\n") + m_server->Address() + QStringLiteral("/dl.txt");
    m_server->mode = static_cast<TestServer::Mode>(mode);
    // A 300 ms timeout lets the silent server fail well inside the 10 s bound checked below.
    SetHistoryDownloadTimeout(std::chrono::milliseconds(300));
    // A read-only copy of an earlier download must not survive to pass for the new one.
    WriteFile(QStringLiteral("DL_int.txt"), TestServer::kHistory);
    QFile::setPermissions(ProgramFile(QStringLiteral("DL_int.txt")), QFile::ReadOwner);
    // The probe samples the window every 20 ms. The check on it applies only to the silent server,
    // whose wait is long enough to be sampled.
    bool disabledMeanwhile = false;
    QTimer probe;
    connect(&probe, &QTimer::timeout, this, [&] { disabledMeanwhile = disabledMeanwhile || !m_host->isEnabled(); });
    probe.start(20);

    m_prompts->questionAnswers << true;
    // This watcher is destroyed when the test function returns, which restores the scripted
    // prompts before `cleanup` resets them.
    WatchingPrompts watching(*m_prompts, *m_host);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!Load(true, true).replaced);
    QVERIFY(clock.elapsed() < 10000);
    // Exactly one message is expected, shown while the window was enabled and without a busy
    // cursor.
    QCOMPARE(watching.enabledAtMessage, QList<bool>{true});
    QCOMPARE(m_prompts->messages.size(), 1);
    QCOMPARE(m_prompts->messages[0].title, title);
    QCOMPARE(m_prompts->messages[0].text, text);
    // The read-only copy must be gone too, so a failed load leaves no DL_int.txt behind.
    QCOMPARE(FilesInFolder(), QStringList{});
    const auto rows = Rows();
    QCOMPARE(rows.size(), size_t{1});
    // The seeded draw, with 6 as its last number, is still the only row.
    QCOMPARE(rows[0].numbers.a[5], 6);
    QVERIFY(m_host->isEnabled());
    if (m_server->mode == TestServer::Mode::Silent) QVERIFY(disabledMeanwhile);
}

void TestHistoryLoading::answeringNoAsksNothingElse() {
    m_prompts->questionAnswers << false;
    // This queued file name must remain unused: the count check below proves neither load opened a
    // file dialog.
    m_prompts->fileNames << ProgramFile(QStringLiteral("dl.txt"));
    QVERIFY(!Load(true, true).replaced);
    QVERIFY(!Load(true, false).replaced);
    QVERIFY(m_server->paths.isEmpty());
    QCOMPARE(m_prompts->fileNames.size(), 1);  // no file dialog either
    QCOMPARE(Rows().size(), size_t{1});
}

void TestHistoryLoading::fileChosenByThePlayer() {
    // Cancelled file dialog: nothing changes.
    m_prompts->questionAnswers << true;
    QVERIFY(!Load(true, false).replaced);
    QVERIFY(m_prompts->messages.isEmpty());

    // One bad line at the end: refused with its line number, the history unchanged.
    WriteFile(QStringLiteral("moje.txt"), TestServer::kHistory + "\r\n4. 12.03.2005 3,11,17,25,40,48,49\r\n");
    m_prompts->questionAnswers << true;
    m_prompts->fileNames << ProgramFile(QStringLiteral("moje.txt"));
    QVERIFY(!Load(true, false).replaced);
    QCOMPARE(m_prompts->messages.size(), 1);
    QCOMPARE(m_prompts->messages[0].title, QStringLiteral("BŁĄD"));
    QCOMPARE(m_prompts->messages[0].text, kBadFile + QStringLiteral("\nWiersz 4"));
    QCOMPARE(Rows().size(), size_t{1});

    // The real history.
    m_prompts->questionAnswers << true;
    m_prompts->fileNames << QStringLiteral(LOTTO_FIXTURES "/histories/dl.txt");
    bool told = false;
    // The beforeReplace callback must have run by the time a successful load ends.
    const HistoryLoadResult result = Load(true, false, [&] { told = true; });
    QVERIFY(result.replaced);
    QVERIFY(told);
    QCOMPARE(result.draws, 7297);
    QCOMPARE(m_baza->RowCount(TableId::Historia), 7297);

    // An empty file empties the history.
    WriteFile(QStringLiteral("pusty.txt"), "");
    m_prompts->questionAnswers << true;
    m_prompts->fileNames << ProgramFile(QStringLiteral("pusty.txt"));
    QVERIFY(Load(true, false).replaced);
    QCOMPARE(m_baza->RowCount(TableId::Historia), 0);
}

void TestHistoryLoading::silentLoadAtStart() {
    // No file, then a bad file: nothing happens and nothing is shown.
    QVERIFY(!Load(false, false).replaced);
    // A non-interactive load reads dl.txt from the program folder; a file that fails to parse is
    // dropped without any prompt.
    WriteFile(QStringLiteral("dl.txt"), "1. 05.03.2005 3,11,17,25\n");
    QVERIFY(!Load(false, false).replaced);
    QVERIFY(m_prompts->messages.isEmpty());
    QVERIFY(m_prompts->questions.isEmpty());
    QCOMPARE(Rows().size(), size_t{1});

    // Once the file is valid, the same silent load replaces the seeded draw with three draws.
    WriteFile(QStringLiteral("dl.txt"), TestServer::kHistory);
    QVERIFY(Load(false, false).replaced);
    QCOMPARE(Rows().size(), size_t{3});
    QVERIFY(m_prompts->messages.isEmpty());
}

void TestHistoryLoading::downloadIsGivenUpFromTheProgressWindow() {
    m_server->mode = TestServer::Mode::Silent;  // the server takes the request and never answers
    WriteFile(QStringLiteral("DL_int.txt"), TestServer::kHistory);
    m_prompts->questionAnswers << true;
    // `Start` is used instead of `Load` because the test must act while the download is still
    // waiting.
    const auto result = Start(true, true);
    // The command returned at once; the download waits with the progress window up.
    Tdialog_oblicz& progress = m_host->ProgressWindow();
    QTRY_VERIFY(progress.isVisible());
    // The host is disabled while the progress window is up, and no result has been reported yet.
    QVERIFY(!m_host->isEnabled());
    QVERIFY(!result->has_value());

    QElapsedTimer clock;
    clock.start();
    // Clicking the progress window's BitBtn1 gives up the download.
    QTest::mouseClick(progress.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(result->has_value(), 5000);
    QVERIFY(clock.elapsed() < 5000);  // well before the 30 s the transfer may wait
    QVERIFY(!(*result)->replaced);
    // Given up by the player: nothing to tell, the history as it was, no copy left behind.
    QVERIFY(m_prompts->messages.isEmpty());
    QCOMPARE(Rows().size(), size_t{1});
    // The DL_int.txt written before the download is also removed.
    QCOMPARE(FilesInFolder(), QStringList{});
    QVERIFY(!progress.isVisible());
    QVERIFY(m_host->isEnabled());
}

QTEST_MAIN(TestHistoryLoading)
#include "tst_history_loading.moc"
