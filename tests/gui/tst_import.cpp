/*
 * Drives the import dialog through its child widgets by object name, with a ScriptedPrompts
 * answering its file chooser. It checks the dialog's Polish texts and the rule that OK is enabled
 * only when a file has been chosen and the separator field is not empty. It also checks that OK
 * passes the file path and then the separator to the callback given to the constructor, and then
 * accepts and hides the dialog.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "files/d_import.h"
#include "support/scripted_prompts.h"

// The import dialog on its own: its texts, when OK is enabled, and what OK hands to the import.
class TestImport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textsAndEnabling() {
        // Built before the dialog and kept for the whole test; while its fileNames queue is empty,
        // the file button acts as a cancelled chooser.
        ScriptedPrompts prompts;
        QStringList imported;
        // The callback records what OK hands over, in order, so the check after the OK click can
        // compare path and separator together.
        Tdialog_import dialog([&](const QString& file, const QString& separator) { imported << file << separator; });
        dialog.show();
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        auto* file = dialog.findChild<QPushButton*>(QStringLiteral("BitBtn3"));
        auto* separator = dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        auto* panel = dialog.findChild<QLabel*>(QStringLiteral("Panel2"));
        // A missing object name stops the test here, before any of these pointers is used below.
        QVERIFY(ok && file && separator && panel);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Import zakładów"));
        QCOMPARE(panel->text(), QStringLiteral("Brak"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Plik:"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("Znak odzielający liczby w zakładzie:"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Label3"))->text(),
                 QStringLiteral("Przykładowy format zapisu:"));
        auto* memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->toPlainText(), QStringLiteral("1;2;3;4;5;6\n2;3;4;5;6;7\n3;4;5;6;7;8"));
        QCOMPARE(separator->text(), QStringLiteral(";"));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("BitBtn2"))->text(), QStringLiteral("Anuluj"));
        QVERIFY(!ok->isEnabled());

        // No file yet: a separator typed in does not enable OK.
        separator->selectAll();
        QTest::keyClick(separator, Qt::Key_Backspace);
        QTest::keyClicks(separator, QStringLiteral(","));
        QVERIFY(!ok->isEnabled());
        // A cancelled file dialog changes nothing.
        QTest::mouseClick(file, Qt::LeftButton);
        QCOMPARE(panel->text(), QStringLiteral("Brak"));
        QVERIFY(!ok->isEnabled());
        // Choosing a file enables OK while a separator is there; an empty separator disables it.
        prompts.fileNames.enqueue(QStringLiteral("/tmp/zaklady.txt"));
        QTest::mouseClick(file, Qt::LeftButton);
        QCOMPARE(panel->text(), QStringLiteral("/tmp/zaklady.txt"));
        QVERIFY(ok->isEnabled());
        // The cursor sits after the "," typed earlier, so one Backspace empties the field.
        QTest::keyClick(separator, Qt::Key_Backspace);
        QVERIFY(!ok->isEnabled());
        // The field holds one character at most.
        QTest::keyClicks(separator, QStringLiteral("ab"));
        QCOMPARE(separator->text(), QStringLiteral("a"));
        QVERIFY(ok->isEnabled());

        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(imported, (QStringList{QStringLiteral("/tmp/zaklady.txt"), QStringLiteral("a")}));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }

    // The reverse order of steps: the separator is emptied first and a file is chosen after, which
    // must still leave OK disabled.
    void choosingAFileWithAnEmptySeparatorLeavesOkDisabled() {
        ScriptedPrompts prompts;
        bool imported = false;
        Tdialog_import dialog([&](const QString&, const QString&) { imported = true; });
        dialog.show();
        auto* separator = dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        separator->selectAll();
        QTest::keyClick(separator, Qt::Key_Backspace);
        prompts.fileNames.enqueue(QStringLiteral("/tmp/x.txt"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BitBtn3")), Qt::LeftButton);
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->isEnabled());
        // BitBtn2 rejects the dialog, and the import callback is never reached.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!imported);
    }
};

QTEST_MAIN(TestImport)
#include "tst_import.moc"
