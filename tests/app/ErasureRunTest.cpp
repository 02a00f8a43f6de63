// Data erasure through dunmere against the stand-in backend: the player's request shows the
// notice with both buttons and "OK" keeps the erasure; the next start shows the start-up notice,
// whose closing cancels it; the start after that shows nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "app/Game.h"
#include "server/testing/TestBackend.h"
#include "tests/app/AppTestSupport.h"

namespace Corvane::App {
namespace erasure_run_test {

using Dunmere::Backend::Testing::TestBackend;
using testing::RunWith;
using testing::TempFolder;

// Follows one erasure request through three starts of the game that share a data folder and a
// backend. Dialogs are answered from a list of button indices, and the result is read twice: from
// the game's printed output and from the backend's request log. The backend and its log belong to
// the fixture, so lines from earlier runs stay in the log and the order of the checks matters.
constexpr int kAccept = 0;
constexpr int kAdultBand = 0;
constexpr int kKeep = 0;
constexpr int kOnlyButton = 0;
// The text stops before the date, which changes from day to day; the leading quote is part of the
// printed line.
constexpr const char* kNoticeTitle = "\"Your purchases, game progress, and personal data will be erased on ";

class ErasureRun : public ::testing::Test {
 protected:
  GameOptions Options(std::vector<int> answers) const {
    GameOptions options;
    options.untilReady = true;
    options.dataDir = folder.Path();
    options.backendUrl = backend.Url();
    // One button index for each dialog, in the order the dialogs appear.
    options.dialogAnswers = std::move(answers);
    return options;
  }
  bool Logged(const std::string& method, const std::string& endpoint, int status) {
    // Builds the whole log line, status included, so a request that was made but answered
    // differently does not count.
    const std::string line = method + " /erasure/1/apps/" + backend.ClientId() + "/" + endpoint + " " + std::to_string(status);
    // The log callback fills the list under this same mutex, so reading it without the lock could
    // race with a request still being logged.
    std::lock_guard lock(mutex);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  TempFolder folder;
  std::mutex mutex;
  std::vector<std::string> lines;
  // Declared after the mutex and the list that its log callback uses, so it is built after them
  // and destroyed before them.
  TestBackend backend{[this] {
    TestBackend::Options options;
    options.log = [this](const std::string& line) {
      std::lock_guard lock(mutex);
      lines.push_back(line);
    };
    return options;
  }()};
};

TEST_F(ErasureRun, ARequestedErasureIsKeptThenShownAtTheNextStartAndCancelledThere) {
  // The first run on an empty folder meets two dialogs before the notice, hence three answers.
  GameOptions request = Options({kAccept, kAdultBand, kKeep});
  request.debugCommand = "RequestErasure";
  request.untilHome = true;
  const auto first = RunWith(request);
  ASSERT_EQ(first.exitCode, kExitOk) << first.err;
  EXPECT_TRUE(first.Printed("debug RequestErasure done")) << first.out;
  EXPECT_TRUE(first.Printed(kNoticeTitle)) << first.out;
  EXPECT_TRUE(first.Printed("[OK | Cancel Erasure]")) << first.out;
  EXPECT_TRUE(first.Printed("answered 0 (OK)")) << first.out;
  EXPECT_TRUE(Logged("PUT", "player/erase", 200));
  // Must be checked before the next run, whose cancellation would put this very line in the log.
  EXPECT_FALSE(Logged("PUT", "player/cancel", 204));

  // One answer is enough now: the first two dialogs do not come back on a folder that has already
  // answered them.
  const auto second = RunWith(Options({kOnlyButton}));
  ASSERT_EQ(second.exitCode, kExitOk) << second.err;
  EXPECT_TRUE(second.Printed(kNoticeTitle)) << second.out;
  EXPECT_TRUE(second.Printed("[Cancel Erasure]")) << second.out;
  EXPECT_TRUE(second.Printed("answered 0 (Cancel Erasure)")) << second.out;
  EXPECT_TRUE(Logged("PUT", "player/cancel", 204));

  // No answers are given because no dialog may appear; the check below looks for a dialog line of
  // any kind.
  const auto third = RunWith(Options({}));
  ASSERT_EQ(third.exitCode, kExitOk) << third.err;
  EXPECT_FALSE(third.Printed("dialog ")) << third.out;
  EXPECT_TRUE(Logged("GET", "player", 404));
}

}  // namespace erasure_run_test
}  // namespace Corvane::App
