/*
 * Converts text between Windows-1250 and UTF-8 and splits it into lines. Both directions use one
 * 128-entry table for bytes 0x80..0xFF: decoding indexes it directly, and encoding looks code
 * points up in a reverse map built once from it. NextCodePoint validates each UTF-8 sequence for
 * IsValidUtf8 and Utf8ToCp1250. DecodeOutsideText validates the whole input before choosing how to
 * read it.
 */
#include "base/text_codec.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace {

// Windows-1250 bytes 0x80..0xFF as Unicode code points (0xFFFD where the code page has none).
constexpr std::array<char32_t, 128> kHigh = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021, 0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

// Here it only receives table entries, all below 0x10000, so it writes at most three bytes; e.g.
// U+20AC gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `i`; returns false for a malformed one.
bool NextCodePoint(std::string_view s, size_t& i, char32_t& c) {
    const auto b0 = static_cast<uint8_t>(s[i]);
    int len = 0;
    if (b0 < 0x80) {
        c = b0;
        len = 1;
    } else if ((b0 & 0xE0) == 0xC0 && b0 >= 0xC2) {
        c = b0 & 0x1F;
        len = 2;
    } else if ((b0 & 0xF0) == 0xE0) {
        c = b0 & 0x0F;
        len = 3;
    } else if ((b0 & 0xF8) == 0xF0 && b0 <= 0xF4) {
        c = b0 & 0x07;
        len = 4;
    } else {
        return false;
    }
    // A sequence cut off by the end of the input is malformed.
    if (i + len > s.size()) return false;
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<uint8_t>(s[i + k]);
        if ((b & 0xC0) != 0x80) return false;
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong 3- and 4-byte forms, UTF-16 surrogates and values past U+10FFFF are refused even
    // when every byte's shape is right.
    if ((len == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)))
        return false;
    // `i` moves only on success; on failure the caller must step past the bad byte itself.
    i += len;
    return true;
}

const std::unordered_map<char32_t, char>& ReverseTable() {
    // Built on the first call and kept for the program's life.
    static const auto table = [] {
        std::unordered_map<char32_t, char> t;
        for (size_t k = 0; k < kHigh.size(); ++k)
            if (kHigh[k] != 0xFFFD) t.emplace(kHigh[k], static_cast<char>(0x80 + k));
        return t;
    }();
    return table;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    char32_t c = 0;
    while (i < bytes.size())
        if (!NextCodePoint(bytes, i, c)) return false;
    return true;
}

std::string Cp1250ToUtf8(std::string_view cp1250) {
    std::string out;
    // A lower bound: ASCII keeps one byte, and high bytes become two or three.
    out.reserve(cp1250.size());
    for (char ch : cp1250) {
        const auto b = static_cast<uint8_t>(ch);
        if (b < 0x80)
            out += ch;
        else
            AppendUtf8(out, kHigh[b - 0x80]);
    }
    return out;
}

std::string Utf8ToCp1250(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    const auto& reverse = ReverseTable();
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = 0;
        // Each byte that starts no valid sequence gives one '?', and decoding resumes at the next
        // byte; a lone 0xC3 yields "?".
        if (!NextCodePoint(utf8, i, c)) {
            out += '?';
            ++i;
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            const auto it = reverse.find(c);
            out += it == reverse.end() ? '?' : it->second;
        }
    }
    return out;
}

std::string DecodeOutsideText(std::string_view bytes) {
    // The mark is dropped before validating, so it never reaches the result.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return Cp1250ToUtf8(bytes);
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        size_t stop = end;
        // A CR is removed only directly before the LF or at the end of the text: "a\r\nb" gives
        // "a" and "b", "a\n" gives just "a", and "" gives no lines.
        if (stop > start && text[stop - 1] == '\r') --stop;
        lines.emplace_back(text.substr(start, stop - start));
        start = last ? text.size() : end + 1;
    }
    return lines;
}

// The CR LF is appended after encoding, so it is never touched by the codec.
std::string FileLine(std::string_view utf8) { return Utf8ToCp1250(utf8) + "\r\n"; }
