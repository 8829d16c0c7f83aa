#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/edition.h"
#include "data/number_row.h"
#include "simulation/money.h"
#include "simulation/prices.h"

class TBaza;

// The bet set as the price label sees it.
struct BetSetForPrice {
    int MarksPerBet = 0;
    int SpinEditMarks = 0;              // the value of SpinEdit2 ("Liczba skreśleń w zakładzie")
    int64_t RowCount = 0;               // rows of LiczbaT
    std::optional<NumberRow> FirstRow;  // first row of LiczbaT, if any
};

// Text of Label3: "Cena zakładów wynosi 1 234,50", or empty when the edition
// shows no price for this set:
// - 6 of 49: MarksPerBet below 5 shows nothing; otherwise the price of one bet
//   of MarksPerBet marks (5 marks use the 6-mark price);
// - 5 of 42: shown when MarksPerBet is 5 or more, with the price of a bet of
//   SpinEdit2 marks; when SpinEdit2 names a size outside the price list
//   (below 5) nothing is shown;
// - bonus edition: shown only for bets of 4 numbers whose first row has a
//   bonus number, with the single price.
// `decimalSeparator` is the locale's (the program runs with the Polish comma). A price of the set
// beyond the money range shows kMoneyErrorMark instead of an amount.
std::string UpdatePriceLabel(const TEdition& edition, const std::vector<Money>& betPrices, const BetSetForPrice& set,
                             const std::string& decimalSeparator = ",");

// The same, reading the row count and the first row of LiczbaT from the tables.
std::string UpdatePriceLabel(const TEdition& edition, const Prices& prices, int marksPerBet, int spinEditMarks,
                             TBaza& baza, const std::string& decimalSeparator = ",");

// Price of one bet for the label, or nullopt when the label stays empty.
std::optional<Money> PriceOfOneBet(const TEdition& edition, const std::vector<Money>& betPrices,
                                   const BetSetForPrice& set);

// Prices of every bet size the edition prices, derived from the single-bet
// price p: entry k (0-based) is p * C(DrawSize + k, DrawSize), so 2,5 gives
// 2,5 / 17,5 / 70 / 210 / 525 / 1155 / 2310 for 6..12 marks of 49.
std::vector<Money> DeriveSystemPrices(const TEdition& edition, Money singleBetPrice);
