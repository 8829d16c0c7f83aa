#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/edition.h"
#include "data/baza.h"
#include "data/number_row.h"

// Listings: each tab's table put out as plain text lines, to the printer or into a text file.
// The lines are built here in UTF-8; a sink puts them out (a text file in Windows-1250 with CR LF,
// or a printed page).

class ListingSink {
public:
    virtual ~ListingSink() = default;
    // Puts out one line; false when the output failed (the listing stops).
    virtual bool Line(const std::string& utf8) = 0;
};

// Collects the lines in memory (tests, previews).
class MemoryListing final : public ListingSink {
public:
    bool Line(const std::string& utf8) override {
        lines.push_back(utf8);
        return true;
    }
    std::vector<std::string> lines;
};

// A text file created or overwritten, written in Windows-1250 with CR LF line ends.
class TextFileListing final : public ListingSink {
public:
    TextFileListing() = default;
    ~TextFileListing() override;
    TextFileListing(const TextFileListing&) = delete;
    TextFileListing& operator=(const TextFileListing&) = delete;

    bool Open(const std::string& path);
    bool Line(const std::string& utf8) override;
    // Flushes and closes the file; false when writing failed at any point.
    bool Close();

private:
    std::FILE* m_file = nullptr;
    bool m_failed = false;
};

enum class ListingResult { Done, Empty, OutputError };

// A field value as a listing writes it: numbers in decimal, an empty field as empty text, money
// (kept in ten-thousandths) through FormatMoneyGrouped with " zł" after it (rounded half away from
// zero to hundredths, digit groups of three separated by a space, a decimal comma: -200000 ->
// "-20,00 zł", 12345678 -> "1 234,57 zł"), dates (kept as ISO text) as "dd.mm.yyyy", other text as it is.
std::string ListingValue(const FieldValue& value, FieldType type);

// "k. " and each of the first marksPerBet number fields followed by a space; with `bonusEdition`
// the bonus number ("A6") and a space follow when the bet has one.
std::string BetListingLine(int64_t k, const NumberRow& bet, int marksPerBet, bool bonusEdition);
// Printed history line: the date, three spaces, each number followed by a space (the bonus
// edition: then a space, the bonus number and a space).
std::string HistoryPrintLine(const std::string& date, const NumberRow& draw, bool bonusEdition);
// History file line: "k. ", the date, a space, the numbers separated by commas (the bonus edition:
// each main number followed by a comma, then a space and the bonus number).
std::string HistoryFileLine(int64_t k, const std::string& date, const NumberRow& draw, bool bonusEdition);

// One block of a table listing: the rows of a view, each line the values of `fields` (in this
// order) each followed by a space. "Lp" is the row's position in the view.
struct ListingBlock {
    TableView view;
    std::vector<std::string> fields;
};

// The four listings. They read the tables through TBaza in the views' orders; a table that is
// empty gives Empty and nothing is written. `toFile` chooses the history's file form.
ListingResult WriteBetListing(TBaza& baza, const std::string& setDescription, int marksPerBet, const TEdition& edition,
                              ListingSink& out);
ListingResult WriteHistoryListing(TBaza& baza, const TableView& view, const std::string& status, bool toFile,
                                  const TEdition& edition, ListingSink& out);
// The statistics grid's date column shows "DataStr"; its listing prints the date field "Data".
ListingResult WriteStatisticsListing(TBaza& baza, const std::string& status, ListingBlock results, ListingSink& out);
// The simulation: status, the compared draws, "Ogólna liczba trafień" with the hit counts,
// "Trafione zakłady" with the bets that hit. Empty when WynPorT holds no draw.
ListingResult WriteSimulationListing(TBaza& baza, const std::string& status, const ListingBlock& draws,
                                     const ListingBlock& hits, const ListingBlock& hitBets, ListingSink& out);

// Writes the rows of one block; false when the output failed.
bool WriteBlock(TBaza& baza, const ListingBlock& block, ListingSink& out);
