// SIGINT and SIGTERM to a headless run end it as closing the window does: the game quits (the
// save written), the last lines are printed and the exit code is the shell's for the signal.
#include <signal.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Game.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ProcessSupport.h"

namespace Corvane::App {
namespace {

namespace fs = std::filesystem;
using testing::DunmereProcess;
using testing::TempFolder;

struct SignalCase {
  int signal;
  const char* name;
  int exitCode;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class DunmereSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(DunmereSignal, QuitsWritingTheSaveAndPrintsTheLastLines) {
  const SignalCase& c = GetParam();
  const TempFolder temp;
  const fs::path data = temp.Path() / "data";
  // Frames enough to run until the signal comes.
  DunmereProcess run({"--frames", "1000000000", "--data-dir", data.string()}, temp.Path());
  ASSERT_TRUE(run.WaitForOutput("] menu HomeMenu shows\n"));
  // Written at the start; only the quit path writes it again.
  fs::remove(data / "Save.dat");
  run.Signal(c.signal);
  const auto result = run.Wait();
  EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
  EXPECT_TRUE(fs::exists(data / "Save.dat"));
  EXPECT_NE(result.out.find("] session 1\n"), std::string::npos) << result.out;
  const std::string last = result.out.substr(result.out.rfind('\n', result.out.size() - 2) + 1);
  EXPECT_EQ(last.rfind("stopped at frame ", 0), 0u) << last;
  EXPECT_NE(last.find(std::string(" on ") + c.name + "; data folder " + data.string() + "\n"), std::string::npos)
      << last;
}

INSTANTIATE_TEST_SUITE_P(Signals, DunmereSignal,
                         ::testing::Values(SignalCase{SIGTERM, "SIGTERM", kExitTerminated},
                                           SignalCase{SIGINT, "SIGINT", kExitInterrupted}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Corvane::App
