/*
 * Sets up the Qt process. The application object catches any exception that escapes an event
 * handler, runs the failure hook and shows a Polish error box. The command line is answered before
 * any window exists. InitialiseApplication then fixes the edition, name, icon, Qt translations,
 * locale and help key for the whole process.
 */
#include "gui/application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <cctype>
#include <string_view>

#include "gui/error_text.h"
#include "gui/help.h"
#include "gui/prompts.h"

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        Report(ErrorText(std::current_exception()));
    }
    // Reached only after a caught exception; the event then counts as not handled.
    return false;
}

void ProgramApplication::Report(const QString& what) {
    if (m_reporting) return;  // a failure while telling about one: the first box is enough
    m_reporting = true;
    QString saved;
    try {
        // The added sentence depends on the hook: nothing when no hook is set, a "settings saved"
        // notice when it returns, and a failure notice when it throws; the box is shown in every
        // case.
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
    // The first recognised argument answers and ends the scan; other arguments are passed over,
    // and only a command line with neither option returns nothing.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--version" || arg == "-v") {
            out << edition.WindowCaption << "\n";
            return 0;
        }
        if (arg == "--help" || arg == "-h") {
            std::string lower = program;
            // The cast to unsigned char keeps tolower defined for bytes above 127, such as those
            // of UTF-8 names.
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

void InitialiseApplication(QApplication& app, const TEdition& edition) {
    SetEdition(edition);
    QCoreApplication::setApplicationName(QString::fromStdString(edition.AppTitle));
    RegisterProgramIcons();
    QApplication::setWindowIcon(QIcon(
        QStringLiteral(":/icons/app/pl.orvex.%1.svg").arg(QString::fromStdString(edition.ProductName).toLower())));
    // Qt's own texts (buttons of message boxes, file dialogs) in Polish whatever the system says.
    static QPointer<QTranslator> translator;
    // The static QPointer turns null if the application that owns the translator is destroyed, so
    // a later call makes a new one, while a call with it still alive adds nothing. The translator
    // is installed only when the Polish file loads; otherwise Qt keeps its own texts.
    if (!translator) {
        translator = new QTranslator(&app);
        if (translator->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(translator);
    }
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    InstallHelpKey(app);
}
