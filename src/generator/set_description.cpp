/*
 * Builds the caption above the bet list from the row count of LiczbaT, the given marks per bet,
 * the date and time, and whether the first bet carries a bonus number.
 */
#include "generator/set_description.h"

#include "data/baza.h"

namespace {}  // namespace

std::string SetDescriptionText(int64_t rowCount, int marks, bool withBonusNumber, const DrawDate& date,
                               const std::string& timeText) {
    return std::to_string(rowCount) + " ciągów ( ciąg " + std::to_string(marks) +
           (withBonusNumber ? " liczbowy z numerkiem) " : " liczbowy ) ") + FormatDrawDate(date) + " " + timeText;
}

bool FirstBetHasBonusNumber(const TEdition& edition, TBaza& baza) {
    if (!edition.HasBonus()) return false;
    const auto first = baza.FirstNumbers(TableView{TableId::Liczba});
    // An empty table yields no first row and so gives false; only the first bet is looked at.
    return first && first->a[kBonusFieldIndex] != 0;
}

std::string UpdateSetDescription(const TEdition& edition, TBaza& baza, int marks, const DrawDate& date,
                                 const std::string& timeText) {
    return SetDescriptionText(baza.RowCount(TableId::Liczba), marks, FirstBetHasBonusNumber(edition, baza), date,
                              timeText);
}
