#pragma once
// The authored data of a search room: its furniture, its clue holders and the clue templates.
// Vectors are three numbers; the scene builder refuses any other length.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/JsonRecord.h"

namespace Corvane::Content {

struct FurnitureData {
  std::string name;
  /// "Animation", "ShapeKey", "Tween", "Breakable" or "Draggable".
  std::string kind;
  std::vector<float> position;
  /// The collider that takes the tap while closed (the whole item for the other kinds).
  std::vector<float> closedCenter;
  std::vector<float> closedSize;
  /// The collider of the opened state (Animation and ShapeKey).
  std::vector<float> openCenter;
  std::vector<float> openSize;
  /// Animation: seconds of an open; ShapeKey: seconds per shape; Tween: seconds of a tilt.
  float seconds = 0.5f;
  int shapes = 0;
  std::vector<float> tilt{0.0f, 0.0f, 0.0f};
  std::vector<float> offset{0.0f, 0.0f, 0.0f};

  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("name", &FurnitureData::name),
                      engine::JsonMember("kind", &FurnitureData::kind),
                      engine::JsonMember("position", &FurnitureData::position),
                      engine::JsonMember("closedCenter", &FurnitureData::closedCenter),
                      engine::JsonMember("closedSize", &FurnitureData::closedSize),
                      engine::JsonMember("openCenter", &FurnitureData::openCenter),
                      engine::JsonMember("openSize", &FurnitureData::openSize),
                      engine::JsonMember("seconds", &FurnitureData::seconds),
                      engine::JsonMember("shapes", &FurnitureData::shapes),
                      engine::JsonMember("tilt", &FurnitureData::tilt),
                      engine::JsonMember("offset", &FurnitureData::offset)};
  }
};

struct HolderPoseData {
  int clueType = 0;
  std::vector<float> localPosition{0.0f, 0.0f, 0.0f};
  std::vector<float> localRotation{0.0f, 0.0f, 0.0f};
  std::vector<float> localScale{1.0f, 1.0f, 1.0f};

  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("clueType", &HolderPoseData::clueType),
                      engine::JsonMember("localPosition", &HolderPoseData::localPosition),
                      engine::JsonMember("localRotation", &HolderPoseData::localRotation),
                      engine::JsonMember("localScale", &HolderPoseData::localScale)};
  }
};

struct HolderData {
  std::string name;
  std::vector<float> position;
  /// 0 on a surface, 1 on a wall.
  int holderType = 0;
  std::vector<HolderPoseData> positionData;

  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("name", &HolderData::name),
                      engine::JsonMember("position", &HolderData::position),
                      engine::JsonMember("holderType", &HolderData::holderType),
                      engine::JsonMember("positionData", &HolderData::positionData)};
  }
};

struct ClueData {
  std::string name;
  int clueType = 0;
  float radius = 0.25f;
  /// Sample points in the clue's space.
  std::vector<std::vector<float>> points;

  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("name", &ClueData::name),
                      engine::JsonMember("clueType", &ClueData::clueType),
                      engine::JsonMember("radius", &ClueData::radius),
                      engine::JsonMember("points", &ClueData::points)};
  }
};

struct RoomData {
  std::vector<FurnitureData> furniture;
  std::vector<HolderData> holders;
  std::vector<ClueData> clues;

  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("furniture", &RoomData::furniture),
                      engine::JsonMember("holders", &RoomData::holders),
                      engine::JsonMember("clues", &RoomData::clues)};
  }
};

namespace FindCluesData {
/// Throws std::invalid_argument naming `what` unless `v` holds three numbers.
glm::vec3 Vec3(const std::vector<float>& v, const std::string& what);
/// Null (logged) when the asset is missing or does not read.
std::shared_ptr<RoomData> LoadRoom(std::string_view name);
}  // namespace FindCluesData

}  // namespace Corvane::Content
