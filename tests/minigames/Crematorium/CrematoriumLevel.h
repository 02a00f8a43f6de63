#pragma once
// The shipped crematorium level played on its own, with its coffins at hand and the drags that
// carry and launch them, in scaled finger pixels per update.
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/camera/Camera.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Touches.h"
#include "minigames/Crematorium/CrematoriumContent.h"
#include "minigames/Crematorium/CrematoriumMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::Crematorium::Testing {

/// ScaledDelta's reference density.
inline constexpr float kReferenceDpi = 200.0f;
/// A screen corner with nothing of the scene under it.
inline constexpr glm::vec2 kNowhere{20.0f, 20.0f};

struct CrematoriumLevel {
  explicit CrematoriumLevel(const std::function<void(engine::ordered_json&)>& edit = {})
      : session(CrematoriumLevelAsset, edit) {}

  Content::Testing::LevelSession session;
  CrematoriumMiniGameHandler* handler = nullptr;
  std::vector<CombustibleCoffin*> coffins;

  /// Plays up to the level's start with the loading screen gone; false when it never got there.
  bool Start() {
    if (!session.RunUntilPlaying()) return false;
    handler = session.Handler<CrematoriumMiniGameHandler>();
    if (!handler) return false;
    for (const auto& ref : handler->coffins) coffins.push_back(ref.Get());
    return session.RunUntil([] { return engine::GameObject::Find("LoadingCanvas") == nullptr; },
                            Content::Testing::kSessionStartSeconds);
  }
  int Frames(double seconds) const { return engine::testing::FramesFor(seconds, session.dt); }
  void Step(int frames = 1) { session.Step(frames); }

  /// Where a coffin's body shows on the screen.
  static glm::vec2 ScreenOf(CombustibleCoffin& coffin) {
    const glm::vec3 p = engine::Camera::main()->WorldToScreenPoint(coffin.Anchor()->position());
    return {p.x, p.y};
  }
  static float Pixels(float scaled) { return scaled * engine::Screen::dpi() / kReferenceDpi; }
  /// A finger from `from` moved by `scaledStep` (scaled pixels) on each of `updates` frames,
  /// lifted on the last one.
  void Flick(glm::vec2 from, glm::vec2 scaledStep, int updates) {
    std::vector<glm::vec2> path{from};
    for (int i = 1; i <= updates; ++i) {
      path.push_back(from + glm::vec2(Pixels(scaledStep.x), Pixels(scaledStep.y)) * static_cast<float>(i));
    }
    engine::testing::PlayTouches(session.engine, engine::testing::DragFrames(path, updates), session.dt);
  }
  /// A finger put down (and kept down) for a frame.
  void Press(glm::vec2 at) {
    engine::testing::Inject(session.engine, {{engine::testing::TouchInjection::Kind::Down, 0, at}});
    Step();
  }
  void Lift(glm::vec2 at) {
    engine::testing::Inject(session.engine, {{engine::testing::TouchInjection::Kind::Up, 0, at}});
    Step();
  }
  /// Launches the first coffin left with a fast straight drag and plays until it has burnt.
  bool Burn(CombustibleCoffin& coffin) {
    const engine::Ref<CombustibleCoffin> ref(coffin);
    Flick(ScreenOf(coffin), {0.0f, 27.0f}, 10);
    return session.RunUntil([&ref] { return !ref; }, 5.0);
  }
};

}  // namespace Corvane::MiniGames::Crematorium::Testing
