#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reading with a size limit, and writing that replaces a file only
// when the new content was written completely.

// Reads the whole file, or nothing when it cannot be read or holds more than `maxBytes`.
std::optional<std::string> ReadWholeFile(const std::string& path, uint64_t maxBytes);

// Writes a new file beside `path` and puts it in place of `path` on Commit(), so
// that a failed or abandoned write leaves the previous file as it was. The new
// file takes the previous file's permissions (or the usual ones for a new file).
// Destroying the writer without a successful Commit() removes the new file.
class ReplacingFileWriter {
public:
    explicit ReplacingFileWriter(std::string path);
    ~ReplacingFileWriter();
    ReplacingFileWriter(const ReplacingFileWriter&) = delete;
    ReplacingFileWriter& operator=(const ReplacingFileWriter&) = delete;

    // False when the new file could not be created.
    bool IsOpen() const { return m_file != nullptr; }
    // Appends bytes; a failed write is remembered and makes Commit() fail.
    void Write(std::string_view bytes);
    // Flushes the new file to the disk and replaces the target with it; false on any failure
    // (the target is then unchanged).
    bool Commit();

private:
    void Discard();

    std::string m_path;
    std::string m_tempPath;
    std::FILE* m_file = nullptr;
    bool m_failed = false;
};
