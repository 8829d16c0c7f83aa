/*
 * Drives modal dialogs from tests by polling the active modal widget on a timer, because exec()
 * blocks the test until the dialog closes. It also fills the number dialog by clicking its named
 * boxes.
 */
#include "support/modal_script.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <memory>

void WhenModal(const char* className, std::function<void(QDialog&)> script) {
    auto* poll = new QTimer(qApp);
    // Shared, so every copy of the lambda sees the same start time.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, className, script, started] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible() && QLatin1String(dialog->metaObject()->className()) == className) {
            poll->deleteLater();
            // Stopped before the script runs, because a script that opens a nested dialog spins an
            // event loop where further ticks would run it again.
            poll->stop();
            // The script may free the dialog, so the dialog is checked again through a guarded
            // pointer.
            QPointer<QDialog> shown = dialog;
            script(*dialog);
            if (shown && shown->isVisible()) shown->hide();
        } else if (started->elapsed() > 10000) {
            poll->deleteLater();
            poll->stop();
            // Hiding a modal dialog ends its exec loop, so the test goes on.
            if (dialog) dialog->hide();
        }
    });
    poll->start(10);
}

void PickNumbers(QDialog& numberDialog, std::initializer_list<int> numbers, std::initializer_list<int> bonus) {
    const auto click = [&numberDialog](const QString& name) {
        // A missing box only warns; the test then fails on its own checks.
        if (auto* box = numberDialog.findChild<QWidget*>(name))
            QTest::mouseClick(box, Qt::LeftButton);
        else
            qWarning("no box %s", qPrintable(name));
    };
    for (int n : numbers) click(QStringLiteral("Liczba%1").arg(n));
    for (int n : bonus) click(QStringLiteral("Numerek%1").arg(n));
    if (auto* close = numberDialog.findChild<QAbstractButton*>(QStringLiteral("SpeedButton1")))
        QTest::mouseClick(close, Qt::LeftButton);
}
