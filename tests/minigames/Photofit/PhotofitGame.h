#pragma once
// The carousel level played in the shipped game scene as its only level, run until its buttons
// have grown in and the loading screen has gone, with the frame of each progress report.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/json/JsonValue.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Frames.h"
#include "engine/ui/Button.h"
#include "minigames/Photofit/PhotofitContent.h"
#include "minigames/Photofit/PhotofitMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::Photofit::Testing {

using engine::testing::FramesFor;

struct Game {
  explicit Game(const std::function<void(engine::ordered_json&)>& edit = {}) : session(PhotofitLevelAsset, edit) {}

  /// Until the level plays, its buttons are at full size and nothing covers them.
  bool Start() {
    if (!session.RunUntilPlaying()) return false;
    handler = session.Handler<PhotofitMiniGameHandler>();
    if (!handler || !handler->UIHandler()) return false;
    return session.RunUntil([this] { return engine::GameObject::Find("LoadingCanvas") == nullptr && Shown(Next()); },
                            Content::Testing::kSessionStartSeconds);
  }
  bool Shown(const engine::Button& button) const {
    return button.transform().localScale().x == handler->UIHandler()->uIScriptable->scaleAmount;
  }
  engine::Button& Next() const { return *handler->UIHandler()->buttons[0].Get(); }
  engine::Button& Prev() const { return *handler->UIHandler()->buttons[1].Get(); }
  engine::Button& Guilty() const { return *handler->UIHandler()->buttons[2].Get(); }
  void Tap(engine::Button& button) { session.Tap(button.gameObject()); }
  /// Frames of one step: the slide or the grow with its delay.
  int StepFrames() const {
    const PhotoFitGameSettingsScriptable& t = handler->Tuning();
    const bool grow = handler->MiniGameSettings()->createCharacterWithScale;
    return FramesFor(grow ? t.scaleDelay + t.scaleDuration : t.moveDelay + t.moveDuration);
  }
  /// The frame of the first report `text` ("verdict right"); -1 without one.
  std::int64_t FrameOf(const std::string& text) const {
    const auto reports = session.Reports();
    for (std::size_t i = 0; i < reports.size(); ++i) {
      if (reports[i] == std::string(PhotofitMiniGameHandler::kReportKind) + " " + text) {
        return session.reports.FrameAt(i);
      }
    }
    return -1;
  }

  Content::Testing::LevelSession session;
  PhotofitMiniGameHandler* handler = nullptr;
};

}  // namespace Corvane::MiniGames::Photofit::Testing
