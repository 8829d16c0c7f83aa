/*
 * Tests the about window and the help viewer. The about window is checked for its labels per
 * edition, for links handed to a replaceable URL opener, and for the author dialog opened by
 * Shift+Ctrl on its title. Help is checked to open at the anchor of each context, to report a
 * missing document through the prompts, to resolve F1 to the innermost widget with a context, and
 * to open inside a modal dialog. init resets the edition and program folder before each test, and
 * cleanup removes the URL opener.
 */
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QtTest>

#include "app/edition.h"
#include "data/baza.h"
#include "dialogs/d_info.h"
#include "dialogs/o_moje.h"
#include "gui/help.h"
#include "support/scripted_prompts.h"

// Lets the QTest data columns carry edition pointers.
Q_DECLARE_METATYPE(const TEdition*)

namespace {

// Null when no viewer exists yet or it has no child named "HelpBrowser".
QTextBrowser* ViewerBrowser() {
    QWidget* viewer = HelpViewerWindow();
    return viewer ? viewer->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser")) : nullptr;
}

// Every anchor name the loaded document defines, as the browser sees them.
QStringList AnchorNames(const QTextDocument& document) {
    QStringList names;
    // Visits every fragment of every block, because an anchor name sits in the character format of
    // the fragment it marks.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            names += it.fragment().charFormat().anchorNames();
        }
    }
    return names;
}

// The build folder, where the tests expect the help documents.
QString HelpFolder() { return QStringLiteral(LOTTO_BINARY_DIR); }

}  // namespace

class TestAboutHelp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }
    void init() {
        // Runs before every test function, so the edition set by a data row or the bad folder of
        // another test does not carry over.
        SetEdition(kKabrimet);
        SetProgramDirectory(HelpFolder().toStdString());
    }
    // The opener of linksGoToTheSystem captures a local list by reference, so it is removed before
    // that list goes out of scope.
    void cleanup() { Tokno_moje::SetUrlOpener({}); }

    void aboutWindowPerEdition_data() {
        QTest::addColumn<const TEdition*>("edition");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("postalAddress");
        QTest::newRow("Kabrimet") << &kKabrimet << "Kabrimet w. 4.0" << true;
        QTest::newRow("Quendrafel") << &kQuendrafel << "Quendrafel w. 4.0" << true;
        // In this row the two postal-address labels must be hidden.
        QTest::newRow("Pelisort") << &kPelisort << "Pelisort w. 4.0" << false;
    }
    void aboutWindowPerEdition() {
        QFETCH(const TEdition*, edition);
        QFETCH(QString, title);
        QFETCH(bool, postalAddress);
        SetEdition(*edition);
        Tokno_moje about;
        about.show();
        QCOMPARE(about.windowTitle(), QStringLiteral("O programie..."));
        QCOMPARE(about.size(), QSize(409, 201));
        QVERIFY(about.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QLabel* label1 = Label(about, "Label1");
        QCOMPARE(label1->text(), title);
        QVERIFY(label1->font().bold() && label1->font().italic() && label1->font().underline());
        QCOMPARE(label1->font().pixelSize(), 16);
        // isVisible is only meaningful because the window was shown above.
        QCOMPARE(Label(about, "Label3")->isVisible(), postalAddress);
        QCOMPARE(Label(about, "Label4")->isVisible(), postalAddress);
        QVERIFY(Label(about, "Label5")->text().startsWith(QStringLiteral("tel. ")));
        QVERIFY(Label(about, "Label5")->isVisible());
    }

    void linksGoToTheSystem() {
        QStringList opened;
        // The opener only records the link, so no outside program is started.
        Tokno_moje::SetUrlOpener([&](const QUrl& url) { opened << url.toString(); });
        Tokno_moje about;
        about.show();
        QLabel* email = Label(about, "Label6");
        QLabel* web = Label(about, "Label7");
        QCOMPARE(email->text(), QStringLiteral("email: ") + Tokno_moje::EmailAddress());
        QCOMPARE(email->toolTip(), QStringLiteral("Kliknij i wyślij do nas list"));
        QCOMPARE(web->toolTip(), QStringLiteral("Kliknij i odwiedź nasz serwis"));
        QTest::mouseClick(email, Qt::LeftButton);
        QTest::mouseClick(web, Qt::LeftButton);
        // The email link is opened with a "mailto:" prefix, and the email click comes before the
        // web click.
        QCOMPARE(opened,
                 QStringList({QStringLiteral("mailto:") + Tokno_moje::EmailAddress(), Tokno_moje::WebAddress()}));
        QVERIFY(Tokno_moje::WebAddress().startsWith(QStringLiteral("http://")));
        // A right click is not a click on the link.
        QTest::mouseClick(web, Qt::RightButton);
        QCOMPARE(opened.size(), 2);
    }

    void titleWithShiftCtrlShowsAuthor_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("plain") << int(Qt::NoModifier) << false;
        QTest::newRow("Shift") << int(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl") << int(Qt::ControlModifier) << false;
        // Only the combination of both modifiers opens the author dialog.
        QTest::newRow("Shift+Ctrl") << int(Qt::ShiftModifier | Qt::ControlModifier) << true;
    }
    void titleWithShiftCtrlShowsAuthor() {
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        Tokno_moje about;
        about.show();
        QString caption;
        QStringList lines;
        QSize size;
        bool modal = false;
        // Answers the window the press opens, if any.
        QTimer::singleShot(0, this, [&] {
            auto* info = qobject_cast<Tdialog_info*>(QApplication::activeModalWidget());
            if (!info) {
                return;
            }
            caption = info->windowTitle();
            size = info->size();
            modal = info->isModal();
            for (QLabel* label : info->findChildren<QLabel*>()) {
                lines << label->text();
            }
            // Clicking the dialog's button ends its exec, so the press returns.
            QTest::mouseClick(info->findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        });
        // A press, not a click: the dialog must open on the button going down.
        QTest::mousePress(Label(about, "Label1"), Qt::LeftButton, Qt::KeyboardModifiers(modifiers));
        QTest::qWait(20);
        // An empty caption means no dialog was found.
        QCOMPARE(!caption.isEmpty(), opens);
        if (opens) {
            QCOMPARE(caption, QStringLiteral("Informacja"));
            QCOMPARE(size, QSize(254, 141));
            QVERIFY(modal);
            QVERIFY(lines.contains(QStringLiteral("Autorem programu jest:")));
            // The dialog was a child of the about window, so none left means it was freed once
            // closed.
            QVERIFY(about.findChildren<Tdialog_info*>().isEmpty());  // freed after it closed
        }
    }

    void aboutFreedWhenClosed() {
        auto* about = new Tokno_moje;
        // With WA_DeleteOnClose, exec frees the dialog before it returns, and the guarded pointer
        // shows that without touching the freed object.
        about->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<Tokno_moje> guard(about);
        QTimer::singleShot(0, this,
                           [&] { QTest::mouseClick(guard->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton); });
        QCOMPARE(about->exec(), int(QDialog::Accepted));
        QVERIFY(guard.isNull());
    }

    void helpOpensAtTopicOfEveryContext_data() {
        QTest::addColumn<const TEdition*>("edition");
        QTest::newRow("Kabrimet") << &kKabrimet;
        QTest::newRow("Quendrafel") << &kQuendrafel;
        QTest::newRow("Pelisort") << &kPelisort;
    }
    void helpOpensAtTopicOfEveryContext() {
        QFETCH(const TEdition*, edition);
        SetEdition(*edition);
        ScriptedPrompts prompts;
        // Help is opened again for each listed context, reusing the same viewer.
        for (int context : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}) {
            OpenHelp(nullptr, context);
            QTextBrowser* browser = ViewerBrowser();
            QVERIFY(browser);
            QVERIFY(HelpViewerWindow()->isVisible());
            QCOMPARE(HelpViewerWindow()->windowTitle(), QString::fromStdString(edition->ProductName) + " - Pomoc");
            QCOMPARE(browser->source().fileName(), QString::fromStdString(edition->HelpDocumentName()));
            // For example, context 2 gives the fragment "pomoc2", as the F1 test below expects.
            QCOMPARE(browser->source().fragment(), HelpAnchor(context));
            // The anchor must also exist in the loaded document; otherwise the fragment has no
            // target, and the failure names the anchor.
            QVERIFY2(AnchorNames(*browser->document()).contains(HelpAnchor(context)), qPrintable(HelpAnchor(context)));
            if (context == 14) {
                // The last topic lies below the first screen, so a scroll value above zero shows
                // that the browser moved to it.
                QVERIFY2(browser->verticalScrollBar()->value() > 0, "not scrolled to the last topic");
            }
        }
        // No error message was shown in any round.
        QVERIFY(prompts.messages.isEmpty());
        // The document is readable Polish text, not mojibake.
        QVERIFY(browser()->toPlainText().contains(QStringLiteral("Przerwij obliczenia")) ||
                browser()->toPlainText().contains(QStringLiteral("zakład")));
    }

    void missingDocumentIsReported() {
        // init restores the folder for the next test.
        SetProgramDirectory("/nonexistent-folder");
        ScriptedPrompts prompts;
        OpenHelp(nullptr, 3);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, QStringLiteral("Błąd"));
        // The reported path joins the folder with the help document name of the edition set in
        // init.
        QCOMPARE(prompts.messages[0].text,
                 QStringLiteral("Nie znaleziono pliku pomocy: /nonexistent-folder/Kabrimet.html"));
    }

    // F1 opens the topic of the innermost widget that has a context; a tab page's
    // context wins over the tab widget's when the tab bar has the key.
    void f1OpensTopicOfInnermostContext() {
        // Installs the application-wide F1 handling used by the key clicks below.
        InstallHelpKey(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        InstallHelpKey(*qobject_cast<QApplication*>(QCoreApplication::instance()));  // a second call changes nothing
        QWidget window;
        auto* tabs = new QTabWidget(&window);
        auto* page1 = new QWidget;
        auto* page2 = new QWidget;
        auto* edit1 = new QLineEdit(page1);
        auto* outside = new QLineEdit(&window);
        tabs->addTab(page1, "Generator");
        tabs->addTab(page2, "Historia");
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(tabs);
        layout->addWidget(outside);
        // edit1 has no context of its own, so it takes 2 from page1; `outside` takes 1 from the
        // window.
        SetHelpContext(&window, 1);
        SetHelpContext(page1, 2);
        SetHelpContext(page2, 3);
        window.show();

        QTest::keyClick(edit1, Qt::Key_F1);
        QCOMPARE(ViewerBrowser()->source().fragment(), QStringLiteral("pomoc2"));
        tabs->setCurrentIndex(1);
        // The tab bar belongs to the tab widget, not to a page, yet the current page's 3 wins over
        // the window's 1.
        QTest::keyClick(tabs->tabBar(), Qt::Key_F1);
        QCOMPARE(ViewerBrowser()->source().fragment(), QStringLiteral("pomoc3"));
        QTest::keyClick(outside, Qt::Key_F1);
        QCOMPARE(ViewerBrowser()->source().fragment(), QStringLiteral("pomoc1"));

        // Context 0 removes the window's topic: `outside` resolves to 0, while edit1 still finds 2
        // on page1.
        SetHelpContext(&window, 0);
        QCOMPARE(EffectiveHelpContext(outside), 0);
        QCOMPARE(EffectiveHelpContext(edit1), 2);
    }

    // A modal dialog blocks other windows: help opened from it must belong to it to be
    // usable, and freeing the dialog must not leave the program without a viewer.
    void helpFromModalDialogIsUsable() {
        InstallHelpKey(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        auto* dialog = new QDialog;
        SetHelpContext(dialog, 10);
        auto* edit = new QLineEdit(dialog);
        QWidget* viewerParent = nullptr;
        // Runs inside the dialog's exec loop, where only the modal dialog takes input.
        QTimer::singleShot(0, this, [&] {
            QTest::keyClick(edit, Qt::Key_F1);
            // Read before accept, while the viewer still hangs under the dialog.
            viewerParent = HelpViewerWindow()->parentWidget();
            dialog->accept();
        });
        dialog->exec();
        QCOMPARE(viewerParent, dialog);
        QCOMPARE(ViewerBrowser()->source().fragment(), QStringLiteral("pomoc10"));
        // Deleting the dialog also frees the viewer that was its child.
        delete dialog;

        // With no parent, help must still bring up a visible top-level viewer after the previous
        // one went with the dialog.
        OpenHelp(nullptr, 4);
        QVERIFY(HelpViewerWindow());
        QCOMPARE(HelpViewerWindow()->parentWidget(), nullptr);
        QVERIFY(HelpViewerWindow()->isVisible());
        QCOMPARE(ViewerBrowser()->source().fragment(), QStringLiteral("pomoc4"));
    }

private:
    static QLabel* Label(QWidget& window, const char* name) {
        // Null when there is no such label; the tests use the result without checking it.
        return window.findChild<QLabel*>(QString::fromLatin1(name));
    }
    static QTextBrowser* browser() { return ViewerBrowser(); }
};

// Creates the QApplication and runs every private slot in turn; the moc include is needed because
// the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestAboutHelp)
#include "tst_about_help.moc"
