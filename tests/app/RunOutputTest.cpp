// What a normal run prints: no error on a normal start, the start-up's detail only with
// --verbose, and last where the run stopped and where its data is.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "tests/app/AppTestSupport.h"

namespace Corvane::App {
namespace {

using testing::RunOutput;
using testing::RunWith;
using testing::TempFolder;

// Lines only --verbose prints.
constexpr const char* kVerboseOnly[] = {"] event start_loading_step {", "]: Got Result From Server {",
                                        "]: GameParameterData from Pylon: ", "\nstage EndOfFrame: "};

TEST(DunmereOutput, ANormalStartPrintsNoErrorAndEndsSayingWhereItStopped) {
  const TempFolder temp;
  GameOptions options;
  options.dataDir = temp.Path();
  options.untilReady = options.untilHome = true;
  const RunOutput run = RunWith(options);
  ASSERT_EQ(run.exitCode, kExitOk) << run.err;
  EXPECT_EQ(run.out.find(" Error "), std::string::npos) << run.out;
  EXPECT_TRUE(run.Printed("] backend registered a new player\n")) << run.out;
  EXPECT_TRUE(run.Printed("] home menu shown\n")) << run.out;
  for (const char* line : kVerboseOnly) EXPECT_FALSE(run.Printed(line)) << line;
  const std::string last = "; data folder " + temp.Path().string() + "\n";
  ASSERT_GT(run.out.size(), last.size());
  EXPECT_EQ(run.out.substr(run.out.size() - last.size()), last);
  EXPECT_NE(run.out.rfind("\nstopped at frame "), std::string::npos);
  EXPECT_NE(run.out.find(" at the home menu" + last), std::string::npos) << run.out;

  options.verbose = true;
  const RunOutput verbose = RunWith(options);
  ASSERT_EQ(verbose.exitCode, kExitOk) << verbose.err;
  for (const char* line : kVerboseOnly) EXPECT_TRUE(verbose.Printed(line)) << line;
}

}  // namespace
}  // namespace Corvane::App
