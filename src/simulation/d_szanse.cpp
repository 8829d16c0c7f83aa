/*
 * Fills the odds dialog from a SetOdds and a bet count. The heading gives both counts with digit
 * groups. The table gets one row per prize degree and a final row for any win, each with the name,
 * the draw count and the odds text. Three labels below show the expected payout, the stake and the
 * return. The table is fixed at the exact height of its rows, and then the dialog is resized to
 * fit it.
 */
#include "simulation/d_szanse.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidgetItem>

#include "simulation/ui_d_szanse.h"

namespace {

// Roman numerals for the degree names; the loop that fills the rows stops after eight.
const char* const kDegreeNames[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"};

// 13983816 -> "13 983 816".
QString Grouped(uint64_t n) {
    QString digits = QString::number(n);
    // Spaces go in from the right end in steps of three: "1234567" gets a space at 4 ("1234 567"),
    // then at 1 ("1 234 567"). Three or fewer digits get none.
    for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(' '));
    return digits;
}

}  // namespace

Tdialog_szanse::Tdialog_szanse(const SetOdds& odds, int64_t betCount, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::Tdialog_szanse>()) {
    m_ui->setupUi(this);
    connect(m_ui->BitBtn1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    m_ui->Label1->setText(QStringLiteral("Zestaw %1 zakładów we wszystkich %2 możliwych losowaniach:")
                              .arg(Grouped(static_cast<uint64_t>(betCount)), Grouped(odds.Draws)));
    QTableWidget* table = m_ui->TabelaSzans;
    // One row more than the degrees: the any-win row sits at index DegreeCount.
    table->setRowCount(odds.DegreeCount + 1);
    auto setRow = [&](int row, const QString& name, uint64_t count) {
        const QString cells[] = {name, Grouped(count), QString::fromStdString(OddsText(odds.Draws, count))};
        for (int c = 0; c < 3; ++c) {
            // The table takes ownership of each item through setItem.
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(row, c, item);
        }
    };
    // The d < 8 test keeps the index inside kDegreeNames.
    for (int d = 0; d < odds.DegreeCount && d < 8; ++d)
        setRow(d, QStringLiteral("%1 stopnia").arg(QLatin1String(kDegreeNames[d])),
               odds.AtLeastOne[static_cast<size_t>(d)]);
    setRow(odds.DegreeCount, QStringLiteral("Dowolna wygrana"), odds.AnyWin);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Every row in view without scrolling.
    table->resizeRowsToContents();
    // The header height, the frame on both sides and every row height add up to the exact height,
    // and equal minimum and maximum heights fix the table at it.
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int r = 0; r < table->rowCount(); ++r) height += table->rowHeight(r);
    table->setMinimumHeight(height);
    table->setMaximumHeight(height);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // adjustSize runs after the height is fixed, so the dialog grows to show the whole table.
    adjustSize();
    m_ui->Label2->setText(QStringLiteral("Oczekiwana wygrana na losowanie: ") +
                          QString::fromStdString(ExpectedPayoutText(odds)));
    m_ui->Label3->setText(QStringLiteral("Stawka na losowanie: ") +
                          QString::fromStdString(FormatMoney(odds.StakePerDraw, true)));
    m_ui->Label4->setText(QStringLiteral("Oczekiwany zwrot ze stawki: ") +
                          QString::fromStdString(ExpectedReturnText(odds)));
}

Tdialog_szanse::~Tdialog_szanse() = default;
