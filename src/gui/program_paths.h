#pragma once

#include <QString>

#include "app/edition.h"

// Where a program keeps its files. A program run from a folder it may write (the build folder, a
// portable copy) keeps its tables and downloads beside the executable. An installed program
// cannot write there: it keeps them in the user's data folder, created on first start, and reads
// its help document and sample history from the installed shared folder.
struct ProgramPaths {
    QString dataDirectory;    // tables, downloaded history, the history loaded at first start
    QString sharedDirectory;  // help document, sample history shipped with the program
};

// `executableDirectory`: the program's folder; `installedBinDirectory`: where an installation puts
// the programs (a program found there counts as installed even when the user, say root, could
// write there); `userDataDirectory`: the platform's application data folder for this program;
// `installedShareDirectory`: where an installation puts the program's shared files. Creates the
// data folder when it is chosen and missing.
ProgramPaths ChooseProgramPaths(const QString& executableDirectory, const QString& installedBinDirectory,
                                const QString& userDataDirectory, const QString& installedShareDirectory,
                                const TEdition& edition);

// An installed program's data folder starts with a copy of the sample history, so that the first
// start loads it as a program run from its own folder does. Nothing happens when the data folder
// is the program's folder or already has a history file.
void ProvideSampleHistory(const ProgramPaths& paths, const TEdition& edition);

// True when a file can be created in `directory` (the folder's permissions alone do not tell,
// for example on a read-only mount).
bool IsWritableDirectory(const QString& directory);
