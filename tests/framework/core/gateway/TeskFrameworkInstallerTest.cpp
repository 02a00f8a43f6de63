/*
 * Composes the framework's bindings through the shared fixture and checks what the container hands
 * out: one shared object for some types, a new one on each request for the back-off handler.
 * Start() is a separate step after Compose(), which lets the second test read the log level
 * between the two.
 */
#include "framework/core/gateway/TeskFrameworkInstaller.h"

#include <gtest/gtest.h>

#include "framework/core/config/TeskFrameworkSettings.h"
#include "framework/core/lifecycle/SceneLoadSignal.h"
#include "framework/core/utils/ExponentialBackoffHandler.h"
#include "framework/services/TeskPopup.h"
#include "tests/support/framework/FrameworkComposition.h"

namespace Corvane::Framework {
namespace {

class TeskFrameworkInstallerTest : public ::testing::Test, protected testing::FrameworkComposition {};

TEST_F(TeskFrameworkInstallerTest, BindsOneOfEverythingButANewBackOffHandlerPerUser) {
  Compose();
  // Both results are alive during the comparison, so two addresses mean two objects.
  EXPECT_NE(container.Resolve<ExponentialBackoffHandler>(), container.Resolve<ExponentialBackoffHandler>());
  EXPECT_EQ(container.Resolve<ITeskFrameworkGateway>(), container.Resolve<ITeskFrameworkGateway>());
  EXPECT_EQ(container.Resolve<TeskFrameworkSettings>(), container.Resolve<TeskFrameworkSettings>());
  EXPECT_EQ(container.Resolve<TeskFrameworkSettings>()->ProjectId, "dunmere");
  EXPECT_TRUE(container.HasBinding<SceneLoadSignal>());
  EXPECT_TRUE(container.HasBinding<Services::TeskPopupOnCloseSignal>());
  EXPECT_NE(container.Resolve<Services::TeskPopup::Factory>(), nullptr);
  // The popup handler comes from a new copy of the canvas template.
  auto handler = container.Resolve<Services::TeskPopupHandler>();
  EXPECT_EQ(handler->name(), "UICanvas");
}

TEST_F(TeskFrameworkInstallerTest, ComposingTheFrameworkSilencesTheConsole) {
  Compose();
  // Compose() alone leaves the level at ERROR. The drop to NONE comes with Start(), so an error
  // logged between the two still passes the mask.
  EXPECT_EQ(TeskLog::CurrentLogLevel(), TeskLogLevel::ERROR);
  Start();
  EXPECT_EQ(TeskLog::CurrentLogLevel(), TeskLogLevel::NONE);
}

}  // namespace
}  // namespace Corvane::Framework
