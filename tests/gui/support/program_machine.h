#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "app/edition.h"
#include "gui/application.h"

// A machine for window tests: one program folder (the working tables) and one
// INI settings file in a temporary folder, shared by several starts of the
// program, so a test can close the program and start it again.
class ProgramMachine {
public:
    explicit ProgramMachine(const TEdition& edition);

    // Starts the program's objects as the program does (tables, main window,
    // long-lived dialogs), with this machine's folder and settings, the random
    // generator seeded with `seed`, and the main window shown. Null when the
    // start failed.
    std::unique_ptr<ProgramObjects> Start(uint64_t seed = 7);
    // Closes the main window (which saves the settings) and frees everything.
    static void Stop(std::unique_ptr<ProgramObjects>& objects);

    const TEdition& edition;
    QTemporaryDir dir;
    QString iniFile;
};
