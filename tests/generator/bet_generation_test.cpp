/*
 * Checks random bet generation into LiczbaT from a GeneratorState, whose Main and Bonus pools hold
 * pool flags and favourite weights. The fixture's Generate refreshes the pool summary for the
 * chosen marks, which sets PossibleBets and caps the request. It then calls GenerateBets with the
 * fixture's seeded RandomSource and temporary database. Tests cover caps near the number of
 * possible bets, favourite weights and their chances, abort and exception behaviour, clamped
 * marks, uniformity by chi-square, and enumeration against redraw. They also cover bonus numbers
 * drawn from the Bonus pool and rewritten later by GenerateBonusNumbers.
 */
#include "generator/bet_generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <set>
#include <stdexcept>
#include <vector>

#include "generator/pool_summary.h"
#include "generator/set_description.h"
#include "support/abort_after_progress.h"
#include "support/baza_test_seam.h"
#include "support/temp_baza.h"

namespace {

using namespace std::chrono;

// Inclusive on both ends.
std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int n = from; n <= to; ++n) v.push_back(n);
    return v;
}

// Clears every flag first, so only the listed numbers stay in the pool; flags are indexed by the
// number itself.
void RestrictPool(NumberPool& pool, const std::vector<int>& numbers) {
    std::fill(pool.PoolFlags.begin(), pool.PoolFlags.end(), false);
    for (int n : numbers) pool.PoolFlags[n] = true;
}

void AddFavourite(NumberPool& pool, int number, int weight) {
    pool.FavouriteFlags[number] = true;
    pool.FavouriteWeights[number] = weight;
}

// The nonzero values among the first `fields` fields. With kNumberFieldCount the bonus field is
// included.
std::vector<int> MainNumbers(const NumberRow& row, int fields) {
    std::vector<int> v;
    for (int i = 0; i < fields; ++i) {
        if (row.a[i] != 0) v.push_back(row.a[i]);
    }
    return v;
}

// Records what the generation reports.
class RecordingProgress final : public ProgressSink {
public:
    void Start(int64_t total) override { started = total; }
    bool AbortRequested() override { return false; }
    void StepDone(int64_t done) override { last = done; }
    int64_t started = -1;
    int64_t last = 0;
};

class ThrowingProgress final : public ProgressSink {
public:
    void Start(int64_t) override {}
    bool AbortRequested() override { return false; }
    void StepDone(int64_t done) override {
        // Throws in the middle of a generation, after five bets.
        if (done == 5) throw std::runtime_error("interrupted");
    }
};

class GenerationTest : public testing::Test {
protected:
    GenerationResult Generate(const TEdition& edition, GeneratorState& state, int marks, int64_t count,
                              bool withBonus = false, ProgressSink* progress = nullptr) {
        UpdatePoolSummary(edition, state, marks, withBonus);
        NullProgress none;
        return GenerateBets(edition, state, {marks, count, withBonus}, *baza, random, progress ? *progress : none);
    }
    std::vector<NumberRow> Rows() { return baza->AllNumbers(TableId::Liczba); }

    TempBaza baza;
    // A fixed seed makes every run of a test draw the same bets.
    RandomSource random{20261213};
};

TEST_F(GenerationTest, AllBetsOfASmallPoolAreMadeOnce) {
    GeneratorState state(kKabrimet);
    RestrictPool(state.Main, Range(1, 8));
    RecordingProgress progress;
    const GenerationResult result = Generate(kKabrimet, state, 6, 1000, false, &progress);

    // 1000 asked, but an 8-number pool allows only C(8, 6) = 28 bets, and progress runs to that
    // cap.
    EXPECT_EQ(result.Requested, 28);  // capped by C(8, 6)
    EXPECT_EQ(progress.started, 28);
    EXPECT_EQ(progress.last, 28);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 28u);
    std::set<std::vector<int>> distinct;
    for (const auto& row : rows) {
        const auto numbers = MainNumbers(row, kNumberFieldCount);
        ASSERT_EQ(numbers.size(), 6u);
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
        EXPECT_LE(numbers.back(), 8);
        distinct.insert(numbers);
    }
    EXPECT_EQ(distinct.size(), 28u);
    EXPECT_EQ(state.MarksPerBet, 6);
}

// Asking for every possible bet must end and give each exactly once, also
// with favourites of weight 100 and with bonus numbers.
TEST_F(GenerationTest, NearTheLimitEveryBetIsMade) {
    struct Case {
        const TEdition* edition;
        int poolSize;
        int marks;
        int favourite;  // weight 100; 0 for none
        int bonusPoolSize;
        int64_t all;
    };
    for (const Case c :
         {Case{&kKabrimet, 12, 6, 0, 0, 924}, Case{&kKabrimet, 10, 4, 7, 0, 84}, Case{&kPelisort, 6, 4, 0, 5, 75}}) {
        GeneratorState state(*c.edition);
        RestrictPool(state.Main, Range(1, c.poolSize));
        if (c.favourite) AddFavourite(state.Main, c.favourite, 100);
        if (c.bonusPoolSize) RestrictPool(state.Bonus, Range(1, c.bonusPoolSize));
        const GenerationResult result = Generate(*c.edition, state, c.marks, c.all, c.bonusPoolSize > 0);
        EXPECT_EQ(result.Requested, c.all);
        EXPECT_EQ(result.Counted, c.all);
        std::set<std::vector<int>> distinct;
        for (const auto& row : Rows()) {
            const auto numbers = MainNumbers(row, kNumberFieldCount);  // with the bonus number
            if (c.favourite) {
                EXPECT_NE(std::find(numbers.begin(), numbers.end(), c.favourite), numbers.end());
            }
            distinct.insert(numbers);
        }
        EXPECT_EQ(static_cast<int64_t>(distinct.size()), c.all) << c.poolSize << " numbers, " << c.marks << " marks";
    }
}

TEST_F(GenerationTest, PoolOfSixGivesTheWholePoolOnce) {
    GeneratorState state(kKabrimet);
    RestrictPool(state.Main, {3, 9, 14, 22, 35, 41});
    // Ten are asked, but only one bet can be made.
    Generate(kKabrimet, state, 6, 10);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(MainNumbers(rows[0], kNumberFieldCount), (std::vector<int>{3, 9, 14, 22, 35, 41}));
}

TEST_F(GenerationTest, APoolThatCannotFillABetLeavesAnEmptyTable) {
    GeneratorState state(kKabrimet);
    Generate(kKabrimet, state, 6, 5);  // previous bets
    // After five earlier bets, a 5-number pool cannot fill six marks: nothing is requested and the
    // old bets are gone.
    RestrictPool(state.Main, Range(1, 5));
    RecordingProgress progress;
    const GenerationResult result = Generate(kKabrimet, state, 6, 5, false, &progress);
    EXPECT_EQ(result.Requested, 0);
    EXPECT_EQ(progress.started, 0);
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 0);
}

TEST_F(GenerationTest, FavouriteOfWeight100IsInEveryBet) {
    GeneratorState state(kKabrimet);
    AddFavourite(state.Main, 13, 100);
    Generate(kKabrimet, state, 6, 300);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 300u);
    for (const auto& row : rows) {
        const auto numbers = MainNumbers(row, kNumberFieldCount);
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), 13), numbers.end());
    }
}

// A favourite enters a bet when forced (chance w %) or through the uniform
// fill of the other places; a weight outside 25/50/75/100 never forces it.
TEST(DrawRandomBetTest, FavouriteWeightsSetTheChanceOfAppearing) {
    struct Case {
        int weight;
        double expected;  // pool of 10, 2 marks: forced w, else the fill picks it with 2/10
    };
    // The expected share is w + (1 - w) * 0.2, giving 0.4 for 25 and 0.8 for 75. A weight of 30 is
    // never forced, so only the fill's 0.2 remains.
    for (const Case c : {Case{30, 0.2}, Case{25, 0.4}, Case{50, 0.6}, Case{75, 0.8}, Case{100, 1.0}}) {
        GeneratorState state(kKabrimet);
        RestrictPool(state.Main, Range(1, 10));
        AddFavourite(state.Main, 10, c.weight);
        UpdatePoolSummary(kKabrimet, state, 2);
        RandomSource random(7);
        const int draws = 10000;
        int withFavourite = 0;
        for (int i = 0; i < draws; ++i) {
            const auto numbers = MainNumbers(DrawRandomBet(state, 2, false, random), kNumberFieldCount);
            ASSERT_EQ(numbers.size(), 2u);
            // The numbers come sorted and 10 is the largest, so it is last whenever present.
            withFavourite += numbers.back() == 10;
        }
        EXPECT_NEAR(withFavourite / static_cast<double>(draws), c.expected, 0.025) << "weight " << c.weight;
    }
}

TEST_F(GenerationTest, AbortKeepsTheBetsMadeSoFar) {
    GeneratorState state(kKabrimet);
    AbortAfterProgress progress(10);
    // Ten steps pass before the abort, and those ten bets are kept.
    const GenerationResult result = Generate(kKabrimet, state, 6, 1000, false, &progress);
    EXPECT_TRUE(result.Aborted);
    EXPECT_EQ(result.Counted, 10);
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 10);
    EXPECT_EQ(UpdateSetDescription(kKabrimet, *baza, result.Marks, year{2026} / 12 / 13, "01:02:03"),
              "10 ciągów ( ciąg 6 liczbowy ) 13.12.2026 01:02:03");
}

TEST_F(GenerationTest, AnExceptionLeavesThePreviousBets) {
    GeneratorState state(kKabrimet);
    Generate(kKabrimet, state, 6, 3);
    const auto before = Rows();
    ThrowingProgress progress;
    // The throw at step five restores the earlier three bets, and MarksPerBet keeps 6 although 5
    // was asked.
    EXPECT_THROW(Generate(kKabrimet, state, 5, 100, false, &progress), std::runtime_error);
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(state.MarksPerBet, 6);
}

TEST_F(GenerationTest, ARowTheTableRefusesIsDroppedButCounts) {
    // The temporary trigger refuses any row whose first field is 1.
    BazaTestSeam::Db(*baza).exec(
        "CREATE TEMP TRIGGER refuse_one BEFORE INSERT ON LiczbaT WHEN NEW.A1 = 1 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    GeneratorState state(kKabrimet);
    RecordingProgress progress;
    const GenerationResult result = Generate(kKabrimet, state, 6, 300, false, &progress);
    // Refused rows still count, for the result and for progress alike.
    EXPECT_EQ(result.Counted, 300);
    EXPECT_EQ(progress.last, 300);
    EXPECT_FALSE(result.Aborted);
    const auto rows = Rows();
    EXPECT_LT(rows.size(), 300u);  // about 12 % of the bets start with 1
    EXPECT_GT(rows.size(), 200u);
    for (const auto& row : rows) EXPECT_NE(row.a[0], 1);
}

TEST_F(GenerationTest, MarksAreClampedAndTheCountFollowsTheNewLimit) {
    GeneratorState state(kKabrimet);
    NullProgress none;
    // Calls GenerateBets directly, without the fixture's pool summary refresh; 0 marks is raised
    // to 1.
    const GenerationResult low = GenerateBets(kKabrimet, state, {0, 10, false}, *baza, random, none);
    EXPECT_EQ(low.Marks, 1);
    EXPECT_TRUE(low.MarksCorrected);
    EXPECT_EQ(state.MarksPerBet, 1);
    // The corrected spin edit refreshes the pool summary, which sets the count to C(49, 1).
    EXPECT_EQ(low.Requested, 49);
    for (const auto& row : Rows()) EXPECT_EQ(row.FilledCount(), 1);

    RestrictPool(state.Main, Range(1, 13));
    // 13 marks is lowered to 12, and C(13, 12) = 13 bets are made although 5 were asked.
    const GenerationResult high = GenerateBets(kKabrimet, state, {13, 5, false}, *baza, random, none);
    EXPECT_EQ(high.Marks, 12);
    EXPECT_EQ(high.Requested, 13);  // C(13, 12)
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 13);
    EXPECT_EQ(ClampMarks(kPelisort, 9), 4);
    EXPECT_EQ(ClampMarks(kQuendrafel, 5), 5);
}

// The sum of (count - expected)^2 / expected.
double ChiSquare(const std::vector<double>& counts, double expected) {
    double chi = 0.0;
    for (double c : counts) chi += (c - expected) * (c - expected) / expected;
    return chi;
}

// With no favourites every number of the pool must be equally likely. 48
// degrees of freedom: the bound lies far in the tail of the chi-square law,
// yet well below what a generator that skips a number or leans towards one
// end of the pool produces.
TEST_F(GenerationTest, NumbersAreUniformWithoutFavourites) {
    constexpr double kBound = 95.0;
    GeneratorState state(kKabrimet);
    Generate(kKabrimet, state, 6, 20000);
    std::vector<double> counts(49, 0.0);
    for (const auto& row : Rows()) {
        for (int n : MainNumbers(row, 6)) counts[n - 1] += 1.0;
    }
    // About 2449 draws per number.
    const double expected = 20000.0 * 6 / 49;
    EXPECT_LT(ChiSquare(counts, expected), kBound);

    // The same bound rejects a generator that never draws 49 ...
    std::vector<double> skipsLast = counts;
    // Spreading 49's count over the other 48 keeps the total the same, so only the shape changes.
    for (int n = 0; n < 48; ++n) skipsLast[n] += counts[48] / 48;
    skipsLast[48] = 0;
    EXPECT_GT(ChiSquare(skipsLast, expected), kBound);
    // ... and one that favours the low numbers by a few percent.
    std::vector<double> lowBiased = counts;
    // 24 numbers gain 5 % and 25 lose 4.8 %, so 1.2 counts of share move each way and the total
    // stays nearly the same.
    for (int n = 0; n < 49; ++n) lowBiased[n] *= n < 24 ? 1.05 : 0.952;
    EXPECT_GT(ChiSquare(lowBiased, expected), kBound);
}

// The enumeration near the limit must pick the remaining bets as the
// redraw loop would. Small case with weighted favourites: compare the
// average composition of the sets both ways.
TEST(DrawDistinctBetsTest, EnumerationKeepsTheDistributionOfTheRedrawLoop) {
    GeneratorState state(kKabrimet);
    RestrictPool(state.Main, Range(1, 7));
    AddFavourite(state.Main, 1, 75);
    AddFavourite(state.Main, 2, 25);
    UpdatePoolSummary(kKabrimet, state, 3);
    ASSERT_EQ(state.PossibleBets, 5u);
    const int count = 12;  // more than PossibleBets: the space holds C(7, 3) = 35 bets

    // Runs DrawDistinctBets 4000 times and averages, per run, the bets holding 1, holding 2,
    // holding both, and holding 7. The rows come sorted, so 1 can only be first and 7 only third.
    auto averages = [&](const DistinctDrawTuning& tuning, uint64_t seed) {
        RandomSource random(seed);
        NullProgress none;
        std::array<double, 4> sums{};  // bets with 1, with 2, with both, with 7
        const int runs = 4000;
        for (int run = 0; run < runs; ++run) {
            const int64_t made = DrawDistinctBets(
                state, 3, false, count, random, none,
                [&](const NumberRow& row) {
                    const auto n = MainNumbers(row, 3);
                    const bool has1 = n[0] == 1;
                    const bool has2 = std::find(n.begin(), n.end(), 2) != n.end();
                    sums[0] += has1;
                    sums[1] += has2;
                    sums[2] += has1 && has2;
                    sums[3] += n[2] == 7;
                },
                tuning);
            EXPECT_EQ(made, count);
        }
        for (double& s : sums) s /= runs;
        return sums;
    };
    // The two tunings differ only in their first value. Separate seeds keep the two samples
    // independent.
    const auto redraw = averages({1 << 30, 1u << 21}, 11);
    const auto enumerated = averages({1, 1u << 21}, 12);
    for (size_t i = 0; i < redraw.size(); ++i) EXPECT_NEAR(enumerated[i], redraw[i], 0.06) << "statistic " << i;
}

TEST_F(GenerationTest, BonusNumbersComeFromTheBonusPool) {
    GeneratorState state(kPelisort);
    RestrictPool(state.Bonus, {5, 9, 20});
    // In this 4-mark edition the fifth field stays empty and the sixth holds the bonus number.
    Generate(kPelisort, state, 4, 300, true);
    std::set<int> bonuses;
    for (const auto& row : Rows()) {
        EXPECT_EQ(MainNumbers(row, 4).size(), 4u);
        EXPECT_EQ(row.a[4], 0);
        bonuses.insert(row.a[5]);
    }
    EXPECT_EQ(bonuses, (std::set<int>{5, 9, 20}));
    EXPECT_TRUE(FirstBetHasBonusNumber(kPelisort, *baza));
    EXPECT_EQ(UpdateSetDescription(kPelisort, *baza, 4, year{2026} / 1 / 5, "9:07"),
              "300 ciągów ( ciąg 4 liczbowy z numerkiem) 05.01.2026 9:07");
}

TEST_F(GenerationTest, BonusFavouriteOfWeight100IsAlwaysChosen) {
    GeneratorState state(kPelisort);
    AddFavourite(state.Bonus, 9, 100);
    AddFavourite(state.Bonus, 30, 100);  // the last favourite that passes wins
    Generate(kPelisort, state, 4, 200, true);
    for (const auto& row : Rows()) EXPECT_EQ(row.a[5], 30);
}

TEST_F(GenerationTest, TheBonusNumberMakesBetsDistinct) {
    GeneratorState state(kPelisort);
    RestrictPool(state.Main, Range(1, 4));
    RestrictPool(state.Bonus, Range(1, 6));
    // Four main numbers make one main bet, and six bonus numbers make it six distinct bets.
    EXPECT_EQ(Generate(kPelisort, state, 4, 100, true).Requested, 6);
    std::set<int> bonuses;
    for (const auto& row : Rows()) {
        EXPECT_EQ(MainNumbers(row, 4), (std::vector<int>{1, 2, 3, 4}));
        bonuses.insert(row.a[5]);
    }
    EXPECT_EQ(bonuses.size(), 6u);
}

TEST_F(GenerationTest, WithoutBonusTheBonusFieldStaysEmpty) {
    GeneratorState state(kPelisort);
    Generate(kPelisort, state, 4, 50, false);
    for (const auto& row : Rows()) EXPECT_EQ(row.a[5], 0);
    EXPECT_FALSE(FirstBetHasBonusNumber(kPelisort, *baza));
}

TEST_F(GenerationTest, NewBonusNumbersRewriteEveryRow) {
    GeneratorState state(kPelisort);
    RestrictPool(state.Bonus, {1});
    Generate(kPelisort, state, 4, 40, true);
    const auto before = Rows();

    RestrictPool(state.Bonus, {2});
    RecordingProgress progress;
    // Only the bonus field is rewritten; every row keeps its main numbers in the same order.
    const BonusRenumberResult result = GenerateBonusNumbers(state, *baza, random, progress);
    EXPECT_EQ(result.Rows, 40);
    EXPECT_EQ(result.Done, 40);
    EXPECT_EQ(progress.started, 40);
    const auto after = Rows();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].a[5], 2);
        EXPECT_EQ(MainNumbers(after[i], 4), MainNumbers(before[i], 4));
    }

    AbortAfterProgress abort(5);
    RestrictPool(state.Bonus, {3});
    // The rewrite stops after five rows, which get 3 while the rest keep 2.
    EXPECT_TRUE(GenerateBonusNumbers(state, *baza, random, abort).Aborted);
    const auto partly = Rows();
    EXPECT_EQ(std::count_if(partly.begin(), partly.end(), [](const NumberRow& r) { return r.a[5] == 3; }), 5);
}

}  // namespace
