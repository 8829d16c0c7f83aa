#pragma once

#include <QApplication>
#include <functional>
#include <optional>
#include <ostream>

#include "app/edition.h"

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

// "--help" and "--version" are answered on `out` without starting the windows; returns the exit
// code then, nothing for every other command line.
std::optional<int> AnswerCommandLine(int argc, char* argv[], const TEdition& edition, std::ostream& out);
