/*
 * Ties a kernel lock on a file in the folder to an object's lifetime. Acquire opens the file,
 * tries the lock without waiting and returns descriptor, outcome and reason together. A descriptor
 * of -1 means nothing to close, which moves and the destructor rely on.
 */
#include "engine/store/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace engine {

FolderLock::FolderLock(int i_Fd, Outcome i_Outcome, std::string i_Problem)
    : m_Fd(i_Fd), m_Outcome(i_Outcome), m_Problem(std::move(i_Problem)) {}

FolderLock FolderLock::Acquire(const std::filesystem::path& i_Folder) {
    std::error_code error;
    // The error goes unread: without the folder both opens fail, and errno gives the reason.
    std::filesystem::create_directories(i_Folder, error);
    const std::filesystem::path file = i_Folder / k_FileName;
    // Without O_CLOEXEC, a program started by exec would inherit the descriptor and could keep the
    // lock alive.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A read-only folder still lets a lock be taken on a lock file already there.
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return {-1, Outcome::Unavailable, std::strerror(errno)};
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return {fd, Outcome::Held, {}};
    // Saved first, since close may change errno.
    const int cause = errno;
    ::close(fd);
    // A second Acquire in this same process also ends here, because flock ties the lock to each
    // separate open.
    if (cause == EWOULDBLOCK) return {-1, Outcome::InUse, "another program holds its lock"};
    return {-1, Outcome::Unavailable, std::strerror(cause)};
}

FolderLock::FolderLock(FolderLock&& i_Other) noexcept
    : m_Fd(std::exchange(i_Other.m_Fd, -1)), m_Outcome(i_Other.m_Outcome), m_Problem(std::move(i_Other.m_Problem)) {}

FolderLock& FolderLock::operator=(FolderLock&& i_Other) noexcept {
    if (this != &i_Other) {
        if (m_Fd >= 0) ::close(m_Fd);
        // Leaves -1 behind so that only one object closes the descriptor.
        m_Fd = std::exchange(i_Other.m_Fd, -1);
        m_Outcome = i_Other.m_Outcome;
        m_Problem = std::move(i_Other.m_Problem);
    }
    return *this;
}

FolderLock::~FolderLock() {
    // Closing the file drops the lock; the file stays, harmless to the next holder.
    if (m_Fd >= 0) ::close(m_Fd);
}

} // namespace engine
