#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

// Makes a file unwritable for the lifetime of the object, also for root: the
// permission bits stop an ordinary user, and the immutable flag stops root
// (where the file system supports it). Restored at the end so the folder can be removed.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(std::string path) : m_path(std::move(path)) {
        ::chmod(m_path.c_str(), 0444);
        if (::geteuid() == 0) m_immutable = SetImmutable(true);
        m_ok = ::geteuid() != 0 || m_immutable;
    }
    ~ReadOnlyFile() {
        if (m_immutable) SetImmutable(false);
        ::chmod(m_path.c_str(), 0644);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    // False when the file could not be made read-only (root on a file system without the flag).
    bool Ok() const { return m_ok; }

private:
    bool SetImmutable(bool on) {
        const int fd = ::open(m_path.c_str(), O_RDONLY);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::string m_path;
    bool m_immutable = false;
    bool m_ok = false;
};
