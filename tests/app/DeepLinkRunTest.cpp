// A run launched by a link prints what the game made of it.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "tests/app/AppTestSupport.h"

namespace Corvane::App {
namespace deep_link_run_test {

// Launches the game twice in process on one data folder, first with an absolute link and then with
// a relative one, and reads the printed trace.
TEST(DunmereDeepLink, TheLaunchLinkIsPrintedNormalisedWithItsParametersAndReportedAsGiven) {
  constexpr const char* kLink = "DUNMERE://Case/3?suspect=Ann%20Lee&Suspect=2";
  const testing::TempFolder temp;
  GameOptions options;
  options.dataDir = temp.Path();
  options.untilReady = options.untilHome = true;
  options.deepLink = kLink;
  const testing::RunOutput run = testing::RunWith(options);
  ASSERT_EQ(run.exitCode, kExitOk) << run.err;
  // Scheme and host become lower case while the query keeps its spelling, so suspect and Suspect
  // stay two parameters. %20 is decoded only in the parameter's value.
  EXPECT_TRUE(run.Printed("] deep link dunmere://case/3?suspect=Ann%20Lee&Suspect=2 with suspect = Ann Lee\n"))
      << run.out;
  // The analytics event carries the link as given, capitals included.
  EXPECT_TRUE(run.Printed(std::string("] event deep_link_activate {dl_url: \"") + kLink + "\"}\n")) << run.out;

  // Starting over keeps the first launch's saved state out of the second.
  options.fresh = true;
  options.deepLink = "case/3?suspect=2";
  const testing::RunOutput relative = testing::RunWith(options);
  ASSERT_EQ(relative.exitCode, kExitOk) << relative.err;
  EXPECT_TRUE(relative.Printed("]: Failed to parse url: case/3?suspect=2\n")) << relative.out;
  // A link that fails to parse must neither be announced nor reported as an activation.
  EXPECT_FALSE(relative.Printed("] deep link ")) << relative.out;
  EXPECT_FALSE(relative.Printed("deep_link_activate")) << relative.out;
}

}  // namespace deep_link_run_test
}  // namespace Corvane::App
