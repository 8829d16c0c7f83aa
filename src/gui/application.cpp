#include "gui/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include "app/o_glowne.h"
#include "app/settings_store.h"
#include "dialogs/d_legen.h"
#include "generator/d_pola.h"
#include "gui/help.h"
#include "gui/prompts.h"
#include "gui/qsettings_backend.h"
#include "simulation/d_ceny.h"

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Report(QString::fromUtf8(e.what()));
    } catch (...) {
        Report(QStringLiteral("nieznany błąd"));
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

ProgramObjects::ProgramObjects() = default;
ProgramObjects::~ProgramObjects() = default;

void InitialiseApplication(QApplication& app, const TEdition& edition) {
    SetEdition(edition);
    QCoreApplication::setApplicationName(QString::fromStdString(edition.AppTitle));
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

int CreateProgramObjects(ProgramObjects& objects) {
    const TEdition& edition = Edition();
    BazaOpenReport report;
    objects.baza = TBaza::Open(ProgramDirectory(), edition.DatabaseFileName, report);
    const QString path = QString::fromStdString(ProgramDirectory() + "/" + edition.DatabaseFileName);
    if (!objects.baza) {
        if (report.error == BazaError::InUse) {
            AppPrompts().Message(nullptr, Prompts::Icon::Error, QStringLiteral("Błąd"),
                                 QStringLiteral("Baza danych programu jest już używana przez inną kopię programu."));
            return kExitDatabaseInUse;
        }
        // The file is left as it was found; the reason tells the player what is wrong with it.
        QString text = QStringLiteral("Nie można otworzyć bazy danych programu:\n") + path;
        if (!report.reason.empty()) text += QStringLiteral("\n") + QString::fromStdString(report.reason);
        AppPrompts().Message(nullptr, Prompts::Icon::Error, QStringLiteral("Błąd"), text);
        return kExitDatabaseCannotOpen;
    }
    if (report.readOnly) {
        // Told before any command tries to write; commands that write then report the refusal.
        AppPrompts().Message(nullptr, Prompts::Icon::Warning, QStringLiteral("UWAGA"),
                             QStringLiteral("Baza danych programu jest tylko do odczytu:\n") + path +
                                 QStringLiteral("\n") + QString::fromStdString(report.readOnlyReason));
    }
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
    return 0;
}

int RunProgram(int argc, char* argv[], const TEdition& edition) {
    ProgramApplication app(argc, argv);
    InitialiseApplication(app, edition);
    SetSettingsBackend(std::make_shared<QSettingsBackend>(edition.RegistryRoot));
    SetProgramDirectory(QCoreApplication::applicationDirPath().toStdString());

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
