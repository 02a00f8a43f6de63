// The game scene's camera rig as authored: a main camera with its brain, the UI camera stacked
// over it, one virtual camera per visible game state behind the camera service, and the
// optimisation service with its counter and the quality levels it moves along.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "tests/support/content/PlaceholderLevels.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraRenderData.h"
#include "engine/core/Engine.h"
#include "engine/quality/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "template/core/camera/CameraService.h"
#include "template/core/game/GameService.h"
#include "template/core/locator/Tesk.h"
#include "template/core/optimisation/FPSCounter.h"
#include "template/core/optimisation/OptimizationService.h"

namespace Corvane::Content {
namespace camera_rig_test {

using GameSystem::GameService;
using GameSystem::GameState;

// Boots the game with levels that bring no camera and checks the rig behind the camera service.
// StartTheGame is the shared entry; from the service it returns, the tests reach the main camera,
// its brain, the UI camera and the virtual cameras. One test looks at the stacking, one switches
// the game state and follows the brain's blend, and one walks the quality levels. The limit below
// is the longest start-up they wait for, in seconds.
constexpr double kStartSeconds = 10.0;

// Gives the camera service of a started game. The outcome of the wait is not examined here, so
// each caller asserts that the pointer is not null.
CameraService* StartTheGame(engine::Engine& engine) {
  RegisterContent(engine);
  // A level with no camera of its own, so only the rig's cameras go live.
  Testing::PlayThePlaceholderLevels();
  engine::SceneManager::Boot();
  // Both conditions are needed: the main scene being up does not by itself show that a camera
  // service has been loaded.
  engine.RunUntil([] { return MainSceneIsUp() && engine::Object::FindFirstObjectByType<CameraService>(); },
                  kStartSeconds);
  return Tesk::GetService<CameraService>();
}

TEST(CameraRig, TheUiCameraDrawsOverTheMainCameraWhichABrainDrives) {
  engine::Engine engine;
  auto* service = StartTheGame(engine);
  ASSERT_NE(service, nullptr);
  engine::Camera* main = service->MainCamera();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main, engine::Camera::main());
  ASSERT_NE(service->MainCameraBrain(), nullptr);
  EXPECT_EQ(service->MainCameraBrain()->gameObject().GetComponent<engine::Camera>(), main);

  engine::Camera* ui = service->UICamera();
  ASSERT_NE(ui, nullptr);
  auto& stack = engine::CameraRenderData::Of(*main).cameraStack;
  // Fatal, because the next line reads the first entry of the stack.
  ASSERT_EQ(stack.size(), 1u);
  EXPECT_EQ(stack[0].Get(), ui);
  EXPECT_EQ(engine::CameraRenderData::Of(*ui).renderType, engine::CameraRenderType::Overlay);
  EXPECT_EQ(engine::CameraRenderData::Of(*main).renderType, engine::CameraRenderType::Base);
}

TEST(CameraRig, EachVisibleStateHasItsOwnCameraAndTheBrainBlendsToIt) {
  engine::Engine engine;
  auto* service = StartTheGame(engine);
  ASSERT_NE(service, nullptr);
  auto* game = Tesk::GetService<GameService>();
  ASSERT_NE(game, nullptr);
  // The order matters below, where states are picked by index.
  const std::vector<std::pair<GameState, engine::VirtualCamera*>> states{
      {GameState::Ready, service->GameReadyVirtualCamera()},
      {GameState::Playing, service->GamePlayingVirtualCamera()},
      {GameState::Won, service->GameWonVirtualCamera()},
      {GameState::Failed, service->GameFailedVirtualCamera()}};
  for (const auto& [state, camera] : states) {
    ASSERT_NE(camera, nullptr) << ToString(state);
    // Each pair must differ: if two states shared a camera, a switch between them would give the
    // brain nothing to blend to, and a check of the active camera alone would not notice.
    for (const auto& [other, otherCamera] : states) {
      if (other != state) {
        EXPECT_NE(camera, otherCamera) << ToString(state) << " and " << ToString(other);
      }
    }
  }
  engine::CameraBrain* brain = service->MainCameraBrain();
  // Gives the brain a frame to take up the service's camera before the two are compared.
  engine.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), service->ActiveVirtualCamera()) << "the brain shows the service's camera";
  // Won last: the win menu goes on to reload the game scene.
  for (std::size_t index : {1u, 3u, 2u}) {
    // The indices 1, 3 and 2 give Playing, Failed and Won. Ready, at 0, is never switched to and
    // only takes part in the comparison of pairs above.
    const GameState state = states[index].first;
    // Kept as a Ref so that the assertion after the step can tell whether the camera is still
    // there.
    const engine::Ref<engine::VirtualCamera> camera = states[index].second;
    game->SetCurrentGameState(state);
    engine.Step();
    ASSERT_TRUE(camera) << ToString(state);
    EXPECT_EQ(brain->ActiveVirtualCamera(), camera.Get()) << ToString(state);
    // Checked one step after the state change, while the blend has only begun.
    EXPECT_TRUE(brain->IsBlending()) << ToString(state);
    EXPECT_FLOAT_EQ(brain->BlendDuration(), kCameraBlendSeconds);
    engine.RunFor(kCameraBlendSeconds);
    EXPECT_FALSE(brain->IsBlending()) << ToString(state);
    // Compared only once the blend is over; during it the main camera's field of view can lie
    // between those of the two cameras.
    EXPECT_FLOAT_EQ(service->MainCamera()->fieldOfView, camera->lens.fieldOfView) << ToString(state);
  }
}

TEST(CameraRig, TheOptimisationServiceCarriesItsCounterAndStartsAtTheDefaultLevel) {
  engine::Engine engine;
  ASSERT_NE(StartTheGame(engine), nullptr);
  auto* optimisation = Tesk::GetService<OptimizationService>();
  ASSERT_NE(optimisation, nullptr);
  EXPECT_NE(optimisation->gameObject().GetComponent<FPSCounter>(), nullptr);
  EXPECT_TRUE(optimisation->isOptimizationEnabled());
  EXPECT_EQ(engine::QualitySettings::names(), QualityLevelNames());
  // Read before the loop below, which changes the current level.
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), kDefaultQualityLevel);
  for (int level = 0; level < engine::QualitySettings::count(); ++level) {
    // renderPipeline() is asked without a level, so each level has to be made current before its
    // asset can be examined.
    engine::QualitySettings::SetQualityLevel(level);
    EXPECT_NE(std::dynamic_pointer_cast<engine::ForwardPipelineAsset>(engine::QualitySettings::renderPipeline()), nullptr)
        << "every level's asset takes an anti-aliasing setting";
  }
}

}  // namespace camera_rig_test
}  // namespace Corvane::Content
