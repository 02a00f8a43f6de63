#pragma once
// The autopsy report level as the content knows it: its scene, default level, layout and tuning
// assets, prefab names; the authored layout record (the table and the body, the framed area, the
// view finder and the frames it snaps to, the buttons, the report desk with its file, signature,
// polaroid and cameras); the builders of its scene and body; its registration and content check.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/JsonRecord.h"
#include "engine/scene/GameObject.h"
#include "minigames/AutopsyReport/AutopsyReportScriptables.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::AutopsyReport {

inline constexpr const char* AutopsyReportScenePath = "Scenes/AutopsyReport";
inline constexpr const char* AutopsyReportLevelAsset = "Levels/AutopsyReport01";
inline constexpr const char* AutopsyReportLayoutAsset = "AutopsyReport/Morgue";
inline constexpr const char* AutopsyReportTimingsAsset = "AutopsyReport/UIHandler";
/// Body templates are this prefix followed by "Male" or "Female".
inline constexpr const char* AutopsyReportBodyPrefix = "AutopsyReport/Body/";
/// The level canvas lies over the menus and under the shop strip.
inline constexpr int kAutopsyReportCanvasOrder = 8;

struct ReportBox {
  glm::vec3 center{0.0f};
  glm::vec3 size{0.0f};
  ENGINE_JSON_MEMBERS(ReportBox, center, size)
};

/// A rectangle on the level canvas: its centre (canvas units from the screen centre), its size
/// and, where it has one, its collider's size.
struct ReportFrame {
  glm::vec2 at{0.0f};
  glm::vec2 size{0.0f};
  glm::vec3 trigger{0.0f};
  ENGINE_JSON_MEMBERS(ReportFrame, at, size, trigger)
};

struct ReportSignArea {
  /// From the report file's centre.
  glm::vec3 offset{0.0f};
  /// World units across x and z.
  glm::vec2 size{0.0f};
  /// Texels of its paintable layers.
  glm::vec2 texels{64.0f, 20.0f};
  ENGINE_JSON_MEMBERS(ReportSignArea, offset, size, texels)
};

struct ReportLayout {
  ReportBox table;
  ReportBox body;
  /// The framed area over the body.
  ReportBox viewPlane;
  glm::vec3 gameplayCameraEuler{90.0f, 0.0f, 0.0f};
  glm::vec3 photoCameraEuler{90.0f, 0.0f, 0.0f};
  /// Pixels of the photo.
  glm::vec2 photoSize{512.0f, 512.0f};
  /// The view finder (`trigger`: its trigger's size), the frames it snaps onto (male, female),
  /// and what its trigger meets (`size` as a collider's).
  ReportFrame frame;
  std::vector<glm::vec2> requiredFrames;
  ReportFrame frameTarget;
  glm::vec2 photoButton{0.0f};
  glm::vec2 doneButton{0.0f};
  glm::vec3 reportCamera{0.0f};
  glm::vec3 reportCameraEuler{90.0f, 0.0f, 0.0f};
  /// Where the report file waits, off the desk; it slides in from there.
  ReportBox reportFile;
  ReportSignArea signArea;
  /// World radius of the finger's stamp.
  float brushRadius = 0.01f;
  float desiredRatio = 0.6f;
  glm::vec4 bgTextureColor{1.0f};
  glm::vec3 photoPlace{0.0f};
  /// The polaroid's place and its size in picture units (scaled down in the world).
  ReportBox polaroid;
  glm::vec3 spotLight{0.0f};
  /// The spotlight's move when the photo is taken, relative.
  glm::vec3 spotLightTo{0.0f};
  ENGINE_JSON_MEMBERS(ReportLayout, table, body, viewPlane, gameplayCameraEuler, photoCameraEuler, photoSize, frame,
                      requiredFrames, frameTarget, photoButton, doneButton, reportCamera, reportCameraEuler, reportFile,
                      signArea, brushRadius, desiredRatio, bgTextureColor, photoPlace, polaroid, spotLight, spotLightTo)
};

/// The layout asset; null (and the resource log line) when missing or unreadable.
std::shared_ptr<ReportLayout> LoadLayout();
/// The timings asset; null (and the resource log line) when missing or unreadable.
std::shared_ptr<AutopsyUIHandlerScriptable> LoadTimings();

/// A body on its table, on `root`.
void BuildBody(engine::GameObject& root, const ReportLayout& layout, const std::string& look);

/// The scene and the body templates (the level class comes with Registration).
void RegisterAutopsyReportContent();
/// What the autopsy report level's code takes for granted of a level asset, its layout and its
/// timings; empty when all holds. Call after the content is registered.
std::vector<std::string> CheckAutopsyReportLevel(std::string_view levelAsset);

/// The autopsy report level as the game lists it.
LevelSystem::MiniGame Registration();

}  // namespace Corvane::MiniGames::AutopsyReport
