#pragma once
// A booted game whose only level is one level asset (a shipped one, or one a test registers),
// from a fresh save: it steps, taps, plays a shipped touch script and watches the mini-game's
// progress reports and the level's result.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/json/JsonValue.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EventWatcher.h"
#include "template/core/levels/SceneLevelController.h"
#include "template/core/levels/LevelService.h"
#include "template/core/locator/Tesk.h"

namespace Corvane::Content::Testing {

/// Seconds of game time a session may take to reach its level.
inline constexpr double kSessionStartSeconds = 20.0;
/// Frames a script's level may take to end after its last line (as `dunmere --script` waits).
inline constexpr int kScriptResultFrames = 600;

/// Makes the game play only `levelAsset` (call before the content is registered); `edit`
/// changes the level's JSON first.
void PlayOnlyTheLevel(const std::string& levelAsset, const std::function<void(engine::ordered_json&)>& edit = {});

/// The path of a shipped touch script by its file name.
std::string ShippedScript(const std::string& file);

class LevelSession {
 public:
  /// Registers the content for a game of only `levelAsset` and boots it; nothing runs yet.
  explicit LevelSession(const std::string& levelAsset, const std::function<void(engine::ordered_json&)>& edit = {},
                        double dt = engine::kDefaultDelta);

  /// Steps until the level's handler has started its level; false when it never did.
  bool RunUntilPlaying(double seconds = kSessionStartSeconds);
  void Step(int frames = 1);
  /// Steps until `done` holds (at most `seconds`); false when it never did.
  bool RunUntil(const std::function<bool()>& done, double seconds);
  /// Taps an object (one frame).
  void Tap(engine::GameObject& object);
  /// Plays a shipped script from where the session is, then waits up to kScriptResultFrames for
  /// the level to end. Throws what the script player throws for a line that cannot go on.
  void PlayScript(const std::string& file);

  /// "won", "failed", "skipped" or "unfinished".
  std::string Result() const;
  /// Every report so far as "kind text", in order.
  std::vector<std::string> Reports() const;
  /// The level handler the controller holds, as H; null before it registers.
  template <class H>
  H* Handler() const {
    if (!Tesk::HasService<LevelSystem::LevelService>()) return nullptr;
    auto* controller = Tesk::GetService<LevelSystem::LevelService>()->GetController<LevelSystem::SceneLevelController>();
    return controller ? controller->GetLevelHandler<H>() : nullptr;
  }
  std::int64_t Frame() const { return engine.GetClock().frameCount; }

  engine::Engine engine;
  const double dt;
  /// The reports, each with its frame: (kind, text).
  engine::testing::EventWatcher<std::string, std::string> reports;
  /// Frames at which the level was first seen played (-1 before).
  std::int64_t playingFrame = -1;
};

}  // namespace Corvane::Content::Testing
