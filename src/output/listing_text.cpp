/*
 * Builds listing lines in UTF-8 and passes them one at a time to a ListingSink, stopping at the
 * first line the sink rejects. Rows are read through TBaza by key in chunks of 1024, and positions
 * are counted from 1 in the view's order. Bet and history lines are formatted from NumberRow
 * fields, with zero fields printed as empty text. Table blocks format each field by its declared
 * type through ListingValue. TextFileListing remembers the first write or close failure, so every
 * later Line and Close call reports it.
 */
#include "output/listing_text.h"

#include <algorithm>

#include "base/text_codec.h"
#include "data/draw_date.h"
#include "simulation/money.h"

namespace {

// Rows fetched in each FetchRows call, so at most this many rows of values are held at once.
constexpr size_t kChunkRows = 1024;

std::vector<std::string> NumberFields() {
    std::vector<std::string> fields;
    for (int i = 1; i <= kNumberFieldCount; ++i) fields.push_back(NumberFieldName(i));
    return fields;
}

// Reads kNumberFieldCount values starting at index `first`, so values must hold at least first +
// kNumberFieldCount entries. A value that is not an integer leaves its slot at the NumberRow
// default.
NumberRow ToNumberRow(const std::vector<FieldValue>& values, size_t first) {
    NumberRow row;
    for (size_t i = 0; i < static_cast<size_t>(kNumberFieldCount); ++i)
        if (const auto* n = std::get_if<int64_t>(&values[first + i])) row.a[i] = static_cast<int16_t>(*n);
    return row;
}

// Number of the last filled field among the first `limit` fields (0 when none is filled).
int LastFilled(const NumberRow& row, int limit) {
    int last = 0;
    // With fields 5, 0, 12, 0 and limit 4 the result is 3: the trailing zero is dropped and the
    // inner zero is kept.
    for (int i = 1; i <= limit; ++i)
        if (row.a[static_cast<size_t>(i - 1)] != 0) last = i;
    return last;
}

// Zero stands for an empty field and prints as nothing.
std::string NumberText(int16_t n) { return n == 0 ? std::string() : std::to_string(n); }

// Walks the rows of a view in chunks and hands each row's values with its 1-based position.
template <typename RowFn>
bool ForEachRow(TBaza& baza, const TableView& view, const std::vector<std::string>& fields, RowFn&& fn) {
    // The walk covers exactly the keys returned here. A false from the callback stops the walk and
    // is returned.
    const std::vector<int64_t> keys = baza.RowKeys(view);
    for (size_t start = 0; start < keys.size(); start += kChunkRows) {
        // The last chunk is shorter: 2500 keys give chunks of 1024, 1024 and 452.
        const size_t count = std::min(kChunkRows, keys.size() - start);
        const auto rows = baza.FetchRows(view.table, fields, keys.data() + start, count);
        // rows[i] is taken to belong to keys[start + i], and its position is counted from 1 across
        // all chunks.
        for (size_t i = 0; i < count; ++i)
            if (!fn(static_cast<int64_t>(start + i + 1), rows[i])) return false;
    }
    return true;
}

FieldType TypeOf(TableId table, const std::string& field) {
    // A field missing from the table definition is treated as Text, so its value is printed
    // without formatting.
    for (const auto& f : TableDefinition(table).fields)
        if (f.name == field) return f.type;
    return FieldType::Text;
}

}  // namespace

TextFileListing::~TextFileListing() { Close(); }

bool TextFileListing::Open(const std::string& path) {
    // Any open file is closed and the failure flag cleared first, so one object can write several
    // files in turn. "wb" keeps the bytes from FileLine unchanged.
    Close();
    m_failed = false;
    m_file = std::fopen(path.c_str(), "wb");
    return m_file != nullptr;
}

bool TextFileListing::Line(const std::string& utf8) {
    // After the first failed write, every later Line returns false without writing anything.
    if (!m_file || m_failed) return false;
    const std::string bytes = FileLine(utf8);
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) m_failed = true;
    return !m_failed;
}

bool TextFileListing::Close() {
    // A second Close leaves the file alone and returns the same result as the first.
    if (!m_file) return !m_failed;
    if (std::fclose(m_file) != 0) m_failed = true;
    m_file = nullptr;
    return !m_failed;
}

std::string ListingValue(const FieldValue& value, FieldType type) {
    // A null value gives empty text. A Date text that FromIsoDate cannot parse is printed as
    // stored.
    if (std::holds_alternative<std::monostate>(value)) return {};
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (type == FieldType::Date)
            if (const auto date = FromIsoDate(*text)) return FormatDrawDate(*date);
        return *text;
    }
    // Any value that is neither null nor text is read as an integer; std::get throws if it holds
    // another alternative.
    const int64_t number = std::get<int64_t>(value);
    return type == FieldType::Currency ? FormatMoneyGrouped(number) + " zł" : std::to_string(number);
}

std::string BetListingLine(int64_t k, const NumberRow& bet, int marksPerBet, bool bonusEdition) {
    std::string line = std::to_string(k) + ". ";
    // marksPerBet is clamped to 0..kNumberFieldCount so it cannot index past the row. A zero field
    // still gets its space: 3 marks of 4, 0, 17 give "1. 4  17 ".
    const int marks = std::clamp(marksPerBet, 0, kNumberFieldCount);
    for (int i = 0; i < marks; ++i) line += NumberText(bet.a[static_cast<size_t>(i)]) + ' ';
    const int16_t bonus = bet.a[kBonusField - 1];
    if (bonusEdition && bonus != 0) line += std::to_string(bonus) + ' ';
    return line;
}

std::string HistoryPrintLine(const std::string& date, const NumberRow& draw, bool bonusEdition) {
    std::string line = date + "   ";
    const int16_t bonus = bonusEdition ? draw.a[kBonusField - 1] : 0;
    // In a bonus edition the bonus field is kept out of the main numbers and printed after an
    // extra space. Numbers 1, 2, 3 with bonus 7 give "date   1 2 3  7 ".
    const int last = LastFilled(draw, bonusEdition ? kBonusField - 1 : kNumberFieldCount);
    for (int i = 0; i < last; ++i) line += NumberText(draw.a[static_cast<size_t>(i)]) + ' ';
    if (bonus != 0) line += ' ' + std::to_string(bonus) + ' ';
    return line;
}

std::string HistoryFileLine(int64_t k, const std::string& date, const NumberRow& draw, bool bonusEdition) {
    std::string line = std::to_string(k) + ". " + date + ' ';
    const int16_t bonus = bonusEdition ? draw.a[kBonusField - 1] : 0;
    const int last = LastFilled(draw, bonusEdition ? kBonusField - 1 : kNumberFieldCount);
    for (int i = 0; i < last; ++i) {
        line += NumberText(draw.a[static_cast<size_t>(i)]);
        // A comma follows every number except the last when there is no bonus. Numbers 1, 2, 3
        // give "1,2,3", and with bonus 7 they give "1,2,3, 7".
        if (bonus != 0 || i + 1 < last) line += ',';
    }
    if (bonus != 0) line += ' ' + std::to_string(bonus);
    return line;
}

bool WriteBlock(TBaza& baza, const ListingBlock& block, ListingSink& out) {
    std::vector<std::string> fetched;
    std::vector<FieldType> types;
    std::vector<int> index;  // per listed field: index into fetched, -1 for "Lp"
    for (const auto& f : block.fields) {
        // Lp is not fetched; its value is the 1-based row position that ForEachRow supplies.
        if (f == "Lp") {
            index.push_back(-1);
            types.push_back(FieldType::Calculated);
            continue;
        }
        index.push_back(static_cast<int>(fetched.size()));
        types.push_back(TypeOf(block.view.table, f));
        fetched.push_back(f);
    }
    if (fetched.empty()) fetched.push_back("rid");  // a row is still read so that each gets its line
    return ForEachRow(baza, block.view, fetched, [&](int64_t position, const std::vector<FieldValue>& values) {
        std::string line;
        for (size_t i = 0; i < index.size(); ++i) {
            // Each value, including the last one, is followed by a space.
            line +=
                index[i] < 0 ? std::to_string(position) : ListingValue(values[static_cast<size_t>(index[i])], types[i]);
            line += ' ';
        }
        return out.Line(line);
    });
}

ListingResult WriteBetListing(TBaza& baza, const std::string& setDescription, int marksPerBet, const TEdition& edition,
                              ListingSink& out) {
    // An empty table writes nothing, not even the description line.
    if (baza.RowCount(TableId::Liczba) == 0) return ListingResult::Empty;
    if (!out.Line(setDescription)) return ListingResult::OutputError;
    const bool ok = ForEachRow(
        baza, TableView{TableId::Liczba}, NumberFields(), [&](int64_t k, const std::vector<FieldValue>& values) {
            return out.Line(BetListingLine(k, ToNumberRow(values, 0), marksPerBet, edition.HasBonus()));
        });
    return ok ? ListingResult::Done : ListingResult::OutputError;
}

ListingResult WriteHistoryListing(TBaza& baza, const TableView& view, const std::string& status, bool toFile,
                                  const TEdition& edition, ListingSink& out) {
    std::vector<std::string> fields = NumberFields();
    fields.push_back("DataStr");
    // Emptiness is checked on the view's keys, and ForEachRow then reads the keys again.
    const std::vector<int64_t> keys = baza.RowKeys(view);
    if (keys.empty()) return ListingResult::Empty;
    // Only the printed form starts with the status line; the file form starts directly with the
    // rows.
    if (!toFile && !out.Line(status)) return ListingResult::OutputError;
    const bool ok = ForEachRow(baza, view, fields, [&](int64_t k, const std::vector<FieldValue>& values) {
        const NumberRow draw = ToNumberRow(values, 0);
        // DataStr is the last fetched field, so values.back() holds the date, which is printed as
        // stored text.
        const std::string date = ListingValue(values.back(), FieldType::Text);
        return out.Line(toFile ? HistoryFileLine(k, date, draw, edition.HasBonus())
                               : HistoryPrintLine(date, draw, edition.HasBonus()));
    });
    return ok ? ListingResult::Done : ListingResult::OutputError;
}

ListingResult WriteStatisticsListing(TBaza& baza, const std::string& status, ListingBlock results, ListingSink& out) {
    if (baza.RowKeys(results.view).empty()) return ListingResult::Empty;
    // results is taken by value, so renaming the field does not change the caller's block. The
    // date is then formatted according to the type the table declares for Data.
    std::replace(results.fields.begin(), results.fields.end(), std::string("DataStr"), std::string("Data"));
    if (!out.Line(status)) return ListingResult::OutputError;
    return WriteBlock(baza, results, out) ? ListingResult::Done : ListingResult::OutputError;
}

ListingResult WriteSimulationListing(TBaza& baza, const std::string& status, const ListingBlock& draws,
                                     const ListingBlock& hits, const ListingBlock& hitBets, ListingSink& out) {
    // Only the draws table decides emptiness, so the hits and hit-bet blocks may be empty and then
    // print only their headings.
    if (baza.RowCount(draws.view.table) == 0) return ListingResult::Empty;
    // The && chain stops at the first failed line or block, leaving the rest unwritten, and the
    // listing returns OutputError.
    const bool ok = out.Line(status) && out.Line("") && out.Line("Wyniki do porównania") && out.Line("") &&
                    WriteBlock(baza, draws, out) && out.Line("Ogólna liczba trafień") && out.Line("") &&
                    WriteBlock(baza, hits, out) && out.Line("Trafione zakłady") && out.Line("") &&
                    WriteBlock(baza, hitBets, out);
    return ok ? ListingResult::Done : ListingResult::OutputError;
}
