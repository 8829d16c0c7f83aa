/*
 * Tests the bet-editing dialog Tdialog_pola together with its legend Tdialog_legen: its layout in
 * each edition, the up-to, exact and favourites selection modes, locked numbers, the weight popup
 * menus, Pelisort's separate main and bonus grids, and repainting after a legend change. Each test
 * starts the dialog modally through EditNumberSet. A script queued by WhileShown clicks inside
 * that modal loop and ends by pressing SpeedButton1, and after EditNumberSet returns the test
 * checks the vectors it was given. init switches settings to an in-memory backend and the edition
 * to Kabrimet, and cleanup restores the previous backend.
 */
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "app/edition.h"
#include "app/settings_store.h"
#include "dialogs/d_legen.h"
#include "dialogs/d_pola.h"
#include "gui/color_combo_box.h"
#include "gui/windows_rgb.h"
#include "support/scripted_prompts.h"

namespace {

// Runs `script` once the modal dialog is showing; a guard hides the dialog should
// the script fail before closing it, so a failing test cannot hang.
void WhileShown(QDialog& dialog, std::function<void()> script) {
    // Both timers use the dialog as their context, so neither runs once the dialog is destroyed.
    // The guard only hides the dialog if it is still visible after ten seconds, which ends the
    // modal loop of a script that failed early.
    QTimer::singleShot(0, &dialog, std::move(script));
    QTimer::singleShot(10000, &dialog, [&dialog] {
        if (dialog.isVisible()) dialog.hide();
    });
}

QWidget* Box(QWidget& dialog, const QString& name) {
    auto* box = dialog.findChild<QWidget*>(name);
    // A missing widget gives a warning and nullptr. Click then does nothing and BoxColour returns
    // -1, so the failure shows in a comparison.
    if (!box) qWarning("no box %s", qPrintable(name));
    return box;
}

void Click(QWidget& dialog, const QString& name, Qt::MouseButton button = Qt::LeftButton) {
    if (QWidget* box = Box(dialog, name)) QTest::mouseClick(box, button);
}

QString Status(QWidget& dialog, const char* name) {
    auto* bar = dialog.findChild<QStatusBar*>(name);
    // Reads the first QLabel inside the named status bar. When the bar or the label is absent, a
    // placeholder text is returned so that the comparison fails readably.
    auto* panel = bar ? bar->findChild<QLabel*>() : nullptr;
    return panel ? panel->text() : QStringLiteral("<no status panel>");
}

int BoxColour(QWidget& dialog, const QString& name) {
    QWidget* box = Box(dialog, name);
    // Colours are compared as Windows RGB integers. The legend test below shows that its red
    // choice ("czerwony") gives 255.
    return box ? ColorToWindowsRgb(box->palette().color(QPalette::Window)) : -1;
}

void CloseButton(QWidget& dialog) { QTest::mouseClick(dialog.findChild<QToolButton*>("SpeedButton1"), Qt::LeftButton); }

std::vector<bool> Selected(int size, std::initializer_list<int> numbers) {
    // Has size + 1 entries so that a number indexes its own slot and index 0 stays unused;
    // Selected(49, {5}) has 50 entries with only [5] true.
    std::vector<bool> v(static_cast<size_t>(size) + 1, false);
    for (int n : numbers) v[static_cast<size_t>(n)] = true;
    return v;
}

std::vector<int> States(int size, std::initializer_list<int> locked) {
    // Uses the same 1-based layout as Selected: every number is NumberFree except the ones listed,
    // which are NumberLocked.
    std::vector<int> v(static_cast<size_t>(size) + 1, NumberFree);
    for (int n : locked) v[static_cast<size_t>(n)] = NumberLocked;
    return v;
}

}  // namespace

class TestPola : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }
    void init() {
        // The dialog writes style settings, so each test writes into a fresh in-memory backend.
        // The previous backend is kept in m_previous so that cleanup can restore it.
        m_previous = SetSettingsBackend(std::make_shared<MemorySettingsBackend>());
        SetEdition(kKabrimet);
    }
    void cleanup() {
        SetSettingsBackend(m_previous);
        // Resets the edition because some tests switch it to Pelisort or Quendrafel.
        SetEdition(kKabrimet);
    }

    void gridLaysOutRowsOfTen();
    void upToKeepsTheLimitAndLockedNumbers();
    void favouriteWeightsAreWrittenAtOnce();
    void clearKeepsLockedSelections();
    void exactRefusesToCloseShort();
    void pelisortGridsCountSeparately();
    void fieldColoursRepaintWithConfirmedStyles();

private:
    std::shared_ptr<SettingsBackend> m_previous;
};

void TestPola::gridLaysOutRowsOfTen() {
    NumberStyles styles{};
    Tdialog_legen legend(styles);
    Tdialog_pola dialog(styles, legend);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edycja zakładu"));
    QCOMPARE(Status(dialog, "Statusik"), QStringLiteral("Brak wyboru"));
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    // Creating the dialog loads the styles, writing the defaults on a first start.
    QCOMPARE(styles[kStyleLockedSelected].PanelColor, 65535);
    QCOMPARE(QString::fromStdString(ReadSetting("Styl3\\FKolor")), QStringLiteral("255"));

    // Boxes are 21 px square on a 22 px pitch, with number n in column n % 10 and row n / 10. So 1
    // sits at x 22, 10 starts row 1 at x 0, and 49 sits at (198, 88). The grid measures 10 × 22 −
    // 1 = 219 by 5 × 22 − 1 = 109.
    QCOMPARE(Box(dialog, "Liczba1")->geometry(), QRect(22, 0, 21, 21));
    QCOMPARE(Box(dialog, "Liczba9")->geometry(), QRect(198, 0, 21, 21));
    QCOMPARE(Box(dialog, "Liczba10")->geometry(), QRect(0, 22, 21, 21));
    QCOMPARE(Box(dialog, "Liczba49")->geometry(), QRect(198, 88, 21, 21));
    QVERIFY(!dialog.findChild<QWidget*>("Liczba50"));
    QVERIFY(!dialog.findChild<QWidget*>("Numerek1"));
    QCOMPARE(dialog.findChild<QWidget*>("Siatka1")->size(), QSize(219, 109));
    QCOMPARE(static_cast<QLabel*>(Box(dialog, "Liczba27"))->text(), QStringLiteral("27"));

    SetEdition(kQuendrafel);
    Tdialog_pola quendrafel(styles, legend);
    QVERIFY(quendrafel.findChild<QWidget*>("Liczba42"));
    QVERIFY(!quendrafel.findChild<QWidget*>("Liczba43"));
    // Number 42 still falls in row 4, so the 42-number grid keeps the size of the 49-number grid.
    QCOMPARE(quendrafel.findChild<QWidget*>("Siatka1")->size(), QSize(219, 109));
}

void TestPola::upToKeepsTheLimitAndLockedNumbers() {
    NumberStyles styles{};
    Tdialog_legen legend(styles);
    Tdialog_pola dialog(styles, legend);
    // With a limit of 3 and 5 locked and already selected, the status starts at 1 of 3. Clicks on
    // 1 and 2 reach the limit, so the click on 3 is ignored. A middle click on 1 drops the count
    // to 2 of 3, and 49 then fills the third place, leaving {2, 5, 49}.
    std::vector<bool> selection = Selected(49, {5});
    WhileShown(dialog, [&] {
        QCOMPARE(Status(dialog, "Statusik"), QStringLiteral("Wybrano 1 z 3"));
        QVERIFY(!Box(dialog, "Liczba5")->isEnabled());
        QCOMPARE(BoxColour(dialog, "Liczba5"), 65535);  // locked and selected
        QCOMPARE(BoxColour(dialog, "Liczba6"), 12632256);
        Click(dialog, "Liczba1");
        Click(dialog, "Liczba2");
        QCOMPARE(Status(dialog, "Statusik"), QStringLiteral("Wybrano 3 z 3"));
        QCOMPARE(BoxColour(dialog, "Liczba2"), 8421504);  // free and selected
        QVERIFY(Box(dialog, "Liczba2")->font().bold());
        Click(dialog, "Liczba3");  // at the limit: nothing happens
        QCOMPARE(BoxColour(dialog, "Liczba3"), 12632256);
        Click(dialog, "Liczba5");  // locked: keeps its selection
        Click(dialog, "Liczba1", Qt::MiddleButton);
        QCOMPARE(Status(dialog, "Statusik"), QStringLiteral("Wybrano 2 z 3"));
        Click(dialog, "Liczba49");
        Click(dialog, "Liczba7", Qt::RightButton);  // no weight menu outside the favourites mode
        QVERIFY(!dialog.findChild<QMenu*>("PopupMenu1")->isVisible());
        CloseButton(dialog);
    });
    // The first brace holds the selection pointer, the number states and the limit. EditNumberSet
    // runs modally, so the script above executes before it returns, and the selection vector holds
    // the result.
    dialog.EditNumberSet({&selection, States(49, {5}), 3}, QStringLiteral("Liczby biorące udział w zakładach"),
                         SelectMode::SelectUpTo);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Liczby biorące udział w zakładach"));
    QCOMPARE(selection, Selected(49, {2, 5, 49}));
}

void TestPola::favouriteWeightsAreWrittenAtOnce() {
    NumberStyles styles{};
    Tdialog_legen legend(styles);
    Tdialog_pola dialog(styles, legend);
    std::vector<bool> favourites = Selected(49, {7});
    // Weights are indexed by number like the selections. The menu is expected to check the option
    // whose value equals the weight, so 50 checks N501.
    std::vector<int> weights(50, 100);
    weights[7] = 50;
    // When a weight matches none of 25, 50, 75 and 100, opening the menu changes no check. That is
    // why N751 stays checked when number 9 is right-clicked after number 7.
    weights[9] = 30;  // not one of the four: the checks stay as they were
    QMenu* menu = dialog.findChild<QMenu*>("PopupMenu1");
    QVERIFY(menu);
    QAction* n501 = menu->findChild<QAction*>("N501");
    QAction* n751 = menu->findChild<QAction*>("N751");
    QAction* n1001 = menu->findChild<QAction*>("N1001");
    QVERIFY(n501 && n751 && n1001 && menu->findChild<QAction*>("N251"));
    QVERIFY(n1001->isChecked());
    QCOMPARE(n751->text(), QStringLiteral("Zwiększenie o 75%"));

    WhileShown(dialog, [&] {
        QVERIFY(Box(dialog, "Liczba7")->toolTip().contains(QStringLiteral("Prawy przycisk myszy\nw celu edycji")));
        QVERIFY(Box(dialog, "Liczba8")->toolTip().isEmpty());
        Click(dialog, "Liczba7", Qt::RightButton);
        QVERIFY(menu->isVisible());
        QVERIFY(n501->isChecked());
        // Triggering an option writes the weight into the caller's vector before the dialog
        // closes.
        n751->trigger();
        menu->hide();
        QCOMPARE(weights[7], 75);  // written at once
        QVERIFY(!n501->isChecked());

        Click(dialog, "Liczba7");  // deselect: no menu, no hint
        QVERIFY(Box(dialog, "Liczba7")->toolTip().isEmpty());
        Click(dialog, "Liczba7", Qt::RightButton);
        QVERIFY(!menu->isVisible());
        Click(dialog, "Liczba7");  // select again: the weight is still there
        Click(dialog, "Liczba9");
        n1001->setChecked(true);
        Click(dialog, "Liczba7", Qt::RightButton);
        QVERIFY(menu->isVisible());
        QVERIFY(n751->isChecked());
        menu->hide();
        Click(dialog, "Liczba9", Qt::RightButton);
        QVERIFY(n751->isChecked());
        menu->hide();

        // Number 40 is locked and unselected, so the click leaves it unselected, and its disabled
        // text colour is checked as well.
        Click(dialog, "Liczba40");  // outside the pool: locked and unselected
        QCOMPARE(BoxColour(dialog, "Liczba40"), 12632256);
        QCOMPARE(ColorToWindowsRgb(Box(dialog, "Liczba40")->palette().color(QPalette::Disabled, QPalette::WindowText)),
                 8421376);
        Click(dialog, "Liczba40", Qt::RightButton);
        QVERIFY(!menu->isVisible());
        CloseButton(dialog);
    });
    // The fourth member, the weights pointer, is passed here in favourites mode. Weights of
    // numbers left untouched, 9 and 8, keep their values.
    dialog.EditNumberSet({&favourites, States(49, {40}), 6, &weights}, QStringLiteral("Liczby ulubione"),
                         SelectMode::SelectFavourites);
    QCOMPARE(favourites, Selected(49, {7, 9}));
    QCOMPARE(weights[7], 75);
    QCOMPARE(weights[9], 30);
    QCOMPARE(weights[8], 100);
}

void TestPola::clearKeepsLockedSelections() {
    NumberStyles styles{};
    Tdialog_legen legend(styles);
    Tdialog_pola dialog(styles, legend);
    // SpeedButton2 clears only the free selections. Locked 5 and 30 stay selected, and locked 31
    // stays unselected, so the count goes from 4 to 2.
    std::vector<bool> selection = Selected(49, {1, 2, 5, 30});
    WhileShown(dialog, [&] {
        QCOMPARE(Status(dialog, "Statusik"), QStringLiteral("Wybrano 4 z 49"));
        QTest::mouseClick(dialog.findChild<QToolButton*>("SpeedButton2"), Qt::LeftButton);
        QCOMPARE(Status(dialog, "Statusik"), QStringLiteral("Wybrano 2 z 49"));
        QCOMPARE(BoxColour(dialog, "Liczba1"), 12632256);
        CloseButton(dialog);
    });
    dialog.EditNumberSet({&selection, States(49, {5, 30, 31}), 49}, QStringLiteral("Szukaj kombinacji"),
                         SelectMode::SelectUpTo);
    QCOMPARE(selection, Selected(49, {5, 30}));
}

void TestPola::exactRefusesToCloseShort() {
    ScriptedPrompts prompts;
    NumberStyles styles{};
    Tdialog_legen legend(styles);
    Tdialog_pola dialog(styles, legend);
    std::vector<bool> bet = Selected(49, {});
    WhileShown(dialog, [&] {
        Click(dialog, "Liczba1");
        Click(dialog, "Liczba2");
        CloseButton(dialog);
        QVERIFY(dialog.isVisible());
        // In exact mode the close button with 2 of 3 selected keeps the dialog open and shows one
        // error message.
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, QStringLiteral("Błąd"));
        QCOMPARE(prompts.messages[0].text, QStringLiteral("Za mało wybranych liczb!"));
        dialog.close();  // the window's close button is refused the same way
        QVERIFY(dialog.isVisible());
        QCOMPARE(prompts.messages.size(), 2);
        Click(dialog, "Liczba3");
        CloseButton(dialog);
    });
    dialog.EditNumberSet({&bet, States(49, {}), 3}, QStringLiteral("Nowy zakład"), SelectMode::SelectExact);
    // Once the third number is picked the dialog closes, and no further message is added.
    QCOMPARE(bet, Selected(49, {1, 2, 3}));
    QCOMPARE(prompts.messages.size(), 2);

    // A limit the free numbers cannot reach does not keep the dialog open for good.
    std::vector<int> states(50, NumberLocked);
    states[1] = states[2] = NumberFree;
    WhileShown(dialog, [&] { CloseButton(dialog); });
    dialog.EditNumberSet({&bet, states, 6}, QStringLiteral("Nowy zakład"), SelectMode::SelectExact);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(prompts.messages.size(), 2);
}

void TestPola::pelisortGridsCountSeparately() {
    SetEdition(kPelisort);
    ScriptedPrompts prompts;
    NumberStyles styles{};
    Tdialog_legen legend(styles);
    Tdialog_pola dialog(styles, legend);
    // Pelisort shows two group boxes, one for 4 main numbers out of 45 and one for 1 bonus number
    // out of 36.
    QCOMPARE(dialog.findChild<QGroupBox*>("GroupBox1")->title(), QStringLiteral(" 4 liczby z 45 "));
    QCOMPARE(dialog.findChild<QGroupBox*>("GroupBox2")->title(), QStringLiteral(" 1 liczba z 36 "));
    QVERIFY(dialog.findChild<QWidget*>("Liczba45") && !dialog.findChild<QWidget*>("Liczba46"));
    QVERIFY(dialog.findChild<QWidget*>("Numerek36") && !dialog.findChild<QWidget*>("Numerek37"));
    // Bonus 36 falls in column 6 and row 3, giving (132, 66). Its grid is 4 rows high: 4 × 22 − 1
    // = 87.
    QCOMPARE(Box(dialog, "Numerek36")->geometry(), QRect(132, 66, 21, 21));
    QCOMPARE(dialog.findChild<QWidget*>("Siatka2")->size(), QSize(219, 87));

    std::vector<bool> main = Selected(45, {});
    std::vector<bool> bonus = Selected(36, {});
    WhileShown(dialog, [&] {
        QCOMPARE(Status(dialog, "StatusBar1"), QStringLiteral("Wybrano 0 z 4"));
        QCOMPARE(Status(dialog, "Statusik"), QStringLiteral("Wybrano 0 z 1"));
        // Liczba2 is the fifth click and arrives with the main grid already at 4 of 4, so it is
        // ignored.
        for (const char* name : {"Liczba1", "Liczba10", "Liczba44", "Liczba45", "Liczba2"}) Click(dialog, name);
        QCOMPARE(Status(dialog, "StatusBar1"), QStringLiteral("Wybrano 4 z 4"));
        CloseButton(dialog);
        // The refused close adds the one message counted after EditNumberSet returns. Later,
        // Numerek8 is ignored because the bonus limit of 1 is already reached.
        QVERIFY(dialog.isVisible());  // the bonus grid has not reached its limit
        Click(dialog, "Numerek7");
        Click(dialog, "Numerek8");
        QCOMPARE(Status(dialog, "Statusik"), QStringLiteral("Wybrano 1 z 1"));
        QCOMPARE(Status(dialog, "StatusBar1"), QStringLiteral("Wybrano 4 z 4"));
        CloseButton(dialog);
    });
    // The two-grid overload takes the main spec first and then the bonus spec, each with its own
    // limit.
    dialog.EditNumberSet({&main, States(45, {}), 4}, {&bonus, States(36, {}), 1}, QStringLiteral("Nowy zakład"),
                         SelectMode::SelectExact);
    QCOMPARE(main, Selected(45, {1, 10, 44, 45}));
    QCOMPARE(bonus, Selected(36, {7}));
    QCOMPARE(prompts.messages.size(), 1);

    // Bonus favourites carry the second weight menu, which writes the bonus weights.
    std::vector<int> weights(46, 100);
    std::vector<int> bonusWeights(37, 100);
    QMenu* menu2 = dialog.findChild<QMenu*>("PopupMenu2");
    QVERIFY(menu2);
    WhileShown(dialog, [&] {
        Click(dialog, "Numerek7", Qt::RightButton);
        QVERIFY(menu2->isVisible());
        QVERIFY(!dialog.findChild<QMenu*>("PopupMenu1")->isVisible());
        menu2->findChild<QAction*>("MenuItem1")->trigger();
        menu2->hide();
        CloseButton(dialog);
    });
    dialog.EditNumberSet({&main, States(45, {}), 4, &weights}, {&bonus, States(36, {}), 1, &bonusWeights},
                         QStringLiteral("Liczby ulubione"), SelectMode::SelectFavourites);
    QCOMPARE(bonusWeights[7], 25);
    QCOMPARE(weights[7], 100);

    // A caller that picks main numbers only gets the main grid alone.
    WhileShown(dialog, [&] {
        QVERIFY(!dialog.findChild<QGroupBox*>("GroupBox2")->isVisible());
        QVERIFY(!dialog.findChild<QStatusBar*>("Statusik")->isVisible());
        QCOMPARE(Status(dialog, "StatusBar1"), QStringLiteral("Wybrano 4 z 5"));
        Click(dialog, "Liczba3");
        CloseButton(dialog);
    });
    dialog.EditNumberSet({&main, States(45, {}), 5}, QStringLiteral("Szukaj kombinacji"), SelectMode::SelectUpTo);
    QCOMPARE(main, Selected(45, {1, 3, 10, 44, 45}));
    QCOMPARE(bonus, Selected(36, {7}));
}

void TestPola::fieldColoursRepaintWithConfirmedStyles() {
    NumberStyles styles{};
    Tdialog_legen legend(styles);
    Tdialog_pola dialog(styles, legend);
    std::vector<bool> selection = Selected(49, {});
    WhileShown(dialog, [&] {
        // Runs once the legend opens modally from SpeedButton3. The combo change updates the
        // shared styles at once. The legend's SpeedButton2 and then its SpeedButton1 close it,
        // after which the free number boxes are expected in the new colour and Styl0\PKolor holds
        // 255.
        QTimer::singleShot(0, &legend, [&] {
            QVERIFY(legend.isVisible());
            legend.findChild<ColorComboBox*>("ColorComboBox1")->setCurrentIndex(9);  // "czerwony"
            QCOMPARE(styles[kStyleFree].PanelColor, 255);
            QTest::mouseClick(legend.findChild<QToolButton*>("SpeedButton2"), Qt::LeftButton);
            QTest::mouseClick(legend.findChild<QToolButton*>("SpeedButton1"), Qt::LeftButton);
        });
        QTest::mouseClick(dialog.findChild<QToolButton*>("SpeedButton3"), Qt::LeftButton);
        QVERIFY(!legend.isVisible());
        QCOMPARE(BoxColour(dialog, "Liczba1"), 255);
        CloseButton(dialog);
    });
    dialog.EditNumberSet({&selection, States(49, {}), 6}, QStringLiteral("Nowy zakład"), SelectMode::SelectUpTo);
    QCOMPARE(QString::fromStdString(ReadSetting("Styl0\\PKolor")), QStringLiteral("255"));
}

QTEST_MAIN(TestPola)
#include "tst_pola.moc"
