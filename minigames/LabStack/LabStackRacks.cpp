/*
 * Builds the racks and loose tubes from assets and carries a loose tube from appearing to settling
 * in its gap. CreateRack fills each rack with tubes, swaps one for a gap, then makes the loose
 * tubes. The index in the asset lists is the shared key: rack i, its gap and loose tube i get the
 * same order, and a tube only fits a gap whose order equals its own. A loose tube starts hidden,
 * grows in Appear, and on release either goes back through Return or stays where its trigger
 * contact led it through FitIn.
 */
#include "minigames/LabStack/LabStackRacks.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/BoundsSnap.h"
#include "engine/tween/Tweens.h"

namespace Corvane::MiniGames::LabStack {
namespace {

constexpr const char* kOwner = "LabStack";

// Checks the registry first so that a missing prefab is logged by kind and name. Callers must
// handle the null it then returns.
engine::GameObject* Make(const std::string& prefab, engine::Transform* parent, const char* what) {
  if (!engine::PrefabRegistry::Has(prefab)) {
    engine::Debug::LogError(std::string(kOwner) + ": no " + what + " prefab '" + prefab + "'");
    return nullptr;
  }
  return engine::Object::Instantiate(prefab, parent);
}

}  // namespace

// Gives the renderer a material object made for this call, so tubes coloured from the same asset
// name do not share one instance.
void LiquidHandler::SetColor(const std::string& material) {
  if (engine::Renderer* renderer = meshRenderer.Get()) renderer->SetSharedMaterial(std::make_shared<engine::Material>(material));
}

// Returns at once; the wobble stops only after the delay, which lets the liquid go on moving for a
// while once the tube has settled.
void LiquidHandler::DisableWobble(float delay) { StartRoutine(DisableWobbleAfter(delay)); }

engine::Routine LiquidHandler::DisableWobbleAfter(float delay) {
  co_await engine::routine::Seconds(delay);
  if (Wobble* w = wobble.Get()) w->SetEnabled(false);
}

// A particle assigned in the prefab is kept; the search among the children is only a fallback.
void EmptyTubeColliderChecker::Start() {
  if (!showPlaceParticle) {
    if (auto* particle = GetComponentInChildren<engine::ParticleSystem>(true)) {
      showPlaceParticle = engine::Ref<engine::ParticleSystem>(*particle);
    }
  }
}

void EmptyTubeColliderChecker::PlayShowPlaceParticle() {
  if (engine::ParticleSystem* particle = showPlaceParticle.Get()) particle->Play();
}

void EmptyTubeColliderChecker::StopShowPlaceParticle() {
  if (engine::ParticleSystem* particle = showPlaceParticle.Get()) particle->Stop();
}

// Lines the tubes up along x, each one kTubeSpacing past the last: the third stands two spacings
// from the first. The offset is a member and is not reset here, so a second call would continue
// the row. A missing prefab ends the loop and leaves the row short, which can put the deleted
// index out of range later.
void Rack::Init(int count, const TubeScriptable& scriptable) {
  for (int i = 0; i < count; ++i) {
    engine::GameObject* tube = Make(scriptable.tubePrefab, &transform(), "tube");
    if (!tube) return;
    if (auto* liquid = tube->GetComponentInChildren<LiquidHandler>(true)) liquid->SetColor(scriptable.material);
    tube->transform().SetPosition(tube->transform().position() + glm::vec3(offsetAmount, 0.0f, 0.0f));
    tubeList.emplace_back(*tube);
    offsetAmount += kTubeSpacing;
  }
}

// Swaps the tube at the index for a gap in the same position and rotation. The gap copies this
// rack's order, so SetRackOrder has to come first. If no gap can be made the tube is still removed
// and the gap reference stays unset. An index outside the row is logged and changes nothing.
void Rack::DeleteSpecificTube(int index, const TubeScriptable& scriptable) {
  if (index < 0 || static_cast<std::size_t>(index) >= tubeList.size()) {
    engine::Debug::LogError(std::string(kOwner) + ": a rack has no tube " + std::to_string(index) + " to make way");
    return;
  }
  engine::GameObject* removed = tubeList[static_cast<std::size_t>(index)].Get();
  engine::GameObject* object = removed ? Make(scriptable.emptyTubeCollider, &transform(), "gap") : nullptr;
  auto* checker = object ? object->GetComponent<EmptyTubeColliderChecker>() : nullptr;
  if (checker) {
    object->transform().SetPosition(removed->transform().position());
    object->transform().SetRotation(removed->transform().rotation());
    checker->rackOrder = rackOrder;
    gap = engine::Ref<EmptyTubeColliderChecker>(*checker);
  } else if (object) {
    engine::Debug::LogError(std::string(kOwner) + ": the gap prefab '" + scriptable.emptyTubeCollider + "' has no checker");
  }
  // Has to follow the placing of the gap, which reads the tube's transform. Erasing then shifts
  // the later entries: with index 2 gone from five tubes, the former 3 and 4 become 2 and 3.
  if (removed) engine::Object::DestroyImmediate(removed);
  tubeList.erase(tubeList.begin() + index);
}

// Rack prefab i goes with tube asset i. A rack that cannot be made is skipped without advancing
// the offset, so the row closes up, yet the racks after it keep their own index as order and still
// match their loose tubes. A rack without a tube asset stays in the row, but empty and without a
// gap.
void RackTubesGenerator::CreateRack() {
  const auto scriptable = engine::Resources::Load<RackScriptable>(rackScriptables);
  if (!scriptable) {
    engine::Debug::LogError(std::string(kOwner) + ": no rack asset '" + rackScriptables + "'");
    return;
  }
  for (std::size_t i = 0; i < scriptable->rackPrefab.size(); ++i) {
    engine::GameObject* object = Make(scriptable->rackPrefab[i], transform().parent(), "rack");
    Rack* rack = object ? object->GetComponent<Rack>() : nullptr;
    if (!rack) continue;
    object->transform().SetPosition(object->transform().position() + glm::vec3(0.0f, 0.0f, kRackStep + offsetAmount));
    // Becoming a child of the generator is what makes the rack follow when the handler moves the
    // generator in and out of the fridge.
    object->transform().SetParent(&transform());
    const auto tubes = i < scriptable->tubeScriptables.size()
                           ? engine::Resources::Load<TubeScriptable>(scriptable->tubeScriptables[i])
                           : nullptr;
    if (!tubes) {
      engine::Debug::LogError(std::string(kOwner) + ": rack " + std::to_string(i) + " has no tube asset");
    } else {
      rack->Init(scriptable->rackPerLine, *tubes);
      rack->SetRackOrder(static_cast<int>(i));
      rack->DeleteSpecificTube(tubes->deletedTubeIndex, *tubes);
    }
    offsetAmount += kRackSpacing;
    instantiatedRackScriptables.emplace_back(*rack);
  }
  CreatePlayableTubes(*scriptable);
}

// The order comes from the asset index, while the handler picks resting places by position in
// playableTubesList. If tube 1 of three cannot be made, the list holds orders 0 and 2, and the
// tube with order 2 takes the second resting place.
void RackTubesGenerator::CreatePlayableTubes(const RackScriptable& scriptable) {
  for (std::size_t i = 0; i < scriptable.playableTubes.size(); ++i) {
    // Beside the generator, not under it: the racks' moves must not carry the loose tubes.
    engine::GameObject* object = Make(scriptable.playableTubes[i], transform().parent(), "loose tube");
    PlayableTube* tube = object ? object->GetComponent<PlayableTube>() : nullptr;
    if (!tube) continue;
    object->transform().SetPosition(object->transform().position() + glm::vec3(playableOffsetAmount, 0.0f, kPlayableStep));
    tube->Init(static_cast<int>(i));
    tube->SetGenerator(*this);
    playableTubesList.emplace_back(*tube);
    playableOffsetAmount += kPlayableSpacing;
  }
}

// The loop takes the first child until none are left, so it relies on DestroyImmediate lowering
// the child count at once; a deferred destroy would keep it running forever. Zeroing the offsets
// lets the next CreateRack start its rows from the beginning.
void RackTubesGenerator::Remove() {
  while (transform().childCount() > 0) engine::Object::DestroyImmediate(&transform().GetChild(0).gameObject());
  instantiatedRackScriptables.clear();
  playableTubesList.clear();
  offsetAmount = 0.0f;
  playableOffsetAmount = 0.0f;
}

engine::BoxCollider* PlayableTube::Box() { return GetComponent<engine::BoxCollider>(); }
engine::SelectableObject* PlayableTube::Selectable() { return GetComponent<engine::SelectableObject>(); }
engine::WorldDrag* PlayableTube::Drag() { return GetComponent<engine::WorldDrag>(); }

// Searches the model on each call; null until Init has made the model.
LiquidHandler* PlayableTube::Liquid() const {
  engine::GameObject* model = tube.Get();
  return model ? model->GetComponentInChildren<LiquidHandler>(true) : nullptr;
}

// Leaves the tube at zero scale with its box off, so it can be neither seen nor picked until
// Appear. Without an asset or model the order is still set and the tube still hidden.
void PlayableTube::Init(int i) {
  const auto asset = engine::Resources::Load<PlayableTubeScriptable>(scriptable);
  engine::GameObject* model = asset ? Make(asset->tubePrefab, &transform(), "tube") : nullptr;
  if (!asset) engine::Debug::LogError(std::string(kOwner) + ": no loose tube asset '" + scriptable + "'");
  if (model) {
    tube = engine::Ref<engine::GameObject>(*model);
    if (LiquidHandler* liquid = Liquid()) liquid->SetColor(asset->material);
  }
  rackOrder = static_cast<RackOrder>(i);
  transform().SetLocalScale(glm::vec3(0.0f));
  if (engine::BoxCollider* box = Box()) box->SetEnabled(false);
}

// Looks inside the model, so Init must have made it by now; otherwise fitInParticle stays unset
// and the fit plays no particle.
void PlayableTube::Start() {
  if (engine::GameObject* model = tube.Get()) {
    if (auto* particle = model->GetComponentInChildren<engine::ParticleSystem>(true)) {
      fitInParticle = engine::Ref<engine::ParticleSystem>(*particle);
    }
  }
}

// OutBack grows a little past full size before settling at 1, and the box comes on only at the
// end, so the tube cannot be grabbed while it grows. The callback holds a Ref instead of a bare
// pointer, because the tube may be destroyed before the tween ends.
void PlayableTube::Appear() {
  const engine::Ref<PlayableTube> self(*this);
  engine::Tweens::Scale(transform(), 1.0f, kAppearSeconds).SetEase(engine::Ease::OutBack).OnComplete([self] {
    PlayableTube* t = self.Get();
    if (!t) return;
    engine::Haptics::PlayPreset(engine::HapticPreset::LightImpact);
    if (engine::BoxCollider* box = t->Box()) box->SetEnabled(true);
  });
}

// isFit is set as soon as a snap begins, so a release in the middle of it is ignored. While the
// tube travels back, isReturning makes FitIn refuse it, so brushing its gap on the way does not
// start a snap. Without a resting place it stays where it was dropped.
void PlayableTube::Return() {
  if (isFit) return;
  engine::Transform* rest = initialPosition.Get();
  if (!rest) return;
  isReturning = true;
  const engine::Ref<PlayableTube> self(*this);
  engine::Tweens::Move(transform(), rest->position(), kReturnSeconds).SetEase(engine::Ease::Linear).OnComplete([self] {
    PlayableTube* t = self.Get();
    if (!t) return;
    t->isReturning = false;
    engine::Haptics::PlayPreset(engine::HapticPreset::LightImpact);
  });
}

// Contact with anything other than the gap of the same order is ignored, so a tube held over
// another rack's gap keeps following the finger.
void PlayableTube::OnTriggerEnter(engine::Collider& other) {
  const auto* gap = other.GetComponent<EmptyTubeColliderChecker>();
  if (!gap || gap->Order() != rackOrder) return;
  const engine::BoundsSlot slot = engine::BoundsSlot::Of(other, {0.0f, 0.0f, kFitBehind});
  FitIn(slot.center, slot.bottom);
  // The gap sits under its rack and the rack under the generator, so a tube parented here rides
  // back into the fridge with them.
  transform().SetParent(&other.transform());
}

// isFit marks the start of the snap and isFitCompleted its end; Return looks at the first, the
// handler's completion check at the second. Dragging goes off right away, as the finger would
// otherwise pull against the tween.
void PlayableTube::FitIn(glm::vec3 center, float bottom) {
  if (isReturning) return;
  isFit = true;
  if (engine::WorldDrag* drag = Drag()) drag->SetEnabled(false);
  const engine::Ref<PlayableTube> self(*this);
  engine::Tweens::SnapInto(
      transform(), {center, bottom}, kFitOverSeconds, kFitDownSeconds,
      [self] {
        if (self) engine::Haptics::PlayPreset(engine::HapticPreset::LightImpact);
      },
      [self] {
        PlayableTube* u = self.Get();
        if (!u) return;
        engine::Haptics::PlayPreset(engine::HapticPreset::LightImpact);
        // Set only after the tube has come down, so the level cannot finish while a tube is still
        // moving into its gap.
        u->isFitCompleted = true;
        u->PlayFitInParticle();
        if (LiquidHandler* liquid = u->Liquid()) liquid->DisableWobble(kSettleWobbleSeconds);
        if (engine::SelectableObject* s = u->Selectable()) s->SetEnabled(false);
        if (engine::WorldDrag* d = u->Drag()) d->SetEnabled(false);
        if (engine::BoxCollider* b = u->Box()) b->SetEnabled(false);
      });
}

// The flag is set only when a particle was really played, so a call made without one does not use
// up the single play.
void PlayableTube::PlayFitInParticle() {
  if (isFitInParticlePlayed) return;
  if (engine::ParticleSystem* particle = fitInParticle.Get()) {
    particle->Play();
    isFitInParticlePlayed = true;
  }
}

}  // namespace Corvane::MiniGames::LabStack
