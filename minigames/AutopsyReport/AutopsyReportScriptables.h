#pragma once
// The autopsy report's authored tuning: the screen's timings, the view finder's look and place,
// the signature to trace, and the two cameras. Records read from JSON; eases and loop types are
// authored by name ("OutBack", "Yoyo").
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/JsonRecord.h"
#include "engine/painting/Painting.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenNode.h"
#include "engine/ui/Color.h"

namespace Corvane::MiniGames::AutopsyReport {

/// The ease of that name; an unknown name logs an error naming it and gives the library's default.
engine::Ease EaseNamed(std::string_view name);
/// "Restart" or "Yoyo"; anything else logs an error naming it and gives Restart.
engine::LoopType LoopTypeNamed(std::string_view name);
inline engine::Color ToColor(const glm::vec4& c) { return engine::Color(c.r, c.g, c.b, c.a); }

/// The screen's timings, seconds of scaled time.
struct AutopsyUIHandlerScriptable {
  /// The pulse of a shown button: its scale, one pass's length, its ease and how it loops.
  float buttonAppearScale = 1.15f;
  float buttonAppearDuration = 0.5f;
  std::string buttonAppearEase = "InOutSine";
  std::string buttonAppearLoopType = "Yoyo";
  /// The report file's slide.
  float moveDuration = 1.0f;
  float moveDelay = 0.5f;
  std::string moveEase = "OutCubic";
  /// The polaroid's rise and its flight onto the report.
  float upDuration = 0.4f;
  float placeDuration = 0.6f;
  /// The polaroid's scale-in.
  float appearPolaroidDuration = 0.4f;
  float appearPolaroidDelay = 0.1f;
  std::string appearPolaroidEase = "OutBack";

  ENGINE_JSON_MEMBERS(AutopsyUIHandlerScriptable, buttonAppearScale, buttonAppearDuration, buttonAppearEase,
                      buttonAppearLoopType, moveDuration, moveDelay, moveEase, upDuration, placeDuration,
                      appearPolaroidDuration, appearPolaroidDelay, appearPolaroidEase)
};

struct ViewFinderScriptable {
  /// Start the frame at rectTransformPos (canvas units) instead of where the scene put it.
  bool placeSpecific = false;
  glm::vec3 rectTransformPos{0.0f};
  /// The outline's sprite.
  std::string outline;
  glm::vec4 outlineColor{1.0f};
  glm::vec4 acceptColor{0.2f, 0.9f, 0.3f, 1.0f};
  glm::vec4 rejectColor{1.0f, 1.0f, 1.0f, 1.0f};
  /// Uniform scale of the frame.
  float scaleAmount = 1.0f;

  ENGINE_JSON_MEMBERS(ViewFinderScriptable, placeSpecific, rectTransformPos, outline, outlineColor, acceptColor,
                      rejectColor, scaleAmount)
};

/// The signature to trace, as pen strokes over the texture's UV square; the texels within half
/// the stroke width of a stroke are the signature (opaque `ink`), the rest are clear.
struct SignTexture {
  std::string name;
  int width = 64;
  int height = 32;
  /// Texels.
  float strokeWidth = 3.0f;
  glm::vec4 ink{0.55f, 0.55f, 0.6f, 1.0f};
  std::vector<std::vector<glm::vec2>> strokes;

  /// The texels; one clear texel for a size below 1.
  engine::PixelGrid Pixels() const;

  ENGINE_JSON_MEMBERS(SignTexture, name, width, height, strokeWidth, ink, strokes)
};

struct SignAreaScriptable {
  SignTexture sign;
  /// The material of the sign area's second slot.
  std::string signMaterial;
  /// The guide shown beside the signature.
  std::string signSprite;

  ENGINE_JSON_MEMBERS(SignAreaScriptable, sign, signMaterial, signSprite)
};

struct AutopsyReportCameraScriptable {
  glm::vec3 gameplayCameraPosition{0.0f};
  float gameplayCameraFOV = 60.0f;

  ENGINE_JSON_MEMBERS(AutopsyReportCameraScriptable, gameplayCameraPosition, gameplayCameraFOV)
};

struct AutopsyRenderCameraScriptable {
  glm::vec3 renderCameraPosition{0.0f};
  float fov = 60.0f;

  ENGINE_JSON_MEMBERS(AutopsyRenderCameraScriptable, renderCameraPosition, fov)
};

}  // namespace Corvane::MiniGames::AutopsyReport
