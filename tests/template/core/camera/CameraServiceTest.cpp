/*
 * Checks which virtual camera the service enables, how it stacks the overlay camera, and how
 * punches and shakes drive camera noise. The fixture builds a scene with a game service, the real
 * cameras and five virtual cameras, and wakes it once everything is wired. Tests then change the
 * game state or call the service, and read the enabled cameras as a short string. The brain picks
 * its active camera during a frame, so tests that look at it step the engine first. Noise is
 * followed frame by frame with a step that floats represent exactly.
 */
#include "template/core/camera/CameraService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/camera/CameraRenderData.h"
#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/SceneBuilder.h"
#include "template/core/game/GameService.h"
#include "template/core/locator/Tesk.h"

namespace Corvane {
namespace camera_service_test {

using engine::Camera;
using engine::CameraBrain;
using engine::CameraNoise;
using engine::CameraRenderData;
using engine::VirtualCamera;
using GameSystem::GameService;
using GameSystem::GameState;

// A binary-exact frame: a punch of kPunch seconds lasts kPunchFrames frames.
constexpr double kDt = 1.0 / 64.0;
// Tied to the frame length and to kPunchFrames: 0.5 s at 64 frames a second gives 32 frames, so
// the three have to change together.
constexpr float kPunch = 0.5f;
constexpr int kPunchFrames = 32;

// The defaults describe the full scene; a test names only the field it turns off.
struct Options {
  bool setUICameraAsOverlay = true;
  bool listenForGameStates = true;
  bool setGameReadyCamAtStart = true;
  bool playingCamera = true;
  bool cameras = true;  // the main and UI cameras
};

class CameraServiceTest : public ::testing::Test {
 protected:
  // Called by each test rather than by the constructor, so a test can choose its options and
  // attach a log recorder before the scene wakes. Cameras left out by an option stay null in the
  // fixture.
  void Build(Options options = {}) {
    engine::testing::SceneBuilder scene;
    game = &scene.Object("GameService").Add<GameService>();
    if (options.cameras) {
      auto mainObject = scene.Object("Main Camera");
      // The tag, not the object's name, is what the service later finds this camera by.
      mainObject.object().SetTag(std::string(Camera::kMainCameraTag));
      mainCamera = &mainObject.Add<Camera>();
      brain = &mainObject.Add<CameraBrain>();
      auto uiObject = scene.Object("UICamera");
      uiObject.object().SetTag(std::string(Camera::kUiCameraTag));
      uiCamera = &uiObject.Add<Camera>();
    }
    ready = &scene.Object("ReadyCam").Add<VirtualCamera>();
    if (options.playingCamera) playing = &scene.Object("PlayingCam").Add<VirtualCamera>();
    won = &scene.Object("WonCam").Add<VirtualCamera>();
    failed = &scene.Object("FailedCam").Add<VirtualCamera>();
    // Starts disabled and is not given to the service, so it stands for a camera the service knows
    // only when it is passed in.
    custom = &scene.Object("MiniGameCam").Add<VirtualCamera>([](VirtualCamera& c) { c.SetEnabled(false); });
    service = &scene.Object("CameraService").Add<CameraService>([&](CameraService& s) {
      s.gameReadyVirtualCamera = ready;
      // Null when the playing camera is left out.
      s.gamePlayingVirtualCamera = playing;
      s.gameWonVirtualCamera = won;
      s.gameFailedVirtualCamera = failed;
      s.noiseSettings = profile;
      s.setUICameraAsOverlay = options.setUICameraAsOverlay;
      s.listenForGameStates = options.listenForGameStates;
      s.setGameReadyCamAtStart = options.setGameReadyCamAtStart;
    });
    // Wakes the objects only after the service has all its references, since its start-up already
    // shows a camera and stacks the overlay.
    scene.Wake();
  }

  /// "R P W F C": the enabled ones of the four state cameras and the mini-game's, "-" for off.
  std::string Enabled() const {
    std::string text;
    // The first element fixes the pair type, which the other braces then take.
    for (auto [cam, letter] : {std::pair{ready, 'R'}, {playing, 'P'}, {won, 'W'}, {failed, 'F'}, {custom, 'C'}}) {
      // A camera that was not built counts as off, so the string keeps its five places. With the
      // won and the mini-game camera on it reads "--W-C".
      text += cam && cam->enabled() ? letter : '-';
    }
    return text;
  }

  engine::Engine engine;
  // Shared with the service, so tests can tell by pointer whether a noise stage uses this default
  // or a profile passed in.
  std::shared_ptr<engine::NoiseProfile> profile = std::make_shared<engine::NoiseProfile>(
      engine::NoiseProfile{"Handheld", {0.2f, 0.2f, 0.0f}, {1.0f, 1.0f, 0.0f}, 2.0f});
  // These pointers do not own anything: the objects belong to the scene, and a pointer is dead
  // once its object is destroyed.
  GameService* game = nullptr;
  Camera* mainCamera = nullptr;
  Camera* uiCamera = nullptr;
  CameraBrain* brain = nullptr;
  VirtualCamera* ready = nullptr;
  VirtualCamera* playing = nullptr;
  VirtualCamera* won = nullptr;
  VirtualCamera* failed = nullptr;
  VirtualCamera* custom = nullptr;
  CameraService* service = nullptr;
};

TEST_F(CameraServiceTest, AtStartShowsTheReadyCameraAndStacksTheUiCameraOverTheMainCamera) {
  Build();
  EXPECT_EQ(Enabled(), "R----");
  EXPECT_EQ(service->ActiveVirtualCamera(), ready);
  auto* data = mainCamera->gameObject().GetComponent<CameraRenderData>();
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->cameraStack.size(), 1u);
  EXPECT_EQ(data->cameraStack[0].Get(), uiCamera);
  EXPECT_EQ(service->MainCamera(), mainCamera);
  EXPECT_EQ(service->UICamera(), uiCamera);
  EXPECT_EQ(service->MainCameraBrain(), brain);

  // The brain takes up the enabled camera only in a frame.
  engine.Step(kDt);
  EXPECT_EQ(brain->ActiveVirtualCamera(), ready) << "the brain shows what the service enabled";
}

TEST_F(CameraServiceTest, WithoutTheOverlayFlagNothingIsStacked) {
  Build({.setUICameraAsOverlay = false});
  auto* data = mainCamera->gameObject().GetComponent<CameraRenderData>();
  // Both outcomes count as nothing stacked: no render data at all, or render data with an empty
  // stack.
  EXPECT_TRUE(data == nullptr || data->cameraStack.empty());
}

// The states are set in order and only the final picture is compared. PrintTo makes a failing case
// show its expected string.
struct StateCase {
  std::vector<GameState> states;
  const char* enabled;
  friend void PrintTo(const StateCase& c, std::ostream* os) { *os << c.enabled; }
};

class CameraServiceStates : public CameraServiceTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(CameraServiceStates, EachVisibleStateShowsItsCamera) {
  Build();
  for (GameState state : GetParam().states) game->SetCurrentGameState(state);
  EXPECT_EQ(Enabled(), GetParam().enabled);
}

// Paused and Skipped have no camera of their own, so the one before stays: Failed, Paused, Skipped
// still ends at "---F-". Going back from Won to Ready shows that a state camera can return.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraServiceStates,
    ::testing::Values(StateCase{{GameState::Playing}, "-P---"}, StateCase{{GameState::Playing, GameState::Won}, "--W--"},
                      StateCase{{GameState::Playing, GameState::Failed}, "---F-"},
                      StateCase{{GameState::Won, GameState::Ready}, "R----"},
                      StateCase{{GameState::Playing, GameState::Paused}, "-P---"},
                      StateCase{{GameState::Playing, GameState::Skipped}, "-P---"},
                      StateCase{{GameState::Failed, GameState::Paused, GameState::Skipped}, "---F-"}));

// The ready camera still appears, because showing it at the start is a separate option from
// listening.
TEST_F(CameraServiceTest, AServiceNotListeningIgnoresStateChanges) {
  Build({.listenForGameStates = false});
  game->SetCurrentGameState(GameState::Won);
  EXPECT_EQ(Enabled(), "R----");
}

// The win happens while the service is disabled and leaves the ready camera on; the failure after
// enabling is followed again.
TEST_F(CameraServiceTest, ADisabledServiceStopsFollowingAndFollowsAgainWhenEnabled) {
  Build();
  service->SetEnabled(false);
  game->SetCurrentGameState(GameState::Won);
  EXPECT_EQ(Enabled(), "R----");
  service->SetEnabled(true);
  game->SetCurrentGameState(GameState::Failed);
  EXPECT_EQ(Enabled(), "---F-");
}

TEST_F(CameraServiceTest, SetVirtualCameraLeavesOtherCamerasAsTheyWere) {
  Build();
  service->SetVirtualCamera(nullptr);
  EXPECT_EQ(Enabled(), "R----") << "none is ignored";

  // Switches the ready camera off, as it is one of the service's four state cameras.
  service->SetVirtualCamera(custom);
  EXPECT_EQ(Enabled(), "----C");
  EXPECT_EQ(service->ActiveVirtualCamera(), custom);
  // A mini-game's camera enabled earlier stays enabled under the next state camera.
  service->LevelWon();
  // Only the state cameras are switched against each other, so the picture goes from "----C" to
  // "--W-C".
  EXPECT_EQ(Enabled(), "--W-C");
  EXPECT_EQ(service->ActiveVirtualCamera(), won);
  engine.Step(kDt);
  EXPECT_EQ(brain->ActiveVirtualCamera(), won) << "the newest enabled wins among equal priorities";
}

// The hooks work without a change of game state. Once the mini-game camera is on, it stays on
// through the later hooks while the state camera beside it changes.
TEST_F(CameraServiceTest, LevelHooksShowTheirCameras) {
  Build();
  service->StepStarted();
  EXPECT_EQ(Enabled(), "-P---") << "no camera given: the playing camera";
  service->StepStarted(custom);
  EXPECT_EQ(Enabled(), "----C");
  service->LevelFailed();
  EXPECT_EQ(Enabled(), "---FC");
  service->LevelLoaded();
  EXPECT_EQ(Enabled(), "R---C");
}

// The fallback to the playing camera finds none, and setting no camera is ignored, so the ready
// camera stays active.
TEST_F(CameraServiceTest, StepStartedWithNoCameraAndNoPlayingCameraChangesNothing) {
  Build({.playingCamera = false});
  service->StepStarted();
  EXPECT_EQ(Enabled(), "R----");
  EXPECT_EQ(service->ActiveVirtualCamera(), ready);
}

TEST_F(CameraServiceTest, TheOverlayStackHoldsACameraOnceAndClearingLeavesOnlyIt) {
  Build();
  auto& other = engine::GameObject::Create("Other").AddComponent<Camera>();
  // A reference to the live stack, so the checks below see what the service changes in it.
  auto& stack = CameraRenderData::Of(*mainCamera).cameraStack;
  // The UI camera was already stacked at the start, so adding it again leaves one entry.
  service->SetOverlayCamera(service->UICamera(), false);
  EXPECT_EQ(stack.size(), 1u);
  service->SetOverlayCamera(&other, false);
  ASSERT_EQ(stack.size(), 2u);
  EXPECT_EQ(stack[1].Get(), &other);

  // Clearing takes the stack from two entries down to the one camera set by this call.
  service->SetOverlayCamera(nullptr, true);  // none: the UI camera
  ASSERT_EQ(stack.size(), 1u);
  EXPECT_EQ(stack[0].Get(), uiCamera);
}

TEST_F(CameraServiceTest, MissingCamerasYieldNoneAndTheOverlayIsSkippedWithAWarning) {
  // Attached before Build, because the warning is logged while the scene wakes.
  engine::testing::LogRecorder log(engine);
  Build({.cameras = false});
  EXPECT_EQ(service->MainCamera(), nullptr);
  EXPECT_EQ(service->UICamera(), nullptr);
  EXPECT_EQ(service->MainCameraBrain(), nullptr);
  EXPECT_TRUE(log.Contains("there is no main camera")) << ::testing::PrintToString(log.Messages());
}

// The replacement has another name but the same tag, which is enough for the service to find it.
// Having found none in between must not be remembered, or the new camera would be missed.
TEST_F(CameraServiceTest, CachedCamerasAreLookedUpAgainOnceDestroyed) {
  Build();
  // Takes the brain with it, since both components sit on this object.
  engine::Object::DestroyImmediate(&mainCamera->gameObject());
  EXPECT_EQ(service->MainCamera(), nullptr);
  EXPECT_EQ(service->MainCameraBrain(), nullptr);
  auto& replacement = engine::GameObject::Create("New Main Camera");
  replacement.SetTag(std::string(Camera::kMainCameraTag));
  auto& camera = replacement.AddComponent<Camera>();
  // On the same object as the camera, where the service is expected to find it.
  auto& newBrain = replacement.AddComponent<CameraBrain>();
  EXPECT_EQ(service->MainCamera(), &camera);
  EXPECT_EQ(service->MainCameraBrain(), &newBrain);
}

TEST_F(CameraServiceTest, APunchFadesItsGainsOverItsDurationThenRemovesTheNoise) {
  Build();
  engine.Step(kDt);  // the brain takes up the ready camera, which the punch defaults to
  service->Punch(kPunch);
  CameraNoise* noise = ready->Noise();
  ASSERT_NE(noise, nullptr) << "a noise stage is added";
  EXPECT_EQ(noise->profile, profile) << "the service's noise by default";
  // The first step already counts one frame's time.
  EXPECT_FLOAT_EQ(noise->amplitudeGain, 1.0f - 1.0f / kPunchFrames);
  EXPECT_FLOAT_EQ(noise->frequencyGain, 1.0f - 1.0f / kPunchFrames);

  // Gains fall by 1/32 a frame: frame 1 gives 1 - 2/32 = 0.9375 and frame 31 gives 0. The profile
  // has to stay in place until then.
  for (int frame = 1; frame < kPunchFrames; ++frame) {
    engine.Step(kDt);
    const float gain = 1.0f - static_cast<float>(frame + 1) / kPunchFrames;
    ASSERT_FLOAT_EQ(noise->amplitudeGain, gain) << "frame " << frame;
    ASSERT_EQ(noise->profile, profile);
  }
  EXPECT_FLOAT_EQ(noise->amplitudeGain, 0.0f);
  // Removal comes one frame after the gains reach zero, and it sets them back to 1 so that a later
  // noise starts at full strength.
  engine.Step(kDt);
  EXPECT_EQ(noise->profile, nullptr);
  EXPECT_FLOAT_EQ(noise->amplitudeGain, 1.0f);
  EXPECT_FLOAT_EQ(noise->frequencyGain, 1.0f);
}

// No frame is stepped: the punch has to finish inside the call.
TEST_F(CameraServiceTest, APunchOfNoTimeEndsAtOnceOnTheGivenCameraWithTheGivenNoise) {
  Build();
  auto other = std::make_shared<engine::NoiseProfile>();
  // A gain other than 1, so the reset at the end of the punch can be seen.
  won->GetOrAddNoise().amplitudeGain = 0.3f;
  service->Punch(0.0f, won, other);
  EXPECT_EQ(won->Noise()->profile, nullptr);
  EXPECT_FLOAT_EQ(won->Noise()->amplitudeGain, 1.0f);
  EXPECT_EQ(ready->Noise(), nullptr);
}

// Without a brain there is no active camera to fall back on, so neither call adds a noise stage or
// starts a shake.
TEST_F(CameraServiceTest, APunchWithoutACameraOnlyWarns) {
  engine::testing::LogRecorder log(engine);
  Build({.cameras = false});
  service->Punch(kPunch);
  service->StartShake();
  EXPECT_EQ(ready->Noise(), nullptr);
  EXPECT_EQ(service->CurrentlyShakingCam(), nullptr);
  EXPECT_TRUE(log.Contains("no virtual camera to punch"));
}

TEST_F(CameraServiceTest, AShakeLastsUntilStoppedAndANewShakeStopsTheFirst) {
  Build();
  // The camera is given, so no frame is needed for the brain to take one up.
  service->StartShake(ready);
  CameraNoise* first = ready->Noise();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->profile, profile);
  // 128 frames, or 2 seconds: four times as long as the punch above would last.
  engine.RunFrames(kPunchFrames * 4, kDt);
  EXPECT_EQ(first->profile, profile) << "endless";

  service->SetShakeSettings(0.25f, std::nullopt);
  EXPECT_FLOAT_EQ(first->amplitudeGain, 0.25f);
  EXPECT_FLOAT_EQ(first->frequencyGain, 1.0f) << "a gain not given is left";

  auto other = std::make_shared<engine::NoiseProfile>();
  // Starting on another camera stops the running shake first, so at most one camera is tracked as
  // shaking.
  service->StartShake(won, other);
  EXPECT_EQ(first->profile, nullptr) << "the first camera's profile is removed";
  EXPECT_FLOAT_EQ(first->amplitudeGain, 0.25f) << "stopping leaves the gains";
  EXPECT_EQ(service->CurrentlyShakingCam(), won);
  EXPECT_EQ(won->Noise()->profile, other);
  // The new shake begins with full gains; the 0.25 set on the first camera does not carry over.
  EXPECT_FLOAT_EQ(won->Noise()->amplitudeGain, 1.0f);

  service->StopShake();
  EXPECT_EQ(won->Noise()->profile, nullptr);
  EXPECT_EQ(service->CurrentlyShakingCam(), nullptr);
}

// The two calls differ: stopping only logs the message, while tuning throws an exception with the
// same text.
TEST_F(CameraServiceTest, StoppingOrTuningWithNothingShakingSaysSo) {
  engine::testing::LogRecorder log(engine);
  Build();
  service->StopShake();
  EXPECT_TRUE(log.Contains("There is no active shaking cam"));
  try {
    service->SetShakeSettings(0.5f, 0.5f);
    // Reached only if the call above did not throw.
    ADD_FAILURE() << "no error";
  } catch (const engine::InvalidOperationException& error) {
    // Made a string so that the text is compared and not the pointers.
    EXPECT_EQ(std::string(error.what()), "There is no active shaking cam");
  }
  EXPECT_EQ(ready->Noise(), nullptr) << "nothing changed";
}

}  // namespace camera_service_test
}  // namespace Corvane
