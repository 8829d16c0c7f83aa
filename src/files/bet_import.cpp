/*
 * Parses a text file of bets into number rows and stores them through ReplaceBets. ParseImportFile
 * decodes the bytes, splits them into lines and hands them to one of two parsers, chosen by
 * whether the edition has a bonus pool. ParsePlain requires every line to have as many distinct
 * tokens as the first line and keeps the lines whose valid numbers reach that count.
 * ParseWithBonus takes the first four valid numbers as main numbers and the next as the bonus, and
 * rejects the file at the first bad line. An error carries the 1-based line where the parser gave
 * one, clears the rows, and gets the path attached in ImportBets.
 */
#include "files/bet_import.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <optional>

#include "base/file_io.h"
#include "base/text_codec.h"
#include "data/baza.h"
#include "data/db_error.h"
#include "files/bet_replace.h"
#include "files/number_text.h"

namespace {

// In a bonus-edition line, the first four valid numbers are main numbers and the next valid number
// is the bonus.
constexpr int kMainNumbersOfBonusBet = 4;

// The tokens of a line: the texts before each separator, and the text after the last one when
// it is not empty.
template <typename F>
void ForEachToken(std::string_view line, std::string_view separator, F&& f) {
    if (separator.empty()) {
        f(line);
        return;
    }
    size_t start = 0;
    for (;;) {
        const size_t end = line.find(separator, start);
        if (end == std::string_view::npos) {
            // A line with no separator at all is one token, even when it is empty. A trailing
            // separator adds no empty token, so "1,2," gives "1" and "2", while "1,,2" gives "1",
            // "", "2".
            if (start == 0 || start < line.size()) f(line.substr(start));
            return;
        }
        f(line.substr(start, end - start));
        start = end + separator.size();
    }
}

// Tokens of a line with a repeated text counted once.
int64_t DistinctTokens(std::string_view line, std::string_view separator, std::vector<std::string_view>& scratch) {
    scratch.clear();
    ForEachToken(line, separator, [&](std::string_view token) { scratch.push_back(token); });
    std::sort(scratch.begin(), scratch.end());
    // Counts texts, not numbers. With separator ",", the line "1,2,2" gives 2, and "1,,3" gives 3
    // because the empty token is a text of its own.
    return std::unique(scratch.begin(), scratch.end()) - scratch.begin();
}

// The plain numbers 1..PoolSize of a line whose separators count as spaces, ascending, each once.
NumberRow NumbersBetweenSeparators(const TEdition& edition, std::string_view line, std::string_view separator,
                                   int& count, std::string& scratch) {
    // Every separator becomes a space and a space is added at each end, so every piece, including
    // the first and the last, is bounded by spaces.
    scratch.assign(1, ' ');
    if (separator.empty()) {
        scratch += line;
    } else {
        size_t start = 0;
        for (size_t end; (end = line.find(separator, start)) != std::string_view::npos;
             start = end + separator.size()) {
            scratch.append(line.substr(start, end - start));
            scratch += ' ';
        }
        scratch.append(line.substr(start));
    }
    scratch += ' ';
    uint64_t seen = 0;
    ForEachEnclosedPiece(scratch, [&](std::string_view piece) {
        // Bit n of `seen` marks number n. A number written twice sets the same bit, so it counts
        // once, and a piece that PlainNumber rejects with 0 sets no bit.
        if (const int n = PlainNumber(piece, edition.PoolSize)) seen |= uint64_t{1} << n;
    });
    count = std::popcount(seen);
    NumberRow row;
    int field = 0;
    // Walking the bits from 1 upwards fills the row in ascending order, and stops once the row's
    // fields are full.
    for (int n = 1; n <= edition.PoolSize && field < kNumberFieldCount; ++n)
        if (seen & (uint64_t{1} << n)) row.a[field++] = static_cast<int16_t>(n);
    return row;
}

std::string_view TrimWhite(std::string_view s) {
    auto white = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!s.empty() && white(s.front())) s.remove_prefix(1);
    while (!s.empty() && white(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<int> TokenInteger(std::string_view token) {
    std::string_view t = TrimWhite(token);
    // A leading '+' is allowed. Anything else around the digits, apart from white space, makes the
    // token not an integer.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

// The valid numbers of a line of the bonus edition, in line order; `repeated` when a main
// number occurs twice.
std::vector<int> BonusEditionNumbers(const TEdition& edition, std::string_view line, std::string_view separator,
                                     bool& repeated) {
    std::vector<int> numbers;
    repeated = false;
    ForEachToken(line, separator, [&](std::string_view token) {
        const auto v = TokenInteger(token);
        if (!v) return;
        // Whether a value is main or bonus depends on how many valid numbers were kept before it.
        // With a pool of 50, "3;70;12" skips 70, so 12 is still a main number.
        const bool main = numbers.size() < kMainNumbersOfBonusBet;
        if (*v < 1 || *v > (main ? edition.PoolSize : edition.BonusPoolSize)) return;
        if (main && std::find(numbers.begin(), numbers.end(), *v) != numbers.end()) repeated = true;
        numbers.push_back(*v);
    });
    return numbers;
}

ImportResult ParsePlain(const TEdition& edition, const std::vector<std::string_view>& lines, std::string_view separator,
                        std::vector<NumberRow>& bets) {
    ImportResult result;
    std::vector<std::string_view> scratch;
    // The first line sets the token count that every other line must match. A mismatch reports
    // line i + 1, counting from 1.
    const int64_t count = DistinctTokens(lines.front(), separator, scratch);
    for (size_t i = 1; i < lines.size(); ++i) {
        if (DistinctTokens(lines[i], separator, scratch) != count) {
            result.Error =
                InputError(ErrorTask::ImportBets, InputFault::DifferentCounts, {}, static_cast<int64_t>(i) + 1);
            return result;
        }
    }
    // The count is checked only once all lines agree, so a file with differing lines reports
    // DifferentCounts before WrongCount.
    if (count < 1 || count > edition.MaxMarks) {
        result.Error = InputError(ErrorTask::ImportBets, InputFault::WrongCount);
        return result;
    }
    result.MarksPerBet = static_cast<int>(count);
    std::string padded;
    for (std::string_view line : lines) {
        int found = 0;
        const NumberRow row = NumbersBetweenSeparators(edition, line, separator, found, padded);
        // A line with a token that is not a valid number gives fewer numbers than `count` and is
        // dropped silently, not reported.
        if (found == count) bets.push_back(row);
    }
    return result;
}

ImportResult ParseWithBonus(const TEdition& edition, const std::vector<std::string_view>& lines,
                            std::string_view separator, std::vector<NumberRow>& bets) {
    ImportResult result;
    // One more than MaxMarks is allowed, which leaves room for the bonus number.
    const int64_t most = edition.MaxMarks + 1;
    int64_t count = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Blank lines are skipped. The first non-blank line sets the number count for all the
        // others.
        if (TrimWhite(lines[i]).empty()) continue;
        bool repeated = false;
        const std::vector<int> numbers = BonusEditionNumbers(edition, lines[i], separator, repeated);
        const auto size = static_cast<int64_t>(numbers.size());
        if (count < 0) count = size;
        const auto line = static_cast<int64_t>(i) + 1;
        if (repeated) {
            result.Error = InputError(ErrorTask::ImportBets, InputFault::DifferentCounts, {}, line);
            return result;
        }
        // For example, with a space separator, "1 7 3 9 2" gives five numbers. The main numbers
        // are sorted to 1, 3, 7, 9, and 2 goes into the bonus field.
        if (size != count || size == 0 || size > most) {
            result.Error = InputError(ErrorTask::ImportBets, InputFault::BadData, {}, line);
            return result;
        }
        NumberRow row;
        const int main = std::min<int>(static_cast<int>(size), kMainNumbersOfBonusBet);
        // Sorted before they reach the row (GCC 12 misjudges the bounds of a sort inside it).
        std::vector<int> mainNumbers(numbers.begin(), numbers.begin() + main);
        std::sort(mainNumbers.begin(), mainNumbers.end());
        std::copy(mainNumbers.begin(), mainNumbers.end(), row.a.begin());
        if (size > kMainNumbersOfBonusBet) row.a[kBonusFieldIndex] = static_cast<int16_t>(numbers[main]);
        bets.push_back(row);
    }
    // Clamped to 0..MaxMarks. When every line is blank, count stays -1, so the result is 0 and the
    // empty row list is reported later as NoBets.
    result.MarksPerBet = static_cast<int>(std::min<int64_t>(std::max<int64_t>(count, 0), edition.MaxMarks));
    // A bet has a bonus number only when lines hold more than the four main numbers.
    result.WithBonus = count > kMainNumbersOfBonusBet;
    return result;
}

}  // namespace

ImportResult ParseImportFile(const TEdition& edition, std::string_view bytes, std::string_view separator,
                             std::vector<NumberRow>& bets) {
    bets.clear();
    const std::string text = DecodeOutsideText(bytes);
    std::vector<std::string_view> lines;
    // Lines split on '\n' with a trailing '\r' removed, so CRLF and LF files read alike. A final
    // newline adds no empty line, and an empty text gives no lines.
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line(text.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    ImportResult result;
    if (lines.empty()) {
        result.Error = InputError(ErrorTask::ImportBets, InputFault::NoBets);
        return result;
    }
    result = edition.HasBonus() ? ParseWithBonus(edition, lines, separator, bets)
                                : ParsePlain(edition, lines, separator, bets);
    // On error no rows are returned, even those parsed before the bad line.
    if (result.Error) {
        bets.clear();
        return result;
    }
    DropRepeatedBets(bets);
    // Every line dropped (a wrong separator, numbers out of range or written "05"): an import would
    // only empty the set.
    if (bets.empty()) result.Error = InputError(ErrorTask::ImportBets, InputFault::NoBets);
    return result;
}

ImportResult ImportBets(const TEdition& edition, const std::string& path, std::string_view separator, TBaza& baza) {
    ImportResult result;
    // The read is capped at kMaxImportFileBytes. A failed read is reported as an I/O error
    // carrying the path.
    const auto bytes = ReadWholeFile(path, kMaxImportFileBytes);
    if (!bytes) {
        result.Error = MakeError(ErrorKind::IoError, ErrorTask::ImportBets, path);
        return result;
    }
    std::vector<NumberRow> bets;
    result = ParseImportFile(edition, *bytes, separator, bets);
    if (result.Error) {
        // The parsers do not know the path, so it is added here.
        result.Error->path = path;
        return result;
    }
    try {
        // The stored rows replace the existing ones only after a successful parse. A database
        // failure is reported as an error of this import task.
        result.StoredBets = ReplaceBets(baza, bets);
    } catch (const DbFailure& e) {
        result.Error = e.Error().During(ErrorTask::ImportBets);
    }
    return result;
}
