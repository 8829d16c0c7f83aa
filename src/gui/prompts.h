#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QPrinter;

// Every message box, question and file dialog of the program goes through
// this interface, so that window tests can answer them without a person.
class Prompts {
public:
    enum class Icon { Information, Warning, Error };
    virtual ~Prompts() = default;
    // A message with an OK button.
    virtual void Message(QWidget* parent, Icon icon, const QString& title, const QString& text) = 0;
    // A Yes/No question with No as the default button; true for Yes.
    virtual bool Question(QWidget* parent, const QString& title, const QString& text) = 0;
    // File dialogs; an empty result means cancelled.
    virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                                 const QString& defaultSuffix) = 0;
    // The standard printer setup dialog for `printer`; true when the user confirmed it.
    virtual bool PrinterSetup(QWidget* parent, QPrinter& printer);
};

// The prompts in force; the real dialogs unless a test installed others.
Prompts& AppPrompts();
// Installs `prompts` (not owned); null restores the real dialogs.
void SetAppPrompts(Prompts* prompts);
