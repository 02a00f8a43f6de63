#pragma once
// The shipped corpse make-up level played on its own, with its parts at hand.
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/EventSystem.h"
#include "engine/input/Screen.h"
#include "engine/testing/Frames.h"
#include "minigames/CorpseMakeup/CorpseMakeupContent.h"
#include "minigames/CorpseMakeup/CorpseMakeupMiniGameHandler.h"
#include "minigames/CorpseMakeup/MakeupTools.h"
#include "minigames/CorpseMakeup/UIController.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::CorpseMakeup::Testing {

/// Enough for the first tool to come and grow into the hand.
inline constexpr double kFirstToolSeconds =
    CorpseMakeupMiniGameHandler::kFirstToolDelay + CorpseMakeupMiniGameHandler::kToolScaleSeconds + 1.0;
/// Enough for the tools' exchange between the stages.
inline constexpr double kSwapSeconds =
    2 * CorpseMakeupMiniGameHandler::kToolScaleSeconds + CorpseMakeupMiniGameHandler::kSwapPause + 0.5;

struct CorpseMakeupLevel {
  explicit CorpseMakeupLevel(const std::function<void(engine::ordered_json&)>& edit = {}) : session(CorpseMakeupLevelAsset, edit) {}

  Content::Testing::LevelSession session;
  CorpseMakeupMiniGameHandler* handler = nullptr;
  UIController* ui = nullptr;
  Lipstick* lipstick = nullptr;
  BeautyBlender* sponge = nullptr;
  CorpseController* corpse = nullptr;

  /// Plays up to the level's start; false when it never started or lacks a part.
  bool Start() {
    if (!session.RunUntilPlaying()) return false;
    handler = session.Handler<CorpseMakeupMiniGameHandler>();
    if (!handler) return false;
    ui = handler->uIController.Get();
    lipstick = handler->lipstick.Get();
    sponge = handler->foundation.Get();
    corpse = handler->corpse.Get();
    return ui && lipstick && sponge && corpse;
  }
  bool RunUntilPainting() { return session.RunUntil([this] { return handler->IsPainting; }, kFirstToolSeconds); }
  bool RunUntilSecondStage() {
    return session.RunUntil([this] { return handler->StageIndex() == 1 && handler->IsPainting; }, kSwapSeconds);
  }
  int Frames(double seconds) const { return engine::testing::FramesFor(seconds, session.dt); }
  /// Paints `fraction` of a stage's texture outright, texel rows from the bottom.
  static void PaintFraction(engine::PaintableTexture& texture, float fraction) {
    engine::PixelGrid grid = texture.Pixels();
    const auto painted = static_cast<std::size_t>(fraction * static_cast<float>(grid.pixels.size()));
    for (std::size_t i = 0; i < painted; ++i) grid.pixels[i] = engine::ToColor32(texture.color);
    texture.SetPixels(std::move(grid));
  }
  static glm::vec2 Face() {
    return {static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2};
  }
};

}  // namespace Corvane::MiniGames::CorpseMakeup::Testing
