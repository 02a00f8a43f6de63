// The update gate against the stand-in backend: a configuration naming a newer version holds the
// start-up on the update popup, and its button goes to the store page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Game.h"
#include "content/Content.h"
#include "server/testing/TestBackend.h"
#include "tests/app/AppTestSupport.h"

namespace Corvane::App {
namespace {

namespace fs = std::filesystem;
using Dunmere::Backend::Testing::TestBackend;

TEST(DunmereUpdateGate, AForcedUpdateHoldsTheStartUpAndItsButtonOpensTheStorePage) {
  const fs::path source = DUNMERE_SOURCE_DIR;
  TestBackend::Options backendOptions;
  backendOptions.configurationFile = source / "content" / "backend" / "configuration-update-forced.json";
  TestBackend backend(backendOptions);
  testing::TempFolder folder;

  GameOptions options;
  options.dataDir = folder.Path();
  options.fresh = true;
  options.backendUrl = backend.Url();
  options.scriptFile = source / "content" / "scripts" / "UpdateRequiredStore.touch";
  const auto run = testing::RunWith(options);
  ASSERT_EQ(run.exitCode, kExitOk) << run.err;
  EXPECT_TRUE(run.Printed("] event log_progress {progress_name: \"update_popup\", progress_status: 0}\n")) << run.out;
  EXPECT_TRUE(run.Printed("] framework popup ForceUpdatePopup shows\n")) << run.out;
  EXPECT_TRUE(run.Printed("] url opened https://play.google.com/store/apps/details?id=")) << run.out;
  EXPECT_FALSE(run.Printed("framework popup ForceUpdatePopup hides")) << run.out;
  // The steps after the gate never started.
  EXPECT_FALSE(run.Printed("main scene up")) << run.out;
  EXPECT_FALSE(run.Printed("menu HomeMenu shows")) << run.out;
}

}  // namespace
}  // namespace Corvane::App
