// Where a program keeps its files, and its command line.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sstream>

#include "app/edition.h"
#include "gui/application.h"
#include "gui/program_paths.h"

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestProgramPaths : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A program run from its own writable folder keeps everything there.
    void portableProgramKeepsItsFilesBesideIt() {
        QTemporaryDir root;
        const QString exe = root.filePath("portable");
        QDir().mkpath(exe);
        WriteFile(exe + "/Kabrimet.html", "<html/>");
        const ProgramPaths paths =
            ChooseProgramPaths(exe, root.filePath("usr/bin"), root.filePath("home/data/kabrimet"),
                               root.filePath("usr/share/kabrimet"), kKabrimet);
        QCOMPARE(paths.dataDirectory, exe);
        QCOMPARE(paths.sharedDirectory, exe);
        QVERIFY(!QFileInfo::exists(root.filePath("home/data/kabrimet")));
    }

    // An installed program (found in the installed bin folder, even if that folder is writable,
    // as it is for root) keeps its tables in the user's data folder, created on first start, reads
    // its shipped files from the installed share folder, and starts with a copy of the sample
    // history that never overwrites the player's own.
    void installedProgramUsesTheUserDataFolder() {
        QTemporaryDir root;
        const QString bin = root.filePath("usr/bin");
        const QString share = root.filePath("usr/share/kabrimet");
        const QString data = root.filePath("home/.local/share/kabrimet");
        QDir().mkpath(bin);
        QDir().mkpath(share);
        WriteFile(share + "/Kabrimet.html", "<html/>");
        WriteFile(share + "/dl.txt", "1. 27.01.1957 8,12,31,39,43,45\n");
        QFile::setPermissions(share + "/dl.txt", QFileDevice::ReadOwner | QFileDevice::ReadOther);

        const ProgramPaths paths = ChooseProgramPaths(bin + "/", bin, data, share, kKabrimet);
        QCOMPARE(paths.dataDirectory, data);
        QCOMPARE(paths.sharedDirectory, share);
        QVERIFY(QFileInfo(data).isDir());

        ProvideSampleHistory(paths, kKabrimet);
        QCOMPARE(ReadFile(data + "/dl.txt"), QByteArray("1. 27.01.1957 8,12,31,39,43,45\n"));
        QVERIFY(QFileInfo(data + "/dl.txt").isWritable());
        WriteFile(data + "/dl.txt", "mine");
        ProvideSampleHistory(paths, kKabrimet);
        QCOMPARE(ReadFile(data + "/dl.txt"), QByteArray("mine"));
    }

    void helpAndVersionAnswerWithoutWindows() {
        std::ostringstream out;
        char program[] = "quendrafel";
        char version[] = "--version";
        char* withVersion[] = {program, version};
        QCOMPARE(AnswerCommandLine(2, withVersion, kQuendrafel, out), std::optional<int>(0));
        QCOMPARE(QString::fromStdString(out.str()), QStringLiteral("Quendrafel 4.0\n"));

        out.str("");
        char help[] = "--help";
        char* withHelp[] = {program, help};
        QCOMPARE(AnswerCommandLine(2, withHelp, kQuendrafel, out), std::optional<int>(0));
        QVERIFY(
            QString::fromStdString(out.str()).startsWith(QStringLiteral("Użycie: quendrafel [--help] [--version]")));

        char* plain[] = {program};
        QVERIFY(!AnswerCommandLine(1, plain, kQuendrafel, out).has_value());
    }
};

QTEST_MAIN(TestProgramPaths)
#include "tst_program_paths.moc"
