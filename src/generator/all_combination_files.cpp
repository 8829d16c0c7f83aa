#include "generator/all_combination_files.h"

#include <algorithm>
#include <filesystem>

#include "files/text_codec.h"

namespace {

// Lines are gathered and written in large blocks.
constexpr size_t kBufferSize = size_t{1} << 20;

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

std::string AllCombinationsBaseName(std::string_view chosen) {
    while (!chosen.empty() && IsSpace(chosen.front())) chosen.remove_prefix(1);
    while (!chosen.empty() && IsSpace(chosen.back())) chosen.remove_suffix(1);
    constexpr std::string_view kExtension = ".txt";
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

AllCombinationFiles::AllCombinationFiles(std::string base) : m_base(std::move(base)) { m_buffer.reserve(kBufferSize); }

AllCombinationFiles::~AllCombinationFiles() = default;

OutputStatus AllCombinationFiles::OpenFile(int smallest) {
    const std::string name = AllCombinationsFileName(m_base, smallest);
    const std::filesystem::path path(std::u8string(name.begin(), name.end()));
    m_file.open(path, std::ios::binary | std::ios::trunc);
    return m_file.is_open() ? OutputStatus::Ok : OutputStatus::OpenFailed;
}

OutputStatus AllCombinationFiles::Open() { return OpenFile(1); }

OutputStatus AllCombinationFiles::BeginGroup(int smallest) {
    const OutputStatus closed = Close();
    if (closed != OutputStatus::Ok) return closed;
    return OpenFile(smallest);
}

OutputStatus AllCombinationFiles::WriteLine(std::string_view text) {
    // Digits and spaces are the same bytes in Windows-1250; anything else goes through the codec.
    if (IsAscii(text)) {
        m_buffer += text;
        m_buffer += "\r\n";
    } else {
        m_buffer += FileLine(text);
    }
    return m_buffer.size() >= kBufferSize ? Flush() : OutputStatus::Ok;
}

OutputStatus AllCombinationFiles::Flush() {
    if (!m_buffer.empty()) {
        m_file.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
        m_buffer.clear();
    }
    return m_file ? OutputStatus::Ok : OutputStatus::WriteFailed;
}

OutputStatus AllCombinationFiles::Close() {
    if (!m_file.is_open()) return OutputStatus::Ok;
    OutputStatus status = Flush();
    m_file.close();
    if (!m_file) status = OutputStatus::WriteFailed;
    m_file.clear();
    return status;
}
