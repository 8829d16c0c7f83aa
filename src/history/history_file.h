#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/lotto_error.h"
#include "data/draw_date.h"
#include "data/number_row.h"

struct TEdition;

// Reading draw history text files: one draw per line, lines ended by CR LF or LF (the last one
// may have none). A line is recognised in one of these layouts:
//
//   "1234. 05.03.2005 3,11,17,25,40,48"   sequence text, ".", one character, the date, a space,
//                                         the numbers separated by "," or spaces
//   "05.03.2005 3 11 17 25 40 48"         the same without the sequence text
//   "1234;2005-03-05;3;11;17;25;40;48"    fields separated by ";" or ",", an optional sequence
//                                         number first, dates as DD.MM.YYYY or YYYY-MM-DD
//
// The first line may be a header (text with letters and no date). Numbers may carry a leading
// zero ("05"). A line is refused when it fits no layout, when its count of main numbers is not
// one the edition allows, when a number lies outside its pool, or when a main number repeats; the
// bonus edition's last number is the bonus number, taken from the bonus pool (it may equal a main
// number). Files listing the newest draw first are turned round, so the draws come oldest first;
// draws of one date keep their order in the file.

struct HistoryEntry {
    DrawDate date;
    NumberRow numbers;  // main numbers ascending from A1; the bonus number in A6

    bool operator==(const HistoryEntry&) const = default;
};

// A history file fails with ErrorTask::ReadHistory and IoError (the file cannot be opened or
// read), TooLarge (larger than any history, kMaxHistoryFileBytes) or Damaged with the fault
// BadLine and the 1-based number of the first refused line (a line fits no layout or holds
// numbers the game does not draw).
struct HistoryFileContent {
    std::vector<HistoryEntry> draws;  // oldest first
    std::optional<LottoError> error;

    bool Ok() const { return !error; }
};

inline constexpr size_t kMaxHistoryFileBytes = 16u << 20;
inline constexpr size_t kMaxHistoryLineBytes = 256;

// One draw line; nullopt when the line is refused.
std::optional<HistoryEntry> ParseHistoryLine(std::string_view line, const TEdition& edition);
// A whole file's bytes. Every line is checked; the first refused one fails the whole text.
HistoryFileContent ParseHistoryText(std::string_view bytes, const TEdition& edition);
// Reads and parses a file.
HistoryFileContent ReadHistoryFile(const std::string& path, const TEdition& edition);
