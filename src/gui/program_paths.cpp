/*
 * Decides where the program keeps and reads its files, and gives a new data folder a copy of the
 * shipped history. ChooseProgramPaths picks the data folder and the shared folder. The data folder
 * is the executable's own folder when that folder is not the installed one and can be written;
 * otherwise it is the user's data folder. ProvideSampleHistory takes that result and copies the
 * sample history into the data folder when the folder has none, so it must run after the paths are
 * chosen.
 */
#include "gui/program_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

bool IsWritableDirectory(const QString& directory) {
    if (!QFileInfo(directory).isDir()) return false;
    // The XXXXXX becomes a unique suffix, so no existing file is touched, and the probe file is
    // removed again when `probe` goes out of scope.
    QTemporaryFile probe(directory + QStringLiteral("/.write-probe-XXXXXX"));
    return probe.open();
}

ProgramPaths ChooseProgramPaths(const QString& executableDirectory, const QString& installedBinDirectory,
                                const QString& userDataDirectory, const QString& installedShareDirectory,
                                const TEdition& edition) {
    ProgramPaths paths;
    // QDir comparison treats two spellings of the same folder as equal; an empty installed bin
    // folder means no installation is known, so the program never counts as installed.
    const bool installed = !installedBinDirectory.isEmpty() && QDir(executableDirectory) == QDir(installedBinDirectory);
    if (!installed && IsWritableDirectory(executableDirectory)) {
        paths.dataDirectory = executableDirectory;
    } else {
        // mkpath also creates missing parent folders and succeeds when the folder already exists.
        QDir().mkpath(userDataDirectory);
        paths.dataDirectory = userDataDirectory;
    }
    // Files shipped with the program: beside it when it runs from its own folder (its help document
    // is there), otherwise where the installation put them.
    const QString help = QString::fromStdString(edition.HelpDocumentName());
    const bool besideProgram = QFileInfo::exists(executableDirectory + QLatin1Char('/') + help);
    paths.sharedDirectory =
        besideProgram || installedShareDirectory.isEmpty() ? executableDirectory : installedShareDirectory;
    return paths;
}

void ProvideSampleHistory(const ProgramPaths& paths, const TEdition& edition) {
    // When both paths name one folder, the sample already lies where the history is loaded from.
    if (QDir(paths.dataDirectory) == QDir(paths.sharedDirectory)) return;
    const QString name = QString::fromStdString(edition.HistoryFileName);
    const QString target = paths.dataDirectory + QLatin1Char('/') + name;
    const QString sample = paths.sharedDirectory + QLatin1Char('/') + name;
    if (QFileInfo::exists(target) || !QFileInfo::exists(sample)) return;
    // QFile::copy does not overwrite, and the check above has already made sure no target exists.
    QFile::copy(sample, target);
    // The shipped copy is read-only; the player's copy is the player's.
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
}
