#include "dialogs/d_ceny.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

#include "app/edition.h"
#include "app/settings_store.h"
#include "gui/help.h"
#include "gui/label_style.h"
#include "gui/prompts.h"
#include "simulation/price_label.h"
#include "simulation/win_count_table.h"
#include "ui_d_ceny.h"
#include "ui_d_ceny_numerek.h"

namespace {

// What differs between the editions' price dialogs beyond the edition record.
struct CenyStyle {
    QSize clientSize;
    int prizeColumns;             // columns of the prize group
    bool everyPriceFieldDerives;  // typing into a system price puts the derived price back at once
};

CenyStyle StyleOf(const TEdition& edition) {
    switch (edition.Id) {
        case EditionId::Pelisort:
            return {{403, 258}, 0, false};
        case EditionId::Quendrafel:
            return {{480, 380}, 1, !edition.SystemPricesEditable};
        case EditionId::Kabrimet:
            break;
    }
    return {{550, 414}, 2, !edition.SystemPricesEditable};
}

// Price fields by bet size, the single bet first.
const char* const kPriceFieldNames[] = {"Edit8", "Edit2", "Edit3", "Edit4", "Edit5", "Edit9", "Edit10", "Edit11"};
const char* const kDegreeNames[] = {"I", "II", "III", "IV", "V"};

const int kMarksColumnWidth = 80;
const int kPriceColumnWidth = 80;
const int kHitsColumnWidth = 46;
const int kDegreeColumnWidth = 72;
const int kRowHeight = 20;
const int kPrizeFieldWidth = 120;
// Degree, amount, hits and bonus columns of the bonus-number edition's table.
const int kBonusColumnWidths[] = {36, 120, 96, 96};

const QColor kMaroon(128, 0, 0);

// Amounts as the fields show them: two decimals, the locale's separator, no digit grouping
// (a grouped "1 500,00" would not read back).
QString FormatFixed2(Money value) {
    return QString::fromStdString(FormatMoney(value)).replace(QLatin1Char(','), QLocale().decimalPoint());
}

// The general form with the locale's decimal separator ("17,5", "2310").
QString FormatGeneral(Money value) {
    return QString::fromStdString(FormatMoneyGeneral(value)).replace(QLatin1Char(','), QLocale().decimalPoint());
}

// Typed amounts are read with either a comma or a point; a number beyond the money range is no amount.
std::optional<Money> ToAmount(const QString& text) { return ParseMoney(text.trimmed().toStdString()); }

void Emphasise(QLabel* label) { SetBoldColour(label, kMaroon); }

QLabel* AddCell(QGridLayout* grid, const QString& name, const QString& text, int row, int column, int rowSpan = 1,
                int columnSpan = 1) {
    auto* cell = new QLabel(text);
    cell->setObjectName(name);
    cell->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cell->setAlignment(Qt::AlignCenter);
    cell->setMinimumHeight(kRowHeight);
    grid->addWidget(cell, row, column, rowSpan, columnSpan);
    return cell;
}

// Gives every cell of `grid` the width of the columns it spans, so that wrapped headers and edit
// fields do not widen their columns.
void FixColumnWidths(QGridLayout* grid, const std::vector<int>& widths) {
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        QWidget* cell = grid->itemAt(i)->widget();
        if (!cell || column + columnSpan > static_cast<int>(widths.size())) continue;
        int width = (columnSpan - 1) * grid->horizontalSpacing();
        for (int c = column; c < column + columnSpan; ++c) width += widths[c];
        cell->setFixedWidth(width);
    }
}

// A currency field: an optional minus sign, digits and one decimal separator (comma or point) with at
// most two decimals; nothing else can be typed.
class CurrencyValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        static const QRegularExpression pattern(QStringLiteral("^-?[0-9]*([.,][0-9]{0,2})?$"));
        if (!pattern.match(input).hasMatch()) return Invalid;
        return ToAmount(input) ? Acceptable : Intermediate;
    }
};

}  // namespace

Tdialog_ceny::Tdialog_ceny(Prices& prices, QWidget* parent)
    : QDialog(parent), m_prices(prices), m_ui(std::make_unique<Ui::Tdialog_ceny>()) {
    m_ui->setupUi(this);
    setWindowFlags((windowFlags() | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) &
                   ~Qt::WindowContextHelpButtonHint);
    SetHelpContext(this, 10);
    m_ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    if (Edition().HasBonus()) {
        BuildBonusTable();
    } else {
        BuildPrizeFields();
        BuildWinTable();
    }
    setFixedSize(StyleOf(Edition()).clientSize);

    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &Tdialog_ceny::BitBtn1Click);
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

Tdialog_ceny::~Tdialog_ceny() = default;

void Tdialog_ceny::BuildPrizeFields() {
    QLineEdit* const edits[] = {m_ui->Edit1, m_ui->Edit6, m_ui->Edit7, m_ui->Edit12};
    QLabel* const labels[] = {m_ui->Label1, m_ui->Label2, m_ui->Label3, m_ui->Label4};
    // Prize degrees beyond the win table's (Quendrafel's fourth value) are kept but never shown.
    const size_t shown =
        std::min({std::size(edits), static_cast<size_t>(WinCountDegrees(Edition())), m_prices.PrizeAmounts.size()});
    const int columns = StyleOf(Edition()).prizeColumns;
    const int rows = static_cast<int>((shown + columns - 1) / columns);
    m_ui->PrizeLayout->setColumnStretch(2 * columns, 1);
    for (size_t i = 0; i < std::size(edits); ++i) {
        m_ui->PrizeLayout->removeWidget(labels[i]);
        m_ui->PrizeLayout->removeWidget(edits[i]);
        if (i >= shown) {
            labels[i]->hide();
            edits[i]->hide();
            continue;
        }
        // Degrees run down the first column, then the next.
        const int row = static_cast<int>(i) % rows;
        const int column = static_cast<int>(i) / rows;
        m_ui->PrizeLayout->addWidget(labels[i], row, 2 * column);
        m_ui->PrizeLayout->addWidget(edits[i], row, 2 * column + 1);
        edits[i]->setFixedWidth(kPrizeFieldWidth);
        m_prizeEdits.push_back(edits[i]);
        m_lastPrizeTexts.push_back(edits[i]->text());
        connect(edits[i], &QLineEdit::textChanged, this, [this, i] { Edit1Change(i); });
    }
}

void Tdialog_ceny::BuildWinTable() {
    const TEdition& edition = Edition();
    const int degrees = WinCountDegrees(edition);
    const int lowestHits = edition.DrawSize - degrees + 1;
    const int hitRows = edition.DrawSize - lowestHits + 1;
    const int priceCount = std::min<int>(static_cast<int>(m_prices.BetPrices.size()), std::size(kPriceFieldNames));
    const bool everyPriceFieldDerives = StyleOf(edition).everyPriceFieldDerives;

    auto* grid = new QGridLayout(m_ui->ScrollBoxContents);
    grid->setSpacing(1);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    const QString headers[] = {QStringLiteral("Ilość typowanych liczb"), QStringLiteral("Cena jednego zakładu"),
                               QStringLiteral("Ile trafień")};
    for (int c = 0; c < 3; ++c) {
        QLabel* header = AddCell(grid, QStringLiteral("Naglowek%1").arg(c + 1), headers[c], 0, c, 2, 1);
        header->setWordWrap(true);
        Emphasise(header);
    }
    Emphasise(AddCell(grid, QStringLiteral("Naglowek4"), QStringLiteral("Ilość wygranych"), 0, 3, 1, degrees));
    for (int d = 1; d <= degrees; ++d)
        Emphasise(AddCell(grid, QStringLiteral("Stopien%1").arg(d),
                          QStringLiteral("%1 stopnia").arg(QLatin1String(kDegreeNames[d - 1])), 1, 2 + d));

    for (int k = 0; k < priceCount; ++k) {
        const int marks = edition.DrawSize + k;
        const int top = 2 + k * hitRows;
        Emphasise(AddCell(grid, QStringLiteral("Liczby_%1").arg(marks), QString::number(marks), top, 0, hitRows));

        auto* priceCell = new QFrame;
        priceCell->setObjectName(QStringLiteral("Cena_%1").arg(marks));
        priceCell->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        auto* priceLayout = new QVBoxLayout(priceCell);
        priceLayout->setContentsMargins(4, 2, 4, 2);
        auto* price = new QLineEdit(QStringLiteral("0"));
        price->setObjectName(QLatin1String(kPriceFieldNames[k]));
        priceLayout->addWidget(price, 0, Qt::AlignVCenter);
        grid->addWidget(priceCell, top, 1, hitRows, 1);
        m_priceEdits.push_back(price);
        if (k == 0 || everyPriceFieldDerives) connect(price, &QLineEdit::textChanged, this, &Tdialog_ceny::Edit8Change);

        for (int r = 0; r < hitRows; ++r) {
            const int hits = edition.DrawSize - r;
            AddCell(grid, QStringLiteral("Trafienia_%1_%2").arg(marks).arg(hits), QString::number(hits), top + r, 2);
            for (int d = 1; d <= degrees; ++d) {
                const int wins = WinCount(edition, marks, hits, d);
                AddCell(grid, QStringLiteral("Wygrane_%1_%2_%3").arg(marks).arg(hits).arg(d),
                        wins == 0 ? QStringLiteral("-") : QString::number(wins), top + r, 2 + d);
            }
        }
    }

    std::vector<int> widths{kMarksColumnWidth, kPriceColumnWidth, kHitsColumnWidth};
    widths.resize(3 + degrees, kDegreeColumnWidth);
    FixColumnWidths(grid, widths);

    // Tab order: prizes, then the prices by bet size.
    QWidget* previous = m_prizeEdits.empty() ? nullptr : m_prizeEdits.back();
    for (QLineEdit* price : m_priceEdits) {
        if (previous) setTabOrder(previous, price);
        previous = price;
    }
    if (previous) setTabOrder(previous, m_ui->BitBtn1);
}

void Tdialog_ceny::BuildBonusTable() {
    m_ui->GroupBox1->hide();
    m_ui->ScrollBox1->hide();
    auto* table = new QWidget(m_ui->GroupBox2);
    m_bonusUi = std::make_unique<Ui::CenyNumerek>();
    m_bonusUi->setupUi(table);
    m_ui->TableLayout->addWidget(table);
    m_ui->TableLayout->addStretch();

    for (QLabel* header : table->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Naglowek"))))
        Emphasise(header);
    FixColumnWidths(m_bonusUi->StopnieLayout, {std::begin(kBonusColumnWidths), std::end(kBonusColumnWidths)});
    m_bonusUi->StopnieLayout->setAlignment(Qt::AlignHCenter);
    m_bonusUi->C1->setFixedWidth(kBonusColumnWidths[1]);
    QLineEdit* const prizes[] = {m_bonusUi->W1, m_bonusUi->W2, m_bonusUi->W3, m_bonusUi->W4, m_bonusUi->W5};
    for (size_t i = 0; i < std::min(std::size(prizes), m_prices.PrizeAmounts.size()); ++i)
        m_prizeEdits.push_back(prizes[i]);
    if (!m_prices.BetPrices.empty()) m_priceEdits.push_back(m_bonusUi->C1);
    for (QLineEdit* field : m_prizeEdits) field->setValidator(new CurrencyValidator(field));
    for (QLineEdit* field : m_priceEdits) field->setValidator(new CurrencyValidator(field));
    setTabOrder(m_bonusUi->C1, m_ui->BitBtn1);
}

void Tdialog_ceny::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    CentreOnScreen();
    FormShow();
}

void Tdialog_ceny::CentreOnScreen() {
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

// Every field shows its value with two decimals, prizes first, then the prices from the single bet up.
// Setting the single-bet price derives the system prices; the stored prices then follow, so an edition
// that lets the user overwrite them shows them as they were stored.
void Tdialog_ceny::FormShow() {
    for (size_t i = 0; i < m_prizeEdits.size(); ++i) m_prizeEdits[i]->setText(FormatFixed2(m_prices.PrizeAmounts[i]));
    for (size_t i = 0; i < m_priceEdits.size(); ++i) m_priceEdits[i]->setText(FormatFixed2(m_prices.BetPrices[i]));
}

// A prize field always holds a number within the prize bound: a change that leaves anything else is undone.
void Tdialog_ceny::Edit1Change(size_t prizeIndex) {
    QLineEdit* edit = m_prizeEdits[prizeIndex];
    if (const auto value = ToAmount(edit->text()); value && PrizeInRange(*value)) {
        m_lastPrizeTexts[prizeIndex] = edit->text();
        return;
    }
    const QString& previous = m_lastPrizeTexts[prizeIndex];
    const int cursor = edit->cursorPosition() - static_cast<int>(edit->text().size() - previous.size());
    edit->setText(previous);
    edit->setCursorPosition(std::clamp(cursor, 0, static_cast<int>(previous.size())));
}

// The system prices follow the single-bet price: each is that price times the single bets it contains.
// A field that already reads as its derived amount keeps its text, so the two-decimal form the dialog
// opens with stays ("0,00", "14,00") and only a different amount is replaced ("17,5").
void Tdialog_ceny::Edit8Change() {
    if (m_deriving || m_priceEdits.empty()) return;
    const auto single = ToAmount(m_priceEdits.front()->text());
    if (!single || !BetPriceInRange(Edition(), 0, *single)) return;
    const std::vector<Money> derived = DeriveSystemPrices(Edition(), *single);
    m_deriving = true;
    for (size_t k = 1; k < m_priceEdits.size() && k < derived.size(); ++k) {
        if (ToAmount(m_priceEdits[k]->text()) == derived[k]) continue;
        m_priceEdits[k]->setText(FormatGeneral(derived[k]));
    }
    m_deriving = false;
}

// Fields are converted and stored one at a time; the first that is not a number within its bound
// (prices.h) stops the rest and keeps the dialog open, with the fields before it already stored.
void Tdialog_ceny::BitBtn1Click() {
    const auto store = [this](const std::vector<QLineEdit*>& fields, std::vector<Money>& values, auto inRange) {
        for (size_t i = 0; i < fields.size(); ++i) {
            const auto value = ToAmount(fields[i]->text());
            if (!value || !inRange(i, *value)) return false;
            values[i] = *value;
        }
        return true;
    };
    const auto prizeInRange = [](size_t, Money amount) { return PrizeInRange(amount); };
    const auto priceInRange = [](size_t index, Money amount) { return BetPriceInRange(Edition(), index, amount); };
    if (!store(m_prizeEdits, m_prices.PrizeAmounts, prizeInRange) ||
        !store(m_priceEdits, m_prices.BetPrices, priceInRange)) {
        AppPrompts().Message(this, Prompts::Icon::Warning, QStringLiteral("UWAGA"), QStringLiteral("Błąd danych"));
        return;
    }
    accept();
}
