#pragma once
// The line-up's authored data objects: a suspect's guilt and turn timing, a clue's pulse, a
// suspect's zoom tuning, a button's appear, disappear and pulse tweens and an objective line.
// Each is a JSON asset under resources, read by name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenNode.h"
#include "engine/ui/Color.h"

namespace Corvane::MiniGames::PoliceLineup {

/// Which way a suspect faces.
enum class CurrentRotation : int { Forward = 0, Left = 1, Right = 2, Backward = 3 };
enum class TurnType : int { Left = 0, Right = 1 };

const char* ToString(CurrentRotation rotation);

/// The facing a world yaw (degrees, 0 to 360) reads as; none where the yaw lies between the
/// facings' bands, which leaves the facing as it was.
std::optional<CurrentRotation> FacingOfYaw(float yaw);

/// Every turn keeps a suspect busy this long, seconds.
inline constexpr float kTurnSeconds = 1.25f;

struct PoliceLineupCharacterScriptable {
  bool isGuilty = false;
  /// Seconds from a turn request to the start of the turn animation, 0 to kTurnSeconds.
  float turnDelay = 0.25f;
  /// The suspect's animator controller; empty leaves the suspect as authored.
  std::string runtimeAnimatorController;

  ENGINE_JSON_MEMBERS(PoliceLineupCharacterScriptable, isGuilty, turnDelay, runtimeAnimatorController)
};

struct ClueScriptable {
  int materialIndex = 0;
  bool startAsBlack = false;
  /// The pulse's colour, red, green, blue and alpha (0 to 1).
  std::vector<float> color{1.0f, 0.2f, 0.2f, 1.0f};
  float multiplier = 1.0f;
  /// Seconds of one pass of the colour pulse.
  float loopDuration = 0.6f;

  /// `color`, missing channels 1.
  engine::Color Color() const;

  ENGINE_JSON_MEMBERS(ClueScriptable, materialIndex, startAsBlack, color, multiplier, loopDuration)
};

struct PoliceLineupCameraHandlerScriptable {
  /// Drag gain: world units per screen height of finger travel.
  float multiplier = 1.0f;
  /// World y bounds of a zoom camera while dragged.
  float verticalMinClampY = 0.0f;
  float verticalMaxClampY = 2.0f;
  /// Screen y, pixels: a tap above it zooms with the upper camera, else the lower.
  float screenPositionCameraDecider = 960.0f;

  ENGINE_JSON_MEMBERS(PoliceLineupCameraHandlerScriptable, multiplier, verticalMinClampY, verticalMaxClampY,
                      screenPositionCameraDecider)
};

/// A button's tweens: amounts are uniform scales, durations and delays seconds, eases by name.
struct ButtonBaseScriptable {
  float appearAmount = 1.0f;
  float appearDuration = 0.25f;
  float appearDelay = 0.0f;
  std::string appearEase = "OutBack";
  float disappearAmount = 0.0f;
  float disappearDuration = 0.2f;
  float disappearDelay = 0.0f;
  std::string disappearEase = "InBack";
  float scaleAmount = 0.1f;
  float scaleDuration = 0.4f;
  /// Passes as the tween library counts them (-1: forever).
  int scaleLoop = -1;
  std::string scaleEase = "InOutSine";
  /// "Restart" or "Yoyo".
  std::string loopType = "Yoyo";

  engine::Ease AppearEase() const;
  engine::Ease DisappearEase() const;
  engine::Ease ScaleEase() const;
  engine::LoopType ScaleLoopType() const;

  ENGINE_JSON_MEMBERS(ButtonBaseScriptable, appearAmount, appearDuration, appearDelay, appearEase, disappearAmount,
                      disappearDuration, disappearDelay, disappearEase, scaleAmount, scaleDuration, scaleLoop,
                      scaleEase, loopType)
};

struct ObjectiveScriptable {
  std::string objectiveName;

  ENGINE_JSON_MEMBERS(ObjectiveScriptable, objectiveName)
};

/// An ease by its name ("OutBack"); none for an unknown name. The readers above fall back on the
/// tween library's defaults, which the level check rules out.
std::optional<engine::Ease> EaseNamed(std::string_view name);
/// A loop type by its name; none for an unknown name.
std::optional<engine::LoopType> LoopTypeNamed(std::string_view name);

}  // namespace Corvane::MiniGames::PoliceLineup
