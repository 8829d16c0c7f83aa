#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text files written by the program (generator files, listings, exports, the all-combinations
// files) are Windows-1250 with lines ending in CR LF; files read from outside may be
// Windows-1250 or UTF-8 with CR LF or LF line ends. The program works in UTF-8 inside.

// UTF-8 to Windows-1250. Characters that Windows-1250 cannot hold become '?'.
std::string Utf8ToCp1250(std::string_view utf8);
// Windows-1250 to UTF-8 (every byte has a meaning; undefined ones become U+FFFD).
std::string Cp1250ToUtf8(std::string_view cp1250);
// Outside text to UTF-8: kept as it is when it is valid UTF-8 (a UTF-8 byte-order mark is
// dropped), read as Windows-1250 otherwise.
std::string DecodeOutsideText(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);

// Splits text into lines at LF, removing a CR before it. A final line end does not start an
// extra empty line; a last line without a line end is still a line.
std::vector<std::string> SplitLines(std::string_view text);

// One line as the program writes it: Windows-1250 bytes followed by CR LF.
std::string FileLine(std::string_view utf8);
