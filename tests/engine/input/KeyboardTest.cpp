/*
 * Checks in which frame a key press becomes visible to code that polls the keyboard. A press made
 * between frames, or while one is running, is held for the next frame, reads as down throughout it
 * and is gone afterwards. The tests record frame numbers, so a press that shows up early, late or
 * twice fails them.
 */
#include "engine/input/Keyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/testing/SceneBuilder.h"

namespace engine {
namespace {

// Notes, in every stage it can see, whether A is down.
class KeyWatcher : public Behaviour {
 public:
  std::vector<std::int64_t> downInUpdate;
  bool downInLateUpdate = false;
  void Update() override {
    if (Keyboard::GetKeyDown(KeyCode::A)) downInUpdate.push_back(Time::frameCount());
  }
  // Keeps a true once seen, because the frames that run after the press would otherwise overwrite
  // it with false.
  void LateUpdate() override { downInLateUpdate = downInLateUpdate || Keyboard::GetKeyDown(KeyCode::A); }
};

TEST(Keyboard, APressGoesDownInTheNextFrameOnlyAndOnlyForItsKey) {
  Engine engine;
  testing::SceneBuilder scene;
  auto& watcher = scene.Object("Watcher").Add<KeyWatcher>();
  scene.Wake();
  engine.Step();
  const std::int64_t pressedAfter = Time::frameCount();
  Keyboard::PressKey(KeyCode::A);
  EXPECT_FALSE(Keyboard::GetKeyDown(KeyCode::A)) << "between frames nothing is down";
  engine.RunFrames(3);
  EXPECT_EQ(watcher.downInUpdate, (std::vector<std::int64_t>{pressedAfter + 1}));
  EXPECT_TRUE(watcher.downInLateUpdate);
  EXPECT_FALSE(Keyboard::GetKeyDown(KeyCode::A));

  Keyboard::PressKey(KeyCode::B);
  engine.Step();
  EXPECT_EQ(watcher.downInUpdate.size(), 1u) << "another key is not A";
}

TEST(Keyboard, APressMadeDuringAFrameGoesDownInTheFollowingOne) {
  Engine engine;
  std::vector<std::int64_t> seen;
  engine.AddStageHandler(FrameStage::Update, [&] {
    if (Keyboard::GetKeyDown(KeyCode::A)) seen.push_back(Time::frameCount());
    // Pressed in frame 2 after that frame's check, so it shows in frame 3 and no longer in frame
    // 4.
    if (Time::frameCount() == 2) Keyboard::PressKey(KeyCode::A);
  });
  engine.RunFrames(4);
  EXPECT_EQ(seen, (std::vector<std::int64_t>{3}));
}

}  // namespace
}  // namespace engine
