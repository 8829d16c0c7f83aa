#include "history/history_file.h"

#include <algorithm>
#include <fstream>

#include "app/edition.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Tab is let through because it can separate fields. Every other byte below 0x20, and DEL,
    // counts as control, and any such byte refuses the line.
    return (byte < 0x20 && c != '\t') || byte == 0x7f;
}

bool IsLetter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes 0x80 and above count as letters, so a header written in multi-byte UTF-8 still has
    // letters.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || byte >= 0x80;
}

// Every position must lie inside text. Both date parsers check that the length is 10 before they
// call this.
bool AllDigits(std::string_view text, std::initializer_list<size_t> positions) {
    for (size_t i : positions) {
        if (!IsDigit(text[i])) return false;
    }
    return true;
}

int Digits(std::string_view text, size_t from, size_t count) {
    int value = 0;
    // Callers check the digits first. For example, Digits("05.03.2005", 6, 4) builds 2, 20, 200,
    // 2005.
    for (size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

std::optional<DrawDate> MakeDate(int year, int month, int day) {
    if (month < 1 || day < 1 || year < 1) return std::nullopt;
    const DrawDate date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                        std::chrono::day{static_cast<unsigned>(day)}};
    // ok() refuses a month above 12 and a day past the month's end, such as 31.04 or 29.02 in a
    // year that is not a leap year.
    if (!date.ok()) return std::nullopt;
    return date;
}

// "05.03.2005": two-digit day and month, four-digit year.
std::optional<DrawDate> DottedDate(std::string_view t) {
    if (t.size() != 10 || t[2] != '.' || t[5] != '.' || !AllDigits(t, {0, 1, 3, 4, 6, 7, 8, 9})) return std::nullopt;
    // For example, "05.03.2005" gives year 2005, month 3 and day 5.
    return MakeDate(Digits(t, 6, 4), Digits(t, 3, 2), Digits(t, 0, 2));
}

// "2005-03-05".
std::optional<DrawDate> IsoDate(std::string_view t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-' || !AllDigits(t, {0, 1, 2, 3, 5, 6, 8, 9})) return std::nullopt;
    return MakeDate(Digits(t, 0, 4), Digits(t, 5, 2), Digits(t, 8, 2));
}

std::optional<DrawDate> DateToken(std::string_view t) {
    if (auto date = DottedDate(t)) return date;
    return IsoDate(t);
}

// One or two digits; "05" is 5. -1 for anything else.
int NumberToken(std::string_view t) {
    // Three digits or more give -1. "5" and "05" both give 5.
    if (t.empty() || t.size() > 2 || !IsDigit(t[0]) || (t.size() == 2 && !IsDigit(t[1]))) return -1;
    return Digits(t, 0, t.size());
}

// A draw's sequence number before its date: "1234", "1234." or "1234)".
bool IsSequenceToken(std::string_view t) {
    // At most one trailing "." or ")" is dropped. "1234." and "1234)" pass; "12.34", "." and ten
    // digits do not.
    if (!t.empty() && (t.back() == '.' || t.back() == ')')) t.remove_suffix(1);
    return !t.empty() && t.size() <= 9 && std::all_of(t.begin(), t.end(), IsDigit);
}

template <typename IsSeparator>
std::vector<std::string_view> Tokens(std::string_view text, IsSeparator isSeparator) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSeparator(text[i])) ++i;
        const size_t start = i;
        while (i < text.size() && !isSeparator(text[i])) ++i;
        // Runs of separators make no empty tokens, so "3,,11" and "3, 11" both give two tokens.
        if (i > start) tokens.push_back(text.substr(start, i - start));
    }
    return tokens;
}

bool FieldSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; }
// ";" does not separate the numbers of a sequenced line, so a ";" there stays inside a token that
// NumberToken refuses.
bool NumberSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// The numbers of a line checked against the game: main numbers in their pool, none repeated, a
// count the history allows; in the bonus edition the last number is the bonus number.
std::optional<HistoryEntry> MakeDraw(const DrawDate& date, const std::vector<std::string_view>& tokens,
                                     const TEdition& edition) {
    std::vector<int> numbers;
    numbers.reserve(tokens.size());
    for (auto token : tokens) {
        const int n = NumberToken(token);
        // A single token that is not one or two digits refuses the whole line.
        if (n < 0) return std::nullopt;
        numbers.push_back(n);
    }
    int bonus = 0;
    if (edition.HasBonus()) {
        if (numbers.empty()) return std::nullopt;
        // The bonus is taken off before the main count is checked. A line of seven numbers in the
        // bonus edition therefore has six main numbers.
        bonus = numbers.back();
        numbers.pop_back();
        if (bonus < 1 || bonus > edition.BonusPoolSize) return std::nullopt;
    }
    const auto& counts = edition.HistoryDrawCounts;
    // The main count must be one of HistoryDrawCounts. For example, with counts {6}, five or seven
    // main numbers are refused.
    if (std::find(counts.begin(), counts.end(), static_cast<int>(numbers.size())) == counts.end()) return std::nullopt;
    std::sort(numbers.begin(), numbers.end());
    // After sorting, a repeated main number sits next to its twin. The bonus was already removed,
    // so it may equal a main number.
    if (std::adjacent_find(numbers.begin(), numbers.end()) != numbers.end()) return std::nullopt;
    // The kMaxNumberFieldCount bound keeps the writes below inside the row. After sorting, front()
    // and back() are the smallest and largest numbers, checked against 1 and PoolSize.
    if (numbers.size() > kNumberFieldCount || numbers.front() < 1 || numbers.back() > edition.PoolSize) {
        return std::nullopt;
    }
    HistoryEntry draw{date, {}};
    for (size_t i = 0; i < numbers.size(); ++i) draw.numbers.a[i] = static_cast<int16_t>(numbers[i]);
    // Main numbers fill the fields from index 0 in ascending order. The bonus goes to the
    // edition's highest number field (1-based, hence the -1).
    if (bonus > 0) draw.numbers.a[static_cast<size_t>(edition.HighestNumberField() - 1)] = static_cast<int16_t>(bonus);
    return draw;
}

// Sequence text without a full stop, the full stop and one more character, the date as
// DD.MM.YYYY, a space, then the numbers.
std::optional<HistoryEntry> SequencedLine(std::string_view line, const TEdition& edition) {
    const size_t dot = line.find('.');
    // dot + 13 is the first byte after the date and its space. In "1234. 05.03.2005 3,11" the dot
    // is at 4, the date at 6..15, the space at 16 and the numbers start at 17. A line such as
    // "05.03.2005 3 11" finds its first dot inside the date, so this check or the date check fails
    // and FieldLine takes the line.
    if (dot == std::string_view::npos || dot + 13 > line.size()) return std::nullopt;
    const auto date = DottedDate(line.substr(dot + 2, 10));
    if (!date || line[dot + 12] != ' ') return std::nullopt;
    return MakeDraw(*date, Tokens(line.substr(dot + 13), NumberSeparator), edition);
}

// Fields: an optional sequence number, the date, then the numbers.
std::optional<HistoryEntry> FieldLine(std::string_view line, const TEdition& edition) {
    std::vector<std::string_view> tokens = Tokens(line, FieldSeparator);
    size_t first = 0;
    // The first token counts as a sequence number only when the second token is a date, so a line
    // that begins with a date keeps it as its date.
    if (tokens.size() > 1 && IsSequenceToken(tokens[0]) && DateToken(tokens[1])) first = 1;
    if (first >= tokens.size()) return std::nullopt;
    const auto date = DateToken(tokens[first]);
    if (!date) return std::nullopt;
    // Removes the sequence number, if any, and the date, leaving only the number tokens.
    tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(first) + 1);
    return MakeDraw(*date, tokens, edition);
}

// A header names the columns: printable text with letters and no date.
bool IsHeader(std::string_view line) {
    // A header is held to the same length and control-byte limits as a draw line.
    if (line.size() > kMaxHistoryLineBytes || std::any_of(line.begin(), line.end(), IsControl)) return false;
    if (std::none_of(line.begin(), line.end(), IsLetter)) return false;
    for (auto token : Tokens(line, FieldSeparator)) {
        // A line with any date token is a broken draw, not a header.
        if (DateToken(token)) return false;
    }
    return true;
}

}  // namespace

std::optional<HistoryEntry> ParseHistoryLine(std::string_view line, const TEdition& edition) {
    // An empty line is refused, so a blank line inside a file fails the whole text. A final LF
    // makes no empty line, because the reading loop stops at the end of the text.
    if (line.empty() || line.size() > kMaxHistoryLineBytes) return std::nullopt;
    if (std::any_of(line.begin(), line.end(), IsControl)) return std::nullopt;
    // Only when the sequenced layout refuses the line is the line split into fields.
    if (auto draw = SequencedLine(line, edition)) return draw;
    return FieldLine(line, edition);
}

HistoryFileContent ParseHistoryText(std::string_view bytes, const TEdition& edition) {
    HistoryFileContent content;
    if (bytes.size() > kMaxHistoryFileBytes) {
        content.error = MakeError(ErrorKind::TooLarge, ErrorTask::ReadHistory);
        return content;
    }
    // Skipping the UTF-8 byte order mark lets the first line parse or pass as a header.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    // Assumes about 24 bytes per line; the value only sizes the reservation.
    content.draws.reserve(bytes.size() / 24);
    int lineNumber = 0;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // next is where the following line starts. A last line without LF ends at the end of the
        // text.
        const size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos) end = bytes.size();
        // Dropping a CR before the LF makes CR LF files and LF files read alike.
        if (end > start && bytes[end - 1] == '\r') --end;
        const std::string_view line = bytes.substr(start, end - start);
        start = next;
        ++lineNumber;
        if (auto draw = ParseHistoryLine(line, edition)) {
            content.draws.push_back(*draw);
        } else if (lineNumber != 1 || !IsHeader(line)) {
            content.draws.clear();
            content.error = InputError(ErrorTask::ReadHistory, InputFault::BadLine, {}, lineNumber);
            return content;
        }
    }
    // Only the first and last dates are compared. When the first is later, the whole list is
    // reversed so the draws come oldest first.
    if (!content.draws.empty() && content.draws.front().date > content.draws.back().date) {
        std::reverse(content.draws.begin(), content.draws.end());
    }
    return content;
}

HistoryFileContent ReadHistoryFile(const std::string& path, const TEdition& edition) {
    HistoryFileContent content;
    // Binary mode passes CR bytes unchanged to the parser, which removes them itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        content.error = MakeError(ErrorKind::IoError, ErrorTask::ReadHistory, path);
        return content;
    }
    std::string bytes;
    char buffer[1 << 16];
    // The condition also takes the last short read: read() reports failure there, but gcount() is
    // above zero.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
        // The size is checked after each piece, so reading stops soon after the limit is passed
        // instead of holding an arbitrarily large file.
        if (bytes.size() > kMaxHistoryFileBytes) {
            content.error = MakeError(ErrorKind::TooLarge, ErrorTask::ReadHistory, path);
            return content;
        }
    }
    // Reaching the end sets only eof and fail, which are expected. bad() marks a real read error.
    if (in.bad()) {
        content.error = MakeError(ErrorKind::IoError, ErrorTask::ReadHistory, path);
        return content;
    }
    content = ParseHistoryText(bytes, edition);
    // ParseHistoryText knows no path, so the path is added here for the error to name the file.
    if (content.error) content.error->path = path;
    return content;
}
