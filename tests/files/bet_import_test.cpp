/*
 * Checks the bet-list import in two stages. ParseImportFile turns text into bets, or into a fault
 * with its line, for each edition. ImportBets reads a file on disk and replaces the bet table only
 * when the text passes. Each case gives the edition, the text and separator, the expected fault
 * and line, the bets in the order stored, and the numbers per bet.
 */
#include "files/bet_import.h"

#include <gtest/gtest.h>

#include "files/files_test_support.h"
#include "support/error_kind.h"
#include "support/temp_baza.h"

namespace {

struct Case {
    std::string name;
    const TEdition* edition;
    std::string text;
    std::string separator;
    InputFault error;
    int64_t line;
    std::vector<NumberRow> bets;
    int marks;
};

// The checking pass, the import pass and the faults each edition reports.
TEST(BetImport, Files) {
    using E = InputFault;
    const Case cases[] = {
        {"one line", &kKabrimet, "5;12;33;41;2;19\r\n", ";", E::None, 0, {Bet({2, 5, 12, 19, 33, 41})}, 6},
        {"blanks after separators, LF",
         &kKabrimet,
         "1; 2; 3\n4 ;5;6\n",
         ";",
         E::None,
         0,
         {Bet({1, 2, 3}), Bet({4, 5, 6})},
         3},
        {"a number out of range drops its line",
         &kKabrimet,
         "1;2;3;4;5;6\r\n1;2;3;4;5;50\r\n7;8;9;10;11;12",
         ";",
         E::None,
         0,
         {Bet({1, 2, 3, 4, 5, 6}), Bet({7, 8, 9, 10, 11, 12})},
         6},
        {"repeated bets are stored once",
         &kQuendrafel,
         "1,2\r\n2,1\r\n3,4\r\n",
         ",",
         E::None,
         0,
         {Bet({1, 2}), Bet({3, 4})},
         2},
        {"a repeated token counts once",
         &kKabrimet,
         "5;5;6\r\n7;8\r\n",
         ";",
         E::None,
         0,
         {Bet({5, 6}), Bet({7, 8})},
         2},
        {"a trailing separator adds no token",
         &kKabrimet,
         "1;2;\r\n3;4\r\n",
         ";",
         E::None,
         0,
         {Bet({1, 2}), Bet({3, 4})},
         2},
        {"second line with five numbers",
         &kKabrimet,
         "1;2;3;4;5;6\r\n1;2;3;4;5\r\n",
         ";",
         E::DifferentCounts,
         2,
         {},
         0},
        {"an empty line in between", &kKabrimet, "1;2\r\n\r\n3;4\r\n", ";", E::DifferentCounts, 2, {}, 0},
        {"thirteen numbers", &kKabrimet, "1;2;3;4;5;6;7;8;9;10;11;12;13\r\n", ";", E::WrongCount, 0, {}, 0},
        {"wrong separator", &kKabrimet, "1,2,3,4,5,6\r\n7,8,9,10,11,12\r\n", ";", E::NoBets, 0, {}, 0},
        {"every number out of range", &kQuendrafel, "43;44\r\n", ";", E::NoBets, 0, {}, 0},
        {"leading zeros", &kKabrimet, "05;06\r\n", ";", E::NoBets, 0, {}, 0},
        {"empty file", &kKabrimet, "", ";", E::NoBets, 0, {}, 0},
        {"bonus: four numbers and a bonus",
         &kPelisort,
         "45;3;17;9;36\r\n\r\n  \r\n1;2;3;4;5\r\n",
         ";",
         E::None,
         0,
         {Bet({3, 9, 17, 45}, 36), Bet({1, 2, 3, 4}, 5)},
         4},
        {"bonus: three numbers, invalid tokens skipped",
         &kPelisort,
         "1;x;2;3\r\n4; 05 ;99;6\r\n",
         ";",
         E::None,
         0,
         {Bet({1, 2, 3}), Bet({4, 5, 6})},
         3},
        {"bonus: a line with another count", &kPelisort, "1;2;3;4\r\n\r\n1;2;3\r\n", ";", E::BadData, 3, {}, 0},
        {"bonus: no valid number", &kPelisort, "1,2,3,4\r\n", ";", E::BadData, 1, {}, 0},
        {"bonus: more than a bet holds", &kPelisort, "1;2;3;4;5;6\r\n", ";", E::BadData, 1, {}, 0},
        {"bonus: a repeated number", &kPelisort, "1;2;3;4\r\n7;7;7;7\r\n", ";", E::DifferentCounts, 2, {}, 0},
        {"bonus: blank lines only", &kPelisort, "\r\n \r\n", ";", E::NoBets, 0, {}, 0},
    };
    // Every case parses into a fresh vector. So the bets compared are only those the parse left
    // there, and on a fault that is none.
    for (const Case& c : cases) {
        std::vector<NumberRow> bets;
        const ImportResult result = ParseImportFile(*c.edition, c.text, c.separator, bets);
        EXPECT_EQ(FaultOf(result.Error), c.error) << c.name;
        EXPECT_EQ(bets, c.bets) << c.name;
        // A good parse carries no error and reports the numbers per bet. Every fault is reported
        // as damaged data of the bet-import task.
        if (c.error == InputFault::None) {
            EXPECT_FALSE(result.Error) << c.name;
            EXPECT_EQ(result.MarksPerBet, c.marks) << c.name;
        } else {
            EXPECT_EQ(KindOf(result.Error), ErrorKind::Damaged) << c.name;
            EXPECT_EQ(result.Error->task, ErrorTask::ImportBets) << c.name;
        }
        // Only these two faults name a line, so only they have it checked.
        if (c.error == InputFault::DifferentCounts || c.error == InputFault::BadData) {
            EXPECT_EQ(result.Error->line, c.line) << c.name;
        }
    }
}

// A refused file leaves the bets as they were; a good one replaces them.
TEST(BetImport, OnlyAGoodFileReplacesTheBets) {
    TempBaza baza;
    TempFolder folder;
    InsertBets(*baza, {Bet({1, 2, 3, 4, 5, 6}), Bet({7, 8, 9, 10, 11, 12})});
    const std::string path = folder.File("zaklady.txt");
    // Both texts are refused: one through its separator (no bets), the other through lines of
    // different lengths. After each, the two bets stored before must still be there.
    for (const std::string text : {"1,2,3,4,5,6\r\n", "1;2;3\r\n1;2\r\n"}) {
        WriteBytes(path, text);
        const ImportResult refused = ImportBets(kKabrimet, path, ";", *baza);
        ASSERT_TRUE(refused.Error);
        EXPECT_EQ(refused.Error->path, path);
        EXPECT_EQ(baza->RowCount(TableId::Liczba), 2);
    }
    // A file that cannot be read is an I/O error, not damaged data.
    EXPECT_EQ(KindOf(ImportBets(kKabrimet, folder.File("missing.txt"), ";", *baza).Error), ErrorKind::IoError);

    // "3;1;2;4;5" and "1;2;3;4;5" are the same bet once sorted, so three lines store two bets and
    // leave five numbers per bet.
    WriteBytes(path, "3;1;2;4;5\r\n10;20;30;40;49\r\n1;2;3;4;5\r\n");
    const ImportResult result = ImportBets(kKabrimet, path, ";", *baza);
    EXPECT_FALSE(result.Error);
    EXPECT_EQ(result.StoredBets, 2);
    EXPECT_EQ(result.MarksPerBet, 5);
    EXPECT_EQ(baza->AllNumbers(TableId::Liczba),
              (std::vector<NumberRow>{Bet({1, 2, 3, 4, 5}), Bet({10, 20, 30, 40, 49})}));
}

}  // namespace
