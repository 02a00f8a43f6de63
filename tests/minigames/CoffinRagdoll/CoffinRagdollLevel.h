#pragma once
// The shipped coffin level played on its own, with its bodies at hand and the flicks that throw
// them, in scaled finger pixels per update.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/camera/Camera.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Touches.h"
#include "minigames/CoffinRagdoll/CoffinRagdollContent.h"
#include "minigames/CoffinRagdoll/CoffinRagdollMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::CoffinRagdoll::Testing {

/// ScaledDelta's reference density.
inline constexpr float kReferenceDpi = 200.0f;

struct CoffinRagdollLevel {
  explicit CoffinRagdollLevel(const std::function<void(engine::ordered_json&)>& edit = {})
      : session(CoffinRagdollLevelAsset, edit) {}

  Content::Testing::LevelSession session;
  CoffinRagdollMiniGameHandler* handler = nullptr;
  std::vector<ThrowableRagdoll*> bodies;

  /// Plays up to the level's start, its first coffin fully grown and the loading screen gone; false
  /// when it never got there.
  bool Start() {
    if (!session.RunUntilPlaying()) return false;
    handler = session.Handler<CoffinRagdollMiniGameHandler>();
    if (!handler) return false;
    for (const auto& ref : handler->ragdolls) bodies.push_back(ref.Get());
    return session.RunUntil(
        [this] {
          const Coffin* coffin = handler->CurrentCoffin();
          return engine::GameObject::Find("LoadingCanvas") == nullptr && handler->CoffinReady() && coffin &&
                 coffin->transform().localScale() == glm::vec3(1.0f);
        },
        Content::Testing::kSessionStartSeconds);
  }
  int Frames(double seconds) const { return engine::testing::FramesFor(seconds, session.dt); }
  void Step(int frames = 1) { session.Step(frames); }

  /// Where a body's torso shows on the screen.
  static glm::vec2 ScreenOf(const ThrowableRagdoll& body) {
    const glm::vec3 p = engine::Camera::main()->WorldToScreenPoint(body.anchoredTransform->position());
    return {p.x, p.y};
  }
  /// Screen pixels for a scaled delta.
  static float Pixels(float scaled) { return scaled * engine::Screen::dpi() / kReferenceDpi; }
  /// A finger from `from` moved by `scaledStep` (scaled pixels) on each of `updates` frames,
  /// lifted on the last one.
  void Flick(glm::vec2 from, glm::vec2 scaledStep, int updates, int pointer = 0) {
    std::vector<glm::vec2> path{from};
    for (int i = 1; i <= updates; ++i) {
      path.push_back(from + glm::vec2(Pixels(scaledStep.x), Pixels(scaledStep.y)) * static_cast<float>(i));
    }
    engine::testing::PlayTouches(session.engine, engine::testing::DragFrames(path, updates, pointer), session.dt);
  }
};

}  // namespace Corvane::MiniGames::CoffinRagdoll::Testing
