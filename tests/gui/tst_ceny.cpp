/*
 * Tests the price dialog Tdialog_ceny for the Kabrimet, Quendrafel and Pelisort editions by typing
 * into its fields by object name and reading back text and stored amounts. OpenDialog makes the
 * edition current, owns a Prices value and shows the dialog over it. Confirmed amounts are read
 * back from that member. ScriptedPrompts collects the message boxes the dialog raises, so tests
 * can count the "Błąd danych" errors. initTestCase switches to the Polish locale first, and every
 * expected text such as "0,00" relies on its decimal comma.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "app/edition.h"
#include "dialogs/d_ceny.h"
#include "gui/help.h"
#include "simulation/win_count_table.h"
#include "support/scripted_prompts.h"

// Lets QFETCH carry an edition pointer from the data rows into a test.
Q_DECLARE_METATYPE(const TEdition*)

namespace {

// One open price dialog of an edition over its own price values.
struct OpenDialog {
    // The comma expression calls SetEdition before Prices(edition), so default prices are built
    // with the edition already current; the body sets it again for the case where values were
    // passed.
    explicit OpenDialog(const TEdition& edition, const Prices* values = nullptr)
        : prices(values ? *values : (SetEdition(edition), Prices(edition))) {
        SetEdition(edition);
        dialog = std::make_unique<Tdialog_ceny>(prices);
        dialog->show();
    }
    QLineEdit* Field(const char* name) const {
        // qFatal stops the whole run on a wrong object name instead of dereferencing null in a
        // later QCOMPARE.
        auto* field = dialog->findChild<QLineEdit*>(QLatin1String(name));
        if (!field) qFatal("no field %s", name);
        return field;
    }
    QString Text(const char* name) const { return Field(name)->text(); }
    QString Cell(const QString& name) const {
        auto* cell = dialog->findChild<QLabel*>(name);
        // An absent label yields "<missing>", so a QCOMPARE fails with a readable value instead of
        // crashing.
        return cell ? cell->text() : QStringLiteral("<missing>");
    }
    void Retype(const char* name, const QString& text) const {
        QLineEdit* field = Field(name);
        // Selecting everything first makes the typed keys replace the text; each key still passes
        // through the field's own checks one at a time, as a user's would.
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    void Append(const char* name, const QString& text) const {
        QLineEdit* field = Field(name);
        // Clearing the selection and moving the cursor to the end without selecting makes the keys
        // go after the existing text.
        field->deselect();
        field->end(false);
        QTest::keyClicks(field, text);
    }
    // BitBtn1 confirms; the tests expect QDialog::Accepted after it when every field holds a
    // number.
    void Ok() const { QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton); }
    void Cancel() const {
        // BitBtn2 rejects the dialog; cancellingStoresNothing expects QDialog::Rejected and
        // untouched prices.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
    }

    // Declared before dialog, so it is built first and destroyed after the dialog that was given
    // it.
    Prices prices;
    std::unique_ptr<Tdialog_ceny> dialog;
};

// Price fields from the single-bet price upward; index k matches BetPrices[k], as
// quendrafelKeepsAnOverwrittenSystemPrice shows with Edit4 at index 3.
const char* const kKabrimetPrices[] = {"Edit8", "Edit2", "Edit3", "Edit4", "Edit5", "Edit9", "Edit10"};
const char* const kQuendrafelPrices[] = {"Edit8", "Edit2", "Edit3", "Edit4", "Edit5", "Edit9", "Edit10", "Edit11"};

// Amounts in złoty as money (ten-thousandths).
std::vector<Money> Zl(std::initializer_list<double> amounts) {
    std::vector<Money> out;
    // Assumes each amount converts; 1000 zł becomes Money 10000000.
    for (double a : amounts) out.push_back(*MoneyFromDouble(a));
    return out;
}

}  // namespace

class TestCeny : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Polish locale, so amounts are shown and parsed with a decimal comma.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    // Per edition, the exact set of visible line edits and the fixed dialog size: Kabrimet has
    // four prize fields (Edit12 included), Quendrafel three, and Pelisort W1 to W5 with the single
    // price C1.
    void firstShowShowsZerosWithTwoDecimals_data() {
        QTest::addColumn<const TEdition*>("edition");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QSize>("size");
        QTest::newRow("Kabrimet") << &kKabrimet << QStringList{"Edit1", "Edit6", "Edit7", "Edit12", "Edit8", "Edit2",
                                                               "Edit3", "Edit4", "Edit5", "Edit9",  "Edit10"}
                                  << QSize(550, 414);
        QTest::newRow("Quendrafel") << &kQuendrafel
                                    << QStringList{"Edit1", "Edit6", "Edit7", "Edit8",  "Edit2", "Edit3",
                                                   "Edit4", "Edit5", "Edit9", "Edit10", "Edit11"}
                                    << QSize(480, 380);
        QTest::newRow("Pelisort") << &kPelisort << QStringList{"W1", "W2", "W3", "W4", "W5", "C1"} << QSize(403, 258);
    }
    void firstShowShowsZerosWithTwoDecimals() {
        QFETCH(const TEdition*, edition);
        QFETCH(QStringList, fields);
        QFETCH(QSize, size);
        OpenDialog open(*edition);
        QCOMPARE(open.dialog->windowTitle(), QStringLiteral("Ceny zakładów i wygrane"));
        QCOMPARE(open.dialog->size(), size);
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(open.dialog->minimumSize(), open.dialog->maximumSize());
        QVERIFY(open.dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(HelpContext(open.dialog.get()), 10);

        QStringList shown;
        for (QLineEdit* field : open.dialog->findChildren<QLineEdit*>())
            if (field->isVisible()) shown << field->objectName();
        // Both lists are sorted, so only the set of visible names matters, not the order
        // findChildren returns.
        std::sort(shown.begin(), shown.end());
        std::sort(fields.begin(), fields.end());
        QCOMPARE(shown, fields);
        // A fresh Prices shows every amount with two decimals.
        for (const QString& name : fields) QCOMPARE(open.Text(name.toLatin1().constData()), QStringLiteral("0,00"));
    }

    // Large amounts are shown without digit grouping so that they read back unchanged.
    void showingAndConfirmingKeepsTheValues() {
        Prices values(kQuendrafel);
        // Four prizes are stored although Quendrafel shows only three fields; 1500000 is expected
        // back as "1500000,00" with no grouping.
        values.PrizeAmounts = Zl({1500000, 2345.67, 12.5, 7.25});
        values.BetPrices = Zl({1.25, 7.5, 26.25, 70, 157.5, 315, 577.5, 990});
        OpenDialog open(kQuendrafel, &values);
        QCOMPARE(open.Text("Edit1"), QStringLiteral("1500000,00"));
        QCOMPARE(open.Text("Edit6"), QStringLiteral("2345,67"));
        QCOMPARE(open.Text("Edit8"), QStringLiteral("1,25"));
        QCOMPARE(open.Text("Edit11"), QStringLiteral("990,00"));
        // Created before Ok so that any message box raised on confirm is captured instead of
        // blocking.
        ScriptedPrompts prompts;
        open.Ok();
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(open.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(open.prices.PrizeAmounts, values.PrizeAmounts);  // the unshown fourth prize stays as it was
        QCOMPARE(open.prices.BetPrices, values.BetPrices);
    }

    // Kabrimet derives each system price as the single price times 1, 7, 28, 84, 210, 462 or 924,
    // the values of C(n,6) for n from 6 to 12, and does not keep typed system prices.
    void kabrimetSystemPricesFollowTheSingleBetPrice() {
        OpenDialog open(kKabrimet);
        open.Retype("Edit8", QStringLiteral("2,5"));
        // Derived amounts drop trailing zeros: 2,5 × 28 shows "70", not "70,00".
        const QStringList derived{"2,5", "17,5", "70", "210", "525", "1155", "2310"};
        for (int k = 0; k < 7; ++k) QCOMPARE(open.Text(kKabrimetPrices[k]), derived[k]);

        // Appending "100" to "210" is replaced by the derived 210 again; retyping Edit10 as "7"
        // likewise returns 2310.
        open.Append("Edit4", QStringLiteral("100"));
        QCOMPARE(open.Text("Edit4"), QStringLiteral("210"));
        open.Retype("Edit10", QStringLiteral("7"));
        QCOMPARE(open.Text("Edit10"), QStringLiteral("2310"));

        // A single-bet price that is not a number leaves the system prices as they are.
        open.Append("Edit8", QStringLiteral("x"));
        QCOMPARE(open.Text("Edit8"), QStringLiteral("2,5x"));
        QCOMPARE(open.Text("Edit2"), QStringLiteral("17,5"));
        // 0.1 × 7 = 0,7 and 0.1 × 924 = 92,4; derived text uses the comma although the point was
        // typed.
        open.Retype("Edit8", QStringLiteral("0.1"));  // a point works as well
        QCOMPARE(open.Text("Edit2"), QStringLiteral("0,7"));
        QCOMPARE(open.Text("Edit10"), QStringLiteral("92,4"));

        // Stored prices are shown derived from the single-bet price; one that already is keeps two decimals.
        Prices values(kKabrimet);
        // Only 14 = 2 × 7 matches its derived value and keeps "14,00"; the stored 5s are shown as
        // 2 × 28 = 56 and 2 × 924 = 1848.
        values.BetPrices = Zl({2, 14, 5, 5, 5, 5, 5});
        OpenDialog reopened(kKabrimet, &values);
        QCOMPARE(reopened.Text("Edit8"), QStringLiteral("2,00"));
        QCOMPARE(reopened.Text("Edit2"), QStringLiteral("14,00"));
        QCOMPARE(reopened.Text("Edit3"), QStringLiteral("56"));
        QCOMPARE(reopened.Text("Edit10"), QStringLiteral("1848"));
        // Emptying a system price puts the derived amount back as well.
        reopened.Field("Edit3")->clear();
        QCOMPARE(reopened.Text("Edit3"), QStringLiteral("56"));
    }

    // In Quendrafel the multipliers are 1, 6, 21, 56, 126, 252, 462 and 792, the values of C(n,5)
    // for n from 5 to 12, and a typed system price stays until the single price changes.
    void quendrafelKeepsAnOverwrittenSystemPrice() {
        OpenDialog open(kQuendrafel);
        open.Retype("Edit8", QStringLiteral("1"));
        const QStringList derived{"1", "6", "21", "56", "126", "252", "462", "792"};
        for (int k = 0; k < 8; ++k) QCOMPARE(open.Text(kQuendrafelPrices[k]), derived[k]);

        open.Retype("Edit4", QStringLiteral("50"));
        QCOMPARE(open.Text("Edit4"), QStringLiteral("50"));
        open.Ok();
        // The overwritten 50 is stored in place of the derived 56.
        QCOMPARE(open.prices.BetPrices, Zl({1, 6, 21, 50, 126, 252, 462, 792}));

        OpenDialog reopened(kQuendrafel, &open.prices);
        QCOMPARE(reopened.Text("Edit8"), QStringLiteral("1,00"));
        QCOMPARE(reopened.Text("Edit2"), QStringLiteral("6,00"));
        // The stored 50 is shown with two decimals, as any stored amount is.
        QCOMPARE(reopened.Text("Edit4"), QStringLiteral("50,00"));

        // A new single price re-derives every system price, the overwritten Edit4 too: 2 × 56 =
        // 112.
        reopened.Retype("Edit8", QStringLiteral("2"));
        const QStringList rederived{"2", "12", "42", "112", "252", "504", "924", "1584"};
        for (int k = 0; k < 8; ++k) QCOMPARE(reopened.Text(kQuendrafelPrices[k]), rederived[k]);
    }

    void prizeFieldUndoesWhatIsNotANumber_data() {
        QTest::addColumn<const TEdition*>("edition");
        QTest::newRow("Kabrimet") << &kKabrimet;
        QTest::newRow("Quendrafel") << &kQuendrafel;
    }
    void prizeFieldUndoesWhatIsNotANumber() {
        QFETCH(const TEdition*, edition);
        OpenDialog open(*edition);
        QLineEdit* field = open.Field("Edit7");
        open.Retype("Edit7", QStringLiteral("12,5"));
        QCOMPARE(field->text(), QStringLiteral("12,5"));
        // A letter typed at position 2 of "12,5" is undone, and the cursor stays where it was.
        field->setCursorPosition(2);
        QTest::keyClicks(field, QStringLiteral("a"));
        QCOMPARE(field->text(), QStringLiteral("12,5"));
        QCOMPARE(field->cursorPosition(), 2);
        // Deleting everything is undone too: an empty prize field is not kept.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QCOMPARE(field->text(), QStringLiteral("12,5"));
        open.Retype("Edit7", QStringLiteral("300"));
        QCOMPARE(field->text(), QStringLiteral("300"));
        // Price fields are not checked while typing.
        open.Retype("Edit8", QStringLiteral("abc"));
        QCOMPARE(open.Text("Edit8"), QStringLiteral("abc"));
    }

    // Quendrafel hides Edit12 and stacks its three prize fields in one column; Kabrimet uses two
    // columns, Edit1 over Edit6 and Edit7 over Edit12.
    void quendrafelShowsThreePrizeFieldsInOneColumn() {
        OpenDialog open(kQuendrafel);
        QVERIFY(!open.Field("Edit12")->isVisible());
        const int x = open.Field("Edit1")->x();
        QCOMPARE(open.Field("Edit6")->x(), x);
        QCOMPARE(open.Field("Edit7")->x(), x);
        QVERIFY(open.Field("Edit1")->y() < open.Field("Edit6")->y());
        QVERIFY(open.Field("Edit6")->y() < open.Field("Edit7")->y());

        OpenDialog kabrimet(kKabrimet);
        QCOMPARE(kabrimet.Field("Edit6")->x(), kabrimet.Field("Edit1")->x());
        QCOMPARE(kabrimet.Field("Edit12")->x(), kabrimet.Field("Edit7")->x());
        QVERIFY(kabrimet.Field("Edit7")->x() > kabrimet.Field("Edit1")->x());
    }

    // Confirming stores fields in order and stops at the first that does not parse; the fields
    // before it stay stored and the dialog stays open.
    void confirmStopsAtTheFirstFieldThatIsNotANumber() {
        Prices values(kQuendrafel);
        values.BetPrices = Zl({9, 9, 9, 9, 9, 9, 9, 9});
        OpenDialog open(kQuendrafel, &values);
        open.Retype("Edit1", QStringLiteral("1000"));
        open.Retype("Edit7", QStringLiteral("15,5"));
        // The single price 2 derives 12, 42 and 112 before Edit4 is broken by "1x".
        open.Retype("Edit8", QStringLiteral("2"));
        open.Retype("Edit4", QStringLiteral("1x"));
        ScriptedPrompts prompts;
        open.Ok();
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, QStringLiteral("UWAGA"));
        QCOMPARE(prompts.messages[0].text, QStringLiteral("Błąd danych"));
        QVERIFY(open.dialog->isVisible());
        // Edit6 and the unshown fourth prize keep their earlier zeros.
        QCOMPARE(open.prices.PrizeAmounts, Zl({1000, 0, 15.5, 0}));
        // Edit8, Edit2 and Edit3 were stored before Edit4 failed; Edit4 and the later prices keep
        // the 9s from values.
        QCOMPARE(open.prices.BetPrices, Zl({2, 12, 42, 9, 9, 9, 9, 9}));

        open.Retype("Edit4", QStringLiteral("100,25"));
        open.Ok();
        // The count stays 1: the second confirm raises no message.
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(!open.dialog->isVisible());
        QCOMPARE(open.dialog->result(), int(QDialog::Accepted));
        // Prices after Edit4 are the ones derived from 2, not the old 9s.
        QCOMPARE(open.prices.BetPrices, Zl({2, 12, 42, 100.25, 252, 504, 924, 1584}));

        // In Kabrimet a single-bet price that is not a number stops the store after the prizes.
        OpenDialog kabrimet(kKabrimet);
        kabrimet.Retype("Edit12", QStringLiteral("3"));
        kabrimet.Retype("Edit8", QStringLiteral("-"));
        kabrimet.Ok();
        QCOMPARE(prompts.messages.size(), 2);
        QVERIFY(kabrimet.dialog->isVisible());
        // Prizes are stored before the single-bet price is read, so the typed 3 lands while every
        // bet price stays zero.
        QCOMPARE(kabrimet.prices.PrizeAmounts, Zl({0, 0, 0, 3}));
        QCOMPARE(kabrimet.prices.BetPrices, std::vector<Money>(7, 0));
    }

    void cancellingStoresNothing() {
        Prices values(kKabrimet);
        values.PrizeAmounts = Zl({1, 2, 3, 4});
        values.BetPrices = Zl({1, 7, 28, 84, 210, 462, 924});
        // Both the Cancel button and closing the window are checked; each pass opens a new dialog
        // over a copy of values.
        for (bool byClosing : {false, true}) {
            OpenDialog open(kKabrimet, &values);
            open.Retype("Edit1", QStringLiteral("5"));
            open.Retype("Edit8", QStringLiteral("3"));
            if (byClosing)
                open.dialog->close();
            else
                open.Cancel();
            QVERIFY(!open.dialog->isVisible());
            QCOMPARE(open.dialog->result(), int(QDialog::Rejected));
            QCOMPARE(open.prices.PrizeAmounts, values.PrizeAmounts);
            QCOMPARE(open.prices.BetPrices, values.BetPrices);
        }
    }

    // Runs only the two editions that show a win count table.
    void winCountCellsShowTheTable_data() {
        QTest::addColumn<const TEdition*>("edition");
        QTest::newRow("Kabrimet") << &kKabrimet;
        QTest::newRow("Quendrafel") << &kQuendrafel;
    }
    void winCountCellsShowTheTable() {
        QFETCH(const TEdition*, edition);
        OpenDialog open(*edition);
        const int degrees = WinCountDegrees(*edition);
        int cells = 0;
        // One row per number of marks from DrawSize up to DrawSize + BetPriceCount − 1, one
        // sub-row per hit count from 3 to DrawSize, one cell per degree; a zero count is shown as
        // "-".
        for (int marks = edition->DrawSize; marks < edition->DrawSize + edition->BetPriceCount; ++marks) {
            QCOMPARE(open.Cell(QStringLiteral("Liczby_%1").arg(marks)), QString::number(marks));
            for (int hits = 3; hits <= edition->DrawSize; ++hits) {
                QCOMPARE(open.Cell(QStringLiteral("Trafienia_%1_%2").arg(marks).arg(hits)), QString::number(hits));
                for (int d = 1; d <= degrees; ++d, ++cells) {
                    const int wins = WinCount(*edition, marks, hits, d);
                    QCOMPARE(open.Cell(QStringLiteral("Wygrane_%1_%2_%3").arg(marks).arg(hits).arg(d)),
                             wins ? QString::number(wins) : QStringLiteral("-"));
                }
            }
        }
        // The total of Wygrane_ labels must equal the cells checked above, so no extra cells
        // exist.
        QCOMPARE(open.dialog->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Wygrane_"))).size(), cells);
        QCOMPARE(open.Cell(QStringLiteral("Naglowek4")), QStringLiteral("Ilość wygranych"));
        // The last degree header reads "IV stopnia" for four degrees, otherwise "III stopnia".
        QCOMPARE(open.Cell(QStringLiteral("Stopien%1").arg(degrees)),
                 degrees == 4 ? QStringLiteral("IV stopnia") : QStringLiteral("III stopnia"));
    }

    // Fixed entries check WinCount itself, not only that the dialog shows what WinCount returns.
    void winCountCellsMatchTheKnownEntries() {
        OpenDialog kabrimet(kKabrimet);
        QCOMPARE(kabrimet.Cell(QStringLiteral("Wygrane_12_6_3")), QStringLiteral("225"));
        QCOMPARE(kabrimet.Cell(QStringLiteral("Wygrane_12_6_4")), QStringLiteral("400"));
        QCOMPARE(kabrimet.Cell(QStringLiteral("Wygrane_7_4_3")), QStringLiteral("3"));
        QCOMPARE(kabrimet.Cell(QStringLiteral("Wygrane_12_5_1")), QStringLiteral("-"));
        OpenDialog quendrafel(kQuendrafel);
        QCOMPARE(quendrafel.Cell(QStringLiteral("Wygrane_10_3_3")), QStringLiteral("21"));
        QCOMPARE(quendrafel.Cell(QStringLiteral("Wygrane_11_4_2")), QStringLiteral("7"));
        QCOMPARE(quendrafel.Cell(QStringLiteral("Wygrane_5_5_2")), QStringLiteral("-"));
    }

    // Typed amounts beyond their bound (prices.h) are no amounts: a prize field undoes them as it does
    // a letter, a price stops the confirmation with "Błąd danych" and nothing of it is stored.
    void amountsBeyondTheirBound() {
        ScriptedPrompts prompts;
        OpenDialog kabrimet(kKabrimet);
        // 1000000000 zł is within the prize bound; one more zero is undone like a letter.
        kabrimet.Retype("Edit1", QStringLiteral("1000000000"));
        kabrimet.Append("Edit1", QStringLiteral("0"));
        QCOMPARE(kabrimet.Text("Edit1"), QStringLiteral("1000000000"));
        // While "1000,01" is typed, "1000" and "1000,0" still derive 7000; the final out-of-range
        // text derives nothing.
        kabrimet.Retype("Edit8", QStringLiteral("1000,01"));
        // Derived from "1000" on the way, not from the amount out of range.
        QCOMPARE(kabrimet.Text("Edit2"), QStringLiteral("7000"));
        kabrimet.Ok();
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].text, QStringLiteral("Błąd danych"));
        // The rejected price leaves the bet prices at zero.
        QCOMPARE(kabrimet.prices.BetPrices, std::vector<Money>(7, 0));
        kabrimet.Retype("Edit8", QStringLiteral("1000"));
        QCOMPARE(kabrimet.Text("Edit10"), QStringLiteral("924000"));
        kabrimet.Ok();
        QVERIFY(!kabrimet.dialog->isVisible());
        // 1000 × 924 = 924000 zł, stored in ten-thousandths as 9240000000.
        QCOMPARE(kabrimet.prices.BetPrices.back(), Money{9240000000});
        QCOMPARE(kabrimet.prices.PrizeAmounts[0], Money{10000000000000});

        OpenDialog pelisort(kPelisort);
        // A 301-digit price is out of range; the single Pelisort price stays 0.
        pelisort.Retype("C1", QStringLiteral("1") + QString(300, QLatin1Char('0')));
        pelisort.Ok();
        QCOMPARE(prompts.messages.size(), 2);
        QCOMPARE(prompts.messages[1].text, QStringLiteral("Błąd danych"));
        QVERIFY(pelisort.dialog->isVisible());
        QCOMPARE(pelisort.prices.BetPrices, Zl({0}));
    }

    void pelisortRoundTrip() {
        Prices values(kPelisort);
        values.PrizeAmounts = Zl({250000, 1200, 40.5, 8, 2});
        values.BetPrices = Zl({1.5});
        OpenDialog open(kPelisort, &values);
        const QStringList shown{"250000,00", "1200,00", "40,50", "8,00", "2,00"};
        const char* const prizes[] = {"W1", "W2", "W3", "W4", "W5"};
        for (int i = 0; i < 5; ++i) QCOMPARE(open.Text(prizes[i]), shown[i]);
        QCOMPARE(open.Text("C1"), QStringLiteral("1,50"));

        // Currency fields take numbers only; a point is accepted as the decimal separator.
        open.Retype("W2", QStringLiteral("1x5y0"));
        QCOMPARE(open.Text("W2"), QStringLiteral("150"));
        open.Retype("W3", QStringLiteral("12.75"));
        // The point is kept in the text as typed; it is shown with a comma only after reopening.
        QCOMPARE(open.Text("W3"), QStringLiteral("12.75"));
        open.Retype("C1", QStringLiteral("2,5"));

        ScriptedPrompts prompts;
        // An empty prize field fails the confirm; W1 to W4 are stored, W5 keeps 2 and C1 keeps
        // 1.5, so prizes are stored before the price.
        open.Field("W5")->clear();
        open.Ok();
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].text, QStringLiteral("Błąd danych"));
        QVERIFY(open.dialog->isVisible());
        QCOMPARE(open.prices.PrizeAmounts, Zl({250000, 150, 12.75, 8, 2}));
        QCOMPARE(open.prices.BetPrices, Zl({1.5}));

        open.Retype("W5", QStringLiteral("3"));
        open.Ok();
        QVERIFY(!open.dialog->isVisible());
        QCOMPARE(open.prices.PrizeAmounts, Zl({250000, 150, 12.75, 8, 3}));
        QCOMPARE(open.prices.BetPrices, Zl({2.5}));

        OpenDialog reopened(kPelisort, &open.prices);
        QCOMPARE(reopened.Text("W3"), QStringLiteral("12,75"));
        QCOMPARE(reopened.Text("C1"), QStringLiteral("2,50"));
        // Pelisort's table shows these fixed texts in its Trafienia5 and Numerek4 labels.
        QCOMPARE(reopened.Cell(QStringLiteral("Trafienia5")), QStringLiteral("nie dotyczy"));
        QCOMPARE(reopened.Cell(QStringLiteral("Numerek4")), QStringLiteral("nie trafiona"));
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed because TestCeny declares Q_OBJECT inside
// this .cpp file.
QTEST_MAIN(TestCeny)
#include "tst_ceny.moc"
