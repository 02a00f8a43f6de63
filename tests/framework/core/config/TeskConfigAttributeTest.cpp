/*
 * Checks that the attribute calls a type's static Install on the target it is given, and logs an
 * error text when the type has none.
 */
#include "framework/core/config/TeskConfigAttribute.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/testing/LogRecorder.h"

namespace Corvane::Framework {
namespace {

struct Target {
  int installs = 0;
};

struct StaticInstaller {
  static void Install(Target& target) { ++target.installs; }
};
// Declares no Install of its own; the inherited one must be found too.
struct DerivedInstaller : StaticInstaller {};
struct PlainInstaller {};

TEST(InstallTeskFrameworkServiceAttribute, CallsAStaticInstallOrSaysItIsMissing) {
  engine::Engine engine;
  engine::testing::LogRecorder log(engine);
  Target target;
  InstallTeskFrameworkServiceAttribute::InvokeInstaller<StaticInstaller>(target);
  InstallTeskFrameworkServiceAttribute::InvokeInstaller<DerivedInstaller>(target);
  EXPECT_EQ(target.installs, 2);
  EXPECT_TRUE(log.Lines().empty());

  InstallTeskFrameworkServiceAttribute::InvokeInstaller<PlainInstaller>(target);
  // The count stays at 2: a missing Install is logged, and the call returns normally.
  EXPECT_EQ(target.installs, 2);
  EXPECT_EQ(log.Messages(), std::vector<std::string>{"Method of PlainInstaller is missing"});
}

}  // namespace
}  // namespace Corvane::Framework
