/*
 * Checks that the adapter passes log calls on to TeskLog, and that constructing one sets the log
 * level to NONE. That level quiets the console but not the capture hook, so the tests watch both
 * sides.
 */
#include "framework/core/config/DebugAdapter.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/testing/LogRecorder.h"
#include "framework/core/config/TeskFrameworkSettings.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework {
namespace {

class DebugAdapterTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  // Built from the engine, so it must stay declared below it.
  engine::testing::LogRecorder console{engine};
  std::shared_ptr<TeskFrameworkSettings> settings = std::make_shared<TeskFrameworkSettings>();
};

TEST_F(DebugAdapterTest, ForwardsUnchangedAndSilencesTheConsoleWhateverTheSettingsSay) {
  // ALL is the opposite of the expected level, so NONE can't have come from the settings.
  settings->LogLevel = TeskLogLevel::ALL;
  DebugAdapter adapter(settings);
  EXPECT_EQ(TeskLog::CurrentLogLevel(), TeskLogLevel::NONE);

  testing::TeskLogCapture hook;
  adapter.Log("Gateway", "one");
  adapter.LogWarning("Gateway", "two");
  adapter.LogError("Gateway", nullptr);
  ASSERT_EQ(hook.lines.size(), 3u);
  EXPECT_EQ(hook.lines[0].tag, "Gateway");
  EXPECT_EQ(hook.lines[0].message, "one");
  EXPECT_EQ(hook.lines[1].message, "two");
  // A null message arrives as an absent value, not as empty text.
  EXPECT_FALSE(hook.lines[2].message.has_value());
  EXPECT_TRUE(console.Lines().empty());
}

TEST_F(DebugAdapterTest, InstallerMakesOneAdapterWhenFirstAskedFor) {
  engine::di::Container container;
  container.Bind<TeskFrameworkSettings>().FromInstance(settings);
  container.Install<DebugAdapterInstaller>();
  // Composition alone leaves the start-up mask: errors still reach the console.
  EXPECT_EQ(TeskLog::CurrentLogLevel(), TeskLogLevel::ERROR);

  // Resolving constructs the adapter, and that is when the level drops to NONE.
  auto first = container.Resolve<IDebugAdapter>();
  EXPECT_EQ(TeskLog::CurrentLogLevel(), TeskLogLevel::NONE);
  EXPECT_EQ(container.Resolve<IDebugAdapter>(), first);
  first->LogError("Tag", "hidden");
  EXPECT_TRUE(console.Lines().empty());
}

}  // namespace
}  // namespace Corvane::Framework
