/*
 * Defines the three game editions as constant tables of everything that differs between them, and
 * the pointer behind Edition(). The statistics item lists are cut from one shared list of six
 * labels to each game's GroupStatMax. The current edition starts as kKabrimet, so Edition() read
 * before any SetEdition call gives that game; SetEdition only swaps the pointer.
 */
#include "app/edition.h"

namespace {

// Must stay above the edition constants: they are initialised in definition order within this
// file, and kKabrimet already reads this list.
const std::vector<std::string> kStatItems = {"Liczebność pojedynczych", "Liczebność dwójek", "Liczebność trójek",
                                             "Liczebność czwórek",      "Liczebność piątek", "Liczebność szóstek"};

// Takes the first groupMax labels, e.g. 5 gives the first five and 6 all of them.
std::vector<std::string> StatItemsUpTo(int groupMax) { return {kStatItems.begin(), kStatItems.begin() + groupMax}; }

const TEdition* g_edition = &kKabrimet;

}  // namespace

// Designated initialisers must follow TEdition's member order. 6 of 49 with up to 12 marks:
// BetPriceCount 7 prices 6 to 12 marks (DrawSize + k - 1 for k = 1..7), and HistoryDrawCounts also
// accepts the older five-number draws.
const TEdition kKabrimet{
    .Id = EditionId::Kabrimet,
    .ProductName = "Kabrimet",
    .PoolSize = 49,
    .DrawSize = 6,
    .BonusPoolSize = 0,
    .MaxMarks = 12,
    .DefaultMarks = 6,
    .AppTitle = "Kabrimet w.4.0",
    .WindowCaption = "Kabrimet 4.0",
    .RegistryRoot = "Software\\Orvex\\Kabrimet4\\",
    .StyleKeyPrefix = "",
    .HelpFileName = "Kabrimet.hlp",
    .HistoryFileName = "dl.txt",
    .DownloadFileName = "DL_int.txt",
    .GeneratorFileExtension = "*.da3",
    .PrizeDegreeCount = 4,
    .BetPriceCount = 7,
    .GroupStatMax = 6,
    .StatisticItems = StatItemsUpTo(6),
    .HitThresholds = {"0", "1", "2", "3", "4", "5"},
    .ReducedSystems = {{"Sys6_8_4", "6 8 4"},
                       {"Sys6_9_9", "6 9 9"},
                       {"Sys6_9_12", "6 9 12"},
                       {"Sys6_10_10", "6 10 10"},
                       {"Sys6_12_15", "6 12 15"},
                       {"Sys6_18_236", "6 18 236  (4 na 4)"}},
    .AllCombinations = AllCombinationsWindow::Offered,
    .DatabaseFileName = "kabrimet.sqlite",
    .HistoryServerUrl = "http://www.orvex.pl",
    .HistoryDrawCounts = {5, 6},
    .KeepsRequestedBetCount = false,
    .PriceBySpinEditMarks = false,
    .SystemPricesEditable = false,
    .TextFileActionSuffix = "Plik",
    .GeneratorFileCountFirst = true,
    .GeneratorFileHasPrices = true,
};

// 5 of 42, also up to 12 marks, so eight bet prices cover 5 to 12 marks; only five-number draws
// are accepted.
const TEdition kQuendrafel{
    .Id = EditionId::Quendrafel,
    .ProductName = "Quendrafel",
    .PoolSize = 42,
    .DrawSize = 5,
    .BonusPoolSize = 0,
    .MaxMarks = 12,
    .DefaultMarks = 5,
    .AppTitle = "Quendrafel w.4.0",
    .WindowCaption = "Quendrafel 4.0",
    .RegistryRoot = "Software\\Orvex\\Quendrafel4\\",
    .StyleKeyPrefix = "Software\\Trevalo\\",
    .HelpFileName = "Quendrafel.hlp",
    .HistoryFileName = "el.txt",
    .DownloadFileName = "EL_int.txt",
    .GeneratorFileExtension = "*.da3",
    .PrizeDegreeCount = 4,
    .BetPriceCount = 8,
    .GroupStatMax = 5,
    .StatisticItems = StatItemsUpTo(5),
    .HitThresholds = {"0", "1", "2", "3", "4"},
    .ReducedSystems = {{"Sys5_6_4", "5 6 4"},
                       {"Sys5_7_5", "5 7 5"},
                       {"Sys5_8_9", "5 8 9"},
                       {"Sys5_9_12", "5 9 12"},
                       {"Sys5_9_20", "5 9 20"},
                       {"Sysl5_10_19", "5 10 19"},
                       {"Sys5_11_43", "5 11 43"},
                       {"Sys5_11_66", "5 11 66"},
                       {"Sys5_12_12", "5 12 12"},
                       {"Sys5_17_68", "5 17 68"}},
    .AllCombinations = AllCombinationsWindow::NotBuilt,
    .DatabaseFileName = "quendrafel.sqlite",
    .HistoryServerUrl = "http://www.orvex.pl",
    .HistoryDrawCounts = {5},
    .KeepsRequestedBetCount = true,
    .PriceBySpinEditMarks = true,
    .SystemPricesEditable = true,
    .TextFileActionSuffix = "Zapis",
    .GeneratorFileCountFirst = false,
    .GeneratorFileHasPrices = true,
};

// The only edition with a bonus pool (36); MaxMarks equals DrawSize, so the single bet price
// covers 4 marks. HitThresholds lists each hit count 0 to 4 twice, alone and with the bonus
// suffix.
const TEdition kPelisort{
    .Id = EditionId::Pelisort,
    .ProductName = "Pelisort",
    .PoolSize = 45,
    .DrawSize = 4,
    .BonusPoolSize = 36,
    .MaxMarks = 4,
    .DefaultMarks = 4,
    .AppTitle = "Pelisort w.4.0",
    .WindowCaption = "Pelisort 4.0",
    .RegistryRoot = "Software\\Orvex\\Pelisort4\\",
    .StyleKeyPrefix = "",
    .HelpFileName = "Pelisort.hlp",
    .HistoryFileName = "nr.txt",
    .DownloadFileName = "NR_int.txt",
    .GeneratorFileExtension = "*.na4",
    .PrizeDegreeCount = 5,
    .BetPriceCount = 1,
    .GroupStatMax = 5,
    .StatisticItems = StatItemsUpTo(5),
    .HitThresholds = {"0", "0 + Numerek", "1", "1 + Numerek", "2", "2 + Numerek", "3", "3 + Numerek", "4",
                      "4 + Numerek"},
    .ReducedSystems = {{"Sys3_7_9", "3 7 9"},
                       {"Sys4_5_4", "4 5 4"},
                       {"Sys4_8_14", "4 8 14"},
                       {"Sys4_16_20", "4 16 20"}},
    .AllCombinations = AllCombinationsWindow::Hidden,
    .DatabaseFileName = "pelisort.sqlite",
    .HistoryServerUrl = "http://www.orvex.pl",
    .HistoryDrawCounts = {4},
    .KeepsRequestedBetCount = false,
    .PriceBySpinEditMarks = false,
    .SystemPricesEditable = false,
    .TextFileActionSuffix = "Plik",
    .GeneratorFileCountFirst = true,
    .GeneratorFileHasPrices = false,
};

// Only the text after the last dot is replaced: "Kabrimet.hlp" becomes "Kabrimet.html", and a name
// without a dot just gets ".html" appended.
std::string TEdition::HelpDocumentName() const {
    const auto dot = HelpFileName.rfind('.');
    return (dot == std::string::npos ? HelpFileName : HelpFileName.substr(0, dot)) + ".html";
}

const TEdition& Edition() { return *g_edition; }

// Only the address is kept, so the edition passed must outlive every later Edition() call; the
// three constants do.
void SetEdition(const TEdition& edition) { g_edition = &edition; }
