#pragma once

#include <cstdint>
#include <string>

#include "app/edition.h"
#include "data/draw_date.h"

class TBaza;

// The text above the bet list after a command rebuilt the set:
// "10 ciągów ( ciąg 6 liczbowy ) 13.12.2026 01:15:00". Bets of the bonus
// edition that carry a bonus number say " liczbowy z numerkiem) " instead.
// `timeText` is the time already formatted the way the locale shows it.
std::string SetDescriptionText(int64_t rowCount, int marks, bool withBonusNumber, const DrawDate& date,
                               const std::string& timeText);

// The same for the bets now in LiczbaT (row count and, in the bonus edition,
// whether the first bet carries a bonus number).
std::string UpdateSetDescription(const TEdition& edition, TBaza& baza, int marks, const DrawDate& date,
                                 const std::string& timeText);

// True when the edition has a bonus number and the first bet of LiczbaT carries one in "A6".
bool FirstBetHasBonusNumber(const TEdition& edition, TBaza& baza);
