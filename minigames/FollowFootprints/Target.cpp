/*
 * Fades a hidden object in by the detective's distance and turns detection into one single find.
 * GetDetected is reached from the ring's completion event, connected in Awake, or from UpdateAlpha
 * when a walking detective comes close enough. Both paths share detectedOnce, which lets the first
 * through and also ends the distance fade.
 */
#include "minigames/FollowFootprints/Target.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/haptics/Haptics.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "minigames/FollowFootprints/Walker.h"

namespace Corvane::MiniGames::FollowFootprints {

namespace {
int AlbedoId() {
  static const int id = engine::Shader::PropertyToID(Target::kAlbedoColor);
  return id;
}
int BrightnessId() {
  static const int id = engine::Shader::PropertyToID(Target::kBrightness);
  return id;
}
}  // namespace

void Target::Awake() {
  if (DetectionProgress* ring = progress.Get()) {
    complete_ = engine::Connect(ring->OnProgressComplete, [this] { GetDetected(); });
    step_ = engine::Connect(ring->OnProgressStep, [this](float v) { SetBrightness(v); });
  }
  // Squared once so that each frame compares squared distances without a root; a cutoff changed
  // after Awake has no effect on the fade.
  visibilityCutoffSqrd = visibilityCutoff * visibilityCutoff;
  if (!walker) {
    if (Walker* found = engine::GameObject::FindFirstObjectByType<Walker>()) walker = engine::Ref<Walker>(*found);
  }
}

void Target::Start() { SetAlbedo({0.0f, 0.0f, 0.0f, 0.0f}); }

float Target::SqrDistanceToDetective() const {
  const Walker* w = walker.Get();
  // With no detective the target counts as beyond every cutoff.
  if (!w) return std::numeric_limits<float>::infinity();
  const glm::vec3 d = transform().position() - w->transform().position();
  return glm::dot(d, d);
}

void Target::StartDetection() {
  if (DetectionProgress* ring = progress.Get()) ring->StartProgress();
}

void Target::StopDetection() {
  if (DetectionProgress* ring = progress.Get()) ring->StopProgress();
}

void Target::SetAlbedo(engine::Color color) {
  if (engine::Renderer* r = targetRenderer.Get()) {
    if (engine::Material* m = r->material()) m->SetColor(AlbedoId(), color);
  }
}

void Target::SetBrightness(float value) {
  if (engine::Renderer* r = targetRenderer.Get()) {
    // Maps 0..1 onto 1..highlight: with a highlight of 3, a value of 0.5 gives 1 + 0.5 * 2 = 2.
    if (engine::Material* m = r->material()) m->SetFloat(BrightnessId(), 1.0f + std::clamp(value, 0.0f, 1.0f) * (highlight - 1.0f));
  }
}

void Target::Update() {
  if (!detectedOnce) UpdateAlpha();
}

void Target::UpdateAlpha() {
  const Walker* w = walker.Get();
  // While the detective stands still the albedo is left as it was, so a target already showing
  // does not vanish.
  if (!w || !(w->WalkSpeed() > 0.0f)) return;
  const float d2 = SqrDistanceToDetective();
  if (d2 < kFoundAtOnceSqrd) GetDetected();
  // GetDetected may just have run and made the target opaque; going on would overwrite that with
  // the fade.
  if (detectedOnce) return;
  if (d2 > visibilityCutoffSqrd) {
    SetAlbedo({0.0f, 0.0f, 0.0f, 0.0f});
  } else {
    // The fade runs on squared distance: with a cutoff of 2 the square is 4, so d2 = 3.5 gives an
    // opacity of 0.5 and 3 or less gives 1.
    SetAlbedo({1.0f, 1.0f, 1.0f, std::clamp(visibilityCutoffSqrd - d2, 0.0f, 1.0f)});
  }
}

void Target::GetDetected() {
  if (detectedOnce) return;
  // Set before the event is raised, so a listener that leads back here returns at once.
  detectedOnce = true;
  SetBrightness(1.0f);
  if (elevateOnDetection) {
    engine::Transform& t = transform();
    const glm::vec3 at = t.position();
    const glm::vec3 risen{at.x, kElevatedHeight, at.z};
    if (engine::Transform* collect = collectionTarget.Get()) {
      // Rise and flight take 0.6 + 0.4 = 1 second, so they are over before PostHighlight runs at
      // 1.5.
      engine::Tweens::Sequence()
          .Append(engine::Tweens::Scale(t, kElevatedScale, kRiseBeforeCollectSeconds).SetEase(engine::Ease::OutQuart))
          .Join(engine::Tweens::Move(t, risen, kRiseBeforeCollectSeconds).SetEase(engine::Ease::OutQuart))
          .Append(engine::Tweens::Move(t, collect->position(), kCollectSeconds).SetEase(engine::Ease::OutQuart))
          .Join(engine::Tweens::Scale(t, 0.0f, kCollectSeconds).SetEase(engine::Ease::OutQuart));
    } else {
      engine::Tweens::Scale(t, kElevatedScale, kRiseSeconds).SetEase(engine::Ease::OutBack);
      engine::Tweens::Move(t, risen, kRiseSeconds).SetEase(engine::Ease::OutBack);
    }
    Invoke(kPostHighlight, [this] { PostHighlight(); }, kPostHighlightDelay);
  }
  engine::Haptics::PlayPreset(engine::HapticPreset::HeavyImpact);
  OnDetection(*this);
  SetAlbedo({1.0f, 1.0f, 1.0f, 1.0f});
}

void Target::PostHighlight() {
  if (destroyOnDetection) engine::Destroy(&gameObject());
}

}  // namespace Corvane::MiniGames::FollowFootprints
