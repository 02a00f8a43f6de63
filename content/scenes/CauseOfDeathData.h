#pragma once
// The authored data of the morgue room: the table and the body on it, the UV lamp with its
// bounds, the room light and camera, and the marks on the body. Vectors are three numbers (the
// lamp's bounds two); the scene builder refuses any other length.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace Corvane::Content {

struct MorgueBoxData {
  std::vector<float> center;
  std::vector<float> size;
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("center", &MorgueBoxData::center), engine::JsonMember("size", &MorgueBoxData::size)};
  }
};

struct MorgueLampData {
  std::vector<float> position;
  /// World x within ±bounds[0], world z within ±bounds[1].
  std::vector<float> bounds;
  float moveSpeed = 1.0f;
  /// The light and the aim point, local to the lamp.
  std::vector<float> light{0.0f, 0.0f, 0.0f};
  std::vector<float> target{0.0f, -1.0f, 0.0f};
  static constexpr auto JsonMembers() {
    using L = MorgueLampData;
    return std::tuple{engine::JsonMember("position", &L::position), engine::JsonMember("bounds", &L::bounds),
                      engine::JsonMember("moveSpeed", &L::moveSpeed), engine::JsonMember("light", &L::light),
                      engine::JsonMember("target", &L::target)};
  }
};

struct MorgueMarkData {
  /// The prefab is CauseOfDeathMarkPrefix followed by this name.
  std::string name;
  std::vector<float> position;
  std::vector<float> size;
  std::string image;
  std::string shortDescription;
  bool correctChoice = false;
  static constexpr auto JsonMembers() {
    using M = MorgueMarkData;
    return std::tuple{engine::JsonMember("name", &M::name), engine::JsonMember("position", &M::position),
                      engine::JsonMember("size", &M::size), engine::JsonMember("image", &M::image),
                      engine::JsonMember("shortDescription", &M::shortDescription),
                      engine::JsonMember("correctChoice", &M::correctChoice)};
  }
};

struct MorgueData {
  MorgueBoxData table;
  MorgueBoxData body;
  MorgueLampData lamp;
  std::vector<float> roomLight;
  float roomLightIntensity = 2.0f;
  std::vector<float> camera;
  std::vector<MorgueMarkData> marks;
  static constexpr auto JsonMembers() {
    using D = MorgueData;
    return std::tuple{engine::JsonMember("table", &D::table), engine::JsonMember("body", &D::body),
                      engine::JsonMember("lamp", &D::lamp), engine::JsonMember("roomLight", &D::roomLight),
                      engine::JsonMember("roomLightIntensity", &D::roomLightIntensity),
                      engine::JsonMember("camera", &D::camera), engine::JsonMember("marks", &D::marks)};
  }
};

namespace CauseOfDeathData {
/// The room asset; null (and the resource log line) when missing or unreadable.
std::shared_ptr<MorgueData> LoadRoom();
}  // namespace CauseOfDeathData

}  // namespace Corvane::Content
