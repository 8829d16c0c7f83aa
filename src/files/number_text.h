#pragma once

#include <string_view>

// Bets as text: each number stands between single spaces (" 3 7 12 "), and a
// number n belongs to a line when the line contains a space, n in decimal and
// a space. Reading a line therefore looks at the pieces of text between two
// spaces; a number written with a leading zero or glued to other text is not
// one of them.

// Calls `f(piece)` for every piece of `line` that has a space on both sides (the text before the
// first space and after the last one are not such pieces; two spaces in a row give an empty one).
template <typename F>
void ForEachEnclosedPiece(std::string_view line, F&& f) {
    size_t start = line.find(' ');
    while (start != std::string_view::npos) {
        const size_t end = line.find(' ', start + 1);
        if (end == std::string_view::npos) break;
        f(line.substr(start + 1, end - start - 1));
        start = end;
    }
}

// The value of a number written the way the program writes it (decimal digits, no sign, no
// leading zero) when it lies in 1..highest; 0 for any other text.
constexpr int PlainNumber(std::string_view text, int highest) {
    if (text.empty() || text.size() > 4 || text[0] == '0') return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value <= highest ? value : 0;
}
