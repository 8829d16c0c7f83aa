/*
 * Tests the coupon printing dialog Tdialog_druk. Each OpenDialog fills a database in a temporary
 * folder with generated bets, swaps in an in-memory settings backend and restores the previous one
 * when destroyed. With no printer, the dialog prints into PDF files named through ScriptedPrompts.
 * Render rasterises a page with pdftoppm at kDpi, and CheckMarks compares its dark pixels with the
 * mark rectangles that CouponMarks or TestPageMarks compute from the dialog's layout. Other tests
 * cover the labels, offset stepping, stored settings and the preview's proportions.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "app/edition.h"
#include "app/settings_store.h"
#include "data/baza.h"
#include "gui/help.h"
#include "output/coupon_geometry.h"
#include "output/d_druk.h"
#include "output/printing.h"
#include "support/scripted_prompts.h"

namespace {

// Used for the printer resolution, the pdftoppm resolution and ToPixels alike, so rendered pixels
// and computed mark rectangles share one scale.
constexpr int kDpi = 300;

template <typename T>
T* Find(const QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QLatin1String(name));
    // A wrong object name aborts the run instead of dereferencing null.
    if (!child) qFatal("no child %s", name);
    return child;
}

void Click(const QObject& parent, const char* name) {
    QAbstractButton* button = Find<QAbstractButton>(parent, name);
    // Clicks the button's centre, so radio and tool buttons also register a hit.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The coupon dialog of an edition over tables in a temporary folder and settings in memory.
struct OpenDialog {
    // By default 17 bets of 6 marks, which gives three coupons in Kabrimet.
    explicit OpenDialog(const TEdition& edition, int bets = 17, int marks = 6) {
        SetEdition(edition);
        // SetSettingsBackend hands back the backend it replaces, kept so the destructor can
        // restore it.
        previous = SetSettingsBackend(settings);
        BazaError error = BazaError::None;
        baza = TBaza::Open(dir.path().toStdString(), "test.sqlite", error);
        for (int i = 0; i < bets; ++i) baza->InsertNumbers(TableId::Liczba, Bet(i, marks, edition));
        dialog = std::make_unique<Tdialog_druk>(*baza);
        dialog->SetMarksPerBet(marks);
        dialog->show();
        // Waits for exposure, so size and position checks see a laid-out window.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    ~OpenDialog() {
        // The dialog is destroyed before the database it was built over; dir is destroyed last
        // among the members, after the database is closed.
        dialog.reset();
        baza.reset();
        SetSettingsBackend(previous);
    }
    // Bet i: `marks` distinct numbers, ascending; in the bonus edition with bonus number i + 1.
    static NumberRow Bet(int i, int marks, const TEdition& edition) {
        std::vector<int> numbers;
        for (int k = 0; k < marks; ++k) numbers.push_back((i * 8 + k * 5) % edition.PoolSize + 1);
        std::sort(numbers.begin(), numbers.end());
        NumberRow row;
        for (size_t k = 0; k < numbers.size(); ++k) row.a[k] = static_cast<int16_t>(numbers[k]);
        // The bonus number always goes to slot 5, whatever marks is.
        if (edition.HasBonus()) row.a[5] = static_cast<int16_t>(i % edition.BonusPoolSize + 1);
        return row;
    }
    QString Text(const char* label) const { return Find<QLabel>(*dialog, label)->text(); }
    bool Enabled(const char* name) const { return Find<QWidget>(*dialog, name)->isEnabled(); }

    QTemporaryDir dir;
    // Every dialog has its own empty settings, so stored offsets never leak between tests.
    std::shared_ptr<MemorySettingsBackend> settings = std::make_shared<MemorySettingsBackend>();
    std::shared_ptr<SettingsBackend> previous;
    std::unique_ptr<TBaza> baza;
    std::unique_ptr<Tdialog_druk> dialog;
    // Answers the dialog's file, printer setup and message prompts and records them for checks.
    ScriptedPrompts prompts;
};

// The printable area's corner on the rendered page, in pixels at kDpi.
QPoint PrintableCorner() {
    QPrinter& printer = CurrentPrinter();
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    return (page.topLeft() - paper.topLeft()).toPoint();
}

// Renders the first page of a PDF file at kDpi without smoothing.
QImage Render(const QString& pdf) {
    const QString stem = pdf + QStringLiteral("-page");
    QProcess tool;
    // Gray output with antialiasing off for text and vectors, so each pixel is either clearly dark
    // or clearly light; -singlefile writes stem.pgm with no page number.
    tool.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                                            QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                                            QStringLiteral("no"), QStringLiteral("-singlefile"), pdf, stem});
    // A timeout after 60 s or a failing tool gives a null image, which CheckMarks reports as "no
    // rendered page".
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return {};
    return QImage(stem + QStringLiteral(".pgm"));
}

bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// Every mark is a dark rectangle where the geometry puts it, and nothing else on the page is dark.
QString CheckMarks(const QImage& image, const std::vector<CouponPoint>& marks, const MarkShape& shape,
                   PrintOffset offset, bool horizontal) {
    if (image.isNull()) return QStringLiteral("no rendered page");
    const QPoint corner = PrintableCorner();
    long long inner = 0;
    long long outer = 0;
    for (const CouponPoint& p : marks) {
        const PixelRect r = ToPixels(MarkRect(shape, p, offset, horizontal), kDpi, kDpi);
        // QRect corners are inclusive, hence the − 1 on the exclusive right and bottom from
        // PixelRect.
        const QRect rect(corner + QPoint(r.left, r.top), corner + QPoint(r.right - 1, r.bottom - 1));
        // Only the inside, one pixel in from each edge, must be dark, which tolerates rounding at
        // the border.
        for (int y = rect.top() + 1; y < rect.bottom(); ++y)
            for (int x = rect.left() + 1; x < rect.right(); ++x)
                if (!Dark(image, x, y))
                    return QStringLiteral("mark at %1, %2 not filled at %3, %4").arg(p.u).arg(p.v).arg(x).arg(y);
        // Each mark counts its inside as the least and its size grown by one pixel per side as the
        // most: a 20 × 10 mark gives 144 and 264.
        inner += static_cast<long long>(rect.width() - 2) * (rect.height() - 2);
        outer += static_cast<long long>(rect.width() + 2) * (rect.height() + 2);
    }
    long long dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += Dark(image, x, y);
    // Dark pixels beyond the summed upper bound mean something other than marks was printed.
    if (dark < inner || dark > outer)
        return QStringLiteral("%1 dark pixels, expected %2 to %3").arg(dark).arg(inner).arg(outer);
    // An empty string means every check passed.
    return {};
}

}  // namespace

class TestDruk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // Polish locale for the comma in the millimetre labels; A4 at kDpi gives the 297,0 mm
        // height checked below.
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        QPrinter& printer = CurrentPrinter();
        printer.setResolution(kDpi);
        printer.setPageSize(QPageSize(QPageSize::A4));
    }

    // This machine has no printer: the dialog says so and prints into PDF files instead.
    void showsCountsPrinterAndNoPrinterLine() {
        OpenDialog d(kKabrimet);
        QCOMPARE(d.dialog->windowTitle(), QStringLiteral("Wydruk kuponów"));
        QCOMPARE(HelpContext(d.dialog.get()), 6);
        // 17 bets at eight per coupon need three coupons, and the count spin starts at that
        // maximum.
        QCOMPARE(d.Text("Label10"), QStringLiteral("Max ilość kuponów: 3"));
        QCOMPARE(Find<QSpinBox>(*d.dialog, "SpinEdit1")->value(), 3);
        QCOMPARE(d.Text("Label1"), QStringLiteral("Wysokość strony= 297,0mm"));
        // A4 is 595 x 842 points in a PDF: 209,9 mm wide.
        QVERIFY(QRegularExpression(QStringLiteral("^Szerokość strony= 2(09,9|10,0)mm$"))
                    .match(d.Text("Label2"))
                    .hasMatch());
        QVERIFY(d.Text("Label5").startsWith(QStringLiteral("Lewy margines= ")));
        // GroupBox5 is visible only for Quendrafel and SpinEdit3 only for Pelisort, so both are
        // hidden here.
        QVERIFY(PrintsToPdf());
        QVERIFY(Find<QLabel>(*d.dialog, "LabelNoPrinter")->isVisible());
        QVERIFY(!Find<QWidget>(*d.dialog, "GroupBox5")->isVisible());
        QVERIFY(!Find<QWidget>(*d.dialog, "SpinEdit3")->isVisible());
        Click(*d.dialog, "BitBtn1");  // the printer setup dialog, answered Cancel
        QCOMPARE(d.prompts.printerSetups, 1);
        // No file name is queued, so the file dialog is cancelled and no PDF appears.
        Click(*d.dialog, "BitBtn2");  // the PDF file dialog cancelled: nothing is printed
        QVERIFY(QDir(d.dir.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
        QVERIFY(d.prompts.messages.isEmpty());
    }

    // Offsets move in whole tenths: ten steps of 0,1 mm make exactly 1 mm, so the 1 mm step may
    // move back again; the left and up buttons are enabled only while a whole step fits.
    void offsetsStepsAndTheirButtons() {
        OpenDialog d(kKabrimet);
        // Left and up are disabled while both offsets are zero.
        QVERIFY(!d.Enabled("SpeedButton1"));
        QVERIFY(!d.Enabled("SpeedButton2"));
        // Ten steps of 0,1 mm show exactly "1,0 mm".
        for (int i = 0; i < 10; ++i) Click(*d.dialog, "SpeedButton3");
        QCOMPARE(d.Text("Label7"), QStringLiteral("W prawo o 1,0 mm"));
        // RadioButton4 selects 1 mm steps, RadioButton3 selects 0,1 mm.
        Click(*d.dialog, "RadioButton4");
        QVERIFY(d.Enabled("SpeedButton1"));
        Click(*d.dialog, "SpeedButton1");
        QCOMPARE(d.Text("Label7"), QStringLiteral("W prawo o 0,0 mm"));
        QVERIFY(!d.Enabled("SpeedButton1"));

        Click(*d.dialog, "SpeedButton5");
        QCOMPARE(d.Text("Label8"), QStringLiteral("W dół o 1,0 mm"));
        Click(*d.dialog, "RadioButton3");
        Click(*d.dialog, "SpeedButton2");
        // 1,0 mm down less one 0,1 mm step up is 0,9 mm.
        QCOMPARE(d.Text("Label8"), QStringLiteral("W dół o 0,9 mm"));
        Click(*d.dialog, "SpeedButton3");  // 0,1 right
        QVERIFY(d.Enabled("SpeedButton1"));
        Click(*d.dialog, "SpeedButton1");
        QVERIFY(!d.Enabled("SpeedButton1"));
        Click(*d.dialog, "SpeedButton3");
        Click(*d.dialog, "SpeedButton4");  // centre: both back to 0
        QCOMPARE(d.Text("Label7"), QStringLiteral("W prawo o 0,0 mm"));
        QCOMPARE(d.Text("Label8"), QStringLiteral("W dół o 0,0 mm"));
    }

    // The offsets and the orientation are written on close and read on the next show.
    void settingsSurviveAndBrokenOnesReset() {
        OpenDialog d(kQuendrafel);
        QVERIFY(Find<QWidget>(*d.dialog, "GroupBox5")->isVisible());
        Click(*d.dialog, "RadioButton4");
        Click(*d.dialog, "SpeedButton3");
        Click(*d.dialog, "SpeedButton3");
        Click(*d.dialog, "RadioButton2");
        d.dialog->close();
        // After two 1 mm steps right StartX reads "2"; RadioButton2 is stored as poziom "0".
        QCOMPARE(QString::fromStdString(ReadSetting("Software\\Trevalo\\StartX")), QStringLiteral("2"));
        QCOMPARE(QString::fromStdString(ReadSetting("Software\\Trevalo\\poziom")), QStringLiteral("0"));
        d.dialog->show();
        QCOMPARE(d.Text("Label7"), QStringLiteral("W prawo o 2,0 mm"));
        QVERIFY(Find<QRadioButton>(*d.dialog, "RadioButton2")->isChecked());
        d.dialog->close();
        // An unreadable StartY resets both offsets and the orientation on the next show, not
        // StartY alone.
        WriteSetting("Software\\Trevalo\\StartY", "abc");
        d.dialog->show();
        QCOMPARE(d.Text("Label7"), QStringLiteral("W prawo o 0,0 mm"));
        QVERIFY(Find<QRadioButton>(*d.dialog, "RadioButton1")->isChecked());
        // The coupon of six bets: 17 bets need 3 coupons.
        Click(*d.dialog, "RadioButton6");
        QCOMPARE(d.Text("Label10"), QStringLiteral("Max ilość kuponów: 3"));
        QCOMPARE(d.dialog->Layout().BetsPerCoupon(), 6);
    }

    // The preview keeps the proportions of the page and the coupon.
    void previewToScale() {
        OpenDialog d(kKabrimet);
        const QWidget* page = Find<QWidget>(*d.dialog, "Shape1");
        const QWidget* coupon = Find<QWidget>(*d.dialog, "Shape2");
        QVERIFY(page->width() > 50);
        // The coupon's width over the page's width should be near 185/210 in horizontal
        // orientation, and its height over the page's height near 185/297 in vertical.
        QVERIFY(qAbs(coupon->width() / double(page->width()) - 185.0 / 210.0) < 0.03);
        QVERIFY(Find<QWidget>(*d.dialog, "b_left")->isVisible());
        Click(*d.dialog, "RadioButton2");
        QVERIFY(qAbs(coupon->height() / double(page->height()) - 185.0 / 297.0) < 0.03);
        QVERIFY(Find<QWidget>(*d.dialog, "b_top")->isVisible());
        QVERIFY(!Find<QWidget>(*d.dialog, "b_left")->isVisible());
        const int before = coupon->x();
        Click(*d.dialog, "RadioButton4");
        for (int i = 0; i < 20; ++i) Click(*d.dialog, "SpeedButton3");
        // 20 mm right moves the preview by 20/210 of the page width, within 1,5 pixels.
        QVERIFY(qAbs(coupon->x() - before - 20.0 / 210.0 * page->width()) <= 1.5);
    }

    // 17 bets on three coupons, each a PDF file of its own; the rendered pages hold the marks of
    // 8, 8 and 1 bets with the system, always-marked and draws boxes on every coupon.
    void printsCouponsIntoPdfFiles_data() {
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("Pozioma") << true;
        QTest::newRow("Pionowa") << false;
    }
    void printsCouponsIntoPdfFiles() {
        QFETCH(bool, horizontal);
        OpenDialog d(kKabrimet, 17, 7);
        if (!horizontal) Click(*d.dialog, "RadioButton2");
        Click(*d.dialog, "RadioButton4");
        // Twelve 1 mm steps right and seven 0,1 mm steps down, which is the offset {120, 7} below.
        for (int i = 0; i < 12; ++i) Click(*d.dialog, "SpeedButton3");
        Click(*d.dialog, "RadioButton3");
        for (int i = 0; i < 7; ++i) Click(*d.dialog, "SpeedButton5");
        QSpinBox* draws = Find<QSpinBox>(*d.dialog, "SpinEdit2");
        draws->selectAll();
        QTest::keyClicks(draws, QStringLiteral("4"));
        const QString pdf = d.dir.filePath(QStringLiteral("kupony.pdf"));
        // The file dialog gets this name; the coupons are written beside it as kupony_1.pdf to
        // kupony_3.pdf.
        d.prompts.fileNames.enqueue(pdf);
        Click(*d.dialog, "BitBtn2");
        QVERIFY2(d.prompts.messages.isEmpty(), qPrintable(d.prompts.messages.value(0).text));

        const CouponLayout& layout = d.dialog->Layout();
        const PrintOffset offset{120, 7};
        const std::vector<int> perCoupon{8, 8, 1};
        for (int k = 0; k < 3; ++k) {
            const QString file = d.dir.filePath(QStringLiteral("kupony_%1.pdf").arg(k + 1));
            QVERIFY2(QFile::exists(file), qPrintable(file));
            // The expected coupon uses the 7 marks and 4 draws set in the dialog, with coupon k
            // holding bets 8k onward.
            CouponContent content{{}, 7, false, 4};
            for (int b = 0; b < perCoupon[static_cast<size_t>(k)]; ++b)
                content.bets.push_back(OpenDialog::Bet(8 * k + b, 7, kKabrimet));
            const auto marks = CouponMarks(layout, content);
            // Seven marks per bet plus three boxes that every coupon carries.
            QCOMPARE(marks.size(), content.bets.size() * 7 + 3);
            const QString error = CheckMarks(Render(file), marks, layout.mark, offset, horizontal);
            QVERIFY2(error.isEmpty(), qPrintable(QStringLiteral("coupon %1: %2").arg(k + 1).arg(error)));
        }
    }

    // The test page fills every box of the coupon kind.
    void testPages_data() {
        QTest::addColumn<const TEdition*>("edition");
        QTest::addColumn<bool>("sixBets");
        QTest::newRow("6 of 49") << &kKabrimet << false;
        QTest::newRow("5 of 42, 6 bets") << &kQuendrafel << true;
        QTest::newRow("4 of 45 + 1") << &kPelisort << false;
    }
    void testPages() {
        QFETCH(const TEdition*, edition);
        QFETCH(bool, sixBets);
        // Three bets with the edition's default marks; the test page marks depend only on the
        // layout, not on the bets.
        OpenDialog d(*edition, 3, edition->DefaultMarks);
        if (sixBets) Click(*d.dialog, "RadioButton6");
        const QString pdf = d.dir.filePath(QStringLiteral("test.pdf"));
        d.prompts.fileNames.enqueue(pdf);
        Click(*d.dialog, "Button1");
        const CouponLayout& layout = d.dialog->Layout();
        // Test pages are checked with no offset and in horizontal orientation.
        const QString error = CheckMarks(Render(pdf), TestPageMarks(layout), layout.mark, {}, true);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // The bonus game marks its bonus numbers and the draws box of its own spin edit.
    void bonusCoupon() {
        OpenDialog d(kPelisort, 7, 4);
        QVERIFY(Find<QWidget>(*d.dialog, "SpinEdit3")->isVisible());
        // Seven bets of 4 marks fit on two coupons; SpinEdit1 set to 1 prints only the first,
        // holding bets 0 to 4.
        QCOMPARE(d.Text("Label10"), QStringLiteral("Max ilość kuponów: 2"));
        QSpinBox* draws = Find<QSpinBox>(*d.dialog, "SpinEdit3");
        draws->selectAll();
        QTest::keyClicks(draws, QStringLiteral("10"));
        Find<QSpinBox>(*d.dialog, "SpinEdit1")->selectAll();
        QTest::keyClicks(Find<QSpinBox>(*d.dialog, "SpinEdit1"), QStringLiteral("1"));
        const QString pdf = d.dir.filePath(QStringLiteral("numerek.pdf"));
        d.prompts.fileNames.enqueue(pdf);
        Click(*d.dialog, "BitBtn2");
        CouponContent content{{}, 4, true, 10};
        for (int b = 0; b < 5; ++b) content.bets.push_back(OpenDialog::Bet(b, 4, kPelisort));
        const CouponLayout& layout = d.dialog->Layout();
        const auto marks = CouponMarks(layout, content);
        // Five bets of four numbers plus a bonus, and one draws box.
        QCOMPARE(marks.size(), 5u * 5u + 1u);
        const QString error = CheckMarks(Render(pdf), marks, layout.mark, {}, true);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        d.dialog->close();
        // The bonus draws count 10 is written to the iledruk setting when the dialog closes.
        QCOMPARE(QString::fromStdString(ReadSetting("iledruk")), QStringLiteral("10"));
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed because TestDruk declares Q_OBJECT inside
// this .cpp file.
QTEST_MAIN(TestDruk)
#include "tst_druk.moc"
