#pragma once

#include <QApplication>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "app/edition.h"
#include "data/baza.h"

class Tdialog_ceny;
class Tdialog_druk;
class Tdialog_legen;
class Tdialog_pola;
class Tdialog_poszukiwacz;
class Tokno_glowne;

// The objects that live for the whole run, in creation order. Destroying the
// struct frees them in reverse order, so the windows go before the tables.
struct ProgramObjects {
    std::unique_ptr<TBaza> baza;
    std::unique_ptr<Tokno_glowne> mainWindow;
    // The long-lived dialogs join here as they are built, in this order:
    // Tdialog_pola, Tdialog_legen, (Tdialog_oblicz is owned by the main window),
    // Tdialog_ceny, Tdialog_druk, Tdialog_poszukiwacz.
    // They are children of the main window and go before it. The legend editor is built just
    // before the number dialog, which holds a reference to it, and freed after it.
    std::unique_ptr<Tdialog_legen> legen;
    std::unique_ptr<Tdialog_pola> pola;
    std::unique_ptr<Tdialog_ceny> ceny;
    std::unique_ptr<Tdialog_druk> druk;
    std::unique_ptr<Tdialog_poszukiwacz> poszukiwacz;

    ProgramObjects();
    ~ProgramObjects();
};

// The program's application object. Its event delivery is the last-resort guard: an exception
// that leaves an event handler (which no handler should let happen) is caught here, shown to the
// player in Polish, and the settings are saved at once; the program then goes on.
class ProgramApplication : public QApplication {
    Q_OBJECT

public:
    ProgramApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // Run after a caught failure, before the message (the program saves its settings there).
    void SetFailureHook(std::function<void()> hook) { m_failureHook = std::move(hook); }

private:
    void Report(const QString& what);
    std::function<void()> m_failureHook;
    bool m_reporting = false;
};

// Exit codes of a start that could not go on.
inline constexpr int kExitDatabaseInUse = 2;
inline constexpr int kExitDatabaseCannotOpen = 3;

// Sets the edition, the application's name, Qt's Polish translations and the
// Polish locale (decimal comma) for the whole process.
void InitialiseApplication(QApplication& app, const TEdition& edition);

// Opens the working tables in ProgramDirectory() and creates the main window and
// the long-lived dialogs. On failure tells the user why (through AppPrompts())
// and returns a non-zero exit code; `objects` then holds nothing.
int CreateProgramObjects(ProgramObjects& objects);

// "--help" and "--version" are answered on `out` without starting the windows; returns the exit
// code then, nothing for every other command line.
std::optional<int> AnswerCommandLine(int argc, char* argv[], const TEdition& edition, std::ostream& out);

// The whole program: application, settings in the platform's store, the program
// folder, the objects above, the main window shown, the event loop.
int RunProgram(int argc, char* argv[], const TEdition& edition);
