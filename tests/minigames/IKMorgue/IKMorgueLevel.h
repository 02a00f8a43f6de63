#pragma once
// The shipped body-fitting level played on its own, with its handler, body and indicators at hand
// and drags that carry a limb to a world point.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Touches.h"
#include "minigames/IKMorgue/IKMorgueContent.h"
#include "minigames/IKMorgue/IKMorgueMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::IKMorgue::Testing {

struct IKMorgueLevel {
  explicit IKMorgueLevel(const std::function<void(engine::ordered_json&)>& edit = {}) : session(IKMorgueLevelAsset, edit) {}

  Content::Testing::LevelSession session;
  IKMorgueMiniGameHandler* handler = nullptr;

  /// Plays until the indicators are up and the loading screen is gone; false when it never got there.
  bool Start() {
    if (!session.RunUntilPlaying()) return false;
    handler = session.Handler<IKMorgueMiniGameHandler>();
    if (!handler) return false;
    return session.RunUntil(
        [this] {
          return engine::GameObject::Find("LoadingCanvas") == nullptr && handler->SlideTutorial() != nullptr &&
                 handler->SpawnedIndicators().size() == static_cast<std::size_t>(kLimbCount);
        },
        Content::Testing::kSessionStartSeconds);
  }
  int Frames(double seconds) const { return engine::testing::FramesFor(seconds, session.dt); }
  void Step(int frames = 1) { session.Step(frames); }

  CharacterController& Character() const { return *handler->characterController; }
  LimbSelector& Limb(int i) const {
    return static_cast<LimbSelector&>(*Character().Selectors().at(static_cast<std::size_t>(i)));
  }
  IndicatorHandler& IndicatorOf(int i) const { return *Limb(i).Indicator(); }
  static glm::vec2 ScreenOf(glm::vec3 world) {
    const glm::vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  static glm::vec2 ScreenOf(const engine::Component& c) { return ScreenOf(c.transform().position()); }
};

}  // namespace Corvane::MiniGames::IKMorgue::Testing
