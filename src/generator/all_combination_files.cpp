/*
 * Writes the kept combinations to one text file per smallest number, named base_i.txt, as an
 * output of the combination run. Open creates the file for 1, each BeginGroup closes the current
 * file and creates the next, WriteLines appends the bytes unchanged to whichever file is open, and
 * Close ends the last one. m_name holds the file last opened, so every failure names it.
 */
#include "generator/all_combination_files.h"

#include <algorithm>
#include <filesystem>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

std::string AllCombinationsBaseName(std::string_view chosen) {
    while (!chosen.empty() && IsSpace(chosen.front())) chosen.remove_prefix(1);
    while (!chosen.empty() && IsSpace(chosen.back())) chosen.remove_suffix(1);
    constexpr std::string_view kExtension = ".txt";
    // The tail is lowercased only for A–Z and compared with ".txt": " Wins.TXT " gives "Wins",
    // while "a.txt.bak" keeps its name.
    if (chosen.size() >= kExtension.size()) {
        const std::string_view tail = chosen.substr(chosen.size() - kExtension.size());
        const bool isTxt = std::equal(tail.begin(), tail.end(), kExtension.begin(), [](char a, char b) {
            return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
        });
        if (isTxt) chosen.remove_suffix(kExtension.size());
    }
    return std::string(chosen);
}

std::string AllCombinationsFileName(const std::string& base, int smallest) {
    return base + "_" + std::to_string(smallest) + ".txt";
}

AllCombinationFiles::AllCombinationFiles(std::string base) : m_base(std::move(base)) {}

AllCombinationFiles::~AllCombinationFiles() = default;

OutputStatus AllCombinationFiles::OpenFile(int smallest) {
    const std::string name = AllCombinationsFileName(m_base, smallest);
    // The name's bytes go into a u8string so the path reads them as UTF-8, not in the narrow
    // locale encoding.
    const std::filesystem::path path(std::u8string(name.begin(), name.end()));
    m_file.open(path, std::ios::binary | std::ios::trunc);
    m_name = name;
    if (!m_file.is_open()) return MakeError(ErrorKind::IoError, ErrorTask::OpenOutput, name);
    return std::nullopt;
}

OutputStatus AllCombinationFiles::Open() { return OpenFile(1); }

OutputStatus AllCombinationFiles::BeginGroup(int smallest) {
    // A failed close is reported and the next file is not created.
    if (OutputStatus closed = Close()) return closed;
    return OpenFile(smallest);
}

OutputStatus AllCombinationFiles::WriteLines(std::string_view lines) {
    m_file.write(lines.data(), static_cast<std::streamsize>(lines.size()));
    if (!m_file) return MakeError(ErrorKind::IoError, ErrorTask::WriteOutput, m_name);
    return std::nullopt;
}

OutputStatus AllCombinationFiles::Close() {
    // Closing with no open file succeeds, so a second Close returns nothing.
    if (!m_file.is_open()) return std::nullopt;
    m_file.close();
    // The failure is read before clear resets the stream's state for the next file.
    const bool closed = !m_file.fail();
    m_file.clear();
    if (!closed) return MakeError(ErrorKind::IoError, ErrorTask::WriteOutput, m_name);
    return std::nullopt;
}
