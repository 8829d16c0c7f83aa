#include "gui/application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QStandardPaths>
#include <QTranslator>
#include <cctype>
#include <iostream>
#include <string_view>

#include "app/o_glowne.h"
#include "app/settings_store.h"
#include "data/db_error.h"
#include "dialogs/d_legen.h"
#include "generator/d_pola.h"
#include "generator/d_poszukiwacz.h"
#include "gui/error_text.h"
#include "gui/help.h"
#include "gui/program_paths.h"
#include "gui/prompts.h"
#include "gui/qsettings_backend.h"
#include "output/d_druk.h"
#include "output/output_commands.h"
#include "simulation/d_ceny.h"

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        Report(ErrorText(std::current_exception()));
    }
    return false;
}

void ProgramApplication::Report(const QString& what) {
    if (m_reporting) return;  // a failure while telling about one: the first box is enough
    m_reporting = true;
    QString saved;
    try {
        if (m_failureHook) {
            m_failureHook();
            saved = QStringLiteral("\nUstawienia programu zostały zapisane.");
        }
    } catch (...) {
        saved = QStringLiteral("\nNie udało się zapisać ustawień programu.");
    }
    AppPrompts().Message(
        activeWindow(), Prompts::Icon::Error, QStringLiteral("Błąd"),
        QStringLiteral("Wystąpił nieoczekiwany błąd:\n") + what + saved + QStringLiteral("\nProgram działa dalej."));
    m_reporting = false;
}

std::optional<int> AnswerCommandLine(int argc, char* argv[], const TEdition& edition, std::ostream& out) {
    const std::string program = edition.ProductName;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--version" || arg == "-v") {
            out << edition.WindowCaption << "\n";
            return 0;
        }
        if (arg == "--help" || arg == "-h") {
            std::string lower = program;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            out << "Użycie: " << lower << " [--help] [--version]\n"
                << edition.WindowCaption << " - gra " << edition.DrawSize << " z " << edition.PoolSize
                << (edition.HasBonus() ? " z numerkiem" : "") << ": historia losowań, statystyki, generator zakładów,\n"
                << "symulacja i wydruk na kuponach.\n\n"
                << "  -h, --help     pokazuje ten opis\n"
                << "  -v, --version  pokazuje wersję programu\n";
            return 0;
        }
    }
    return std::nullopt;
}

// The icons are compiled into the windows library; a static library's resources are registered
// by hand.
static void RegisterProgramIcons() { Q_INIT_RESOURCE(icons); }

ProgramObjects::ProgramObjects() = default;
ProgramObjects::~ProgramObjects() = default;

void InitialiseApplication(QApplication& app, const TEdition& edition) {
    SetEdition(edition);
    QCoreApplication::setApplicationName(QString::fromStdString(edition.AppTitle));
    RegisterProgramIcons();
    QApplication::setWindowIcon(QIcon(
        QStringLiteral(":/icons/app/pl.orvex.%1.svg").arg(QString::fromStdString(edition.ProductName).toLower())));
    // Qt's own texts (buttons of message boxes, file dialogs) in Polish whatever the system says.
    static QPointer<QTranslator> translator;
    if (!translator) {
        translator = new QTranslator(&app);
        if (translator->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(translator);
    }
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    InstallHelpKey(app);
}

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
        // The file is left as it was found; the reason tells the player what is wrong with it.
        QString text;
        if (report.failure) {
            text = ErrorText(*report.failure);
        } else {
            text = QStringLiteral("Nie można otworzyć bazy danych programu:\n") + path;
            if (!report.reason.empty()) text += QStringLiteral("\n") + QString::fromStdString(report.reason);
        }
        AppPrompts().Message(nullptr, Prompts::Icon::Error, QStringLiteral("Błąd"), text);
        return report.error == BazaError::InUse ? kExitDatabaseInUse : kExitDatabaseCannotOpen;
    }
    if (report.readOnly) {
        // Told before any command tries to write; commands that write then report the refusal.
        AppPrompts().Message(nullptr, Prompts::Icon::Warning, QStringLiteral("UWAGA"),
                             QStringLiteral("Baza danych programu jest tylko do odczytu:\n") + path +
                                 QStringLiteral("\n") + QString::fromStdString(report.readOnlyReason));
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
        objects.baza.reset();
        return kExitDatabaseCannotOpen;
    }
    return 0;
}

// The main window and the long-lived dialogs over the opened tables.
static void CreateWindows(ProgramObjects& objects) {
    objects.mainWindow = std::make_unique<Tokno_glowne>(*objects.baza);
    // The long-lived dialogs are created here, after the main window and in this order:
    // Tdialog_pola, Tdialog_legen, Tdialog_ceny, Tdialog_druk, Tdialog_poszukiwacz
    // (the progress window Tdialog_oblicz belongs to the main window).
    // The number dialog keeps a reference to the legend editor, so that object is built just
    // before it; the legend's constructor touches neither the settings nor the styles, and the
    // number dialog's constructor still is the one that loads the styles (defaults written back).
    Tokno_glowne& window = *objects.mainWindow;
    objects.legen = std::make_unique<Tdialog_legen>(window.CurrentNumberStyles(), &window);
    objects.pola = std::make_unique<Tdialog_pola>(window.CurrentNumberStyles(), *objects.legen, &window);
    objects.ceny = std::make_unique<Tdialog_ceny>(window.CurrentPrices(), &window);
    window.AttachDialogs(*objects.pola, *objects.ceny);
    objects.druk = std::make_unique<Tdialog_druk>(*objects.baza, &window);
    BindOutputCommands(window, *objects.druk);
    objects.poszukiwacz = std::make_unique<Tdialog_poszukiwacz>(&window);
    window.AttachCombinationResults(*objects.poszukiwacz);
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
