/*
 * Drives one mark's material from the events of its ring. Awake resets the material and connects
 * the ring: a step sets the reveal multiplier through Fade, and completion calls Reveal, which
 * tweens the separate override to 1. The detected flag lets Reveal act once, and EnableEditmode
 * sets it too, so an edit-mode mark shows without an event or a camera. The verdict text and
 * colour depend on InitializeLongDescription having stored a helper.
 */
#include "minigames/CauseOfDeath/BlackLightHint.h"

#include "engine/render/RenderTweens.h"

namespace Corvane::MiniGames::CauseOfDeath {

namespace {
// Resolved once for every mark.
struct PropertyIds {
  int revealOverride = engine::Shader::PropertyToID(BlackLightHint::kRevealOverride);
  int revealMultiplier = engine::Shader::PropertyToID(BlackLightHint::kRevealMultiplier);
  int baseMap = engine::Shader::PropertyToID(BlackLightHint::kBaseMap);
};
// Looked up on the first call, not during static initialisation.
const PropertyIds& Ids() {
  static const PropertyIds ids;
  return ids;
}
}  // namespace

engine::Material* BlackLightHint::Material() {
  engine::Renderer* renderer = meshRenderer.Get();
  return renderer ? renderer->material() : nullptr;
}

void BlackLightHint::Awake() {
  if (engine::Material* material = Material()) {
    material->SetTexture(Ids().baseMap, image);
    material->SetFloat(Ids().revealOverride, 0.0f);
  }
  if (HintProgress* ring = hintProgress.Get()) {
    completed_ = engine::Connect(ring->OnProgressComplete, [this] { Reveal(); });
    stepped_ = engine::Connect(ring->OnProgressStep, [this](float v) { Fade(v); });
  }
  Fade(0.0f);
}

void BlackLightHint::Fade(float v) {
  if (engine::Material* material = Material()) {
    // Maps a fill of 0 to 1 onto 0.3 to 1: a half-full ring gives 0.3 + 0.7 * 0.5 = 0.65.
    material->SetFloat(Ids().revealMultiplier, kHiddenMultiplier + (1.0f - kHiddenMultiplier) * v);
  }
}

void BlackLightHint::StartProgress() {
  if (HintProgress* ring = hintProgress.Get()) ring->StartProgress();
}

void BlackLightHint::StopProgress() {
  if (HintProgress* ring = hintProgress.Get()) ring->StopProgress();
}

void BlackLightHint::Reveal() {
  if (detected) return;
  // Set before the event goes out, so a listener that calls Reveal again changes nothing.
  detected = true;
  if (engine::Material* material = Material()) {
    engine::Tweens::Float(*material, 1.0f, Ids().revealOverride, kRevealSeconds);
  }
  // Listeners run before the mark's camera comes on.
  OnDetection(*this);
  if (engine::VirtualCamera* camera = cam.Get()) camera->SetEnabled(true);
}

void BlackLightHint::DisableCam() {
  if (engine::VirtualCamera* camera = cam.Get()) camera->SetEnabled(false);
}

void BlackLightHint::EnableEditmode() {
  detected = true;
  if (engine::Material* material = Material()) material->SetFloat(Ids().revealOverride, 1.0f);
}

void BlackLightHint::InitializeLongDescription(const HintHelper& levelHelper) {
  helper = levelHelper;
  hasHelper_ = true;
  description = shortDescription + "\n" + (correctChoice ? helper.CorrectHint() : helper.WrongHint());
}

std::string BlackLightHint::ColoredShortDescription() const {
  if (!hasHelper_) return shortDescription;
  return (correctChoice ? helper.CorrectColorTag() : helper.WrongColorTag()) + shortDescription;
}

}  // namespace Corvane::MiniGames::CauseOfDeath
