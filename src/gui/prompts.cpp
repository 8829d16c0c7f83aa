/*
 * Supplies the real dialogs behind Prompts and a program-wide switch that lets another
 * implementation take their place. AppPrompts returns whatever g_current points at. SetAppPrompts
 * repoints it, falling back to the file's own DialogPrompts instance. Each method runs a modal
 * dialog and blocks until the user closes it.
 */
#include "gui/prompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>

// This base implementation also serves replacements that do not override it, so they still open
// the real print dialog.
bool Prompts::PrinterSetup(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

namespace {

class DialogPrompts final : public Prompts {
public:
    void Message(QWidget* parent, Icon icon, const QString& title, const QString& text) override {
        // Icon::Error, and any other value, maps to the critical icon.
        const auto boxIcon = icon == Icon::Information ? QMessageBox::Information
                             : icon == Icon::Warning   ? QMessageBox::Warning
                                                       : QMessageBox::Critical;
        QMessageBox box(boxIcon, title, text, QMessageBox::Ok, parent);
        box.exec();
    }
    bool Question(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
        // With No as the default, pressing Enter declines.
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                         const QString& defaultSuffix) override {
        // A dialog object is used rather than the static helper so that a default suffix can be
        // set; it is appended when the user types a name without one.
        QFileDialog dialog(parent, caption, dir, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffix);
        // A cancelled dialog, or one that returns no file, gives an empty string.
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                       : QString();
    }
};

DialogPrompts g_dialogs;
Prompts* g_current = &g_dialogs;

}  // namespace

Prompts& AppPrompts() { return *g_current; }

// The pointer is only stored, never deleted; the caller must keep `prompts` alive while it is
// installed.
void SetAppPrompts(Prompts* prompts) { g_current = prompts ? prompts : &g_dialogs; }
