/*
 * Checks the device settings the application service applies, its choice of frame rate, and its
 * reachability and platform queries. The tests set values on the static Application and Screen,
 * run the service, and read the same statics or the tween runner back, so each test makes an
 * engine before anything else.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/testing/SceneBuilder.h"
#include "engine/tween/TweenRunner.h"
#include "template/core/application/ApplicationService.h"

namespace Corvane {
namespace {

TEST(ApplicationService, InitializeAppliesTheDeviceSettings) {
  engine::Engine engine;
  engine::testing::SceneBuilder scene;
  scene.Object("Application").Add<ApplicationService>();
  scene.Wake();

  EXPECT_EQ(engine::Application::targetFrameRate(), ApplicationService::kFrameRate);
  EXPECT_EQ(engine.Get<engine::TweenRunner>().TweenCapacity(), 250);
  EXPECT_EQ(engine.Get<engine::TweenRunner>().SequenceCapacity(), 100);
  EXPECT_EQ(engine::Screen::sleepTimeout(), -1);
}

// 60 frames need either a second processor or a screen wider than 600: one processor gets 30 at
// 600 and 60 at 601, while two get 60 at 600.
TEST(ApplicationService, FrameRateFollowsProcessorsAndScreenWidth) {
  struct Case {
    int processors;
    int width;
    int expected;
  };
  const Case cases[] = {{1, 601, 60}, {1, 600, 30}, {1, 320, 30}, {2, 600, 60}, {8, 1080, 60}};
  for (const auto& c : cases) {
    engine::Engine engine;
    engine::Application::SetProcessorCount(c.processors);
    engine::Screen::SetResolution(c.width, 1024);
    // Called on a bare service outside a scene, so just this one step runs, on the values set
    // above.
    ApplicationService().SetFrameRate();
    EXPECT_EQ(engine::Application::targetFrameRate(), c.expected) << c.processors << " processors, " << c.width << " px";
  }
}

TEST(ApplicationService, ReachabilityAndPlatform) {
  engine::Engine engine;
  using R = engine::NetworkReachability;
  const std::pair<R, bool> cases[] = {
      {R::NotReachable, false}, {R::ReachableViaCarrierDataNetwork, true}, {R::ReachableViaLocalAreaNetwork, true}};
  // The value is changed on one engine between calls, so the query has to read it anew each time.
  for (const auto& [reachability, expected] : cases) {
    engine::Application::SetInternetReachability(reachability);
    EXPECT_EQ(ApplicationService::HasInternetReachability(), expected) << static_cast<int>(reachability);
  }
  EXPECT_TRUE(ApplicationService::Android());
  EXPECT_FALSE(ApplicationService::iOS());
}

}  // namespace
}  // namespace Corvane
