#pragma once
// The racks of the test-tube level and their loose tubes: a generator builds a row of racks, each
// short of one tube with a gap trigger in its place, then the loose tubes; a loose tube fits only
// the gap of the rack of its own order, slides in and settles, and its liquid stops swaying.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/input/WorldDrag.h"
#include "engine/input/Touch.h"
#include "engine/json/JsonRecord.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "template/ui/shaders/Wobble.h"

namespace Corvane::MiniGames::LabStack {

enum class RackOrder : int { First = 0, Second = 1, Third = 2, Fourth = 3, Fifth = 4 };

/// Tubes of a rack stand this far apart along x; racks this much further apart along z, on top
/// of kRackStep; loose tubes this far apart along x, kPlayableStep in front.
inline constexpr float kTubeSpacing = 0.065f;
inline constexpr float kRackSpacing = 0.1f;
inline constexpr float kRackStep = 2.0f;
inline constexpr float kPlayableSpacing = 0.075f;
inline constexpr float kPlayableStep = 1.0f;
/// A fitted tube stands this far behind its gap's centre.
inline constexpr float kFitBehind = 0.035f;
/// Seconds: the pop-up, the slide over the gap, the slide down, the way back, the liquid's rest.
inline constexpr float kAppearSeconds = 0.25f;
inline constexpr float kFitOverSeconds = 0.2f;
inline constexpr float kFitDownSeconds = 0.25f;
inline constexpr float kReturnSeconds = 0.2f;
inline constexpr float kSettleWobbleSeconds = 0.5f;
inline constexpr float kDefaultWobbleSeconds = 0.4f;

/// A rack's tubes: the model, the gap's prefab, the liquid and which tube makes way for the gap.
struct TubeScriptable {
  std::string tubePrefab;
  std::string emptyTubeCollider;
  std::string material;
  int deletedTubeIndex = 0;
  ENGINE_JSON_MEMBERS(TubeScriptable, tubePrefab, emptyTubeCollider, material, deletedTubeIndex)
};

struct PlayableTubeScriptable {
  std::string tubePrefab;
  std::string material;
  ENGINE_JSON_MEMBERS(PlayableTubeScriptable, tubePrefab, material)
};

/// The rack row: tubes per rack before the gap, a rack prefab per rack, a tube asset per rack
/// (entry i for rack i) and a loose tube prefab per rack.
struct RackScriptable {
  int rackPerLine = 5;
  std::vector<std::string> rackPrefab;
  std::vector<std::string> tubeScriptables;
  std::vector<std::string> playableTubes;
  ENGINE_JSON_MEMBERS(RackScriptable, rackPerLine, rackPrefab, tubeScriptables, playableTubes)
};

class LiquidHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(LiquidHandler, meshRenderer, wobble)
  engine::Ref<engine::Renderer> meshRenderer;
  engine::Ref<Wobble> wobble;

  /// The liquid gets a material of that name.
  void SetColor(const std::string& material);
  /// Switches the wobble off after `delay` seconds.
  void DisableWobble(float delay = kDefaultWobbleSeconds);

 private:
  engine::Routine DisableWobbleAfter(float delay);
};

class EmptyTubeColliderChecker : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(EmptyTubeColliderChecker, rackOrder, showPlaceParticle)
  RackOrder rackOrder = RackOrder::First;
  engine::Ref<engine::ParticleSystem> showPlaceParticle;

  RackOrder Order() const { return rackOrder; }
  void PlayShowPlaceParticle();
  void StopShowPlaceParticle();

 protected:
  void Start() override;
};

class Rack : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(Rack, rackOrder, offsetAmount)
  RackOrder rackOrder = RackOrder::First;
  /// The x offset of the next tube.
  float offsetAmount = 0.0f;

  void Init(int count, const TubeScriptable& scriptable);
  void DeleteSpecificTube(int index, const TubeScriptable& scriptable);
  void SetRackOrder(int i) { rackOrder = static_cast<RackOrder>(i); }
  RackOrder Order() const { return rackOrder; }
  const std::vector<engine::Ref<engine::GameObject>>& TubeList() const { return tubeList; }
  EmptyTubeColliderChecker* Gap() const { return gap.Get(); }

 private:
  std::vector<engine::Ref<engine::GameObject>> tubeList;
  engine::Ref<EmptyTubeColliderChecker> gap;
};

class RackTubesGenerator;

class PlayableTube : public engine::Behaviour, public engine::ITriggerHandler {
 public:
  ENGINE_AUTHORED(PlayableTube, scriptable)
  std::string scriptable;

  void Init(int i);
  void Appear();
  void Return();
  void FitIn(glm::vec3 center, float bottom);
  void PlayFitInParticle();
  void SetGenerator(RackTubesGenerator& owner) { generator = engine::Ref<RackTubesGenerator>(owner); }
  void SetInitialPosition(engine::Transform& at) { initialPosition = engine::Ref<engine::Transform>(at); }
  RackOrder Order() const { return rackOrder; }
  bool IsFit() const { return isFit; }
  bool IsFitCompleted() const { return isFitCompleted; }
  bool IsReturning() const { return isReturning; }
  engine::GameObject* Tube() const { return tube.Get(); }
  engine::BoxCollider* Box();
  engine::SelectableObject* Selectable();
  engine::WorldDrag* Drag();
  LiquidHandler* Liquid() const;

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Start() override;

 private:
  engine::Ref<engine::GameObject> tube;
  engine::Ref<engine::Transform> initialPosition;
  engine::Ref<RackTubesGenerator> generator;
  engine::Ref<engine::ParticleSystem> fitInParticle;
  RackOrder rackOrder = RackOrder::First;
  bool isFit = false;
  bool isFitCompleted = false;
  bool isReturning = false;
  bool isFitInParticlePlayed = false;
};

class RackTubesGenerator : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(RackTubesGenerator, rackScriptables, offsetAmount, playableOffsetAmount)
  /// The rack row's asset.
  std::string rackScriptables;
  float offsetAmount = 0.0f;
  float playableOffsetAmount = 0.0f;

  /// Builds the racks with their gaps, then the loose tubes. The owner names the game and level
  /// in the errors of missing assets.
  void CreateRack();
  void Remove();
  const std::vector<engine::Ref<Rack>>& Racks() const { return instantiatedRackScriptables; }
  const std::vector<engine::Ref<PlayableTube>>& PlayableTubesList() const { return playableTubesList; }

 private:
  void CreatePlayableTubes(const RackScriptable& scriptable);

  std::vector<engine::Ref<Rack>> instantiatedRackScriptables;
  std::vector<engine::Ref<PlayableTube>> playableTubesList;
};

}  // namespace Corvane::MiniGames::LabStack
