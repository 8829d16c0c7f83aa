/*
 * Tests the number-style legend dialog, which edits a NumberStyles array that it holds by
 * reference. The style list picks which entry the controls show, and the two colour combos and the
 * bold box change that entry at once and repaint the sample label. Confirm writes the current
 * entry to the settings store and keeps the dialog open, while closing puts the entry back to its
 * values as last loaded or confirmed. Each test runs on a fresh in-memory settings backend that
 * init() installs and cleanup() swaps back out. The last test switches edition and follows the
 * stored styles into the number dialog.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include "app/edition.h"
#include "app/settings_store.h"
#include "dialogs/d_legen.h"
#include "dialogs/d_pola.h"
#include "gui/color_combo_box.h"
#include "gui/windows_rgb.h"

namespace {

// Colour values in the integer layout that ColorToWindowsRgb returns, as the sample checks compare
// them; each must be one of the standard colours so that IndexOf finds it.
constexpr int kRed = 0x0000FF;
constexpr int kBlue = 0xFF0000;
constexpr int kWhite = 0xFFFFFF;

// Looks each control up once by object name; a name with no matching child leaves that pointer
// null, which Complete reports.
struct LegendControls {
    explicit LegendControls(QWidget& dialog)
        : styleList(dialog.findChild<QComboBox*>("ComboBox1")),
          panelColour(dialog.findChild<ColorComboBox*>("ColorComboBox1")),
          fontColour(dialog.findChild<ColorComboBox*>("ColorComboBox2")),
          bold(dialog.findChild<QCheckBox*>("CheckBox1")),
          sample(dialog.findChild<QLabel*>("Panel1")),
          close(dialog.findChild<QToolButton*>("SpeedButton1")),
          confirm(dialog.findChild<QToolButton*>("SpeedButton2")) {}
    bool Complete() const { return styleList && panelColour && fontColour && bold && sample && close && confirm; }

    QComboBox* styleList;
    ColorComboBox* panelColour;
    ColorComboBox* fontColour;
    QCheckBox* bold;
    QLabel* sample;
    QToolButton* close;
    QToolButton* confirm;
};

// Scans the kStandardColourCount standard entries and returns the first index whose value matches,
// or -1 if none does.
int IndexOf(int colour) {
    for (int i = 0; i < ColorComboBox::kStandardColourCount; ++i) {
        if (ColorComboBox::StandardColour(i) == colour) return i;
    }
    return -1;
}

}  // namespace

class TestLegen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Set once for the whole run, before any dialog is built.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }
    void init() {
        m_backend = std::make_shared<MemorySettingsBackend>();
        // SetSettingsBackend hands back the backend it replaces, which is kept so cleanup can put
        // it back.
        m_previous = SetSettingsBackend(m_backend);
        SetEdition(kKabrimet);
    }
    void cleanup() {
        SetSettingsBackend(m_previous);
        // Resetting the edition here keeps a test that changes it from affecting the tests after
        // it.
        SetEdition(kKabrimet);
    }

    void layoutAndColourNames();
    void closingWithoutConfirmDiscardsChanges();
    void confirmedValuesSurviveLaterChanges();
    void colourOutsideTheSixteenIsKept();
    void quendrafelStylesReachTheNumberDialog();

private:
    std::shared_ptr<MemorySettingsBackend> m_backend;
    std::shared_ptr<SettingsBackend> m_previous;
};

void TestLegen::layoutAndColourNames() {
    NumberStyles styles = DefaultNumberStyles();
    Tdialog_legen dialog(styles);
    LegendControls c(dialog);
    QVERIFY(c.Complete());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Oznaczenia liczb"));
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(dialog.size(), QSize(194, 219));
    QCOMPARE(c.close->text(), QStringLiteral("&Koniec"));
    QCOMPARE(c.close->toolTip(), QStringLiteral("Zamknięcie okna"));
    QCOMPARE(c.confirm->text(), QStringLiteral("Z&atwierdź"));
    QCOMPARE(c.confirm->toolTip(), QStringLiteral("Zapisanie zmian"));
    QCOMPARE(c.bold->text(), QStringLiteral("Wytłuszczenie"));
    QCOMPARE(c.sample->text(), QStringLiteral("Przykład"));
    QStringList styleNames;
    for (int i = 0; i < c.styleList->count(); ++i) styleNames << c.styleList->itemText(i);
    QCOMPARE(styleNames, QStringList({"Liczba niewybrana", "Liczba wybrana", "Liczba niewybrana - zablokowana",
                                      "Liczba wybrana - zablokowana"}));
    QStringList colourNames;
    for (int i = 0; i < c.panelColour->count(); ++i) {
        colourNames << c.panelColour->itemText(i);
        QVERIFY(!c.panelColour->itemIcon(i).isNull());
    }
    QCOMPARE(colourNames,
             QStringList({"czarny", "bordowy", "zielony", "oliwkowy", "granatowy", "purpurowy", "turkusowy", "szary",
                          "srebrny", "czerwony", "seledynowy", "żółty", "niebieski", "różowy", "morski", "biały"}));
}

void TestLegen::closingWithoutConfirmDiscardsChanges() {
    NumberStyles styles{};
    // Fills the array from this test's fresh in-memory store.
    LoadNumberStyles(Edition(), styles);
    Tdialog_legen dialog(styles);
    LegendControls c(dialog);
    dialog.show();
    QCOMPARE(c.styleList->currentIndex(), 0);
    // Selecting a style only loads its values into the controls; it does not write to styles.
    c.styleList->setCurrentIndex(kStyleSelected);
    QCOMPARE(c.panelColour->ColorValue(), 8421504);
    QVERIFY(c.bold->isChecked());

    c.panelColour->setCurrentIndex(IndexOf(kRed));
    // One click clears the bold box, which starts checked for this style.
    QTest::mouseClick(c.bold, Qt::LeftButton);
    // The live record and the sample follow at once.
    QCOMPARE(styles[kStyleSelected].PanelColor, kRed);
    QVERIFY(!styles[kStyleSelected].Bold);
    QCOMPARE(ColorToWindowsRgb(c.sample->palette().color(QPalette::Window)), kRed);
    QVERIFY(!c.sample->font().bold());

    // Closing without confirm puts the edited entry back to its earlier colour and bold flag, and
    // the stored setting still holds the old colour.
    QTest::mouseClick(c.close, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(styles[kStyleSelected].PanelColor, 8421504);
    QVERIFY(styles[kStyleSelected].Bold);
    // kStyleSelected's settings live under "Styl1", so the key numbers follow the order of the
    // style list.
    QCOMPARE(ReadSetting("Styl1\\PKolor"), std::string("8421504"));
}

void TestLegen::confirmedValuesSurviveLaterChanges() {
    NumberStyles styles{};
    LoadNumberStyles(Edition(), styles);
    Tdialog_legen dialog(styles);
    LegendControls c(dialog);
    dialog.show();
    c.styleList->setCurrentIndex(kStyleLockedSelected);
    c.fontColour->setCurrentIndex(IndexOf(kBlue));
    // Confirm stores only the current style and leaves the dialog open; FStyl reads "1" while that
    // style's Bold is still set.
    QTest::mouseClick(c.confirm, Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(ReadSetting("Styl3\\FKolor"), std::to_string(kBlue));
    QCOMPARE(ReadSetting("Styl3\\FStyl"), std::string("1"));

    c.fontColour->setCurrentIndex(IndexOf(kWhite));
    QTest::mouseClick(c.bold, Qt::LeftButton);
    QCOMPARE(ColorToWindowsRgb(c.sample->palette().color(QPalette::WindowText)), kWhite);
    // Closing after a confirm returns to the confirmed blue and bold, not to the values first
    // loaded.
    dialog.close();  // the window's own close button
    QVERIFY(!dialog.isVisible());
    QCOMPARE(styles[kStyleLockedSelected].FontColor, kBlue);
    QVERIFY(styles[kStyleLockedSelected].Bold);

    // Showing again starts with the first style.
    dialog.show();
    QCOMPARE(c.styleList->currentIndex(), 0);
    QCOMPARE(c.panelColour->ColorValue(), 12632256);
    QCOMPARE(c.panelColour->currentText(), QStringLiteral("srebrny"));
    dialog.close();
}

void TestLegen::colourOutsideTheSixteenIsKept() {
    // Written before loading, so style 0 gets a panel colour that none of the standard entries
    // holds.
    WriteSetting("Styl0\\PKolor", std::to_string(0x123456));
    NumberStyles styles{};
    LoadNumberStyles(Edition(), styles);
    Tdialog_legen dialog(styles);
    LegendControls c(dialog);
    dialog.show();
    // For such a value the combo adds an item named "inny" that carries the exact colour.
    QCOMPARE(c.panelColour->currentText(), QStringLiteral("inny"));
    QCOMPARE(c.panelColour->ColorValue(), 0x123456);
    QCOMPARE(ColorToWindowsRgb(c.sample->palette().color(QPalette::Window)), 0x123456);
    // Moving to a style with a standard colour drops the extra item.
    c.styleList->setCurrentIndex(kStyleSelected);
    // The count is back to the standard entries, so the extra item was removed.
    QCOMPARE(c.panelColour->count(), ColorComboBox::kStandardColourCount);
    QCOMPARE(c.panelColour->currentText(), QStringLiteral("szary"));
    c.styleList->setCurrentIndex(kStyleFree);
    QCOMPARE(c.panelColour->ColorValue(), 0x123456);
    // Moving back to style 0 adds the item again with the same value, and the entry in styles is
    // unchanged.
    QCOMPARE(styles[kStyleFree].PanelColor, 0x123456);  // loading the style does not write it
    dialog.close();
}

void TestLegen::quendrafelStylesReachTheNumberDialog() {
    // Under this edition every settings key gets the longer prefix that the reads below spell out.
    SetEdition(kQuendrafel);
    NumberStyles styles{};
    Tdialog_legen legend(styles);
    {
        // The inner scope destroys this first number dialog before the legend is shown.
        Tdialog_pola first(styles, legend);  // writes the defaults below the prefix
    }
    QCOMPARE(m_backend->Read("Software\\Orvex\\Quendrafel4\\Software\\Trevalo\\Styl2\\FKolor"), std::string("8421376"));
    legend.show();
    LegendControls c(legend);
    c.panelColour->setCurrentIndex(IndexOf(kRed));
    QTest::mouseClick(c.confirm, Qt::LeftButton);
    legend.close();
    QCOMPARE(m_backend->Read("Software\\Orvex\\Quendrafel4\\Software\\Trevalo\\Styl0\\PKolor"), std::to_string(kRed));
    QCOMPARE(m_backend->Read("Software\\Orvex\\Quendrafel4\\Styl0\\PKolor"), std::string());

    // The next start reads the confirmed style.
    NumberStyles nextRun{};
    Tdialog_legen nextLegend(nextRun);
    // Building the number dialog loads the styles from the store and paints widget "Liczba1" with
    // the free style's panel colour.
    Tdialog_pola next(nextRun, nextLegend);
    QCOMPARE(nextRun[kStyleFree].PanelColor, kRed);
    QCOMPARE(ColorToWindowsRgb(next.findChild<QWidget*>("Liczba1")->palette().color(QPalette::Window)), kRed);
}

QTEST_MAIN(TestLegen)
#include "tst_legen.moc"
