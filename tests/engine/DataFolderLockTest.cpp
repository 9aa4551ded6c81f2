/*
 * Checks that one data folder admits a single holder at a time, both inside one process and across
 * a fork, and that the claim ends with the lock object. A folder that cannot hold a lock file
 * counts as free, with one warning logged.
 */
#include "engine/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "TempFolder.h"

namespace slidefall {
namespace {

TEST(DataFolderLockTest, SecondCopyOfTheGameOnOneDataFolderIsTurnedAway) {
    TempFolder folder;
    MemoryLogger log;
    // Held in an optional so that the lock can be released in the middle of the test.
    std::optional<DataFolderLock> first(std::in_place, folder.Path(), log);
    EXPECT_FALSE(first->HeldByAnother());
    EXPECT_TRUE(DataFolderLock(folder.Path(), log).HeldByAnother());

    // Another process meets the same lock; a folder of its own is free.
    TempFolder other;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        MemoryLogger childLog;
        const bool refused = DataFolderLock(folder.Path(), childLog).HeldByAnother();
        const bool otherFree = !DataFolderLock(other.Path(), childLog).HeldByAnother();
        // _exit skips destructors and exit handlers, so the child never tears down its copies of
        // the parent's folders and lock.
        _exit(refused && otherFree ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    first.reset();
    EXPECT_FALSE(DataFolderLock(folder.Path(), log).HeldByAnother());
    EXPECT_TRUE(log.lines.empty());
}

TEST(DataFolderLockTest, FolderWhereNoLockFileCanBeMadeIsUsedWithAWarning) {
    TempFolder folder;
    MemoryLogger log;
    const DataFolderLock lock(folder.Path() / "missing", log);
    EXPECT_FALSE(lock.HeldByAnother());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].message.find("cannot be locked"), std::string::npos);
}

}  // namespace
}  // namespace slidefall
