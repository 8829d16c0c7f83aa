// Generator tab: saving and opening generator files, importing bets from text, and the bet list
// by hand (adding, editing, deleting and searching bets). Every command that changes the bet set
// refreshes the set description (Panel9), the counts and the price, and tells the other pages.

#include <QAction>
#include <QLocale>
#include <QTableView>

#include "app/edition.h"
#include "dialogs/d_pola.h"
#include "files/bet_import.h"
#include "files/d_import.h"
#include "files/generator_file.h"
#include "generator/generator_page.h"
#include "generator/set_description.h"
#include "generator/ui_generator_page.h"
#include "gui/error_text.h"
#include "gui/page_host.h"
#include "gui/prompts.h"
#include "gui/table_model.h"

namespace {

// Title of every error box that Refuse shows.
const QString kError = QStringLiteral("BŁĄD");
// Description put in Panel9 when deleting the last bet leaves LiczbaT empty.
const QString kNoBets = QStringLiteral("Brak wygenerowanych ciągów");

// Qt's form of the file dialog filter "Pliki generatora|*.da3". An edition whose files take
// another extension shows those files too, or its own saved files would be hidden in the dialog.
QString GeneratorFileFilter(const TEdition& edition) {
    // For an edition whose extension is "*.na4" the filter is "Pliki generatora (*.da3 *.na4)";
    // when the extension is "*.da3" itself it is added only once, giving "Pliki generatora
    // (*.da3)".
    QString patterns = QStringLiteral("*.da3");
    const QString own = QString::fromStdString(edition.GeneratorFileExtension);
    if (own != patterns) patterns += QLatin1Char(' ') + own;
    return QStringLiteral("Pliki generatora (") + patterns + QLatin1Char(')');
}

// "na4" from "*.na4".
QString DefaultSuffix(const TEdition& edition) {
    QString suffix = QString::fromStdString(edition.GeneratorFileExtension);
    // Removes "*." first and then any other '*', so "*.na4" and "*na4" both give "na4", and "na4"
    // stays as it is.
    return suffix.remove(QStringLiteral("*.")).remove(QLatin1Char('*'));
}

// The decimal point of the current locale as text, handed to the file and import code so that
// prices are written and read in the user's notation.
std::string DecimalSeparator() { return QLocale().decimalPoint().toStdString(); }

// Modal error box with the kError title; the command's work ends after it.
void Refuse(QWidget* parent, const QString& text) { AppPrompts().Message(parent, Prompts::Icon::Error, kError, text); }

// The marks of the number dialog for a bet: one flag per number (1-based).
std::vector<bool> Marks(int size, const std::vector<int>& numbers = {}) {
    // Index 0 is unused, so the vector has size + 1 flags. Numbers outside 1..size are skipped:
    // Marks(5, {2, 7}) sets only flag 2.
    std::vector<bool> marks(static_cast<size_t>(size) + 1, false);
    for (int n : numbers)
        if (n >= 1 && n <= size) marks[static_cast<size_t>(n)] = true;
    return marks;
}

std::vector<int> Marked(const std::vector<bool>& marks) {
    // The inverse of Marks: the set flags from index 1 upward, in ascending order; index 0 is
    // ignored.
    std::vector<int> numbers;
    for (size_t n = 1; n < marks.size(); ++n)
        if (marks[n]) numbers.push_back(static_cast<int>(n));
    return numbers;
}

}  // namespace

// Called from AttachDialogs, so the bound commands can use the number dialog set there.
void GeneratorPage::BindFileCommands() {
    m_frame.Bind(QStringLiteral("Zapisz"), [this] { ZapiszExecute(); });
    m_frame.Bind(QStringLiteral("Otworz"), [this] { OtworzExecute(); });
    m_frame.Bind(QStringLiteral("Import"), [this] { ImportExecute(); });
    m_frame.Bind(QStringLiteral("LiczbaNowy"), [this] { LiczbaNowyExecute(); });
    m_frame.Bind(QStringLiteral("Edytuj"), [this] { EdytujExecute(); });
    m_frame.Bind(QStringLiteral("LiczbaUsun"), [this] { LiczbaUsunExecute(); });
    m_frame.Bind(QStringLiteral("HistoriaLiczbaSzukaj"), [this] { HistoriaLiczbaSzukajExecute(); });
    // Searching next is enabled by the first match.
    if (QAction* next =
            m_frame.Bind(QStringLiteral("HistoriaLiczbaSzukajNext"), [this] { HistoriaLiczbaSzukajNextExecute(); }))
        next->setEnabled(false);
}

// ---- Generator files ----------------------------------------------------------------------

void GeneratorPage::ZapiszExecute() {
    const TEdition& edition = Edition();
    // An empty name means the user cancelled the dialog, and nothing is saved.
    const QString fileName = AppPrompts().SaveFileName(this, QStringLiteral("Zapisz do pliku"), QString(),
                                                       GeneratorFileFilter(edition), DefaultSuffix(edition));
    if (fileName.isEmpty()) return;
    TBaza& baza = m_baza;
    // The edition and the table are captured by reference. The description, generator state,
    // prices and separator are init-captures, so the operation works on the values they had when
    // it started.
    const auto run = m_frame.RunLongOperation([&edition, &baza, path = fileName.toStdString(),
                                               description = m_ui->Panel9->text().toStdString(), state = m_generator,
                                               prices = m_frame.CurrentPrices(),
                                               separator = DecimalSeparator()](ProgressSink& progress) {
        return SaveGeneratorFile(edition, path, description, state, prices, baza, separator, progress);
    });
    // A failed run reports its own error text. Otherwise the value may hold an error from the
    // save. No error means the file was written, and no message follows.
    if (!run.Ok()) {
        Refuse(this, run.ErrorText());
    } else if (*run.value && (*run.value)->kind == ErrorKind::Aborted) {
        // The previous file stays as it was; the description is made afresh, as after any stop.
        RefreshSetDescription();
        UpdatePriceLabel();
    } else if (*run.value) {
        Refuse(this, ErrorText(**run.value));
    }
}

void GeneratorPage::OtworzExecute() {
    const TEdition& edition = Edition();
    const QString fileName =
        AppPrompts().OpenFileName(this, QStringLiteral("Otwórz plik"), QString(), GeneratorFileFilter(edition));
    if (fileName.isEmpty()) return;
    TBaza& baza = m_baza;
    // Opening refills LiczbaT inside the long operation; the header is applied only after a
    // successful run.
    const auto run = m_frame.RunLongOperation(
        [&edition, &baza, path = fileName.toStdString(), separator = DecimalSeparator()](ProgressSink& progress) {
            return OpenGeneratorFile(edition, path, separator, baza, progress);
        });
    if (run.Ok() && !run.value->Error) {
        // The header sets the generator state and prices, and the description comes from the file;
        // SpinEdit2 then shows the marks per bet the file brought.
        ApplyGeneratorFileHeader(run.value->Header, m_generator, m_frame.CurrentPrices());
        m_setDescription = QString::fromStdString(run.value->Header.SetDescription);
        m_ui->Panel9->setText(m_setDescription);
        m_ui->SpinEdit2->setValue(m_generator.MarksPerBet);
    } else {
        // Nothing was applied: the bets, the state and Panel9 are as they were.
        Refuse(this, run.Ok() ? ErrorText(*run.value->Error) : run.ErrorText());
    }
    // These steps run after success and failure alike, so the grid, counts and price always match
    // the table as it now stands. UpdatePoolSummary, two lines on, sets SpinEdit3 again, to the
    // summary's bet count.
    m_bets->Reload();
    m_ui->SpinEdit3->setValue(static_cast<int>(m_baza.RowCount(TableId::Liczba)));
    UpdatePoolSummary();
    UpdatePriceLabel();
    FitBetColumns();
    // With an empty table the first key gives no row, and SelectBet does nothing.
    SelectBet(m_bets->KeyAt(0));
    Q_EMIT BetSetChanged();
}

// ---- Import -------------------------------------------------------------------------------

void GeneratorPage::ImportExecute() {
    // The dialog calls ImportBets back with the chosen file and separator, so the import runs
    // while the dialog is open.
    Tdialog_import dialog(
        [this](const QString& fileName, const QString& separator) { ImportBets(fileName, separator); }, this);
    dialog.exec();
}

void GeneratorPage::ImportBets(const QString& fileName, const QString& separator) {
    const TEdition& edition = Edition();
    // The grid is hidden and the model detached while the import writes to LiczbaT. Both are
    // restored before the error check, so the grid comes back even when the import fails.
    m_ui->Panel9->setText(QStringLiteral("Proszę czekać, trwa import... "));
    m_ui->LiczbyGrid->hide();
    m_bets->Detach();
    const ImportResult result = ::ImportBets(edition, fileName.toStdString(), separator.toUtf8().toStdString(), m_baza);
    m_bets->Attach();
    m_ui->LiczbyGrid->show();
    if (result.Error) {
        // Nothing changed.
        m_ui->Panel9->setText(m_setDescription);
        Refuse(this, ErrorText(*result.Error));
        return;
    }
    // The imported bets set the marks per bet, overriding the old value.
    m_generator.MarksPerBet = result.MarksPerBet;
    m_ui->SpinEdit2->setValue(result.MarksPerBet);
    m_ui->SpinEdit3->setValue(static_cast<int>(result.StoredBets));
    UpdatePoolSummary();
    UpdatePriceLabel();
    SelectBet(m_bets->KeyAt(0));
    RefreshSetDescription();
    Q_EMIT BetSetChanged();
}

// ---- The bet list by hand -----------------------------------------------------------------

int64_t GeneratorPage::CurrentBetKey() const {
    // With no current cell the first row is used, so Edytuj, LiczbaUsun and "search next" act on
    // the first bet.
    const int row = m_ui->LiczbyGrid->currentIndex().isValid() ? m_ui->LiczbyGrid->currentIndex().row() : 0;
    return m_bets->KeyAt(row);
}

void GeneratorPage::SelectBet(int64_t key) {
    const int row = m_bets->RowOfKey(key);
    if (row < 0) return;
    m_ui->LiczbyGrid->selectRow(row);
    m_ui->LiczbyGrid->scrollTo(m_bets->index(row, 0));
}

void GeneratorPage::LiczbaNowyExecute() {
    const TEdition& edition = Edition();
    // An empty table takes the marks from SpinEdit2. Otherwise the new bet must have the set's
    // marks per bet, so all bets keep one size.
    const bool empty = m_baza.RowCount(TableId::Liczba) == 0;
    const int marks = empty ? m_ui->SpinEdit2->value() : m_generator.MarksPerBet;
    bool withBonus = false;
    if (edition.HasBonus()) {
        const auto current = BetOfKey(m_baza, CurrentBetKey());
        // In the bonus edition an empty table follows RadioButton1; otherwise a bonus grid is
        // offered only when the current bet has a non-zero bonus field.
        withBonus = empty ? m_ui->RadioButton1->isChecked() : current && current->a[kBonusFieldIndex] != 0;
    }
    // Fresh flags with nothing marked, so the dialog opens blank.
    std::vector<bool> main = Marks(edition.PoolSize);
    std::vector<bool> bonus = Marks(edition.BonusPoolSize);
    const NumberGridArgs mainArgs{&main, {}, marks, nullptr};
    if (withBonus)
        m_numberDialog->EditNumberSet(mainArgs, NumberGridArgs{&bonus, {}, 1, nullptr}, QStringLiteral("Nowy zakład"),
                                      SelectMode::SelectExact);
    else
        m_numberDialog->EditNumberSet(mainArgs, QStringLiteral("Nowy zakład"), SelectMode::SelectExact);
    const std::vector<int> bonusMarked = Marked(bonus);
    // The bonus is the highest marked bonus number, or 0 without a bonus grid or mark. No key back
    // from AddBet is reported as a bet that already exists.
    const auto key = AddBet(m_baza, {Marked(main), withBonus && !bonusMarked.empty() ? bonusMarked.back() : 0});
    if (!key) {
        Refuse(this, QStringLiteral("Taki wynik już istnieje!"));
        return;
    }
    // Adding to an empty table starts a set of the spin edit's size.
    if (empty) m_generator.MarksPerBet = marks;
    m_bets->Reload();
    SelectBet(*key);
    RefreshSetDescription();
    m_ui->SpinEdit3->setValue(static_cast<int>(m_baza.RowCount(TableId::Liczba)));
    UpdatePriceLabel();
    Q_EMIT BetSetChanged();
}

void GeneratorPage::EdytujExecute() {
    const TEdition& edition = Edition();
    const int64_t key = CurrentBetKey();
    // Without a bet for the current key (an empty table) there is nothing to edit.
    const auto bet = BetOfKey(m_baza, key);
    if (!bet) return;
    std::vector<int> numbers;
    // The main numbers are the non-zero fields. In the bonus edition the bonus field is skipped:
    // fields {3, 8, 15, 22, 30, 7} with 7 as the bonus give main numbers {3, 8, 15, 22, 30}.
    for (int i = 0; i < kNumberFieldCount; ++i) {
        if (edition.HasBonus() && i == kBonusFieldIndex) continue;
        if (bet->a[i] > 0) numbers.push_back(bet->a[i]);
    }
    const bool withBonus = edition.HasBonus() && bet->a[kBonusFieldIndex] > 0;
    std::vector<bool> main = Marks(edition.PoolSize, numbers);
    std::vector<bool> bonus =
        Marks(edition.BonusPoolSize, withBonus ? std::vector<int>{bet->a[kBonusFieldIndex]} : std::vector<int>{});
    // SelectExact with MarksPerBet keeps the edited bet the same size as the others.
    const NumberGridArgs mainArgs{&main, {}, m_generator.MarksPerBet, nullptr};
    if (withBonus)
        m_numberDialog->EditNumberSet(mainArgs, NumberGridArgs{&bonus, {}, 1, nullptr},
                                      QStringLiteral("Edycja zakładu"), SelectMode::SelectExact);
    else
        m_numberDialog->EditNumberSet(mainArgs, QStringLiteral("Edycja zakładu"), SelectMode::SelectExact);
    const std::vector<int> bonusMarked = Marked(bonus);
    const BetNumbers edited{Marked(main), bonusMarked.empty() ? 0 : bonusMarked.back()};
    // withBonus passes on whether the stored bet had a bonus number; a false result is reported as
    // a duplicate.
    if (!ReplaceBet(m_baza, edition, key, edited, withBonus)) {
        Refuse(this, QStringLiteral("Taki wynik już istnieje!"));
        return;
    }
    // Only the edited row is redrawn, because the count of bets stays the same.
    m_bets->RefreshRow(m_bets->RowOfKey(key));
    UpdatePriceLabel();
    Q_EMIT BetSetChanged();
}

void GeneratorPage::LiczbaUsunExecute() {
    const int64_t key = CurrentBetKey();
    // A negative key means the table is empty.
    if (key < 0) return;
    if (!AppPrompts().Question(this, QStringLiteral("UWAGA"), QStringLiteral("Czy na pewno usunąć wynik z tablicy?")))
        return;
    // The row is taken before deletion so that the selection can stay in the same place. Deleting
    // row 4 of 5 leaves 4 bets, and min(4, 3) selects the new last row, 3.
    const int row = m_bets->RowOfKey(key);
    DeleteBet(m_baza, key);
    m_bets->Reload();
    if (m_baza.RowCount(TableId::Liczba) > 0) {
        RefreshSetDescription();
        const int next = std::min(row, m_bets->rowCount() - 1);
        SelectBet(m_bets->KeyAt(std::max(next, 0)));
    } else {
        m_setDescription = kNoBets;
        m_ui->Panel9->setText(m_setDescription);
    }
    m_ui->SpinEdit3->setValue(static_cast<int>(m_baza.RowCount(TableId::Liczba)));
    UpdatePriceLabel();
    Q_EMIT BetSetChanged();
}

void GeneratorPage::HistoriaLiczbaSzukajExecute() { SearchBets(true); }

void GeneratorPage::HistoriaLiczbaSzukajNextExecute() { SearchBets(false); }

void GeneratorPage::SearchBets(bool newSearch) {
    const TEdition& edition = Edition();
    if (m_baza.RowCount(TableId::Liczba) == 0) return;
    int64_t after = -1;  // a new search starts at the first bet
    if (newSearch) {
        // The search pattern is marked in a blank dialog; SelectUpTo allows a partial bet, up to
        // MarksPerBet numbers.
        std::vector<bool> main = Marks(edition.PoolSize);
        std::vector<bool> bonus = Marks(edition.BonusPoolSize);
        const NumberGridArgs mainArgs{&main, {}, m_generator.MarksPerBet, nullptr};
        // A bonus grid is offered only when the first bet has a bonus number.
        if (FirstBetHasBonusNumber(edition, m_baza))
            m_numberDialog->EditNumberSet(mainArgs, NumberGridArgs{&bonus, {}, 1, nullptr},
                                          QStringLiteral("Szukaj kombinacji"), SelectMode::SelectUpTo);
        else
            m_numberDialog->EditNumberSet(mainArgs, QStringLiteral("Szukaj kombinacji"), SelectMode::SelectUpTo);
        const std::vector<int> bonusMarked = Marked(bonus);
        // Kept in m_searchPattern so that "search next" reuses it. An empty pattern ends the
        // command without searching.
        m_searchPattern = BetPattern{Marked(main), bonusMarked.empty() ? 0 : bonusMarked.back()};
        if (m_searchPattern.Empty()) return;
    } else {
        // "Search next" starts after the current bet, with the pattern of the last new search.
        after = CurrentBetKey();
    }
    const BetSearchResult result = FindBet(m_baza, m_searchPattern, m_generator.MarksPerBet, after);
    if (result.Found) {
        SelectBet(*result.Found);
        // The first match enables "search next", which BindFileCommands left disabled.
        if (QAction* next = m_frame.Action(QStringLiteral("HistoriaLiczbaSzukajNext"))) next->setEnabled(true);
        return;
    }
    // With no match the grid moves to the result's LastKey, a warning follows, and "search next"
    // stays as it was.
    SelectBet(result.LastKey);
    AppPrompts().Message(this, Prompts::Icon::Warning, QStringLiteral("UWAGA"), QStringLiteral("Nie znaleziono."));
}
