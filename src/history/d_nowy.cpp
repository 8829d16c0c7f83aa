/*
 * Collects a draw's date and numbers so that a history row can be added or edited. The calendar
 * supplies the date. The shared number dialog writes straight into two mark vectors indexed by
 * number, one for the main numbers and one for the bonus number. Draw turns the marks into fields
 * A1 onward. AddDrawResult and EditDrawResult run the dialog, check the count and write through
 * the history store.
 */
#include "history/d_nowy.h"

#include "app/edition.h"
#include "data/baza.h"
#include "dialogs/d_pola.h"
#include "gui/prompts.h"
#include "history/d_kalendarz.h"
#include "history/history_store.h"
#include "ui_d_nowy.h"

namespace {

int BonusField() { return Edition().HighestNumberField(); }

// After OK: a draw of another size than the history's draws is refused.
bool CountAccepted(QWidget* parent, TBaza& baza, const Tdialog_nowy& dialog, int drawSize) {
    // An empty history accepts any count. Otherwise the count of main numbers must equal drawSize.
    if (baza.RowCount(TableId::Historia) == 0 || dialog.Count() == drawSize) return true;
    AppPrompts().Message(parent, Prompts::Icon::Error, QStringLiteral("Błąd"),
                         QStringLiteral("Niewłaściwa ilość liczb w wyniku %1 %2").arg(drawSize).arg(dialog.Count()));
    return false;
}

}  // namespace

// The mark vectors hold one slot more than the pool, so each number indexes its own mark and slot
// 0 stays unused.
Tdialog_nowy::Tdialog_nowy(Tdialog_pola& numberDialog, int drawSize, bool historyHasDraws, QWidget* parent)
    : QDialog(parent),
      m_ui(std::make_unique<Ui::Tdialog_nowy>()),
      m_numberDialog(numberDialog),
      m_drawSize(drawSize),
      m_historyHasDraws(historyHasDraws),
      m_date(Today()),
      m_marks(static_cast<size_t>(Edition().PoolSize) + 1, false),
      m_bonusMarks(static_cast<size_t>(Edition().BonusPoolSize) + 1, false) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &Tdialog_nowy::BitBtn1Click);
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, &Tdialog_nowy::BitBtn2Click);
    connect(m_ui->BitBtn3, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    m_ui->Panel1->setText(QString::fromStdString(FormatDrawDate(m_date)));
}

Tdialog_nowy::~Tdialog_nowy() = default;

void Tdialog_nowy::StartEditing(const HistoryEntry& draw) {
    m_editing = true;
    m_date = draw.date;
    std::fill(m_marks.begin(), m_marks.end(), false);
    std::fill(m_bonusMarks.begin(), m_bonusMarks.end(), false);
    const bool bonus = Edition().HasBonus();
    for (int i = 1; i <= kNumberFieldCount; ++i) {
        const int n = draw.numbers.a[static_cast<size_t>(i - 1)];
        // Zero or negative fields are empty and mark nothing. A number beyond the pool is dropped
        // by the size check below.
        if (n <= 0) continue;
        std::vector<bool>& marks = bonus && i == BonusField() ? m_bonusMarks : m_marks;
        if (static_cast<size_t>(n) < marks.size()) marks[static_cast<size_t>(n)] = true;
    }
    // Count() reports drawSize for an edited draw until the number dialog runs and recounts the
    // marks.
    m_count = m_drawSize;
    m_ui->Panel1->setText(QString::fromStdString(FormatDrawDate(m_date)));
    ShowDraw();
}

HistoryEntry Tdialog_nowy::Draw() const {
    HistoryEntry draw{m_date, {}};
    size_t field = 0;
    // Numbers go into fields in ascending order. For example, marks 3, 11 and 40 give A1=3, A2=11
    // and A3=40, and filling stops after kNumberFieldCount fields.
    for (size_t n = 1; n < m_marks.size() && field < kNumberFieldCount; ++n) {
        if (!m_marks[n]) continue;
        // In the bonus edition the main numbers never reach the bonus field.
        if (Edition().HasBonus() && static_cast<int>(field) + 1 >= BonusField()) break;
        draw.numbers.a[field++] = static_cast<int16_t>(n);
    }
    for (size_t n = 1; n < m_bonusMarks.size(); ++n) {
        // If several bonus marks are set, the highest wins, because each one overwrites the same
        // field.
        if (m_bonusMarks[n]) draw.numbers.a[static_cast<size_t>(BonusField() - 1)] = static_cast<int16_t>(n);
    }
    return draw;
}

void Tdialog_nowy::BitBtn1Click() {
    m_date = PickDate(this, m_date);
    m_ui->Panel1->setText(QString::fromStdString(FormatDrawDate(m_date)));
    UpdateOk();
}

void Tdialog_nowy::BitBtn2Click() {
    // When adding, each opening of the number dialog starts with no marks. When editing, the
    // previous choice stays marked.
    if (!m_editing) {
        std::fill(m_marks.begin(), m_marks.end(), false);
        std::fill(m_bonusMarks.begin(), m_bonusMarks.end(), false);
    }
    // With draws already in the history, the number dialog requires exactly drawSize numbers;
    // otherwise it accepts up to drawSize.
    const SelectMode mode = m_historyHasDraws ? SelectMode::SelectExact : SelectMode::SelectUpTo;
    NumberGridArgs main{&m_marks, {}, m_drawSize, nullptr};
    NumberGridArgs bonus{&m_bonusMarks, {}, 1, nullptr};
    m_numberDialog.EditNumberSet(main, bonus, QStringLiteral("Nowy wynik"), mode);
    // Only the main numbers are counted, and begin()+1 skips the unused slot 0.
    m_count = static_cast<int>(std::count(m_marks.begin() + 1, m_marks.end(), true));
    ShowDraw();
    UpdateOk();
}

// " 3 11 17 25 40 48 ", in the bonus edition followed by "N=" and the bonus number and a space.
void Tdialog_nowy::ShowDraw() {
    QString text = QStringLiteral(" ");
    for (size_t n = 1; n < m_marks.size(); ++n) {
        if (m_marks[n]) text += QString::number(n) + QLatin1Char(' ');
    }
    for (size_t n = 1; n < m_bonusMarks.size(); ++n) {
        if (m_bonusMarks[n]) text += QStringLiteral("N=%1 ").arg(n);
    }
    m_ui->Panel3->setText(text.trimmed().isEmpty() ? QString() : text);
}

void Tdialog_nowy::UpdateOk() {
    // OK needs a date, at least one number and, when the history has draws, exactly drawSize
    // numbers. For example, drawSize 6 with 5 numbers marked keeps OK disabled.
    const bool ok = !m_ui->Panel1->text().isEmpty() && m_count > 0 && (!m_historyHasDraws || m_count == m_drawSize);
    m_ui->BitBtn3->setEnabled(ok);
}

std::optional<int64_t> AddDrawResult(QWidget* parent, TBaza& baza, Tdialog_pola& numberDialog, int drawSize) {
    // historyHasDraws comes from the table's row count at the time the dialog opens, and
    // CountAccepted repeats the size check after OK.
    Tdialog_nowy dialog(numberDialog, drawSize, baza.RowCount(TableId::Historia) > 0, parent);
    if (dialog.exec() != QDialog::Accepted || !CountAccepted(parent, baza, dialog, drawSize)) return std::nullopt;
    return AddDraw(baza, dialog.Draw());
}

bool EditDrawResult(QWidget* parent, TBaza& baza, Tdialog_pola& numberDialog, int64_t key, int drawSize) {
    const std::optional<HistoryRow> row = ReadHistoryRow(baza, key);
    if (!row) return false;
    // Editing always passes true for historyHasDraws, so the number dialog demands exactly
    // drawSize numbers.
    Tdialog_nowy dialog(numberDialog, drawSize, true, parent);
    dialog.StartEditing({row->date, row->numbers});
    if (dialog.exec() != QDialog::Accepted || !CountAccepted(parent, baza, dialog, drawSize)) return false;
    return EditDraw(baza, key, dialog.Draw());
}
