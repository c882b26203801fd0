/*
 * Checks that a folder lock admits one holder at a time, is freed when its holder goes out of
 * scope or its process dies, and gives a reason when it cannot be taken. The tests lock folders at
 * or below a per-process temporary path that the fixture clears before and after, so nothing left
 * by an earlier run decides an outcome.
 */
#include "engine/store/FolderLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::FolderLock;
namespace fs = std::filesystem;

class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Folder = fs::temp_directory_path() / ("rd-lock-test-" + std::to_string(::getpid()));
        fs::remove_all(m_Folder);
    }
    void TearDown() override { fs::remove_all(m_Folder); }
    fs::path m_Folder;
};

TEST_F(FolderLockTest, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
    {
        // Neither "data" nor its parent exists yet, so Acquire has to create the folders before it
        // can hold them.
        FolderLock first = FolderLock::Acquire(m_Folder / "data");
        ASSERT_EQ(first.Result(), FolderLock::Outcome::Held) << first.Problem();
        const FolderLock second = FolderLock::Acquire(m_Folder / "data");
        EXPECT_EQ(second.Result(), FolderLock::Outcome::InUse);
        EXPECT_FALSE(second.Problem().empty());
        // A moved lock is still held.
        const FolderLock moved = std::move(first);
        EXPECT_EQ(FolderLock::Acquire(m_Folder / "data").Result(), FolderLock::Outcome::InUse);
    }
    EXPECT_EQ(FolderLock::Acquire(m_Folder / "data").Result(), FolderLock::Outcome::Held);
}

TEST_F(FolderLockTest, LockFileOfAProcessThatDiedDoesNotBlock) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const FolderLock lock = FolderLock::Acquire(m_Folder);
        ::_exit(lock.Result() == FolderLock::Outcome::Held ? 0 : 1); // dies holding it, never releasing
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The file outlives the child, so the next Acquire must judge by whether a holder lives, not
    // by whether the file exists.
    ASSERT_TRUE(fs::exists(m_Folder / FolderLock::k_FileName));
    EXPECT_EQ(FolderLock::Acquire(m_Folder).Result(), FolderLock::Outcome::Held);
}

TEST_F(FolderLockTest, FolderThatCannotBeMadeGivesNoLock) {
    fs::create_directories(m_Folder);
    std::ofstream(m_Folder / "file") << "a file where the folder should be";
    const FolderLock lock = FolderLock::Acquire(m_Folder / "file" / "data");
    EXPECT_EQ(lock.Result(), FolderLock::Outcome::Unavailable);
    EXPECT_FALSE(lock.Problem().empty());
}

} // namespace
