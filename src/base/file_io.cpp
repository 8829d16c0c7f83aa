/*
 * Reads a file in full with a size limit, and replaces a file through a temporary copy.
 * ReadWholeFile checks the type and size with fstat, then reads in blocks. ReplacingFileWriter
 * creates a temporary file beside the target and takes in Write calls. Commit flushes and syncs
 * that file and then renames it over the target. Any failure, and destroying the writer before a
 * successful Commit, removes the temporary file.
 */
#include "base/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

std::optional<std::string> ReadWholeFile(const std::string& path, uint64_t maxBytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    struct stat info {};
    // fopen can succeed on a directory, so directories are refused here.
    if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
        std::fclose(file);
        return std::nullopt;
    }
    std::string bytes;
    if (S_ISREG(info.st_mode)) {
        // A regular file that is too large is refused before any byte is read.
        if (static_cast<uint64_t>(info.st_size) > maxBytes) {
            std::fclose(file);
            return std::nullopt;
        }
        bytes.reserve(static_cast<size_t>(info.st_size));
    }
    // Read in blocks up to one byte past the limit, so that a file that grows or has no size
    // (a device, a pipe) is refused as well.
    char block[1 << 16];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes.append(block, got);
        if (bytes.size() > maxBytes) {
            std::fclose(file);
            return std::nullopt;
        }
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return bytes;
}

ReplacingFileWriter::ReplacingFileWriter(std::string path) : m_path(std::move(path)) {
    // mkstemp replaces the XXXXXX in place. Keeping the file in the target's folder keeps the
    // later rename within one file system.
    m_tempPath = m_path + ".XXXXXX";
    const int fd = mkstemp(m_tempPath.data());
    if (fd < 0) {
        m_tempPath.clear();
        return;
    }
    // mkstemp makes the file private; give it the target's permissions or the usual ones.
    struct stat info {};
    mode_t mode = 0;
    if (stat(m_path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        mode = info.st_mode & 07777;
    } else {
        // The umask can only be read by setting it, so it is put back at once; a mask of 022 gives
        // 0644.
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);
    m_file = fdopen(fd, "wb");
    if (!m_file) {
        close(fd);
        // The failed fdopen does not own the descriptor, so it is closed here before the empty
        // temporary file is removed.
        Discard();
    }
}

ReplacingFileWriter::~ReplacingFileWriter() { Discard(); }

void ReplacingFileWriter::Write(std::string_view bytes) {
    // After the first failed write, later writes are skipped, and Commit will fail.
    if (!m_file || m_failed) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) m_failed = true;
}

bool ReplacingFileWriter::Commit() {
    if (!m_file) return false;
    bool ok = !m_failed && std::fflush(m_file) == 0 && fsync(fileno(m_file)) == 0;
    // fclose is on the left, so it runs even when flush or sync already failed and the stream is
    // always released.
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    if (ok) {
        std::error_code error;
        std::filesystem::rename(m_tempPath, m_path, error);
        ok = !error;
    }
    // Once the rename succeeds, the temporary name no longer exists, so it is cleared and the
    // destructor's Discard removes nothing.
    if (ok)
        m_tempPath.clear();
    else
        Discard();
    return ok;
}

void ReplacingFileWriter::Discard() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_tempPath.empty()) {
        std::remove(m_tempPath.c_str());
        m_tempPath.clear();
    }
}
