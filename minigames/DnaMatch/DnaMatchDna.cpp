/*
 * Carries one fragment and its slot through a match. A trigger contact compares the two ids: on a
 * match the fragment locks itself and hands its visible child to the slot's snap point, and the
 * slot fades its ghost and then pops; on a mismatch the listeners are told and the fragment stays
 * loose. The slide back after a failed drop is started from outside, by the handler. Most tween
 * callbacks hold a Ref and resolve it when they run, so an object that has gone by then is
 * skipped.
 */
#include "minigames/DnaMatch/DnaMatchDna.h"

#include <memory>

#include "engine/haptics/Haptics.h"
#include "engine/input/Touch.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"

namespace Corvane::MiniGames::DnaMatch {

void PlayableDna::Init(const engine::Transform& createdPos) {
  initialPosition_ = createdPos.position();
  EnableSelectable(false);
}

// Either component may be absent and is then skipped, while IsSelectable() needs both present and
// enabled to answer true.
void PlayableDna::EnableSelectable(bool isEnabled) {
  if (auto* selectable = GetComponent<engine::SelectableObject>()) selectable->SetEnabled(isEnabled);
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(isEnabled);
}

bool PlayableDna::IsSelectable() const {
  const auto* selectable = GetComponent<engine::SelectableObject>();
  const auto* box = GetComponent<engine::BoxCollider>();
  return selectable && selectable->enabled() && box && box->enabled();
}

void PlayableDna::OnTriggerEnter(engine::Collider& other) {
  // Nothing clears isPositioned_, so a placed fragment ignores later contacts and raises
  // OnPositioned at most once.
  if (isPositioned_) return;
  auto* slot = other.GetComponent<StaticDna>();
  if (!slot) return;
  if (slot->ID() == id_) {
    // Placed before the event is raised, so listeners already see IsPositioned() as true.
    Positionate(*slot);
    OnPositioned.Invoke(*slot);
    return;
  }
  engine::Haptics::PlayPreset(engine::HapticPreset::Failure);
  OnWrongSlot.Invoke(*slot);
}

void PlayableDna::Positionate(StaticDna& staticDna) {
  isPositioned_ = true;
  EnableSelectable(false);
  engine::Transform* visible = child.Get();
  engine::Transform* snap = staticDna.GetCorrectSnapPos();
  // Only the visible child changes parent; the fragment's root stays where it was dropped. Under
  // the snap point the local target of zero is the snap point itself, which is why the move below
  // takes a zero vector.
  if (visible && snap) visible->SetParent(snap, true);
  staticDna.DestroyTransparent();
  SnapCorrectPosition(glm::vec3(0.0f), kSnapSeconds);
}

void PlayableDna::SnapCorrectPosition(glm::vec3 correctPosition, float duration) {
  engine::Transform* visible = child.Get();
  if (!visible) return;
  const engine::Ref<PlayableDna> self(*this);
  engine::Tweens::LocalMove(*visible, correctPosition, duration)
      .SetEase(engine::Ease::InOutSine)
      .OnStart([self] {
        if (PlayableDna* dna = self.Get()) dna->EnableSelectable(false);
      })
      .OnComplete([] { engine::Haptics::PlayPreset(engine::HapticPreset::MediumImpact); });
}

// Slides the fragment back with touches off. At the end the action runs first and the fragment's
// own touches come on last, whatever the action did to them.
void PlayableDna::ReturnInitialPosition(float duration, std::function<void()> action) {
  const engine::Ref<PlayableDna> self(*this);
  engine::Tweens::LocalMove(transform(), initialPosition_, duration)
      .SetEase(engine::Ease::Linear)
      .OnStart([self] {
        if (PlayableDna* dna = self.Get()) dna->EnableSelectable(false);
      })
      .OnComplete([self, action = std::move(action)] {
        if (action) action();
        engine::Haptics::PlayPreset(engine::HapticPreset::LightImpact);
        if (PlayableDna* dna = self.Get()) dna->EnableSelectable(true);
      });
}

void StaticDna::Init(const engine::Transform& createdPos) { initialPosition_ = createdPos.position(); }

void StaticDna::DestroyTransparent() {
  engine::GameObject* ghost = transparent.Get();
  auto* renderer = ghost ? ghost->GetComponent<engine::Renderer>() : nullptr;
  engine::Material* material = renderer ? renderer->material() : nullptr;
  const engine::Ref<StaticDna> self(*this);
  auto done = [self] {
    if (StaticDna* slot = self.Get()) slot->ScaleAnimation(0.0f);
  };
  // With no ghost material there is nothing to fade, so the pop starts at once instead of after
  // kGhostFadeSeconds.
  if (!material) {
    done();
    return;
  }
  // The renderer's own copy, so the other slots' ghosts stay as they are.
  const std::shared_ptr<engine::Material> own = renderer->sharedMaterial();
  engine::Tweens::To(std::function<float()>([own] { return own->GetColor(kGhostColor).a; }),
                     std::function<void(float)>([own](float alpha) {
                       engine::Color color = own->GetColor(kGhostColor);
                       color.a = alpha;
                       own->SetColor(kGhostColor, color);
                     }),
                     0.0f, kGhostFadeSeconds)
      .SetLink(self)
      .OnComplete(done);
}

// Runs once per slot, because the target is taken from the current scale and a second call in
// mid-pop would start from an enlarged one. A slot at scale 1 grows to 1.2 in 0.2 s and returns in
// another 0.2 s, so the pop lasts 0.4 s after its delay.
void StaticDna::ScaleAnimation(float delay) {
  if (isScaled_) return;
  isScaled_ = true;
  const engine::Ref<StaticDna> self(*this);
  const glm::vec3 to = transform().localScale() + glm::vec3(kPopGrowth);
  engine::Tweens::Scale(transform(), to, kPopSeconds)
      .SetDelay(delay)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(2, engine::LoopType::Yoyo)
      .OnStart([self] {
        StaticDna* slot = self.Get();
        if (!slot) return;
        if (engine::GameObject* ghost = slot->transparent.Get()) ghost->SetActive(false);
        if (engine::ParticleSystem* particle = slot->scaleParticle.Get()) particle->Play();
      })
      .OnComplete([] { engine::Haptics::PlayPreset(engine::HapticPreset::MediumImpact); });
}

void StaticDna::PlayRotateAnimation() {
  if (engine::TweenAnimation* spin = rotateAnim.Get()) spin->Play();
}

}  // namespace Corvane::MiniGames::DnaMatch
