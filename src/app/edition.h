#pragma once

#include <string>
#include <vector>

#include "data/number_row.h"

// Everything that differs between the three games. Exactly one constant
// instance is chosen by each program's main(); no other code writes the
// game's numbers (49, 6, 12 ...) into itself.

enum class AllCombinationsWindow { Offered, NotBuilt, Hidden };

struct ReducedSystem {
    std::string actionName;  // "Sys6_8_4"
    std::string caption;     // "6 8 4"
};

enum class EditionId { Kabrimet, Quendrafel, Pelisort };

struct TEdition {
    EditionId Id;
    std::string ProductName;  // "Kabrimet"
    int PoolSize;             // highest number of the main pool
    int DrawSize;             // numbers drawn from the main pool
    int BonusPoolSize;        // 0 when the game has no bonus number
    int MaxMarks;             // most numbers marked in one bet
    int DefaultMarks;         // marks per bet in a new generator
    std::string AppTitle;
    std::string WindowCaption;
    std::string RegistryRoot;    // ends with a backslash
    std::string StyleKeyPrefix;  // prefix of number-style and coupon-offset keys
    std::string HelpFileName;    // the help document is this name with ".html"
    std::string HistoryFileName;
    std::string DownloadFileName;
    std::string GeneratorFileExtension;       // default extension of the generator file dialogs
    int PrizeDegreeCount;                     // settings "W1".."Wn"
    int BetPriceCount;                        // settings "Z1".."Zn"; entry k prices DrawSize + k - 1 marks
    int GroupStatMax;                         // largest group of the frequency statistics
    std::vector<std::string> StatisticItems;  // items of the statistics level list
    std::vector<std::string> HitThresholds;   // simulation hit threshold list
    std::vector<ReducedSystem> ReducedSystems;
    AllCombinationsWindow AllCombinations;
    std::string DatabaseFileName;  // SQLite file of the working tables in the program folder
    std::string HistoryServerUrl;  // default address of the maker's history server
    // Counts of main numbers a draw of the history may hold (the 6-of-49 history keeps older
    // draws of five numbers). With more than one count the draw size follows the current draw.
    std::vector<int> HistoryDrawCounts;
    // The requested bet count is kept between runs (setting "IleLosowan").
    bool KeepsRequestedBetCount;
    // The set-cost label prices a bet by the marks of the spin edit, not by the bets' size.
    bool PriceBySpinEditMarks;
    // System prices derived from the single-bet price may be overwritten by the user.
    bool SystemPricesEditable;
    // Last word of the text-file actions' names: "GenPlik" or "GenZapis".
    std::string TextFileActionSuffix;
    // Generator files: the bet count follows the marks per bet (otherwise it follows the pool and
    // the favourites), and the file carries the prize amounts and bet prices.
    bool GeneratorFileCountFirst;
    bool GeneratorFileHasPrices;

    bool HasBonus() const { return BonusPoolSize > 0; }
    // Help document beside the program: HelpFileName with its extension replaced by ".html".
    std::string HelpDocumentName() const;
    // Number fields of a bet or draw row the edition uses: "A1".."A12", or A1..A4 and A6.
    int HighestNumberField() const { return HasBonus() ? kBonusField : kNumberFieldCount; }
};

extern const TEdition kKabrimet;
extern const TEdition kQuendrafel;
extern const TEdition kPelisort;

// The edition of the running program; set once by main() (tests set it per case).
const TEdition& Edition();
void SetEdition(const TEdition& edition);
