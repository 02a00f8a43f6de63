#pragma once
// The runner level as the content knows it: its scene, default level, level object and track
// data; the authored track records (the spline, the runner's tuning, the camera rig, the
// counter bar, the pickups, obstacles, gate sets, column groups, clues and finish); its
// registration and its content check.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/json/JsonRecord.h"
#include "minigames/ClueRunner/Track.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::ClueRunner {

inline constexpr const char* ClueRunnerScenePath = "Scenes/ClueRunner";
inline constexpr const char* ClueRunnerLevelAsset = "Levels/ClueRunner01";
inline constexpr const char* ClueRunnerTrackAsset = "ClueRunner/Track";
inline constexpr const char* ClueRunnerLevelPrefab = "ClueRunnerLevel";
inline constexpr const char* ClueRunnerButtonPrefab = "ClueRunnerClueButton";
/// A clue model's prefab is this prefix followed by the clue's name.
inline constexpr const char* ClueRunnerCluePrefix = "ClueRunner/Clue/";
/// The level canvas lies over the menus.
inline constexpr int kClueRunnerCanvasOrder = 8;

/// A pickup or an obstacle: `at` world units along the track, `x` to its right.
struct TrackItemData {
  float at = 0.0f;
  float x = 0.0f;
  float value = 0.0f;
  ENGINE_JSON_MEMBERS(TrackItemData, at, x, value)
};

struct GateData {
  float x = 0.0f;
  /// A `DegreeOfDifficultType` and a `MathOperations` value; the check refuses others.
  int difficulty = 1;
  int operation = 0;
  int number = 0;
  std::string text;
  ENGINE_JSON_MEMBERS(GateData, x, difficulty, operation, number, text)
};

struct GateSetData {
  float at = 0.0f;
  std::vector<GateData> gates;
  DegreeofDifficult presets;
  ENGINE_JSON_MEMBERS(GateSetData, at, gates, presets)
};

struct ColumnGroupData {
  float at = 0.0f;
  /// Each column's place to the right of the track, in child order.
  std::vector<float> columns;
  SetColumnWall wall;
  ENGINE_JSON_MEMBERS(ColumnGroupData, at, columns, wall)
};

struct ClueData {
  std::string name;
  std::string sprite;
  glm::vec3 rest{0.0f};
  ENGINE_JSON_MEMBERS(ClueData, name, sprite, rest)
};

struct TrackData {
  std::vector<glm::vec3> track;
  glm::vec2 limitedBoundsX{-1.0f, 1.0f};
  float moveVerticalSpeed = 0.0f;
  float moveHorizontalSpeed = 0.0f;
  /// The camera's place on its rig, and where and how fast it looks at the runner.
  glm::vec3 cameraOffset{0.0f};
  glm::vec3 lookOffset{0.0f};
  float lookSpeed = 1.0f;
  float maxProgressBarValue = 0.0f;
  /// Widths across the track of a gate, a column and a pickup or obstacle.
  float gateWidth = 1.0f;
  float columnWidth = 1.0f;
  float itemWidth = 1.0f;
  std::vector<TrackItemData> pickups;
  std::vector<TrackItemData> obstacles;
  std::vector<GateSetData> gateSets;
  std::vector<ColumnGroupData> columnGroups;
  std::vector<ClueData> clues;
  float finishAt = 0.0f;
  ENGINE_JSON_MEMBERS(TrackData, track, limitedBoundsX, moveVerticalSpeed, moveHorizontalSpeed, cameraOffset,
                      lookOffset, lookSpeed, maxProgressBarValue, gateWidth, columnWidth, itemWidth, pickups,
                      obstacles, gateSets, columnGroups, clues, finishAt)
};

/// The track data; null (and the resource log line) when missing or unreadable.
std::shared_ptr<TrackData> LoadTrack();

/// The scene, the level object, the clue button and the clue models.
void RegisterClueRunnerContent();
/// What the level's code takes for granted of a level asset and its track; empty when all
/// holds. Call after the content is registered.
std::vector<std::string> CheckClueRunnerLevel(std::string_view levelAsset);

/// The runner level as the game lists it.
LevelSystem::MiniGame Registration();

}  // namespace Corvane::MiniGames::ClueRunner
