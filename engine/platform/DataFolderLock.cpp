/*
 * Takes an exclusive, non-blocking flock on a file in the data folder and ties it to one
 * descriptor owned by the object. Moving hands the descriptor over and leaves -1 behind, so just
 * one object closes it and thereby ends the lock.
 */
#include "engine/platform/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

std::optional<DataFolderLock> DataFolderLock::Acquire(const fs::path& dir, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    std::error_code ec;
    // An error here is not checked, because the open below then fails and reports the reason.
    fs::create_directories(dir, ec);
    const fs::path file = dir / FileName;
    // O_CLOEXEC keeps the descriptor, and so the lock, from passing to programs started with exec.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return fail("could not create the lock file \"" + file.string() + "\": " + std::strerror(errno));
    int r;
    do r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        // Saved at once, since close may overwrite errno.
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK)
            return fail("another program is already using the data folder \"" + dir.string() +
                        "\"; close it first or give this one another --data-dir");
        return fail("could not lock the data folder \"" + dir.string() + "\": " + std::strerror(why));
    }
    return DataFolderLock(fd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept
{
    if (this != &other) {
        // The lock held so far is released before the other one is taken over.
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

DataFolderLock::~DataFolderLock()
{
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

} // namespace engine
