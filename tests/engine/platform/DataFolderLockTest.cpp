/*
 * Checks that a data folder has one lock holder at a time, both inside one process and between
 * processes. `AnotherProcessGets` forks a child that tries the lock and reports through its exit
 * status, so each call asks about the state at that moment. The fixture gives every test a root
 * folder that does not exist yet and removes it afterwards.
 */
#include "engine/platform/DataFolderLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using engine::DataFolderLock;
namespace fs = std::filesystem;

namespace {

class DataFolderLockTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folders.
        root_ = fs::temp_directory_path() / fs::path("folder-lock-").concat(std::to_string(::getpid()));
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

// Whether a separate process could take the lock of `dir` now.
bool AnotherProcessGets(const fs::path& dir)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // `_exit` ends the child without running the parent's test teardown, which would delete
        // the shared folder.
        std::string why;
        ::_exit(DataFolderLock::Acquire(dir, &why) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST_F(DataFolderLockTest, OneHolderPerFolderUntilItLetsGo)
{
    const fs::path store = root_ / "nested" / "store";
    std::string why;
    std::optional<DataFolderLock> first = DataFolderLock::Acquire(store, &why);
    ASSERT_TRUE(first) << why;
    EXPECT_TRUE(fs::exists(store / DataFolderLock::FileName));

    EXPECT_FALSE(DataFolderLock::Acquire(store, &why));
    EXPECT_NE(why.find("another program is already using the data folder \"" + store.string() + "\""),
              std::string::npos)
        << why;
    EXPECT_FALSE(AnotherProcessGets(store));
    EXPECT_TRUE(AnotherProcessGets(root_ / "other"));

    // After the move `first` is still an engaged optional, so `reset` destroys a moved-from lock.
    // That must not release the folder.
    DataFolderLock moved = std::move(*first);
    first.reset();
    EXPECT_FALSE(AnotherProcessGets(store)) << "the moved lock still holds";
    moved = std::move(*DataFolderLock::Acquire(root_ / "other", &why));
    EXPECT_TRUE(AnotherProcessGets(store)) << "taking another folder let the first go";
}

TEST_F(DataFolderLockTest, AFolderThatCannotHoldTheLockIsReported)
{
    fs::create_directories(root_);
    const fs::path file = root_ / "a-file";
    { std::ofstream(file) << "x"; }
    std::string why;
    EXPECT_FALSE(DataFolderLock::Acquire(file, &why));
    EXPECT_NE(why.find("could not create the lock file"), std::string::npos) << why;
}
