#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

#include "app/edition.h"
#include "app/program_objects.h"
#include "support/scripted_prompts.h"

class BazaTableModel;
class Tokno_glowne;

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

// What most window tests need: scripted prompts, a machine, and the program
// running on it. Start() and Restart() return false when the program did not
// start (check them with QVERIFY); the program still running when the test
// ends is stopped, which saves its settings.
class TestProgram {
public:
    explicit TestProgram(const TEdition& edition) : machine(edition) {}
    ~TestProgram() { Stop(); }
    TestProgram(const TestProgram&) = delete;
    TestProgram& operator=(const TestProgram&) = delete;

    bool Start(uint64_t seed = 7);
    void Stop();
    // Closes the program (saving its settings) and starts it again on the same machine.
    bool Restart(uint64_t seed = 7);

    Tokno_glowne& Window() const { return *objects->mainWindow; }
    TBaza& Baza() const { return *objects->baza; }

    ScriptedPrompts prompts;  // first in, last out: answers the prompts of the close too
    ProgramMachine machine;
    std::unique_ptr<ProgramObjects> objects;
};

// The rows of a grid as the player reads them: the first `fields` number fields of each row,
// separated by spaces ("3 7 12 19 33 41").
QStringList NumberRows(const BazaTableModel& model, int fields);

// The number fields ("A1".."A12") that the grid of `table` shows now, in grid order, separated by
// spaces, each with its title when it has one: "A1 A2 A3 A4 A6=N".
QString ShownNumberFields(const Tokno_glowne& window, TableId table);

// Runs the posted events until the layouts have placed every widget, as the event loop does
// before a person can click (a layout change posts the next layout request).
void SettleLayouts();

// The child of `parent` with the object name `name`; ends the test program when there is none,
// so a renamed control shows at once.
template <typename T>
T* Child(const QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QLatin1String(name));
    if (!child) qFatal("no child %s", name);
    return child;
}
