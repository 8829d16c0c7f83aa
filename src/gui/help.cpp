#include "gui/help.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTabWidget>

#include "app/edition.h"
#include "data/baza.h"
#include "gui/help_viewer.h"
#include "gui/prompts.h"

namespace {

const char* const kHelpContextProperty = "lottoHelpContext";

QPointer<HelpViewer>& Viewer() {
    static QPointer<HelpViewer> viewer;
    return viewer;
}

// F1 anywhere: help at the context of the widget that has the keyboard.
class HelpKeyFilter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) {
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) {
            return false;  // the same key press arrives at the widget next
        }
        OpenHelp(widget->window(), EffectiveHelpContext(widget));
        return true;
    }
};

}  // namespace

QString HelpAnchor(int context) { return QStringLiteral("pomoc%1").arg(context); }

void SetHelpContext(QWidget* widget, int context) {
    widget->setProperty(kHelpContextProperty, context == 0 ? QVariant() : QVariant(context));
}

int HelpContext(const QWidget* widget) { return widget ? widget->property(kHelpContextProperty).toInt() : 0; }

int EffectiveHelpContext(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // Reached from the tab bar: the page on show names the topic before the tab widget itself.
        if (const auto* tabs = qobject_cast<const QTabWidget*>(w)) {
            if (const int page = HelpContext(tabs->currentWidget())) {
                return page;
            }
        }
        if (const int own = HelpContext(w)) {
            return own;
        }
    }
    return 0;
}

void OpenHelp(QWidget* parent, int context) {
    const QString path = QString::fromStdString(SharedFilesDirectory()) + QLatin1Char('/') +
                         QString::fromStdString(Edition().HelpDocumentName());
    if (!QFileInfo(path).isFile()) {
        AppPrompts().Message(parent, Prompts::Icon::Error, QStringLiteral("Błąd"),
                             QStringLiteral("Nie znaleziono pliku pomocy: ") + path);
        return;
    }
    QPointer<HelpViewer>& viewer = Viewer();
    if (!viewer) {
        viewer = new HelpViewer();
        static bool freedAtQuit = false;
        if (!freedAtQuit) {
            freedAtQuit = true;
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { delete Viewer().data(); });
        }
    }
    // A modal dialog blocks every window that is not its child: while one is up the
    // viewer becomes its child window, so the help can be read and closed. Should that
    // dialog be freed, the viewer goes with it and the next call makes a new one.
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == viewer) {
        owner = nullptr;
    }
    if (viewer->parentWidget() != owner) {
        const QRect geometry = viewer->geometry();
        viewer->setParent(owner, Qt::Window);
        viewer->setGeometry(geometry);
    }
    viewer->ShowTopic(path, context > 0 ? HelpAnchor(context) : QString());
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

void InstallHelpKey(QApplication& application) {
    static QPointer<HelpKeyFilter> filter;
    if (!filter) {
        filter = new HelpKeyFilter(&application);
        application.installEventFilter(filter);
    }
}

QWidget* HelpViewerWindow() { return Viewer().data(); }
