/*
 * Checks the generator file, its header followed by one line per bet. The tests cover
 * save-and-open round trips for each edition, the exact header and bet-line layout, the reading of
 * bet and header lines, and opening and saving through the database. Opening replaces the bet
 * table only when the whole file reads. A failed or stopped save leaves the earlier file in place
 * and no other file behind.
 */
#include "files/generator_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

#include "base/text_codec.h"
#include "data/bet_key.h"
#include "files/files_test_support.h"
#include "simulation/money.h"
#include "support/abort_after_progress.h"
#include "support/error_kind.h"
#include "support/temp_baza.h"

namespace {

// Three lines come first: the description, the numbers per bet and the bet count. Then three lines
// per number of the main and bonus pools. Then the prize and bet-price lines, where the edition's
// files carry prices. The layout test below has 161 lines for kKabrimet and 246 for kPelisort (3 +
// 3 × 81).
int HeaderLines(const TEdition& e) {
    const int perNumber = 3 * (e.PoolSize + e.BonusPoolSize);
    return 3 + perNumber + (e.GeneratorFileHasPrices ? e.PrizeDegreeCount + e.BetPriceCount : 0);
}

// A generator state with something in every field, different from a fresh one.
void FillState(const TEdition& e, GeneratorState& state, Prices& prices) {
    // Three numbers for bonus editions and seven otherwise: both differ from the values a fresh
    // state holds in the layout tests.
    state.MarksPerBet = e.HasBonus() ? 3 : 7;
    // The seed shifts the pattern, so the main and bonus pools get different flags.
    auto fill = [](NumberPool& pool, int seed) {
        for (int n = 1; n <= pool.Size(); ++n) {
            pool.PoolFlags[n] = (n + seed) % 3 != 0;
            pool.FavouriteFlags[n] = (n + seed) % 11 == 0;
            pool.FavouriteWeights[n] = (n % 4 + 1) * 25 + (n == 5 ? 5 : 0);  // 30 for number 5
        }
    };
    fill(state.Main, 0);
    fill(state.Bonus, 1);
    // Amounts of money: 15 significant digits hold them exactly.
    const double prizes[] = {1500000.25, 2345.67, 12.5, 0.1, 7};
    // This reads prizes[k] for each prize degree, so the edition must have at most five of them.
    // Every value here has few enough digits to pass exactly through MoneyFromDouble.
    for (size_t k = 0; k < prices.PrizeAmounts.size(); ++k) prices.PrizeAmounts[k] = *MoneyFromDouble(prizes[k]);
    // Bet prices grow with k: 2.6, 5.1, 7.6 and so on.
    for (size_t k = 0; k < prices.BetPrices.size(); ++k) prices.BetPrices[k] = *MoneyFromDouble(2.5 * (k + 1) + 0.1);
}

// `count` distinct random bets of `marks` numbers, ascending (with bonus numbers when asked).
std::vector<NumberRow> SomeBets(const TEdition& e, int marks, int count, bool withBonus) {
    // The fixed seed makes the same bets in every run.
    std::mt19937 random(5);
    std::vector<NumberRow> bets;
    std::set<uint64_t> keys;
    // Draws go on until `count` distinct bets are found, so `count` must not exceed the bets that
    // `marks` numbers of the pool can form.
    while (static_cast<int>(bets.size()) < count) {
        std::vector<int> pool(e.PoolSize);
        std::iota(pool.begin(), pool.end(), 1);
        // Shuffling 1..PoolSize and keeping the first `marks` gives distinct numbers. Sorting them
        // gives the ascending order that bets are stored in.
        std::shuffle(pool.begin(), pool.end(), random);
        std::sort(pool.begin(), pool.begin() + marks);
        NumberRow row;
        for (int i = 0; i < marks; ++i) row.a[i] = static_cast<int16_t>(pool[i]);
        if (withBonus) row.a[5] = static_cast<int16_t>(1 + random() % e.BonusPoolSize);
        // BetKey drops a draw equal to one kept before, so repeats never reach the file.
        if (keys.insert(BetKey(row)).second) bets.push_back(row);
    }
    return bets;
}

// Splits on CR LF only. A final piece without CR LF fails the expectation and is dropped, so a
// file that ends badly shows as an error and a short count.
std::vector<std::string> LinesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos) break;
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

class GeneratorFileEdition : public ::testing::TestWithParam<const TEdition*> {};

// Save, clear, open: the same description, marks, prizes and prices (where the files carry them),
// weights, flags and bets, in table order.
TEST_P(GeneratorFileEdition, RoundTrip) {
    const TEdition& e = *GetParam();
    TempBaza baza;
    TempFolder folder;
    GeneratorState state(e);
    Prices prices(e);
    FillState(e, state, prices);
    const auto bets = SomeBets(e, state.MarksPerBet, 40, e.HasBonus());
    InsertBets(*baza, bets);
    // The description holds non-ASCII letters, so it checks the text conversion both ways.
    const std::string description = "40 ciągów ( ciąg 7 liczbowy ) 13.12.2026 03:15:00";
    const std::string path = folder.File("zbior.da3");
    NullProgress progress;
    ASSERT_EQ(SaveGeneratorFile(e, path, description, state, prices, *baza, ",", progress), std::nullopt);
    // A file of 40 bets holds the header lines and one line per bet.
    EXPECT_EQ(LinesOf(ReadBytes(path)).size(), static_cast<size_t>(HeaderLines(e) + 40));

    // The table is emptied so that after opening, every bet comes from the file.
    baza->Empty(TableId::Liczba);
    GeneratorState opened(e);
    Prices openedPrices(e);
    const auto result = OpenGeneratorFile(e, path, ",", *baza, progress);
    ASSERT_EQ(result.Error, std::nullopt);
    // The header is applied to a fresh state and fresh prices, so each field compared must have
    // come from the file.
    ApplyGeneratorFileHeader(result.Header, opened, openedPrices);
    EXPECT_EQ(result.Header.SetDescription, description);
    EXPECT_EQ(result.Header.BetCount, 40);
    EXPECT_EQ(result.StoredBets, 40);
    EXPECT_EQ(opened.MarksPerBet, state.MarksPerBet);
    for (auto [from, to] : {std::pair{&state.Main, &opened.Main}, std::pair{&state.Bonus, &opened.Bonus}}) {
        EXPECT_EQ(to->PoolFlags, from->PoolFlags);
        EXPECT_EQ(to->FavouriteFlags, from->FavouriteFlags);
        EXPECT_EQ(to->FavouriteWeights, from->FavouriteWeights);
    }
    if (e.GeneratorFileHasPrices) {
        EXPECT_EQ(openedPrices.PrizeAmounts, prices.PrizeAmounts);
        EXPECT_EQ(openedPrices.BetPrices, prices.BetPrices);
    } else {
        // Without prices in the file, applying the header leaves the edition's default bet prices.
        EXPECT_EQ(openedPrices.BetPrices, Prices(e).BetPrices);  // untouched
    }
    EXPECT_EQ(baza->AllNumbers(TableId::Liczba), bets);
}

// An empty bet table gives the header lines alone with N = 0; opening that file empties the bets.
TEST_P(GeneratorFileEdition, EmptyTableWritesTheHeaderOnly) {
    const TEdition& e = *GetParam();
    TempBaza baza;
    TempFolder folder;
    GeneratorState state(e);
    Prices prices(e);
    NullProgress progress;
    const std::string path = folder.File("pusty.da3");
    ASSERT_EQ(SaveGeneratorFile(e, path, "Brak wygenerowanych ciągów ", state, prices, *baza, ",", progress),
              std::nullopt);
    const auto lines = LinesOf(ReadBytes(path));
    ASSERT_EQ(lines.size(), static_cast<size_t>(HeaderLines(e)));
    EXPECT_EQ(lines[e.GeneratorFileCountFirst ? 2 : lines.size() - 1], "0");

    // A bet put in after saving must be removed by opening a file whose count is zero.
    baza->InsertNumbers(TableId::Liczba, Bet({1, 2, 3}));
    const auto result = OpenGeneratorFile(e, path, ",", *baza, progress);
    EXPECT_EQ(result.Error, std::nullopt);
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 0);
}

INSTANTIATE_TEST_SUITE_P(Editions, GeneratorFileEdition, ::testing::Values(&kKabrimet, &kQuendrafel, &kPelisort),
                         [](const auto& test) { return test.param->ProductName; });

// The exact lines of each edition at the places where they differ.
TEST(GeneratorFileLayout, LinesOfEachEdition) {
    GeneratorState k(kKabrimet);
    Prices kp(kKabrimet);
    k.MarksPerBet = 6;
    k.Main.FavouriteFlags[49] = true;
    k.Main.PoolFlags[2] = false;
    // Amounts are in ten-thousandths and are written in whole units with the given separator:
    // 20000000000 becomes "2000000", 175000 becomes "17,5" and -30000 becomes "-3".
    kp.PrizeAmounts = {20000000000, 0, 175000, -30000};  // ten-thousandths of a złoty
    kp.BetPrices = {25000, 175000, 700000, 2100000, 5250000, 11550000, 99999999900};
    auto lines = LinesOf(FormatGeneratorFileHeader(kKabrimet, HeaderOfState(kKabrimet, "Zażółć", k, kp, 12), ","));
    ASSERT_EQ(lines.size(), 161u);
    EXPECT_EQ(lines[0], Utf8ToCp1250("Zażółć"));
    EXPECT_EQ(lines[0], "Za\xbf\xf3\xb3\xe6");
    EXPECT_EQ((std::vector<std::string>(lines.begin() + 1, lines.begin() + 15)),
              (std::vector<std::string>{"6", "12", "2000000", "0", "17,5", "-3", "2,5", "17,5", "70", "210", "525",
                                        "1155", "9999999,99", "100"}));
    EXPECT_EQ(lines[63], "1");   // pool flag of 1
    EXPECT_EQ(lines[64], "0");   // pool flag of 2
    EXPECT_EQ(lines[159], "0");  // favourite flag of 48
    EXPECT_EQ(lines[160], "1");  // favourite flag of 49

    GeneratorState q(kQuendrafel);
    lines =
        LinesOf(FormatGeneratorFileHeader(kQuendrafel, HeaderOfState(kQuendrafel, "", q, Prices(kQuendrafel), 9), "."));
    ASSERT_EQ(lines.size(), 141u);
    EXPECT_EQ(lines[1], "5");
    // kQuendrafel writes the prize first and the count on the last line, here the 9 passed to
    // HeaderOfState.
    EXPECT_EQ(lines[2], "0");  // first prize: the count comes last
    EXPECT_EQ(lines[140], "9");

    GeneratorState p(kPelisort);
    p.Bonus.FavouriteWeights[36] = 50;
    p.Bonus.PoolFlags[1] = false;
    lines = LinesOf(FormatGeneratorFileHeader(kPelisort, HeaderOfState(kPelisort, "", p, Prices(kPelisort), 3), ","));
    ASSERT_EQ(lines.size(), 246u);
    EXPECT_EQ(lines[2], "3");
    // In kPelisort, the 45 main weights come first, then the bonus weights, so index 3 + 45 + 35
    // is the weight of bonus number 36.
    EXPECT_EQ(lines[3 + 45 + 35], "50");  // bonus weights follow the 45 weights
    EXPECT_EQ(lines[3 + 81 + 45], "0");   // first bonus pool flag follows the 45 pool flags
    EXPECT_EQ(lines[3 + 81 + 45 + 1], "1");

    // Each number is written after a space and the line ends in one. Each missing slot below the
    // marks adds one more space, so three numbers of four marks end in two spaces.
    EXPECT_EQ(FormatBetLine(Bet({3, 7, 12, 25, 33, 41}), 6, false), " 3 7 12 25 33 41 ");
    EXPECT_EQ(FormatBetLine(Bet({3, 7, 12}), 4, false), " 3 7 12  ");
    // In a bonus edition, "N" and the bonus number follow after a double space. With no bonus, "N"
    // stands alone.
    EXPECT_EQ(FormatBetLine(Bet({1, 2, 3, 4}, 7), 4, true), " 1 2 3 4  N7 ");
    EXPECT_EQ(FormatBetLine(Bet({1, 2, 3, 4}), 4, true), " 1 2 3 4  N ");
}

// Builds a file with the description "opis", default state and prices, and the given bet lines.
// The count written is the number of lines unless `count` is given, which lets a file claim more
// bets than it holds.
std::string FileOf(const TEdition& e, int marks, const std::vector<std::string>& betLines, int count = -1) {
    GeneratorState state(e);
    state.MarksPerBet = marks;
    std::string text = FormatGeneratorFileHeader(
        e, HeaderOfState(e, "opis", state, Prices(e), count < 0 ? static_cast<int64_t>(betLines.size()) : count), ",");
    for (const auto& line : betLines) text += line + "\r\n";
    return text;
}

// Order and repeats do not matter; only numbers of the pool between two spaces count; a line
// of more numbers than a bet holds is dropped; the bonus number follows "N".
TEST(GeneratorFileRead, BetLines) {
    struct Case {
        const TEdition* edition;
        std::string line;
        std::optional<NumberRow> bet;
    };
    // A number counts only between two spaces, so "1 2 3 " loses the 1. Tokens such as "05", "-7"
    // or "8\t9" are skipped, as are numbers outside the pool, such as 43 and 49 in kQuendrafel.
    const Case cases[] = {
        {&kKabrimet, " 41 33 25 12 7 3 ", Bet({3, 7, 12, 25, 33, 41})},
        {&kKabrimet, " 5 12 5 12 ", Bet({5, 12})},
        {&kKabrimet, "1 2 3 ", Bet({2, 3})},  // the first number has no space before it
        {&kKabrimet, " 1 2 3", Bet({1, 2})},  // nor the last one after it
        {&kKabrimet, " 05 50 0 -7 x 8\t9 10  11 ", Bet({10, 11})},
        {&kKabrimet, "", Bet({})},
        {&kQuendrafel, " 42 43 49 ", Bet({42})},
        {&kKabrimet, " 1 2 3 4 5 6 7 8 9 10 11 12 13 ", std::nullopt},
        {&kPelisort, " 1 2 3 4  N7 ", Bet({1, 2, 3, 4}, 7)},
        {&kPelisort, " 4 3 2 1 N36", Bet({1, 2, 3, 4}, 36)},  // a space is added before the bonus is read
        {&kPelisort, " 1 2 N5 N9 N37 N05 ", Bet({1, 2}, 9)},
        {&kPelisort, " 45 46 N ", Bet({45})},
        {&kPelisort, " 1 2 3 4 5 ", std::nullopt},
    };
    for (const Case& c : cases) {
        GeneratorFileContent content;
        // Every case uses four numbers per bet, so five main numbers in kPelisort exceed a bet and
        // drop the line.
        ASSERT_EQ(ParseGeneratorFile(*c.edition, FileOf(*c.edition, 4, {c.line}), ",", content), std::nullopt);
        if (c.bet) {
            ASSERT_EQ(content.Bets.size(), 1u) << c.line;
            EXPECT_EQ(content.Bets[0], *c.bet) << c.line;
        } else {
            EXPECT_TRUE(content.Bets.empty()) << c.line;
        }
    }
}

// Faults in the header are read errors; a flag line that is not exactly "1" clears the flag,
// and running out of bet lines before N is not an error.
TEST(GeneratorFileRead, HeaderValues) {
    // The header claims five bets but the file holds one line. That is the case checked at the
    // end.
    const std::string good = FileOf(kKabrimet, 6, {" 1 2 3 4 5 6 "}, 5);
    auto replaceLine = [&](int index, const std::string& text) {
        auto lines = LinesOf(good);
        lines[index] = text;
        std::string out;
        for (const auto& l : lines) out += l + "\r\n";
        return out;
    };
    auto cutAfter = [&](int lineCount) {
        std::string out;
        for (int i = 0; i < lineCount; ++i) out += LinesOf(good)[i] + "\r\n";
        return out;
    };
    struct Case {
        std::string name;
        std::string file;
        std::optional<ErrorKind> error;
    };
    // The indexes follow the kKabrimet layout: 1 is the marks, 2 the count, 3 the first prize and
    // 20 a weight. Cutting after 160 lines ends inside the header, while 161 lines is a whole
    // header with no bets.
    const Case cases[] = {
        {"marks not an integer", replaceLine(1, "6a"), ErrorKind::Damaged},
        {"marks out of range", replaceLine(1, "13"), ErrorKind::Damaged},
        {"count not an integer", replaceLine(2, "x"), ErrorKind::Damaged},
        {"negative count", replaceLine(2, "-1"), ErrorKind::Damaged},
        {"prize with another separator", replaceLine(3, "2.5"), ErrorKind::Damaged},
        {"weight not an integer", replaceLine(20, "25,5"), ErrorKind::Damaged},
        {"header cut short", cutAfter(160), ErrorKind::Damaged},
        {"binary junk", std::string("\x00\x01\xff\r\n", 5) + good, ErrorKind::Damaged},
        {"description of a million characters", replaceLine(0, std::string(1000000, 'x')), ErrorKind::Damaged},
        {"no bet lines", cutAfter(161), std::nullopt},
        {"blanks around numbers", replaceLine(1, " 6 "), std::nullopt},
    };
    for (const Case& c : cases) {
        GeneratorFileContent content;
        EXPECT_EQ(KindOf(ParseGeneratorFile(kKabrimet, c.file, ",", content)), c.error) << c.name;
    }

    GeneratorFileContent content;
    std::string flags = replaceLine(63, "1 ");
    // This finds the next line that is exactly "1" after that, the pool flag of 2, and writes "01"
    // there. That clears flag 2 too, while flag 3 stays set.
    flags = flags.replace(flags.find("\r\n1\r\n", flags.find("1 \r\n")), 5, "\r\n01\r\n");
    ASSERT_EQ(ParseGeneratorFile(kKabrimet, flags, ",", content), std::nullopt);
    EXPECT_FALSE(content.Header.Main.PoolFlags[1]);
    EXPECT_FALSE(content.Header.Main.PoolFlags[2]);
    EXPECT_TRUE(content.Header.Main.PoolFlags[3]);
    EXPECT_EQ(content.Header.BetCount, 5);
    EXPECT_EQ(content.Bets.size(), 1u);
}

// Outside files may be UTF-8 with LF line ends; a flag line "1" CR LF is "1".
TEST(GeneratorFileRead, Utf8AndBareLineFeeds) {
    std::string text = FileOf(kQuendrafel, 5, {" 1 2 3 4 5 "});
    // "opis" is four bytes, so the UTF-8 description takes its place exactly at the start.
    text.replace(0, 4, "Zażółć");
    std::string lf;
    // Dropping every CR gives the same file with bare LF line ends.
    for (char c : text)
        if (c != '\r') lf += c;
    for (const std::string& file : {text, lf}) {
        GeneratorFileContent content;
        ASSERT_EQ(ParseGeneratorFile(kQuendrafel, file, ",", content), std::nullopt);
        EXPECT_EQ(content.Header.SetDescription, "Zażółć");
        EXPECT_TRUE(content.Header.Main.PoolFlags[42]);
        ASSERT_EQ(content.Bets.size(), 1u);
    }
}

// A damaged file changes nothing; repeated bets of a good file are stored once.
TEST(GeneratorFileOpen, OnlyAGoodFileReplacesTheBets) {
    TempBaza baza;
    TempFolder folder;
    NullProgress progress;
    baza->InsertNumbers(TableId::Liczba, Bet({7, 8, 9, 10, 11, 12}));
    const std::string path = folder.File("a.da3");

    std::string damaged = FileOf(kKabrimet, 6, {" 1 2 3 4 5 6 "});
    // The first character of the marks line becomes "x", which makes the header unreadable.
    damaged.replace(damaged.find("\r\n") + 2, 1, "x");
    WriteBytes(path, damaged);
    EXPECT_EQ(KindOf(OpenGeneratorFile(kKabrimet, path, ",", *baza, progress).Error), ErrorKind::Damaged);
    EXPECT_EQ(KindOf(OpenGeneratorFile(kKabrimet, folder.File("missing.da3"), ",", *baza, progress).Error),
              ErrorKind::IoError);
    // A folder given as the path cannot be read as a file, so it is an I/O error like a missing
    // file.
    EXPECT_EQ(KindOf(OpenGeneratorFile(kKabrimet, folder.Path().string(), ",", *baza, progress).Error),
              ErrorKind::IoError);
    EXPECT_EQ(baza->AllNumbers(TableId::Liczba), std::vector<NumberRow>{Bet({7, 8, 9, 10, 11, 12})});

    // The first, third and fourth lines all make 1 to 6 once sorted and repeats are dropped.
    // Together with "9 8", four lines store two bets, although the header claims nine.
    WriteBytes(path, FileOf(kKabrimet, 6, {" 6 5 4 3 2 1 ", " 9 8 ", " 1 2 3 4 5 6 ", " 1 1 2 3 4 5 6 "}, 9));
    const auto result = OpenGeneratorFile(kKabrimet, path, ",", *baza, progress);
    EXPECT_EQ(result.Error, std::nullopt);
    EXPECT_EQ(result.StoredBets, 2);
    EXPECT_EQ(baza->AllNumbers(TableId::Liczba), (std::vector<NumberRow>{Bet({1, 2, 3, 4, 5, 6}), Bet({8, 9})}));
}

// A save that fails or is stopped leaves the previous file as it was and no stray file.
TEST(GeneratorFileSave, PreviousFileSurvivesAFailedSave) {
    TempBaza baza;
    TempFolder folder;
    GeneratorState state(kKabrimet);
    Prices prices(kKabrimet);
    InsertBets(*baza, SomeBets(kKabrimet, 6, 100, false));
    const std::string path = folder.File("stary.da3");
    WriteBytes(path, "previous");

    // The save is stopped at its tenth progress step, which shows as Aborted with exactly ten
    // steps done.
    AbortAfterProgress abort(10);
    EXPECT_EQ(KindOf(SaveGeneratorFile(kKabrimet, path, "x", state, prices, *baza, ",", abort)), ErrorKind::Aborted);
    EXPECT_EQ(abort.Done(), 10);
    EXPECT_EQ(ReadBytes(path), "previous");

    NullProgress progress;
    EXPECT_EQ(KindOf(SaveGeneratorFile(kKabrimet, folder.File("none/x.da3"), "x", state, prices, *baza, ",", progress)),
              ErrorKind::IoError);
    std::filesystem::create_directory(folder.File("folder.da3"));
    EXPECT_EQ(KindOf(SaveGeneratorFile(kKabrimet, folder.File("folder.da3"), "x", state, prices, *baza, ",", progress)),
              ErrorKind::IoError);
    // Only the earlier file and the folder remain, so neither failed save left a partial file.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
    EXPECT_EQ(files, 2);  // the previous file and the folder

    ASSERT_EQ(SaveGeneratorFile(kKabrimet, path, "x", state, prices, *baza, ",", progress), std::nullopt);
    // The good save holds 161 header lines plus the 100 bets.
    EXPECT_EQ(LinesOf(ReadBytes(path)).size(), 261u);
}

}  // namespace
