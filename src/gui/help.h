#pragma once

#include <QString>

class QApplication;
class QWidget;

// Help: the edition's help document (SharedFilesDirectory() + "/" +
// Edition().HelpDocumentName(), an HTML file delivered beside the program) shown
// in the program's own help viewer.
//
// Each help context is a topic of that document, anchored as
//     <a name="pomocN">...</a>
// where N is the context number: 1 the main window, 2 to 5 the tabs Generator,
// history, statistics and simulation, 6 coupon printing, 7 bet import,
// 8 consecutive-numbers filter, 9 number grid, 10 prices, 11 history list,
// 12 merging, 14 all-combinations window (13 is not used).

// The anchor name of a help context: "pomoc" + context.
QString HelpAnchor(int context);

// Gives `widget` a help context; F1 inside it opens that topic. 0 removes it.
void SetHelpContext(QWidget* widget, int context);
// The context stored on `widget` itself, 0 when none.
int HelpContext(const QWidget* widget);
// The context F1 uses for `widget`: its own or that of its nearest ancestor
// (for a tab widget, the current page's context first); 0 when none has one.
int EffectiveHelpContext(const QWidget* widget);

// Opens the help document at the topic of `context` (0: at its beginning) in the
// help viewer, reusing the open viewer. A missing document is reported to the
// user through AppPrompts().
void OpenHelp(QWidget* parent, int context);

// Makes F1 open help everywhere in the application, at the context of the focus
// widget (or of the active window when nothing has focus). Call once at start.
void InstallHelpKey(QApplication& application);

// The open help viewer's window, or null (tests).
QWidget* HelpViewerWindow();
