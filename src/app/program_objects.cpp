#include "app/program_objects.h"

#include <QApplication>
#include <QStandardPaths>
#include <iostream>

#include "app/o_glowne.h"
#include "app/settings_store.h"
#include "data/db_error.h"
#include "dialogs/d_ceny.h"
#include "dialogs/d_legen.h"
#include "dialogs/d_pola.h"
#include "dialogs/d_poszukiwacz.h"
#include "generator/generator_page.h"
#include "gui/application.h"
#include "gui/error_text.h"
#include "gui/program_paths.h"
#include "gui/prompts.h"
#include "gui/qsettings_backend.h"
#include "history/history_page.h"
#include "output/d_druk.h"
#include "output/output_commands.h"
#include "simulation/simulation_page.h"
#include "stats/statistics_page.h"

ProgramObjects::ProgramObjects() = default;
ProgramObjects::~ProgramObjects() = default;

static void CreateWindows(ProgramObjects& objects);

// Tables that opened but could not be read: the database failure worded as a refusal to open them.
static QString OpenFailureText(const std::exception_ptr& failure, const std::string& path) {
    try {
        std::rethrow_exception(WithDatabasePath(failure, path));
    } catch (const LottoFailure& e) {
        return ErrorText(e.Error().During(ErrorTask::OpenDatabase));
    } catch (...) {
        return QStringLiteral("Nie można otworzyć bazy danych programu:\n") + QString::fromStdString(path) +
               QStringLiteral("\n") + ErrorText(std::current_exception());
    }
}

int CreateProgramObjects(ProgramObjects& objects) {
    const TEdition& edition = Edition();
    BazaOpenReport report;
    objects.baza = TBaza::Open(ProgramDirectory(), edition.DatabaseFileName, report);
    const QString path = QString::fromStdString(ProgramDirectory() + "/" + edition.DatabaseFileName);
    if (!objects.baza) {
        // The file is left as it was found; the message tells the player what is wrong with it.
        AppPrompts().Message(nullptr, Prompts::Icon::Error, QStringLiteral("Błąd"), ErrorText(*report.failure));
        return report.failure->kind == ErrorKind::InUse ? kExitDatabaseInUse : kExitDatabaseCannotOpen;
    }
    if (report.readOnly) {
        // Told before any command tries to write; commands that write then report the refusal.
        AppPrompts().Message(nullptr, Prompts::Icon::Warning, QStringLiteral("UWAGA"),
                             ReadOnlyDatabaseText(report.readOnlyCause));
    }
    try {
        CreateWindows(objects);
    } catch (...) {
        // The tables opened but could not be read (a damaged page): told, and nothing goes on.
        AppPrompts().Message(nullptr, Prompts::Icon::Error, QStringLiteral("Błąd"),
                             OpenFailureText(std::current_exception(), path.toStdString()));
        objects.poszukiwacz.reset();
        objects.druk.reset();
        objects.ceny.reset();
        objects.pola.reset();
        objects.legen.reset();
        objects.mainWindow.reset();
        objects.generator = nullptr;
        objects.history = nullptr;
        objects.statistics = nullptr;
        objects.simulation = nullptr;
        objects.baza.reset();
        return kExitDatabaseCannotOpen;
    }
    return 0;
}

// The main window, its pages and the long-lived dialogs over the opened tables.
static void CreateWindows(ProgramObjects& objects) {
    objects.mainWindow = std::make_unique<Tokno_glowne>(*objects.baza);
    Tokno_glowne& window = *objects.mainWindow;
    // The pages register their grids with the window as they are built; attached, they are on
    // their tabs and have read their settings.
    objects.generator = new GeneratorPage(window, &window);
    objects.history = new HistoryPage(window, &window);
    objects.statistics = new StatisticsPage(window, &window);
    objects.simulation = new SimulationPage(window, &window);
    window.AttachPages({objects.generator, objects.history, objects.statistics, objects.simulation});
    // The long-lived dialogs are created here, after the main window and in this order:
    // Tdialog_pola, Tdialog_legen, Tdialog_ceny, Tdialog_druk, Tdialog_poszukiwacz
    // (the progress window Tdialog_oblicz belongs to the main window).
    // The number dialog keeps a reference to the legend editor, so that object is built just
    // before it; the legend's constructor touches neither the settings nor the styles, and the
    // number dialog's constructor still is the one that loads the styles (defaults written back).
    objects.legen = std::make_unique<Tdialog_legen>(window.CurrentNumberStyles(), &window);
    objects.pola = std::make_unique<Tdialog_pola>(window.CurrentNumberStyles(), *objects.legen, &window);
    objects.ceny = std::make_unique<Tdialog_ceny>(window.CurrentPrices(), &window);
    objects.druk = std::make_unique<Tdialog_druk>(*objects.baza, &window);
    objects.poszukiwacz = std::make_unique<Tdialog_poszukiwacz>(&window);
    // Each page gets the dialogs it uses and binds its commands.
    objects.generator->AttachDialogs(*objects.pola, *objects.ceny, *objects.poszukiwacz);
    objects.history->AttachDialogs(*objects.pola);
    objects.statistics->AttachDialogs(*objects.pola, *objects.poszukiwacz);
    objects.simulation->AttachDialogs(*objects.pola);
    GeneratorPage* generator = objects.generator;
    HistoryPage* history = objects.history;
    StatisticsPage* statistics = objects.statistics;
    SimulationPage* simulation = objects.simulation;
    BindOutputCommands(
        window, window, *objects.druk,
        {[generator] { return generator->MarksPerBet(); }, [generator] { return generator->SetDescription(); },
         [history] { return history->StatusText(); }, [statistics] { return statistics->StatusText(); },
         [simulation] { return simulation->StatusText(); }});
}

int RunProgram(int argc, char* argv[], const TEdition& edition) {
    if (const std::optional<int> answered = AnswerCommandLine(argc, argv, edition, std::cout)) return *answered;
    ProgramApplication app(argc, argv);
    InitialiseApplication(app, edition);
    SetSettingsBackend(std::make_shared<QSettingsBackend>(edition.RegistryRoot));
    const QString product = QString::fromStdString(edition.ProductName).toLower();
    const ProgramPaths paths = ChooseProgramPaths(
        QCoreApplication::applicationDirPath(), QStringLiteral(LOTTO_INSTALL_BINDIR),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') + product,
        QStringLiteral(LOTTO_INSTALL_DATADIR "/") + product, edition);
    SetProgramDirectory(paths.dataDirectory.toStdString());
    SetSharedFilesDirectory(paths.sharedDirectory.toStdString());
    ProvideSampleHistory(paths, edition);

    ProgramObjects objects;
    if (const int code = CreateProgramObjects(objects); code != 0) return code;
    app.SetFailureHook([window = objects.mainWindow.get()] { window->SaveSettings(); });
    objects.mainWindow->show();
    const int result = app.exec();
    app.SetFailureHook(nullptr);
    // Settings reach the store before the program ends.
    SetSettingsBackend(nullptr);
    return result;
}
