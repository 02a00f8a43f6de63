// The photo's card: it pops up in 0.5 s with the photo read back at the end of its frame and
// hides by itself 3 s after it was asked to appear; once fully up, a tap anywhere hides it at
// once; a hide while it is still popping up leaves it hidden.
#include "minigames/CrimeScenePhotography/Polaroid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/haptics/Haptics.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/Touches.h"
#include "tests/minigames/CrimeScenePhotography/PhotographyTestScene.h"

namespace Corvane::MiniGames::CrimeScenePhotography {
namespace polaroid_test {

using namespace Testing;

// Seconds an untouched card stays up, as the level wants them.
constexpr float kAutoHide = 3.0f;
const int kAppearFrames = FramesFor(Polaroid::kAppearSeconds);
const int kHideFrames = FramesFor(Polaroid::kHideSeconds);
// Anywhere off the card.
constexpr glm::vec2 kElsewhere{100.0f, 100.0f};

struct CardStage {
  engine::Engine engine;
  Polaroid* card = nullptr;
  std::shared_ptr<engine::RenderTexture> photo = std::make_shared<engine::RenderTexture>("PhotoKnife", 512, 512);
  CardStage() {
    engine::testing::SceneBuilder scene;
    card = &Card(scene);
    auto& camera = scene.Object("PhotoCamera").Add<engine::Camera>();
    camera.targetTexture = photo;
    camera.SetEnabled(false);
    scene.Wake();
    camera.Render();
  }
  void Step(int frames = 1) { engine.RunFrames(frames, kDt); }
  float Scale() const { return card->transform().localScale().x; }
};

TEST(PolaroidTest, TheCardPopsUpWithThePhotoAndHidesByItselfAfterThreeSeconds) {
  CardStage stage;
  stage.Step();
  EXPECT_EQ(stage.Scale(), 0.0f) << "no card before a photo";
  stage.card->Appear(stage.photo);
  const std::int64_t asked = engine::Time::frameCount();
  EXPECT_TRUE(stage.card->Active());
  ASSERT_FALSE(engine::Haptics::Pulses().empty());
  EXPECT_EQ(engine::Haptics::Pulses().back().preset, engine::HapticPreset::HeavyImpact);
  // The read-back waits for the end of the frame.
  EXPECT_EQ(stage.card->renderContainer->texture.photo, nullptr);
  stage.Step();
  const engine::Texture2D& shown = stage.card->renderContainer->texture;
  ASSERT_NE(shown.photo, nullptr);
  EXPECT_EQ(shown.name, "PhotoKnife");
  EXPECT_EQ(shown.width, 512);
  EXPECT_EQ(shown.photo->frame, stage.photo->lastRender()->frame);
  // The pop starts with the next frame.
  stage.Step(kAppearFrames - 1);
  EXPECT_NE(stage.Scale(), 1.0f);
  stage.Step();
  EXPECT_FLOAT_EQ(stage.Scale(), 1.0f) << "fully up half a second after the read-back";

  ASSERT_EQ(stage.card->autoHideTime, kAutoHide);
  const int hideAt = FramesFor(kAutoHide);
  stage.Step(static_cast<int>(asked + hideAt - 1 - engine::Time::frameCount()));
  EXPECT_TRUE(stage.card->Active());
  stage.Step();
  EXPECT_FALSE(stage.card->Active()) << "hidden " << hideAt << " frames after it was asked to appear";
  stage.Step(kHideFrames);
  EXPECT_EQ(stage.Scale(), 0.0f);
}

TEST(PolaroidTest, OnceFullyUpATapAnywhereHidesItAndCancelsTheTimedHide) {
  CardStage stage;
  stage.Step();
  stage.card->Appear(stage.photo);
  stage.Step();
  engine::testing::Tap(stage.engine, kElsewhere, kDt);
  EXPECT_TRUE(stage.card->Active()) << "a tap while it pops up does not hide it";
  stage.Step(kAppearFrames);
  engine::testing::Tap(stage.engine, kElsewhere, kDt);
  EXPECT_FALSE(stage.card->Active());
  EXPECT_FALSE(stage.card->IsInvoking(Polaroid::kHide));
  stage.Step(kHideFrames);
  EXPECT_EQ(stage.Scale(), 0.0f);
}

TEST(PolaroidTest, AHideWhileTheCardPopsUpLeavesItHidden) {
  CardStage stage;
  stage.Step();
  stage.card->Appear(stage.photo);
  stage.Step(kAppearFrames / 3);
  ASSERT_GT(stage.Scale(), 0.0f);
  stage.card->Hide();
  stage.Step(kAppearFrames + kHideFrames);
  EXPECT_EQ(stage.Scale(), 0.0f) << "the pop does not bring the card back";
  engine::testing::Tap(stage.engine, kElsewhere, kDt);
  EXPECT_FALSE(stage.card->Active());
}

// A second photo within the first one's three seconds gets its own three seconds.
TEST(PolaroidTest, ASecondPhotoKeepsTheCardUpForItsOwnThreeSeconds) {
  CardStage stage;
  stage.Step();
  stage.card->Appear(stage.photo);
  stage.Step(FramesFor(1.0));
  stage.card->Appear(stage.photo);
  const std::int64_t second = engine::Time::frameCount();
  const int hideAt = FramesFor(stage.card->autoHideTime);
  stage.Step(hideAt - 1);
  EXPECT_TRUE(stage.card->Active());
  stage.Step();
  EXPECT_FALSE(stage.card->Active());
  EXPECT_EQ(engine::Time::frameCount(), second + hideAt);
}

}  // namespace polaroid_test
}  // namespace Corvane::MiniGames::CrimeScenePhotography
