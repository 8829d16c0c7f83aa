// Generator tab: reduced systems, the filters that thin out or widen the bet set, combination
// counting, merging, and the check of what the set guarantees. The long ones run as long
// operations; the frame freezes the bet grid meanwhile and reloads it afterwards.

#include <QSpinBox>
#include <QStringList>
#include <QTableView>
#include <algorithm>

#include "app/edition.h"
#include "dialogs/d_pola.h"
#include "dialogs/d_poszukiwacz.h"
#include "generator/bet_filters.h"
#include "generator/bet_merge.h"
#include "generator/bet_store.h"
#include "generator/d_podobne.h"
#include "generator/d_polacz.h"
#include "generator/d_sumy.h"
#include "generator/generator_page.h"
#include "generator/group_occurrences.h"
#include "generator/guarantee.h"
#include "generator/reduced_systems.h"
#include "generator/set_description.h"
#include "generator/ui_generator_page.h"
#include "gui/error_text.h"
#include "gui/page_host.h"
#include "gui/prompts.h"
#include "gui/table_model.h"
#include "history/history_pickers.h"

namespace {

// Work of the guarantee check beyond which it is refused, and beyond which the player is asked.
constexpr double kGuaranteeWorkBeyondReach = 2e11;
// Above 5e8 and up to 2e11, a Question showing the estimate in millions of steps decides whether
// to go on; at 5e8 or below, the check runs without asking.
constexpr double kGuaranteeWorkAsk = 5e8;

// The numbers selected in a 1-based flag vector, ascending.
std::vector<int> Selected(const std::vector<bool>& flags) {
    std::vector<int> numbers;
    // Index 0 is skipped, so flags {x, false, true, false, true} give {2, 4}.
    for (size_t n = 1; n < flags.size(); ++n) {
        if (flags[n]) numbers.push_back(static_cast<int>(n));
    }
    return numbers;
}

// The numbers in the given order, with the separator only between them: {3, 7, 12} joined with " "
// gives "3 7 12", and an empty list gives an empty string.
QString Joined(const std::vector<int>& numbers, const QString& separator) {
    QStringList parts;
    for (const int n : numbers) parts << QString::number(n);
    return parts.join(separator);
}

int PoolCount(const NumberPool& pool) {
    // Counting starts past index 0, which NumberPool leaves unused.
    return static_cast<int>(std::count(pool.PoolFlags.begin() + 1, pool.PoolFlags.end(), true));
}

// "4 z 4: tak" or "5 z 6: nie, np. 3 7 12 18 30 41" for every t and p the set is checked for.
QString GuaranteeReport(const std::vector<int>& group, int marks, const CoverageResult& result) {
    QStringList lines;
    lines << QStringLiteral("Grupa %1 liczb: %2").arg(group.size()).arg(Joined(group, QStringLiteral(" ")));
    // The stated guarantees come from the levels alone, so an aborted check states only what its
    // finished levels reached.
    const QString stated = QString::fromStdString(GuaranteesText(GuaranteesOf(result.levels)));
    lines << QStringLiteral("Gwarancja: %1").arg(stated.isEmpty() ? QStringLiteral("brak") : stated) << QString();
    for (const DrawnLevel& level : result.levels) {
        std::vector<int> example;
        // A counter-example holds 0-based positions in the group and is mapped back to numbers
        // here: with group {3, 7, 12, 18}, positions {0, 2} print as "3 12".
        for (const int position : level.counterExample) example.push_back(group[static_cast<size_t>(position)]);
        // t stops at the smaller of the drawn count and the bet size, because a bet cannot hit
        // more numbers than either.
        for (int t = 1; t <= std::min(level.drawn, marks); ++t) {
            const QString head = QStringLiteral("%1 z %2: ").arg(t).arg(level.drawn);
            // level.hits is the guaranteed number of hits for this many drawn: hits 2 at drawn 4
            // with 6 marks prints "tak" for t 1 and 2 and "nie" for t 3 and 4.
            if (t <= level.hits)
                lines << head + QStringLiteral("tak");
            else if (!example.empty())
                lines << head + QStringLiteral("nie, np. ") + Joined(example, QStringLiteral(" "));
            else
                lines << head + QStringLiteral("nie");
        }
    }
    // An aborted check lists only the levels it finished before stopping.
    if (result.aborted) lines << QString() << QStringLiteral("Sprawdzanie przerwane.");
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

void GeneratorPage::BindSystemCommands() {
    // An action is bound only for a system that the edition offers and that FindSystemTable
    // resolves; the lambda captures the table pointer and uses it on each trigger.
    for (const ReducedSystem& offered : Edition().ReducedSystems) {
        if (const SystemTable* system = FindSystemTable(offered.actionName))
            m_frame.Bind(QString::fromStdString(offered.actionName), [this, system] { SystemExecute(*system); });
    }
    m_frame.Bind(QStringLiteral("Podobne"), [this] { PodobneExecute(); });
    m_frame.Bind(QStringLiteral("ASumy"), [this] { ASumyExecute(); });
    m_frame.Bind(QStringLiteral("LiczbaHistWyt"), [this] { LiczbaHistWytExecute(); });
    m_frame.Bind(QStringLiteral("GenPlusJeden"), [this] { GenPlusJedenExecute(); });
    m_frame.Bind(QStringLiteral("LiczebnoscLiczba"), [this] { LiczebnoscLiczbaExecute(); });
    m_frame.Bind(QStringLiteral("Laczenie"), [this] { LaczenieExecute(); });
    m_frame.Bind(QStringLiteral("SprawdzGwarancje"), [this] { SprawdzGwarancjeExecute(); });
}

// This is the common ending of the commands that rewrite the set. rebuilt is true when the marks
// per bet may have changed, so the spin boxes are reset from m_generator before the model reloads;
// the price, the description and BetSetChanged follow in that order.
void GeneratorPage::BetSetReworked(bool rebuilt) {
    if (rebuilt) {
        m_ui->SpinEdit2->setValue(m_generator.MarksPerBet);
        // Set after SpinEdit2, whose change refreshes the pool summary and with it this count.
        m_ui->SpinEdit3->setValue(
            static_cast<int>(std::min<int64_t>(m_baza.RowCount(TableId::Liczba), m_ui->SpinEdit3->maximum())));
    }
    // The grid is reloaded from the rewritten table, and the first row is selected the same way
    // WithBetGridDetached does it.
    m_bets->Reload();
    if (m_bets->rowCount() > 0) {
        m_ui->LiczbyGrid->selectRow(0);
        m_ui->LiczbyGrid->scrollToTop();
    }
    UpdatePriceLabel();
    RefreshSetDescription();
    Q_EMIT BetSetChanged();
}

void GeneratorPage::SystemExecute(const SystemTable& system) {
    const TEdition& edition = Edition();
    // The selection starts empty and is 1-based, sized PoolSize + 1.
    std::vector<bool> selection(static_cast<size_t>(edition.PoolSize) + 1, false);
    Tdialog_pola& dialog = *m_numberDialog;
    dialog.SetNote(QStringLiteral("Gwarancja: ") +
                   QString::fromStdString(GuaranteesText(SystemGuarantees(system, edition.DrawSize))));
    // Every number is free, whatever the pool; the bonus edition's dialog shows no bonus grid.
    dialog.EditNumberSet(NumberGridArgs{&selection, {}, system.numbers, nullptr},
                         QString::fromUtf8(system.dialogCaption.data(), static_cast<int>(system.dialogCaption.size())),
                         SelectMode::SelectUpTo);
    const std::vector<int> chosen = Selected(selection);
    // Any count other than exactly system.numbers, including a cancelled dialog with nothing
    // picked, ends the command with the set untouched.
    if (static_cast<int>(chosen.size()) != system.numbers) return;
    // The numbers are stored before the run, so the guarantee check offers them first even when
    // the run then fails.
    m_systemNumbers = chosen;
    try {
        // RunReducedSystem reports failure by throwing; any exception becomes message text
        // together with the database path.
        RunReducedSystem(edition, m_generator, system, chosen, m_baza);
    } catch (...) {
        // Rolled back: the set and its description stay as they were.
        ReportStoreFailure(ErrorText(std::current_exception(), m_baza.Path()));
        return;
    }
    // true, because RunReducedSystem receives m_generator and the spin boxes are refreshed from
    // its MarksPerBet.
    BetSetReworked(true);
}

void GeneratorPage::PodobneExecute() {
    const TEdition& edition = Edition();
    if (m_baza.RowCount(TableId::Liczba) == 0) return;
    const int marks = m_generator.MarksPerBet;
    // The bonus edition's dialog offers runs up to its largest bet whatever the set holds.
    const int threshold = Tdialog_podobne::ReadRunThreshold(this, edition.HasBonus() ? edition.MaxMarks : marks);
    // A threshold of zero from the dialog ends the command with the set untouched.
    if (threshold == 0) return;
    TBaza& baza = m_baza;
    const auto run = m_frame.RunLongOperation([&baza, marks, threshold](ProgressSink& progress) {
        return FilterConsecutive(baza, marks, threshold, progress);
    });
    // On failure, the error is reported and nothing is reloaded; on success, BetSetReworked()
    // leaves the spin boxes as they are.
    if (!run.Ok()) return ReportStoreFailure(run.ErrorText());
    BetSetReworked();
}

void GeneratorPage::ASumyExecute() {
    if (m_baza.RowCount(TableId::Liczba) == 0) return;
    int low = 0;
    int high = 0;
    // SumLimits bounds the range the dialog accepts; a false return means the player cancelled,
    // and nothing runs.
    if (!Tdialog_sumy::ReadSumRange(this, SumLimits(Edition()), low, high)) return;
    TBaza& baza = m_baza;
    const int marks = m_generator.MarksPerBet;
    const auto run = m_frame.RunLongOperation(
        [&baza, marks, low, high](ProgressSink& progress) { return FilterSum(baza, marks, low, high, progress); });
    if (!run.Ok()) return ReportStoreFailure(run.ErrorText());
    BetSetReworked();
}

void GeneratorPage::LiczbaHistWytExecute() {
    if (m_baza.RowCount(TableId::Historia) == 0) {
        AppPrompts().Message(this, Prompts::Icon::Error, QStringLiteral("Błąd"),
                             QStringLiteral("Brak wyników historycznych."));
        return;
    }
    if (m_baza.RowCount(TableId::Liczba) == 0) {
        AppPrompts().Message(this, Prompts::Icon::Error, QStringLiteral("Błąd"),
                             QStringLiteral("Brak generowanych zakładów."));
        return;
    }
    // The filter works against the draws marked in the history view; a cancelled pick ends the
    // command here.
    if (!PickMarkedDraws(m_frame, this, m_historyView)) return;
    const TEdition& edition = Edition();
    TBaza& baza = m_baza;
    const int marks = m_generator.MarksPerBet;
    const auto run = m_frame.RunLongOperation(
        [&edition, &baza, marks](ProgressSink& progress) { return FilterDrawnBets(edition, baza, marks, progress); });
    if (!run.Ok()) return ReportStoreFailure(run.ErrorText());
    BetSetReworked();
}

void GeneratorPage::GenPlusJedenExecute() {
    const TEdition& edition = Edition();
    if (m_baza.RowCount(TableId::Liczba) == 0) return;
    const int marks = m_generator.MarksPerBet;
    // A main number can be added only while the bets are smaller than the edition's largest bet; a
    // bonus number can be added only while the first bet carries none.
    const bool mainOffered = marks < edition.MaxMarks;
    const bool bonusOffered = edition.HasBonus() && !FirstBetHasBonusNumber(edition, m_baza);
    if (!mainOffered && !bonusOffered) return;

    std::vector<bool> main(static_cast<size_t>(edition.PoolSize) + 1, false);
    std::vector<bool> bonus(static_cast<size_t>(edition.BonusPoolSize) + 1, false);
    Tdialog_pola& dialog = *m_numberDialog;
    // Each grid allows one pick when its kind is offered and none otherwise, so a grid that is not
    // offered cannot contribute a number.
    const NumberGridArgs mainArgs{&main, {}, mainOffered ? 1 : 0, nullptr};
    if (edition.HasBonus())
        dialog.EditNumberSet(mainArgs, NumberGridArgs{&bonus, {}, bonusOffered ? 1 : 0, nullptr},
                             QStringLiteral("Dodaj liczbę"), SelectMode::SelectUpTo);
    else
        dialog.EditNumberSet(mainArgs, QStringLiteral("Dodaj liczbę"), SelectMode::SelectUpTo);
    const std::vector<int> number = Selected(main);
    const std::vector<int> bonusNumber = Selected(bonus);
    if (number.empty() && bonusNumber.empty()) return;

    TBaza& baza = m_baza;
    // 0 stands for nothing picked in that grid, and AddNumberToBets receives both values.
    const int x = number.empty() ? 0 : number.front();
    const int b = bonusNumber.empty() ? 0 : bonusNumber.front();
    const auto run = m_frame.RunLongOperation([&edition, &baza, marks, x, b](ProgressSink& progress) {
        return AddNumberToBets(edition, baza, marks, x, b, progress);
    });
    // Only Added changes the marks per bet and resets the spin boxes. A failure, AlreadyPresent
    // and any other outcome fall through to BetSetReworked(), which reloads the grid.
    if (!run.Ok()) {
        ReportStoreFailure(run.ErrorText());
    } else if (run.value->outcome == AddNumberOutcome::AlreadyPresent) {
        AppPrompts().Message(this, Prompts::Icon::Error, QStringLiteral("Błąd"),
                             QStringLiteral("Wybrana liczba zawiera się już w ciągach."));
    } else if (run.value->outcome == AddNumberOutcome::Added) {
        m_generator.MarksPerBet = run.value->marks;
        BetSetReworked(true);
        return;
    }
    BetSetReworked();
}

void GeneratorPage::LiczebnoscLiczbaExecute() {
    const TEdition& edition = Edition();
    const int64_t count = m_baza.RowCount(TableId::Liczba);
    if (count == 0) return;
    const int marks = m_generator.MarksPerBet;
    std::vector<bool> main(static_cast<size_t>(edition.PoolSize) + 1, false);
    std::vector<bool> bonus(static_cast<size_t>(edition.BonusPoolSize) + 1, false);
    Tdialog_pola& dialog = *m_numberDialog;
    // Up to marks main numbers may be picked, one bet's worth.
    const NumberGridArgs mainArgs{&main, {}, marks, nullptr};
    // The bonus grid is offered when the bets carry bonus numbers: at most one of them.
    if (FirstBetHasBonusNumber(edition, m_baza))
        dialog.EditNumberSet(mainArgs, NumberGridArgs{&bonus, {}, 1, nullptr}, QStringLiteral("Szukaj kombinacji"),
                             SelectMode::SelectUpTo);
    else
        dialog.EditNumberSet(mainArgs, QStringLiteral("Szukaj kombinacji"), SelectMode::SelectUpTo);
    const std::vector<int> group = Selected(main);
    const std::vector<int> bonusNumber = Selected(bonus);
    if (group.empty() && bonusNumber.empty()) return;

    // b is 0 when no bonus number was picked, and CountOccurrences then ignores the bonus field.
    const int b = bonusNumber.empty() ? 0 : bonusNumber.front();
    Occurrences found;
    try {
        // This runs directly rather than as a long operation; a failure is shown with its own
        // message instead of ReportStoreFailure's "could not save" text.
        found = CountBetOccurrences(m_baza, marks, group, b);
    } catch (...) {
        AppPrompts().Message(this, Prompts::Icon::Error, QStringLiteral("Błąd"),
                             ErrorText(std::current_exception(), m_baza.Path()));
        return;
    }
    // A single hit has no gap to report, so results are shown only for two or more hits.
    if (found.hits == 0) {
        AppPrompts().Message(this, Prompts::Icon::Warning, QStringLiteral("UWAGA"), QStringLiteral("Nie znaleziono."));
        return;
    }
    if (found.hits == 1) {
        AppPrompts().Message(this, Prompts::Icon::Warning, QStringLiteral("UWAGA"),
                             QStringLiteral("Brak wielokrotnego występowania kombinacji."));
        return;
    }
    QString numbers = QString::fromStdString(GroupText(group));
    // " + " appears only when there is both a group and a bonus: group {3,7} with bonus 2 shows
    // "3,7 + 2", while the bonus alone shows "2".
    if (b != 0) numbers += (numbers.isEmpty() ? QString() : QStringLiteral(" + ")) + QString::number(b);
    m_combinationResults->ShowResults(numbers, found.examined, found.hits, found.minGap, found.maxGap);
}

void GeneratorPage::LaczenieExecute() {
    const TEdition& edition = Edition();
    if (m_baza.RowCount(TableId::Liczba) == 0) return;
    if (FirstBetHasBonusNumber(edition, m_baza)) {
        AppPrompts().Message(this, Prompts::Icon::Information, QStringLiteral("Informacja"),
                             QStringLiteral("Nie mozna łączyć wyników z wygenerowanym Numerkiem."));
        return;
    }
    const int marks = m_generator.MarksPerBet;
    // A set whose bets are already at the edition's largest size cannot be merged into larger
    // bets.
    if (marks >= edition.MaxMarks) return;
    int size = 0;
    // Sizes a bet of the edition can hold and the pool can fill.
    const int largest = std::min(edition.MaxMarks, PoolCount(m_generator.Main));
    // The current marks and the largest reachable size bound the choice; a false return means the
    // player cancelled.
    if (!Tdialog_polacz::ReadMergeSize(this, marks, largest, size)) return;

    struct MergeRunResult {
        MergeResult result;
        GeneratorState state;
        RandomSource random;
    };
    TBaza& baza = m_baza;
    auto run = m_frame.RunLongOperation(
        [&edition, &baza, size, state = m_generator, random = m_frame.Random()](ProgressSink& progress) mutable {
            MergeResult result = MergeBets(edition, state, size, baza, random, progress);
            return MergeRunResult{result, std::move(state), random};
        });
    if (!run.Ok()) return ReportStoreFailure(run.ErrorText());
    // Only MarksPerBet is taken back from the run's copy of the state, so the pools in m_generator
    // stay as they were; GenerujExecute, by contrast, adopts the whole state.
    m_generator.MarksPerBet = run.value->state.MarksPerBet;
    m_frame.Random() = run.value->random;
    BetSetReworked(true);
}

void GeneratorPage::SprawdzGwarancjeExecute() {
    const TEdition& edition = Edition();
    const int64_t count = m_baza.RowCount(TableId::Liczba);
    if (count == 0) return;
    // The numbers of the last system run are offered first.
    std::vector<bool> selection(static_cast<size_t>(edition.PoolSize) + 1, false);
    for (const int n : m_systemNumbers) {
        // Numbers outside 1..PoolSize are skipped instead of indexing past the selection.
        if (n >= 1 && n <= edition.PoolSize) selection[static_cast<size_t>(n)] = true;
    }
    // Any number of pool numbers may be picked; the work estimate below decides whether the group
    // is actually checked.
    m_numberDialog->EditNumberSet(NumberGridArgs{&selection, {}, edition.PoolSize, nullptr},
                                  QStringLiteral("Sprawdź gwarancję"), SelectMode::SelectUpTo);
    const std::vector<int> group = Selected(selection);
    if (group.empty()) return;

    const int marks = m_generator.MarksPerBet;
    // The estimate adds, for each drawn count up to DrawSize, the subsets of the group and the
    // bets times the subsets of each bet.
    const double work = CoverageWorkEstimate(static_cast<int>(group.size()), edition.DrawSize, count, marks);
    if (work > kGuaranteeWorkBeyondReach) {
        AppPrompts().Message(this, Prompts::Icon::Information, QStringLiteral("Informacja"),
                             QStringLiteral("Sprawdzenie tej grupy wymaga zbyt wielu obliczeń. Wybierz mniej liczb."));
        return;
    }
    if (work > kGuaranteeWorkAsk &&
        !AppPrompts().Question(this, QStringLiteral("UWAGA"),
                               QStringLiteral("Sprawdzenie wymaga około %1 mln kroków i może potrwać. Kontynuować?")
                                   .arg(static_cast<qint64>(work / 1e6))))
        return;

    TBaza& baza = m_baza;
    const int maxDrawn = edition.DrawSize;
    const auto run = m_frame.RunLongOperation([&baza, group, marks, maxDrawn](ProgressSink& progress) {
        // Each bet as the group positions it holds.
        std::vector<int> position(kNumberFieldCount * 8, -1);
        // Group member i maps to bit i: with group {3, 7, 12}, number 7 is position 1.
        for (size_t i = 0; i < group.size(); ++i) position[static_cast<size_t>(group[i])] = static_cast<int>(i);
        std::vector<uint64_t> bets;
        for (const StoredBet& bet : ReadStoredBets(baza, marks)) {
            uint64_t mask = 0;
            for (int i = 0; i < marks; ++i) {
                const int v = bet.row.a[static_cast<size_t>(i)];
                // Non-positive values and numbers outside the group leave the mask unchanged: bet
                // {3, 5, 12} against group {3, 7, 12} gives mask 0b101.
                if (v > 0 && static_cast<size_t>(v) < position.size() && position[static_cast<size_t>(v)] >= 0)
                    mask |= uint64_t{1} << position[static_cast<size_t>(v)];
            }
            bets.push_back(mask);
        }
        // ComputeCoverage takes the masks by value, then trims, sorts and de-duplicates them
        // itself.
        return ComputeCoverage(std::move(bets), static_cast<int>(group.size()), maxDrawn, progress);
    });
    // A failed check leaves the set untouched, so nothing is reloaded after the message.
    if (!run.Ok()) {
        AppPrompts().Message(this, Prompts::Icon::Error, QStringLiteral("Błąd"), run.ErrorText());
        return;
    }
    AppPrompts().Message(this, Prompts::Icon::Information, QStringLiteral("Informacja"),
                         GuaranteeReport(group, marks, *run.value));
}
