#pragma once
// The autopsy report level on its own, from the home menu to each step: the view finder up, the
// frame on the body's required part, the photo taken, the report ready to be signed; and where
// the signature lies on the screen, so a test traces it with a finger as a player does.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/camera/Camera.h"
#include "engine/json/JsonValue.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Frames.h"
#include "minigames/AutopsyReport/AutopsyReportContent.h"
#include "minigames/AutopsyReport/AutopsyReportMiniGameHandler.h"
#include "minigames/AutopsyReport/AutopsyReportUIHandler.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::AutopsyReport::Testing {

using Content::Testing::LevelSession;
using engine::testing::FramesFor;

/// Long enough for any step of the level to come (the view finder, the photo, the report).
inline constexpr double kStepSeconds = 6.0;

/// Changes the layout asset of the session's scene (call before the scene is built).
inline void EditLayout(const std::function<void(engine::ordered_json&)>& edit) {
  auto json = engine::Resources::LoadJson(AutopsyReportLayoutAsset);
  if (!json) return;
  edit(*json);
  engine::Resources::RegisterAsset(AutopsyReportLayoutAsset, *json);
}

inline AutopsyReportMiniGameHandler* Handler(const LevelSession& session) {
  return session.Handler<AutopsyReportMiniGameHandler>();
}
inline AutopsyReportUIHandler& Ui(const LevelSession& session) { return *Handler(session)->uiHandler; }
inline ViewFinder& Finder(const LevelSession& session) { return *Ui(session).viewFinder; }

/// What the frame's trigger meets.
inline engine::RectTransform& FrameTarget(const LevelSession& session) {
  return dynamic_cast<engine::RectTransform&>(*Finder(session).transform().parent()->Find("FrameTarget"));
}

/// Puts the frame at `offset` from what its trigger meets, as a drag would leave it.
inline void PlaceFrame(const LevelSession& session, glm::vec2 offset) {
  auto& frame = dynamic_cast<engine::RectTransform&>(Finder(session).transform());
  frame.SetAnchoredPosition(FrameTarget(session).anchoredPosition() + offset);
}

inline bool ViewFinderUp(const LevelSession& session) { return Finder(session).gameObject().activeInHierarchy(); }

/// From the start to the report ready to be signed: the frame onto the body, the photo.
inline bool RunUntilSigning(LevelSession& session) {
  if (!session.RunUntilPlaying()) return false;
  if (!session.RunUntil([&session] { return ViewFinderUp(session); }, kStepSeconds)) return false;
  PlaceFrame(session, {0.0f, 0.0f});
  engine::Button& photo = *Ui(session).enablePhotoButton;
  if (!session.RunUntil([&photo] { return photo.interactable; }, kStepSeconds)) return false;
  session.Tap(photo.gameObject());
  return session.RunUntil([&session] { return Ui(session).CanDrawingSign(); }, kStepSeconds);
}

/// The screen point of a point of the signature (its texture's UV), through the main camera.
inline glm::vec2 SignScreenPoint(const LevelSession& session, glm::vec2 uv) {
  const SignArea& area = *Ui(session).signArea;
  const auto layout = LoadLayout();
  const glm::vec2 size = layout->signArea.size;
  const glm::vec3 local{(uv.x - 0.5f) * size.x, 0.0f, (uv.y - 0.5f) * size.y};
  const glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint(area.transform().TransformPoint(local));
  return {screen.x, screen.y};
}

/// The signature's first stroke on the screen.
inline std::vector<glm::vec2> SignaturePath(const LevelSession& session) {
  const auto level = Handler(session)->CurrentLevel();
  std::vector<glm::vec2> path;
  for (glm::vec2 uv : level->miniGameSettings.signAreaScriptable.sign.strokes.at(0)) {
    path.push_back(SignScreenPoint(session, uv));
  }
  return path;
}

}  // namespace Corvane::MiniGames::AutopsyReport::Testing
