#include "generator/bet_editing.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/db_error.h"
#include "files/files_test_support.h"
#include "support/baza_test_seam.h"
#include "support/temp_baza.h"

namespace {

// Adding and editing keep the bets unique; an edit that leaves a bet as it was is not refused.
TEST(BetEditing, AddEditDelete) {
    TempBaza baza;
    const auto first = AddBet(*baza, {{33, 2, 17, 4, 9, 41}});
    ASSERT_TRUE(first);
    EXPECT_EQ(BetOfKey(*baza, *first), Bet({2, 4, 9, 17, 33, 41}));
    EXPECT_FALSE(AddBet(*baza, {{2, 4, 9, 17, 33, 41}}));
    const auto second = AddBet(*baza, {{1, 2, 3, 4, 5, 6}});
    ASSERT_TRUE(second);

    EXPECT_FALSE(ReplaceBet(*baza, kKabrimet, *second, {{41, 33, 17, 9, 4, 2}}, false));
    EXPECT_EQ(BetOfKey(*baza, *second), Bet({1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(ReplaceBet(*baza, kKabrimet, *second, {{6, 5, 4, 3, 2, 1}}, false));
    EXPECT_TRUE(ReplaceBet(*baza, kKabrimet, *second, {{7, 8, 9}}, false));  // fields after the bet are emptied
    EXPECT_EQ(BetOfKey(*baza, *second), Bet({7, 8, 9}));

    DeleteBet(*baza, *first);
    EXPECT_EQ(baza->AllNumbers(TableId::Liczba), std::vector<NumberRow>{Bet({7, 8, 9})});
    EXPECT_FALSE(ReplaceBet(*baza, kKabrimet, *first, {{1, 2}}, false));  // the row is gone
}

// The bonus edition keeps the bonus number unless the edit sets it; a bonus number makes another bet.
TEST(BetEditing, BonusNumber) {
    TempBaza baza;
    const auto key = AddBet(*baza, {{4, 3, 2, 1}, 7});
    ASSERT_TRUE(key);
    ASSERT_TRUE(AddBet(*baza, {{1, 2, 3, 4}, 8}));
    ASSERT_TRUE(AddBet(*baza, {{1, 2, 3, 4}, 0}));
    EXPECT_TRUE(ReplaceBet(*baza, kPelisort, *key, {{5, 6, 7, 8}}, false));
    EXPECT_EQ(BetOfKey(*baza, *key), Bet({5, 6, 7, 8}, 7));
    EXPECT_FALSE(ReplaceBet(*baza, kPelisort, *key, {{1, 2, 3, 4}, 8}, true));
    EXPECT_TRUE(ReplaceBet(*baza, kPelisort, *key, {{1, 2, 3, 4}, 9}, true));
    EXPECT_EQ(BetOfKey(*baza, *key), Bet({1, 2, 3, 4}, 9));
}

// A bet the table holds already is refused as an outcome; a database that cannot write throws,
// naming its file.
TEST(BetEditing, FailuresOfTheDatabaseAreThrown) {
    TempBaza baza;
    const auto key = AddBet(*baza, {{1, 2, 3, 4, 5, 6}});
    ASSERT_TRUE(key);
    EXPECT_FALSE(AddBet(*baza, {{1, 2, 3, 4, 5, 6}}));
    BazaTestSeam::Db(*baza).exec("PRAGMA query_only=ON");
    for (const auto& edit :
         std::vector<std::function<void()>>{[&] {
                                                AddBet(*baza, {{7, 8, 9, 10, 11, 12}});
                                            },
                                            [&] {
                                                ReplaceBet(*baza, kKabrimet, *key, {{7, 8, 9, 10, 11, 12}}, false);
                                            }}) {
        try {
            edit();
            ADD_FAILURE() << "no failure";
        } catch (const DbFailure& e) {
            EXPECT_EQ(e.Error().kind, ErrorKind::ReadOnly);
            EXPECT_EQ(e.Error().path, baza->Path());
        }
    }
    EXPECT_EQ(baza->AllNumbers(TableId::Liczba), std::vector<NumberRow>{Bet({1, 2, 3, 4, 5, 6})});
}

// A pattern matches when all its numbers stand among the first `marks` fields (and the bonus
// number equals "A6"); the search goes forward from a row and never wraps around.
TEST(BetEditing, Search) {
    TempBaza baza;
    InsertBets(*baza, {Bet({1, 2, 3, 4, 5, 6}), Bet({2, 5, 9, 10, 11, 12}), Bet({5, 7, 8, 20, 21, 22}),
                       Bet({1, 2, 3, 4, 5, 6, 7, 8})});
    const BetPattern five{{5}};
    EXPECT_EQ(FindBet(*baza, five, 6, 0).Found, 1);
    EXPECT_EQ(FindBet(*baza, five, 6, 1).Found, 2);
    EXPECT_EQ(FindBet(*baza, five, 6, 2).Found, 3);
    EXPECT_EQ(FindBet(*baza, five, 6, 3).Found, 4);
    const BetSearchResult end = FindBet(*baza, five, 6, 4);
    EXPECT_FALSE(end.Found);
    EXPECT_EQ(end.LastKey, 4);
    EXPECT_EQ(FindBet(*baza, BetPattern{{2, 5}}, 6, 1).Found, 2);
    EXPECT_FALSE(FindBet(*baza, BetPattern{{7}}, 6, 3).Found);  // in the last bet 7 stands after the sixth field
    EXPECT_EQ(FindBet(*baza, BetPattern{{7}}, 8, 3).Found, 4);

    EXPECT_TRUE(BetMatches(Bet({1, 2, 3, 4}, 9), BetPattern{{2}, 9}, 4));
    EXPECT_FALSE(BetMatches(Bet({1, 2, 3, 4}, 9), BetPattern{{2}, 8}, 4));
    EXPECT_TRUE(BetMatches(Bet({1, 2, 3, 4}, 9), BetPattern{{}, 9}, 4));
}

}  // namespace
