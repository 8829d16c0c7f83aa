#pragma once

// The composition root: the objects that live for the whole run, created in one place. It is the
// one place besides the main window that knows every page and every long-lived dialog; it hands
// each page the dialogs it uses and the output commands the values they read.

#include <memory>

#include "app/edition.h"
#include "data/baza.h"

class GeneratorPage;
class HistoryPage;
class SimulationPage;
class StatisticsPage;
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
    // The four pages (tabs) of the main window, owned by it.
    GeneratorPage* generator = nullptr;
    HistoryPage* history = nullptr;
    StatisticsPage* statistics = nullptr;
    SimulationPage* simulation = nullptr;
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

// Opens the working tables in ProgramDirectory() and creates the main window, its pages and
// the long-lived dialogs. On failure tells the user why (through AppPrompts()) and returns a
// non-zero exit code; `objects` then holds nothing.
int CreateProgramObjects(ProgramObjects& objects);

// The whole program: application, settings in the platform's store, the program
// folder, the objects above, the main window shown, the event loop.
int RunProgram(int argc, char* argv[], const TEdition& edition);
