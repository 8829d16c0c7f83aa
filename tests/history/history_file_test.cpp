/*
 * Checks how history text becomes a list of draws for an edition. ParseHistoryLine judges a single
 * line, and ParseHistoryText splits a whole text into lines, skips a first-line header and returns
 * the draws oldest first. ReadHistoryFile reads a file from disk under size limits. A text is all
 * or nothing: any bad line gives an error naming its 1-based line and leaves no draws. The two
 * fixture histories pin exact counts, so a change to what a line accepts shows up here.
 */
#include "history/history_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/edition.h"
#include "support/error_kind.h"
#include "support/history_entries.h"

namespace {

// One row of the table: the edition whose rules apply, the raw line, whether it must parse, and
// the sorted numbers expected when it does; refused cases leave numbers empty.
struct LineCase {
    const TEdition* edition;
    const char* line;
    bool accepted;
    NumberRow numbers = {};
};

class HistoryLine : public testing::TestWithParam<LineCase> {};

// Every accepted line in the table carries 5 March 2005, written either as 05.03.2005 or
// 2005-03-05, so the date is checked against one fixed value instead of a field of the case.
TEST_P(HistoryLine, RecognisesOrRefuses) {
    const LineCase& c = GetParam();
    const auto draw = ParseHistoryLine(c.line, *c.edition);
    ASSERT_EQ(draw.has_value(), c.accepted) << c.line;
    if (draw) {
        EXPECT_EQ(draw->date, Date(2005, 3, 5)) << c.line;
        EXPECT_EQ(draw->numbers, c.numbers) << c.line;
    }
}

// Six numbers in ascending order; lines that list them in another order must give this same row,
// so the parser sorts the main numbers.
const NumberRow kSix = Row({3, 11, 17, 25, 40, 48});

// Cases worth noting: a Kabrimet line of five numbers is accepted but one of four is not; a number
// may carry a leading zero (03) but a three-digit form (048) is refused; a day needs two digits;
// an impossible day such as 31.02 is refused; a CR at the end is refused here, because the text
// splitter removes it before this call. For Pelisort the fifth number is the bonus, kept apart
// from the sorted main four, so 45,12,30,1,12 gives main 1,12,30,45 and bonus 12.
INSTANTIATE_TEST_SUITE_P(Layouts, HistoryLine,
                         testing::Values(
                             // The sequenced layout, with commas, spaces or both between the numbers.
                             LineCase{&kKabrimet, "1234. 05.03.2005 3,11,17,25,40,48", true, kSix},
                             LineCase{&kKabrimet, "1234. 05.03.2005 3 11 17 25 40 48", true, kSix},
                             LineCase{&kKabrimet, "1234. 05.03.2005 3, 11, 17, 25, 40, 48 ", true, kSix},
                             LineCase{&kKabrimet, "Losowanie nr 12. 05.03.2005 48,3,11,17,25,40", true, kSix},
                             LineCase{&kKabrimet, "1234. 05.03.2005 3,11,17,25,40", true, Row({3, 11, 17, 25, 40})},
                             // Without the sequence text, leading zeros, fields separated by ";" or ",", ISO dates.
                             LineCase{&kKabrimet, "05.03.2005 03 11 17 25 40 48", true, kSix},
                             LineCase{&kKabrimet, "1234;05.03.2005;3;11;17;25;40;48;", true, kSix},
                             LineCase{&kKabrimet, "2005-03-05,3,11,17,25,40,48", true, kSix},
                             LineCase{&kKabrimet, "1234,2005-03-05,03,11,17,25,40,48", true, kSix},
                             // Refused: wrong counts, repeats, numbers outside the pool, damaged items and dates.
                             LineCase{&kKabrimet, "1234. 05.03.2005 3,11,17,25,40,48,49", false},
                             LineCase{&kKabrimet, "1234. 05.03.2005 3,11,17,25", false},
                             LineCase{&kKabrimet, "1234. 05.03.2005 3,3,11,17,25,40", false},
                             LineCase{&kKabrimet, "1234. 05.03.2005 3,11,17,25,40,50", false},
                             LineCase{&kKabrimet, "1234. 05.03.2005 0,11,17,25,40,48", false},
                             LineCase{&kKabrimet, "1234. 05.03.2005 3,11,17,25,40,48.", false},
                             LineCase{&kKabrimet, "1234. 05.03.2005 3,11,17,25,40,048", false},
                             LineCase{&kKabrimet, "1234. 05.03.2005 3,11,17,25,40,4x", false},
                             LineCase{&kKabrimet, "1234. 31.02.2005 3,11,17,25,40,48", false},
                             LineCase{&kKabrimet, "1234. 5.03.2005 3,11,17,25,40,48", false},
                             LineCase{&kKabrimet, "1234. 05.03.2005", false},
                             LineCase{&kKabrimet, "3,11,17,25,40,48", false}, LineCase{&kKabrimet, "", false},
                             LineCase{&kKabrimet,
                                      "1234. 05.03.2005 3,11,17,25,\x01"
                                      "40,48",
                                      false},
                             LineCase{&kKabrimet, "1234. 05.03.2005 3,11,17,25,40,48\r", false},
                             // Quendrafel draws five of 42.
                             LineCase{&kQuendrafel, "12. 05.03.2005 5,23,26,27,37", true, Row({5, 23, 26, 27, 37})},
                             LineCase{&kQuendrafel, "12. 05.03.2005 5,23,26,27,37,41", false},
                             LineCase{&kQuendrafel, "12. 05.03.2005 5,23,26,27,43", false},
                             // Pelisort: four of 45, then the bonus number of 36, which may equal a main number.
                             LineCase{&kPelisort, "7. 05.03.2005 1,12,30,45 36", true, Row({1, 12, 30, 45}, 36)},
                             LineCase{&kPelisort, "7. 05.03.2005 45,12,30,1,12", true, Row({1, 12, 30, 45}, 12)},
                             LineCase{&kPelisort, "7;2005-03-05;1;12;30;45;3", true, Row({1, 12, 30, 45}, 3)},
                             LineCase{&kPelisort, "7. 05.03.2005 1,12,30,45 37", false},
                             LineCase{&kPelisort, "7. 05.03.2005 1,12,30,46 5", false},
                             LineCase{&kPelisort, "7. 05.03.2005 1,12,30 5", false},
                             LineCase{&kPelisort, "7. 05.03.2005 1,12,30,44,45 5", false},
                             LineCase{&kPelisort, "7. 05.03.2005 1,12,12,45 5", false}));

// The limit includes its last byte. Padding with trailing spaces, which are allowed, to exactly
// kMaxHistoryLineBytes still parses, while one byte more is refused whatever the numbers are.
TEST(HistoryLine, RefusesAHugeLine) {
    std::string line = "1. 05.03.2005 3,11,17,25,40,48";
    EXPECT_TRUE(ParseHistoryLine(line + std::string(kMaxHistoryLineBytes - line.size(), ' '), kKabrimet));
    EXPECT_FALSE(ParseHistoryLine(line + std::string(kMaxHistoryLineBytes + 1 - line.size(), ' '), kKabrimet));
}

TEST(HistoryText, LineEndsAndTheLastLine) {
    // Two draws, each ended by LF; the variants below drop the final line end or use CRLF.
    const std::string lf = "1. 05.03.2005 3,11,17,25,40,48\n2. 08.03.2005 1,2,3,4,5,6\n";
    std::string crlf;
    // Turns every LF into CRLF, so both texts hold the same two draws.
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Five texts: LF, CRLF, each without its final line end, and CRLF with three extra bytes in
    // front. All must give the same two draws.
    for (const std::string& text :
         {lf, crlf, lf.substr(0, lf.size() - 1), crlf.substr(0, crlf.size() - 2), "\xEF\xBB\xBF" + crlf}) {
        const HistoryFileContent content = ParseHistoryText(text, kKabrimet);
        ASSERT_TRUE(content.Ok());
        ASSERT_EQ(content.draws.size(), 2u);
        // A CR left on the line would hide the last number.
        EXPECT_EQ(content.draws[0].numbers, kSix);
        EXPECT_EQ(content.draws[1].date, Date(2005, 3, 8));
    }
}

TEST(HistoryText, ABadLineAnywhereFailsTheWholeText) {
    const std::string good = "1. 05.03.2005 3,11,17,25,40,48\n";
    const struct {
        std::string text;
        int badLine;
    } cases[] = {
        {good + good + "3. 12.03.2005 3,11,17,25,40,48,49\n" + good, 3},
        {good + "\n" + good, 2},
        {good + good + "\n", 3},  // an empty last line
        {"\n", 1},
        {good + "\x7f\x45\x4c\x46\x02\x01\x01\n", 2},
        {good + "Lp;Data;L1;L2;L3;L4;L5;L6\n", 2},  // a header only as the first line
        {good + "<html>\n", 2},
    };
    for (const auto& c : cases) {
        const HistoryFileContent content = ParseHistoryText(c.text, kKabrimet);
        ASSERT_TRUE(content.error) << c.text;
        EXPECT_EQ(content.error->fault, InputFault::BadLine) << c.text;
        EXPECT_EQ(content.error->line, c.badLine) << c.text;
        // All or nothing: draws parsed before the bad line are dropped too.
        EXPECT_TRUE(content.draws.empty());
    }
}

TEST(HistoryText, HeaderAndEmptyText) {
    const auto header = ParseHistoryText("Lp;Data;L1;L2;L3;L4;L5;L6\r\n1;2005-03-05;3;11;17;25;40;48\r\n", kKabrimet);
    ASSERT_TRUE(header.Ok());
    ASSERT_EQ(header.draws.size(), 1u);
    EXPECT_EQ(header.draws[0].numbers, kSix);

    // Empty input is not an error; it gives zero draws.
    const auto empty = ParseHistoryText("", kKabrimet);
    EXPECT_TRUE(empty.Ok());
    EXPECT_TRUE(empty.draws.empty());
    const auto headerOnly = ParseHistoryText("Numer, Data, Liczby\n", kKabrimet);
    EXPECT_TRUE(headerOnly.Ok());
    EXPECT_TRUE(headerOnly.draws.empty());
    // A page of a web server is no history.
    EXPECT_FALSE(ParseHistoryText("<!DOCTYPE html>\n<html><body>Not found</body></html>\n", kKabrimet).Ok());
}

// Oldest-first text keeps its order. Newest-first text is turned round as a whole, so two draws on
// one date swap as well: 7 then 1 in the file come out as 1 then 7, matching the oldest-first
// text.
TEST(HistoryText, NewestFirstIsTurnedRoundAndOneDateKeepsTheFileOrder) {
    const std::string oldestFirst =
        "1. 05.03.2005 1,2,3,4,5,6\n2. 05.03.2005 7,8,9,10,11,12\n3. 08.03.2005 13,14,15,16,17,18\n";
    const auto a = ParseHistoryText(oldestFirst, kKabrimet);
    ASSERT_EQ(a.draws.size(), 3u);
    EXPECT_EQ(a.draws[0].numbers.a[0], 1);
    EXPECT_EQ(a.draws[1].numbers.a[0], 7);
    EXPECT_EQ(a.draws[2].numbers.a[0], 13);

    const std::string newestFirst = "08.03.2005;13;14;15;16;17;18\n05.03.2005;7;8;9;10;11;12\n05.03.2005;1;2;3;4;5;6\n";
    const auto b = ParseHistoryText(newestFirst, kKabrimet);
    ASSERT_TRUE(b.Ok());
    // Equal vectors mean every date and every row matches, not only the order of first numbers.
    EXPECT_EQ(b.draws, a.draws);
}

TEST(HistoryFile, RealHistories) {
    const auto dl = ReadHistoryFile(LOTTO_FIXTURES "/histories/dl.txt", kKabrimet);
    // gtest evaluates the streamed message only when the assertion fails, so it names the refused
    // line only in that case.
    ASSERT_TRUE(dl.Ok()) << dl.error->line;
    ASSERT_EQ(dl.draws.size(), 7297u);
    EXPECT_EQ(dl.draws.front().date, Date(1957, 1, 27));
    EXPECT_EQ(dl.draws.front().numbers, Row({8, 12, 31, 39, 43, 45}));
    EXPECT_EQ(dl.draws.back().date, Date(2026, 1, 6));

    const auto el = ReadHistoryFile(LOTTO_FIXTURES "/histories/el.txt", kQuendrafel);
    ASSERT_TRUE(el.Ok()) << el.error->line;
    EXPECT_EQ(el.draws.size(), 6573u);
    // Six numbers are not a draw of 5 of 42.
    const auto wrongGame = ReadHistoryFile(LOTTO_FIXTURES "/histories/dl.txt", kQuendrafel);
    EXPECT_EQ(FaultOf(wrongGame.error), InputFault::BadLine);
    EXPECT_EQ(wrongGame.error->line, 1);
}

// A path that does not exist and a directory both give IoError. A file just over
// kMaxHistoryFileBytes gives TooLarge rather than any parse result.
TEST(HistoryFile, UnreadableAndOversizedFiles) {
    EXPECT_EQ(KindOf(ReadHistoryFile("/nonexistent/dl.txt", kKabrimet).error), ErrorKind::IoError);
    EXPECT_EQ(KindOf(ReadHistoryFile(std::filesystem::temp_directory_path().string(), kKabrimet).error),
              ErrorKind::IoError);
    const std::string path = (std::filesystem::temp_directory_path() / "lotto_history_big.txt").string();
    {
        const std::string line = "1. 05.03.2005 3,11,17,25,40,48\n";
        std::ofstream out(path, std::ios::binary);
        // Writes whole lines until the count passes the limit, so the file ends above
        // kMaxHistoryFileBytes by less than one line. The enclosing block closes the stream, so
        // the bytes are written before the read.
        for (size_t written = 0; written <= kMaxHistoryFileBytes; written += line.size()) out << line;
    }
    EXPECT_EQ(KindOf(ReadHistoryFile(path, kKabrimet).error), ErrorKind::TooLarge);
    // EXPECT does not return on failure, so the temporary file is removed even when a check above
    // fails.
    std::filesystem::remove(path);
}

}  // namespace
