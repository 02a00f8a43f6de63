/*
 * Checks that one folder can be locked by one holder at a time, within a process and across
 * processes. Each test gets a folder of its own from the fixture and holds a lock there while a
 * second attempt is made, either by TryLock or by a forked child. Refusals arrive as IOException.
 */
#include "engine/storage/DataFolderLock.h"

#include <gtest/gtest.h>

#include <optional>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/errors.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class DataFolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dunmere-lock-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  /// The error a second lock on the folder meets, or nullopt when it gets the lock.
  std::optional<std::string> TryLock() const {
    try {
      // A lock that is obtained ends with this scope, so the probe does not keep the folder.
      DataFolderLock second(dir_);
      return std::nullopt;
    } catch (const IOException& e) {
      return e.Message();
    }
  }

  fs::path dir_;
};

TEST_F(DataFolderLockTest, ASecondLockCollidesUntilTheFirstIsGone) {
  {
    DataFolderLock first(dir_);
    EXPECT_EQ(first.Folder(), dir_);
    EXPECT_EQ(TryLock(), "the data folder '" + dir_.string() + "' is in use by another process");
  }
  EXPECT_EQ(TryLock(), std::nullopt);
  // Letting go of the lock leaves its file in the folder, so the file's presence does not mean the
  // folder is held.
  EXPECT_TRUE(fs::exists(dir_ / DataFolderLock::kFileName));
}

TEST_F(DataFolderLockTest, AMovedLockStillHoldsTheFolder) {
  std::optional<DataFolderLock> moved;
  {
    DataFolderLock first(dir_);
    moved.emplace(std::move(first));
  }
  // The moved-from lock is destroyed by now, and that must not have released the folder.
  EXPECT_EQ(moved->Folder(), dir_);
  EXPECT_NE(TryLock(), std::nullopt);
  moved.reset();
  EXPECT_EQ(TryLock(), std::nullopt);
}

TEST_F(DataFolderLockTest, AnotherProcessCannotTakeIt) {
  DataFolderLock held(dir_);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit, so it never reaches the fixture's TearDown, which would delete
  // the folder under the parent.
  if (child == 0) {
    // 0 when the lock was refused as it should be.
    int code = 2;
    try {
      DataFolderLock second(dir_);
      code = 1;
    } catch (const IOException&) {
      code = 0;
    }
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(DataFolderLockTest, AMissingFolderIsAnError) {
  const auto missing = dir_ / "missing";
  try {
    DataFolderLock lock(missing);
    FAIL() << "locked a folder that does not exist";
  } catch (const IOException& e) {
    // rfind from position 0 tests for a prefix, and whatever follows "cannot open" may vary.
    EXPECT_EQ(e.Message().rfind("cannot lock the data folder '" + missing.string() + "': cannot open", 0), 0u)
        << e.Message();
  }
}

}  // namespace
}  // namespace engine
