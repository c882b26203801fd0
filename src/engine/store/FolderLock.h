#pragma once

#include <filesystem>
#include <string>

namespace engine {

// An exclusive lock on a folder, held through a lock file in it, so that two programs never use
// one data folder at once (each would overwrite the other's saves). The lock is the kernel's
// (flock): it goes with its holder however that ends, so a lock file left behind by a process
// that died never blocks anyone.
class FolderLock {
public:
    enum class Outcome {
        Held,       // this process holds the lock until the object goes
        InUse,      // another process holds it
        Unavailable // no lock could be taken (the folder cannot be made, a read-only file system...)
    };

    static constexpr const char* k_FileName = "instance.lock";

    // Creates the folder and the lock file when needed, then tries the lock without waiting.
    static FolderLock Acquire(const std::filesystem::path& i_Folder);

    FolderLock(FolderLock&& i_Other) noexcept;
    FolderLock& operator=(FolderLock&& i_Other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    Outcome Result() const { return m_Outcome; }
    // Why the lock is not held, for InUse and Unavailable.
    const std::string& Problem() const { return m_Problem; }

private:
    FolderLock(int i_Fd, Outcome i_Outcome, std::string i_Problem);

    int m_Fd = -1;
    Outcome m_Outcome = Outcome::Unavailable;
    std::string m_Problem;
};

} // namespace engine
