/*
 * Decides by line casts from the main camera whether a clue can be seen, and turns a tap on a seen
 * clue into its flight to the slot. The scan in Update keeps isVisible_ current, and both the
 * sparkle and OnSelect go by that value, so a tap is judged by the last scan. Once accepted, the
 * tap detaches the clue from the room and starts two sequences: one moves and scales it, the other
 * reports it found and completes its slot.
 */
#include "minigames/FindClues/Clue.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/tween/Tweens.h"
#include "minigames/FindClues/ClueIndicator.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"

namespace Corvane::MiniGames::FindClues {

namespace {
engine::Camera* MainCamera() {
  auto* cameras = Tesk::GetService<CameraService>();
  return cameras ? cameras->MainCamera() : nullptr;
}
}  // namespace

void Clue::SetIsVisible(bool value) {
  // Play and Stop run only on a change. A clue starts as not visible, so a first scan that finds
  // it hidden does nothing.
  if (value == isVisible_) return;
  isVisible_ = value;
  Show();
}

void Clue::Show() {
  engine::ParticleSystem* sparkle = indicatorParticle.Get();
  if (!sparkle) return;
  if (isVisible_) {
    sparkle->Play();
  } else {
    sparkle->Stop();
  }
}

void Clue::PrepareClue(ClueHolderType holderType, const ClueHolderPositionData* positionData) {
  engine::Transform& t = transform();
  if (positionData) {
    t.SetLocalPosition(positionData->localPosition);
    t.SetLocalEulerAngles(positionData->localRotation);
    t.SetLocalScale(positionData->localScale);
  } else {
    // Without a pose the clue sits at its parent's origin, unrotated and at scale 1.
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalEulerAngles(glm::vec3(0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
  }
  if (engine::GameObject* h = hanger.Get()) h->SetActive(holderType == ClueHolderType::Wall);
}

void Clue::Update() {
  if (engine::Time::frameCount() % kScanEveryFrames == 0) CheckIsVisible();
}

// One seen point is enough, so the scan stops there. With three points, the first blocked and the
// second seen, tmpPoints holds 1, and 1 != 3 means visible; with all three blocked, 3 == 3 means
// hidden. A line that hits nothing leaves that point's record as it was.
void Clue::CheckIsVisible() {
  engine::Camera* camera = MainCamera();
  if (!camera) return;
  const glm::vec3 eye = camera->transform().position();
  for (const auto& pointRef : points) {
    engine::Transform* point = pointRef.Get();
    if (!point) continue;
    engine::RaycastHit hit;
    if (!engine::Physics::Linecast(eye, point->position(), hit)) continue;
    auto known = std::find(tmpPoints.begin(), tmpPoints.end(), pointRef);
    if (HitObject(hit) == &gameObject()) {
      if (known != tmpPoints.end()) tmpPoints.erase(known);
      break;
    }
    if (known == tmpPoints.end()) tmpPoints.push_back(pointRef);
  }
  SetIsVisible(tmpPoints.size() != points.size());
}

void Clue::OnSelect(const engine::RaycastHit& hit) {
  (void)hit;
  // isSelected is not reset here, so further taps during the flight are ignored.
  if (!isVisible_ || isSelected) return;
  isSelected = true;
  engine::Haptics::PlayPreset(engine::HapticPreset::Success);
  if (engine::ParticleSystem* sparkle = indicatorParticle.Get()) sparkle->Stop();
  Get();
}

void Clue::Get() {
  transform().SetParent(nullptr);
  // The hanger is a child of the clue, so it has to be detached or it would fly and shrink with
  // it.
  if (engine::GameObject* h = hanger.Get()) h->transform().SetParent(nullptr);

  // Used as it stands while the slot, its target or the camera is missing: the clue then grows and
  // shrinks on the spot.
  glm::vec3 flightTarget = transform().position();
  ClueIndicator* indicator = clueIndicator.Get();
  engine::Camera* camera = MainCamera();
  if (indicator && indicator->Tartget && camera) {
    glm::vec3 screen = indicator->Tartget->position();
    screen.z += kFlightTargetDepth;
    flightTarget = camera->ScreenToWorldPoint(screen);
  }

  // The length of the whole scale vector counts: a scale of (1, 1, 1) gives 1.1 * 1.732, about
  // 1.9.
  const float grown = kFlightScaleUp * glm::length(transform().localScale());
  auto flight = engine::Tweens::Sequence();
  flight.Insert(0.0f, engine::Tweens::Scale(transform(), grown, kFlightScaleUpSeconds));
  flight.Insert(0.0f, engine::Tweens::Move(transform(), flightTarget, kFlightMoveSeconds));
  flight.Insert(kFlightShrinkDelay, engine::Tweens::Scale(transform(), 0.0f, kFlightShrinkSeconds));

  engine::Ref<Clue> self(*this);
  auto arrival = engine::Tweens::Sequence();
  // At 0.8 s the clue is still shrinking (0.55 to 0.85 s) and moving (until 1.0 s).
  arrival.AppendInterval(kFoundedDelay);
  arrival.AppendCallback([self] {
    Clue* clue = self.Get();
    if (!clue) return;
    // The clue is used again after the event, so a listener must not destroy it at once.
    clue->OnFounded(*clue);
    if (ClueIndicator* slot = clue->clueIndicator.Get()) slot->Complete();
  });
  arrival.SetLink(self);
}

}  // namespace Corvane::MiniGames::FindClues
