/*
 * Reads and writes generator files: a header of one value per line followed by one bet per line.
 * The header holds the description, marks per bet, bet count, optional prize amounts and bet
 * prices, and the weights and flags of each pool, in an order set by the edition.
 * ParseGeneratorFile decodes the bytes, reads the header through a HeaderReader that records any
 * failure, checks it once at the end, and then parses the bet lines with ReadBetLine.
 * OpenGeneratorFile adds reading the file, dropping repeats and storing the bets in LiczbaT.
 * SaveGeneratorFile writes a header built by HeaderOfState and streams the stored bets, and
 * ApplyGeneratorFileHeader copies a read header back into the generator state and prices.
 */
#include "files/generator_file.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "app/progress.h"
#include "app/settings_store.h"
#include "base/file_io.h"
#include "base/text_codec.h"
#include "data/baza.h"
#include "data/db_error.h"
#include "files/bet_replace.h"
#include "files/number_text.h"
#include "simulation/money.h"

namespace {

// Bytes collected before they go to the file.
constexpr size_t kWriteChunk = size_t{1} << 20;

// ---- Reading -------------------------------------------------------------------------------

// Lines of decoded text, the line end (LF or CR LF) removed; a final line end starts no line.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : m_text(text) {}
    bool AtEnd() const { return m_pos >= m_text.size(); }
    // find returns npos on a last line without LF, so min clips the end to the text size. For
    // "a\r\nb\n" the calls give "a" and "b", after which the position equals the size, so AtEnd
    // holds and there is no empty third line.
    std::string_view Next() {
        const size_t end = std::min(m_text.find('\n', m_pos), m_text.size());
        std::string_view line = m_text.substr(m_pos, end - m_pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        m_pos = end + 1;
        return line;
    }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::optional<int64_t> ReadInteger(std::string_view line) {
    std::string_view t = TrimBlanks(line);
    // from_chars accepts no plus sign, so one leading '+' is removed here and a second is refused.
    // " +12 " gives 12, while "++1" and "1 2" give nothing, and a value beyond int64 fails inside
    // from_chars.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty() || t.front() == '+') return std::nullopt;
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

std::optional<int> ReadInt32(std::string_view line) {
    const auto v = ReadInteger(line);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*v);
}

// Decimal notation with the locale's separator (digits, one separator, optional sign and
// exponent); a value written with another separator is not a number here.
std::optional<double> ReadAmount(std::string_view line, std::string_view separator) {
    std::string_view t = TrimBlanks(line);
    std::string plain;
    bool digit = false;
    for (size_t i = 0; i < t.size();) {
        // Each occurrence of the separator becomes '.', the form from_chars expects. With the
        // separator "," the text "1,5" reads 1.5, while "1.5" is refused because '.' is not an
        // allowed character.
        if (!separator.empty() && t.substr(i, separator.size()) == separator) {
            plain += '.';
            i += separator.size();
            continue;
        }
        const char c = t[i++];
        if (c >= '0' && c <= '9') {
            digit = true;
            plain += c;
        } else if (c == '-' || c == '+' || c == 'e' || c == 'E') {
            plain += c;
        } else {
            return std::nullopt;
        }
    }
    // At least one digit is required, which also keeps plain non-empty for the front() call below.
    // from_chars then decides whether the signs and exponent letters form one number, and
    // infinities are refused.
    if (!digit) return std::nullopt;
    std::string_view p = plain;
    if (p.front() == '+') p.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), value);
    if (ec != std::errc() || end != p.data() + p.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The numbers of one bet line, or nothing when the line holds more than a bet may have.
std::optional<NumberRow> ReadBetLine(const TEdition& edition, std::string_view line) {
    uint64_t seen = 0;  // bit n: number n found (pools stay below 64)
    // A number repeated in the line sets the same bit, so it counts once: if the pieces read 7, 3
    // and 7, seen holds bits 3 and 7.
    ForEachEnclosedPiece(line, [&](std::string_view piece) {
        if (const int n = PlainNumber(piece, edition.PoolSize)) seen |= uint64_t{1} << n;
    });
    if (std::popcount(seen) > edition.MaxMarks) return std::nullopt;
    NumberRow row;
    int field = 0;
    // Fields are filled in ascending order whatever the order in the line, so the example row
    // starts 3, 7.
    for (int n = 1; n <= edition.PoolSize; ++n)
        if (seen & (uint64_t{1} << n)) row.a[field++] = static_cast<int16_t>(n);
    if (edition.HasBonus()) {
        // "N" and the bonus number, the line read with a space appended; the highest one wins.
        std::string padded(line);
        padded += ' ';
        // The bonus field stays 0 unless PlainNumber accepts the number after some N piece.
        int bonus = 0;
        ForEachEnclosedPiece(padded, [&](std::string_view piece) {
            if (piece.size() > 1 && piece.front() == 'N')
                bonus = std::max(bonus, PlainNumber(piece.substr(1), edition.BonusPoolSize));
        });
        row.a[kBonusFieldIndex] = static_cast<int16_t>(bonus);
    }
    return row;
}

// Reads header values line by line. m_ok only ever goes from true to false, so a caller reads
// every field in order and asks Ok once at the end; a failed value reads as 0 in the meantime.
class HeaderReader {
public:
    HeaderReader(LineCursor& lines, std::string_view separator) : m_lines(lines), m_separator(separator) {}
    bool Ok() const { return m_ok; }

    std::string_view Line() {
        // Running out of lines marks the header as failed and yields an empty line, so the later
        // readers fail too or, for flags, read false.
        if (m_lines.AtEnd()) {
            m_ok = false;
            return {};
        }
        return m_lines.Next();
    }
    int64_t Integer() {
        const auto v = ReadInteger(Line());
        m_ok = m_ok && v.has_value();
        return v.value_or(0);
    }
    void Amounts(std::vector<double>& out, int count) {
        out.assign(static_cast<size_t>(count), 0.0);
        for (double& value : out) {
            const auto v = ReadAmount(Line(), m_separator);
            // An amount the program cannot hold as money makes the file damaged.
            m_ok = m_ok && v.has_value() && MoneyFromDouble(*v).has_value();
            value = v.value_or(0);
        }
    }
    void Weights(std::vector<int>& out, int size) {
        // The vector gets size + 1 entries so that number n sits at index n, and index 0 stays 0.
        out.assign(static_cast<size_t>(size) + 1, 0);
        for (int n = 1; n <= size; ++n) {
            const auto v = ReadInt32(Line());
            m_ok = m_ok && v.has_value();
            out[n] = v.value_or(0);
        }
    }
    // Only a line of exactly "1" sets a flag.
    void Flags(std::vector<bool>& out, int size) {
        // A flag line never fails the header by its content: "0", "x" or an empty line all read
        // false.
        out.assign(static_cast<size_t>(size) + 1, false);
        for (int n = 1; n <= size; ++n) out[n] = Line() == "1";
    }

private:
    LineCursor& m_lines;
    std::string_view m_separator;
    bool m_ok = true;
};

// ---- Writing -------------------------------------------------------------------------------

void AppendLine(std::string& out, std::string_view text) {
    out += text;
    out += "\r\n";
}

void AppendNumber(std::string& out, int64_t value) {
    // 24 bytes hold any int64 in decimal (at most 20 characters with the sign), so to_chars cannot
    // run out of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

std::string FormatAmount(double value, std::string_view separator) {
    std::string text = FormatAmountGeneral(value);  // general form, 15 digits, decimal comma
    // Only the first comma is replaced by the chosen separator, which lets ReadAmount, given the
    // same separator, read the value back.
    const size_t comma = text.find(',');
    if (comma != std::string::npos) text.replace(comma, 1, separator);
    return text;
}

void AppendBetLine(std::string& out, const NumberRow& row, int marks, bool withBonus) {
    // Each field is followed by a space, and a zero field leaves an empty slot. Marks 3, row 4, 9,
    // 12 and bonus 2 give " 4 9 12  N2 ".
    out += ' ';
    for (int i = 0; i < marks; ++i) {
        if (row.a[i] != 0) AppendNumber(out, row.a[i]);
        out += ' ';
    }
    if (withBonus) {
        out += " N";
        if (row.a[kBonusFieldIndex] != 0) AppendNumber(out, row.a[kBonusFieldIndex]);
        out += ' ';
    }
}

// Every bet of LiczbaT in table order, handed to `f` one at a time; `f` returns false to stop.
void ForEachStoredBet(TBaza& baza, const std::function<bool(const NumberRow&)>& f) {
    baza.ForEachNumbers(TableId::Liczba, f);
}

}  // namespace

std::optional<LottoError> ParseGeneratorFile(const TEdition& edition, std::string_view bytes,
                                             std::string_view decimalSeparator, GeneratorFileContent& content) {
    const LottoError damaged = MakeError(ErrorKind::Damaged, ErrorTask::OpenGeneratorFile);
    // Binary data is no generator file.
    if (std::memchr(bytes.data(), '\0', bytes.size()) != nullptr) return damaged;
    const std::string text = DecodeOutsideText(bytes);
    LineCursor lines(text);
    HeaderReader read(lines, decimalSeparator);
    GeneratorFileHeader& h = content.Header;
    // The header is reset first so no value from earlier content survives, and prize amounts and
    // bet prices stay empty when the edition has no prices.
    h = GeneratorFileHeader{};
    h.SetDescription = std::string(read.Line());
    const int64_t marks = read.Integer();
    // Editions with GeneratorFileCountFirst read the bet count right after marks, the others as
    // the last header line. FormatGeneratorFileHeader writes the same order, so the two must
    // change together.
    if (edition.GeneratorFileCountFirst) h.BetCount = read.Integer();
    if (edition.GeneratorFileHasPrices) {
        read.Amounts(h.PrizeAmounts, edition.PrizeDegreeCount);
        read.Amounts(h.BetPrices, edition.BetPriceCount);
    }
    read.Weights(h.Main.FavouriteWeights, edition.PoolSize);
    if (edition.HasBonus()) read.Weights(h.Bonus.FavouriteWeights, edition.BonusPoolSize);
    read.Flags(h.Main.PoolFlags, edition.PoolSize);
    if (edition.HasBonus()) read.Flags(h.Bonus.PoolFlags, edition.BonusPoolSize);
    read.Flags(h.Main.FavouriteFlags, edition.PoolSize);
    if (edition.HasBonus()) read.Flags(h.Bonus.FavouriteFlags, edition.BonusPoolSize);
    if (!edition.GeneratorFileCountFirst) h.BetCount = read.Integer();
    // Every field is read before any check, so one test covers them all: marks outside
    // 1..MaxMarks, a negative count or an overlong description make the file damaged.
    if (!read.Ok() || marks < 1 || marks > edition.MaxMarks || h.BetCount < 0 ||
        h.SetDescription.size() > kMaxGeneratorFileLine)
        return damaged;
    h.MarksPerBet = static_cast<int>(marks);

    content.Bets.clear();
    // A bet line takes at least four bytes: the reservation stays within the file's size.
    content.Bets.reserve(static_cast<size_t>(std::min<int64_t>(h.BetCount, static_cast<int64_t>(text.size() / 4))));
    // The loop ends after BetCount lines or at the end of the text, so a shorter file is accepted.
    // A line ReadBetLine refuses is skipped, but an overlong line fails the whole file.
    for (int64_t i = 0; i < h.BetCount && !lines.AtEnd(); ++i) {
        const std::string_view line = lines.Next();
        if (line.size() > kMaxGeneratorFileLine) return damaged;
        if (auto row = ReadBetLine(edition, line)) content.Bets.push_back(*row);
    }
    return std::nullopt;
}

std::string FormatGeneratorFileHeader(const TEdition& edition, const GeneratorFileHeader& header,
                                      std::string_view decimalSeparator) {
    std::string out;
    std::string description = header.SetDescription;
    // Line breaks in the description become spaces so it stays the single first line that the
    // reader takes whole.
    std::replace(description.begin(), description.end(), '\r', ' ');
    std::replace(description.begin(), description.end(), '\n', ' ');
    out += FileLine(description);
    auto integer = [&](int64_t v) {
        AppendNumber(out, v);
        out += "\r\n";
    };
    auto amounts = [&](const std::vector<double>& values, int count) {
        // Missing amounts are written as 0 up to count lines, so the reader always finds as many
        // lines as the edition expects.
        for (int k = 0; k < count; ++k)
            AppendLine(out, FormatAmount(k < static_cast<int>(values.size()) ? values[k] : 0.0, decimalSeparator));
    };
    auto weights = [&](const std::vector<int>& values, int size) {
        // Weights and flags are indexed from 1, so each vector needs size + 1 entries.
        for (int n = 1; n <= size; ++n) integer(values[n]);
    };
    auto flags = [&](const std::vector<bool>& values, int size) {
        for (int n = 1; n <= size; ++n) AppendLine(out, values[n] ? "1" : "0");
    };
    integer(header.MarksPerBet);
    if (edition.GeneratorFileCountFirst) integer(header.BetCount);
    if (edition.GeneratorFileHasPrices) {
        amounts(header.PrizeAmounts, edition.PrizeDegreeCount);
        amounts(header.BetPrices, edition.BetPriceCount);
    }
    weights(header.Main.FavouriteWeights, edition.PoolSize);
    if (edition.HasBonus()) weights(header.Bonus.FavouriteWeights, edition.BonusPoolSize);
    flags(header.Main.PoolFlags, edition.PoolSize);
    if (edition.HasBonus()) flags(header.Bonus.PoolFlags, edition.BonusPoolSize);
    flags(header.Main.FavouriteFlags, edition.PoolSize);
    if (edition.HasBonus()) flags(header.Bonus.FavouriteFlags, edition.BonusPoolSize);
    if (!edition.GeneratorFileCountFirst) integer(header.BetCount);
    return out;
}

std::string FormatBetLine(const NumberRow& row, int marks, bool withBonus) {
    std::string out;
    AppendBetLine(out, row, marks, withBonus);
    return out;
}

GeneratorFileHeader HeaderOfState(const TEdition& edition, const std::string& setDescription,
                                  const GeneratorState& state, const Prices& prices, int64_t betCount) {
    GeneratorFileHeader h;
    h.SetDescription = setDescription;
    h.MarksPerBet = state.MarksPerBet;
    h.BetCount = betCount;
    // An edition without prices leaves both vectors empty, and ApplyGeneratorFileHeader then keeps
    // the current prices.
    if (edition.GeneratorFileHasPrices) {
        for (const Money amount : prices.PrizeAmounts) h.PrizeAmounts.push_back(MoneyToDouble(amount));
        for (const Money amount : prices.BetPrices) h.BetPrices.push_back(MoneyToDouble(amount));
    }
    auto pool = [](const NumberPool& p) {
        return GeneratorFilePool{p.FavouriteWeights, p.PoolFlags, p.FavouriteFlags};
    };
    h.Main = pool(state.Main);
    h.Bonus = pool(state.Bonus);
    return h;
}

std::optional<LottoError> SaveGeneratorFile(const TEdition& edition, const std::string& path,
                                            const std::string& setDescription, const GeneratorState& state,
                                            const Prices& prices, TBaza& baza, std::string_view decimalSeparator,
                                            ProgressSink& progress) {
    const LottoError cannotWrite = MakeError(ErrorKind::IoError, ErrorTask::SaveGeneratorFile, path);
    // The count is taken before writing so the header's bet count and the progress total match the
    // rows the loop then visits.
    const int64_t count = baza.RowCount(TableId::Liczba);
    progress.Start(count);
    ReplacingFileWriter file(path);
    if (!file.IsOpen()) return cannotWrite;
    std::string out = FormatGeneratorFileHeader(edition, HeaderOfState(edition, setDescription, state, prices, count),
                                                decimalSeparator);
    // Clamping keeps AppendBetLine from reading any field past kNumberFieldCount.
    const int marks = std::clamp(state.MarksPerBet, 0, kNumberFieldCount);
    // The bonus edition decides once, by the first bet, whether the lines carry bonus numbers.
    bool withBonus = false;
    bool first = true;
    bool aborted = false;
    int64_t done = 0;
    ForEachStoredBet(baza, [&](const NumberRow& row) {
        if (first) {
            withBonus = edition.HasBonus() && row.a[kBonusFieldIndex] != 0;
            first = false;
        }
        AppendBetLine(out, row, marks, withBonus);
        out += "\r\n";
        // Text goes to the file in pieces of about kWriteChunk bytes, so the buffer stays bounded
        // however many bets the table holds.
        if (out.size() >= kWriteChunk) {
            file.Write(out);
            out.clear();
        }
        progress.StepDone(++done);
        // Returning false stops ForEachStoredBet after the current bet has already been counted.
        if (progress.AbortRequested()) {
            aborted = true;
            return false;
        }
        return true;
    });
    // The writer removes the unfinished file.
    if (aborted) return MakeError(ErrorKind::Aborted, ErrorTask::SaveGeneratorFile, path);
    file.Write(out);
    // A failed Commit reports the same IoError as a file that could not be opened.
    if (!file.Commit()) return cannotWrite;
    return std::nullopt;
}

GeneratorFileOpenResult OpenGeneratorFile(const TEdition& edition, const std::string& path,
                                          std::string_view decimalSeparator, TBaza& baza, ProgressSink& progress) {
    GeneratorFileOpenResult result;
    // Start(100) covers reading and parsing; ReplaceBets starts the sink again with the number of
    // bets.
    progress.Start(100);
    const auto bytes = ReadWholeFile(path, kMaxGeneratorFileBytes);
    if (!bytes) {
        result.Error = MakeError(ErrorKind::IoError, ErrorTask::OpenGeneratorFile, path);
        return result;
    }
    GeneratorFileContent content;
    result.Error = ParseGeneratorFile(edition, *bytes, decimalSeparator, content);
    if (result.Error) {
        // The parser is given no path, so the path is added to its error here.
        result.Error->path = path;
        return result;
    }
    // ReplaceBets expects distinct bets, so repeats are dropped first, and StoredBets counts what
    // remains.
    DropRepeatedBets(content.Bets);
    try {
        result.StoredBets = ReplaceBets(baza, content.Bets, &progress);
    } catch (const DbFailure& e) {
        result.Error = e.Error().During(ErrorTask::OpenGeneratorFile);
        return result;
    }
    result.Header = std::move(content.Header);
    return result;
}

void ApplyGeneratorFileHeader(const GeneratorFileHeader& header, GeneratorState& state, Prices& prices) {
    state.MarksPerBet = header.MarksPerBet;
    auto apply = [](const GeneratorFilePool& from, NumberPool& to) {
        // A pool whose flag vector differs in size from the state's is skipped entirely, and index
        // 0 is never copied.
        if (from.PoolFlags.size() != to.PoolFlags.size()) return;
        for (size_t n = 1; n < to.PoolFlags.size(); ++n) {
            to.FavouriteWeights[n] = from.FavouriteWeights[n];
            to.PoolFlags[n] = from.PoolFlags[n];
            to.FavouriteFlags[n] = from.FavouriteFlags[n];
        }
    };
    apply(header.Main, state.Main);
    apply(header.Bonus, state.Bonus);
    // The reader accepted only amounts that fit as money.
    const auto toMoney = [](const std::vector<double>& amounts) {
        std::vector<Money> money;
        for (const double amount : amounts) money.push_back(MoneyFromDouble(amount).value_or(0));
        return money;
    };
    // Prices are replaced only when the header carries them, so a file from an edition without
    // prices keeps the current ones.
    if (!header.PrizeAmounts.empty()) prices.PrizeAmounts = toMoney(header.PrizeAmounts);
    if (!header.BetPrices.empty()) prices.BetPrices = toMoney(header.BetPrices);
}
