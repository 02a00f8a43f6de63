#pragma once
// A runner level object built from a small track of the test's own, without the game around it:
// one fixed step a frame, the counter set by hand, the runner started by hand or by a touch.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/json/JsonValue.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "minigames/ClueRunner/ClueRunnerContent.h"
#include "minigames/ClueRunner/Runner.h"
#include "minigames/ClueRunner/Track.h"

namespace Corvane::MiniGames::ClueRunner::Testing {

/// One fixed step (0.02 s) a frame.
inline constexpr double kDt = 0.02;
inline constexpr float kSpeed = 5.0f;
/// Liquid (and counter) one step of contact drains.
inline constexpr float kDrainPerStep = Column::extractionSpeed * static_cast<float>(kDt);

/// A straight track along +Z, 100 units long, three clues A, B, C and nothing on it.
inline engine::ordered_json BareTrack() {
  return engine::ordered_json::parse(R"({
    "track": [[0, 0, 0], [0, 0, 50], [0, 0, 100]],
    "limitedBoundsX": [-3, 3], "moveVerticalSpeed": 5, "moveHorizontalSpeed": 12,
    "cameraOffset": [0, 4, -6], "lookOffset": [0, 1, 4], "lookSpeed": 5,
    "maxProgressBarValue": 100, "gateWidth": 1.4, "columnWidth": 2, "itemWidth": 1,
    "pickups": [], "obstacles": [], "gateSets": [], "columnGroups": [],
    "clues": [{"name": "A", "sprite": "SpriteA", "rest": [0, 0, 0]},
              {"name": "B", "sprite": "SpriteB", "rest": [0, 0, 0]},
              {"name": "C", "sprite": "SpriteC", "rest": [0, 0, 0]}],
    "finishAt": 95})");
}

/// A group of one column in the middle of the track holding `amount`.
inline engine::ordered_json OneColumn(float at, int amount) {
  engine::ordered_json group = {{"at", at}, {"columns", {0.0}}};
  group["wall"]["columnInfos"] = {{{"wallColor", {1, 1, 1, 1}}, {"impactValue", amount}}};
  return group;
}

/// A JSON array of `items`: a braced list of one JSON value copies it under clang instead.
template <class... Items>
engine::ordered_json ListOf(Items&&... items) {
  auto out = engine::ordered_json::array();
  (out.push_back(std::forward<Items>(items)), ...);
  return out;
}

struct TestTrack {
  /// `seed` seeds the shared generator before the gate sets and column groups draw.
  explicit TestTrack(const std::function<void(engine::ordered_json&)>& edit = {}, std::uint64_t seed = engine::SharedRandom::kInitialSeed) {
    engine::Random::Seed(seed);
    engine::ordered_json json = BareTrack();
    if (edit) edit(json);
    engine::Resources::RegisterAsset(ClueRunnerTrackAsset, json);
    RegisterClueRunnerContent();
    engine::GameObject* made = engine::Object::Instantiate(ClueRunnerLevelPrefab);
    level = made->GetComponent<Levels>();
    level->StartGame();
    runner = static_cast<Character*>(level->character.Get());
    bar = runner->progressBarController.Get();
    clues = level->GetClueManager();
    engine.Step(kDt);
  }

  void Step(int frames = 1) { engine.RunFrames(frames, kDt); }
  bool RunUntil(const std::function<bool()>& done, double seconds) { return engine.RunUntil(done, seconds, kDt); }
  void SetCounter(float value) { bar->SetCurrentProgressBarValue(value); }
  float Speed() const { return runner->follower->followSpeed; }
  float CameraSpeed() const { return runner->cameraSplineFollower->followSpeed; }
  Column& ColumnOf(int group) const {
    return *root().transform().Find("ColumnGroup" + std::to_string(group) + "/Column1")->gameObject().GetComponent<Column>();
  }
  engine::GameObject& root() const { return level->gameObject(); }

  engine::Engine engine;
  Levels* level = nullptr;
  Character* runner = nullptr;
  ProgressBarController* bar = nullptr;
  ClueManager* clues = nullptr;
};

}  // namespace Corvane::MiniGames::ClueRunner::Testing
