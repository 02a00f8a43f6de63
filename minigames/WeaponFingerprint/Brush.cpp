/*
 * Steers the powder brush by touch and decides when a latent print counts as found. A drag moves a
 * clamped viewport point, and the ray cast through it either paints the weapon and draws the brush
 * along or parks the brush on a marker; lifting the finger tweens it to a rest point. The prints
 * work apart from the brush: each polls its change counter in Update and, at its target ratio,
 * raises its event, flashes and stops taking paint. A print needs Initialize first, as that is
 * where it finds its counter.
 */
#include "minigames/WeaponFingerprint/Brush.h"

#include <algorithm>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Towards.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderTweens.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "minigames/WeaponFingerprint/Weapon.h"
#include "minigames/WeaponFingerprint/WeaponFingerprintMiniGameHandler.h"

namespace Corvane::MiniGames::WeaponFingerprint {

namespace {

// Left-handed look rotation. A zero direction cannot be normalised and gives the identity. A
// nearly vertical one needs another up axis, because an up parallel to forward leaves the roll
// undefined: (0, -2, 0) normalises to y = -1 and takes world z.
glm::quat LookAlong(const glm::vec3& direction) {
  if (glm::length(direction) == 0.0f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 forward = glm::normalize(direction);
  const glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  return glm::quatLookAtLH(forward, up);
}

// The component may sit above the collider that was hit, so the search climbs from it; a null
// transform is no match.
template <class T>
bool OnSelfOrAncestor(engine::Transform* at) {
  return at && at->gameObject().GetComponentInParent<T>() != nullptr;
}

// The opposite search, for a marker component on the hit object or below it.
template <class T>
bool OnSelfOrDescendant(engine::Transform* at) {
  return at && at->gameObject().GetComponentInChildren<T>() != nullptr;
}

}  // namespace

void IdlePosition::Start() {
  if (BrushSphere* marker = brushSphere.Get()) {
    const glm::vec3 to = marker->transform().position() - transform().position();
    // The brush takes its resting angles from this rotation. A point lying exactly on its marker
    // has no direction to face and keeps the rotation it has.
    if (glm::length(to) > 0.0f) transform().SetRotation(LookAlong(to));
  }
}

void BrushController::Initialize(WeaponFingerprintMiniGameHandler& handler) {
  miniGameHandler = engine::Ref<WeaponFingerprintMiniGameHandler>(handler);
  if (!animator.Get()) {
    if (auto* found = gameObject().GetComponentInChildren<engine::Animator>(true)) animator = engine::Ref<engine::Animator>(*found);
  }
  SetCleaning(false);
}

void BrushController::OnEnable() {
  fingers_.Bind([this](engine::Finger& f) { OnFingerDown(f); }, [this](engine::Finger& f) { OnFingerUpdate(f); },
                [this](engine::Finger& f) { OnFingerUp(f); });
}

void BrushController::OnDisable() {
  fingers_.Unbind();
  // Once the fingers are unbound no finger-up will arrive to stop a loop that a drag had started.
  haptic_.Stop();
}

void BrushController::SetCleaning(bool on) {
  if (engine::Animator* a = animator.Get()) a->SetBool(kCleaningParameter, on);
}

void BrushController::OnFingerDown(engine::Finger& finger) {
  if (!finger.startedOverGui) SetDustParticleState(true);
}

void BrushController::OnFingerUpdate(engine::Finger& finger) {
  if (!IsInputEnabled || finger.startedOverGui) return;
  Steer(finger.ScaledDelta());
}

void BrushController::Steer(glm::vec2 scaledDelta) {
  // At least 1, so that a screen reporting no size does not cause a division by zero.
  const float width = static_cast<float>(std::max(1, engine::Screen::width()));
  const float height = static_cast<float>(std::max(1, engine::Screen::height()));
  // The drag is taken as a fraction of the screen and doubled: 108 pixels on a width of 1080 add
  // 0.2, moving x from 0.5 to 0.7. Another 324 would give 1.3 and is held at 0.9. The point is
  // kept between touches, so the next drag continues from it.
  viewportRayVector.x = glm::clamp(viewportRayVector.x + scaledDelta.x / width * kInputMultiplier, kViewportMin.x, kViewportMax.x);
  viewportRayVector.y = glm::clamp(viewportRayVector.y + kInputMultiplier * scaledDelta.y / height, kViewportMin.y, kViewportMax.y);
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  // Every place the ray meets the weapon, several on one mesh, each painted at its UV.
  std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAllHits(*camera, viewportRayVector, kRayLength);
  bool weaponHit = false;
  // Each weapon hit moves the brush by its own step, so a ray that crosses the mesh twice steps it
  // twice in one call.
  for (const engine::RaycastHit& hit : hits) {
    if (!OnSelfOrAncestor<WeaponControllerBase>(hit.collider ? &hit.collider->transform() : nullptr)) continue;
    SetPositionAndDirection(hit.point, hit.normal);
    PaintPoint(hit);
    SetCleaning(true);
    PlayBrushHaptic();
    SetDustParticleState(true);
    weaponHit = true;
  }
  // Needed only for the marker search below, which takes the first match and so must see the
  // nearest hit first. Painting is already done and is unaffected by the new order.
  std::stable_sort(hits.begin(), hits.end(), [](const engine::RaycastHit& a, const engine::RaycastHit& b) {
    return a.distance < b.distance;
  });
  const auto marker = std::find_if(hits.begin(), hits.end(), [](const engine::RaycastHit& hit) {
    return OnSelfOrDescendant<BrushSphere>(hit.collider ? &hit.collider->transform() : nullptr);
  });
  // A weapon hit outranks a marker even when the marker is nearer. When the ray meets neither, the
  // brush, haptic and dust stay as the previous call left them.
  if (marker == hits.end() || weaponHit) return;
  SetPositionAndDirection(marker->point, marker->normal);
  SetCleaning(false);
  haptic_.Stop();
  SetDustParticleState(false);
}

void BrushController::SetPositionAndDirection(const glm::vec3& point, const glm::vec3& normal) {
  const float dt = engine::Time::deltaTime();
  engine::Transform& self = transform();
  // Both steps are capped by frame time: in a frame of 1/60 second the brush moves at most about
  // 0.17 units and turns at most 5 degrees, so it trails a fast drag instead of jumping.
  self.SetPosition(engine::MoveTowards(self.position(), point, kMoveSpeed * dt));
  const glm::vec3 e = engine::QuatToEuler(LookAlong(normal));
  const glm::quat target = engine::EulerToQuat({e.x + 90.0f, e.y, e.z});
  self.SetRotation(engine::RotateTowards(self.rotation(), target, kTurnSpeed * dt));
}

void BrushController::PaintPoint(const engine::RaycastHit& hit) {
  if (engine::DecalPainter* p = painter.Get()) p->HandleHitPoint(hit);
}

void BrushController::PlayBrushHaptic() { haptic_.Start(*this); }

void BrushController::SetDustParticleState(bool on) {
  engine::ParticleSystem* dust = dustParticleSystem.Get();
  // Steer asks for dust on every weapon hit; leaving when the state already matches avoids
  // replaying the systems each time.
  if (!dust || dust->gameObject().activeSelf() == on) return;
  dust->gameObject().SetActive(on);
  if (!on) return;
  for (auto* system : dust->gameObject().GetComponentsInChildren<engine::ParticleSystem>()) system->Play();
}

void BrushController::OnFingerUp(engine::Finger& finger) {
  (void)finger;
  MoveBrushToRestPosition();
}

engine::Tween BrushController::MoveBrushToRestPosition() {
  SetCleaning(false);
  haptic_.Stop();
  SetDustParticleState(false);
  return MoveBrushToClosestIdlePosition();
}

engine::Transform* BrushController::GetClosestIdlePoint() const {
  engine::Transform* best = nullptr;
  // Infinity lets the first live rest point win at whatever distance; empty refs are passed over.
  float bestDistance = std::numeric_limits<float>::infinity();
  const glm::vec3 at = const_cast<BrushController*>(this)->transform().position();
  for (const auto& ref : idlePositions) {
    engine::Transform* point = ref.Get();
    if (!point) continue;
    const float d = glm::distance(point->position(), at);
    if (d < bestDistance) {
      bestDistance = d;
      best = point;
    }
  }
  return best;
}

engine::Tween BrushController::MoveBrushToClosestIdlePosition() {
  engine::Transform* rest = GetClosestIdlePoint();
  if (!rest) return {};
  // Earlier rest tweens are dropped so that two of them do not pull the brush at once. With no
  // rest point the method has already returned an empty tween and left them alone.
  restMove_.Kill();
  restTurn_.Kill();
  const glm::vec3 e = rest->eulerAngles();
  const engine::Ref<BrushController> self(*this);
  restTurn_ = engine::Tweens::LocalRotate(transform(), {e.x - 90.0f, e.y, e.z}, kRestSeconds)
                  .SetEase(engine::Ease::InOutSine)
                  .SetLink(self);
  restMove_ = engine::Tweens::Move(transform(), rest->position(), kRestSeconds).SetEase(engine::Ease::InOutSine).SetLink(self);
  return restMove_;
}

void FingerPrintHandler::Initialize(WeaponControllerBase& weapon) {
  weaponController = engine::Ref<WeaponControllerBase>(weapon);
  // Each part is optional, but without a counter Update returns at once and cannot find the print.
  if (auto* p = gameObject().GetComponent<engine::PaintableTexture>()) paintable = engine::Ref<engine::PaintableTexture>(*p);
  if (auto* c = gameObject().GetComponent<engine::ChangeCounter>()) counter = engine::Ref<engine::ChangeCounter>(*c);
  if (auto* r = gameObject().GetComponent<engine::Renderer>()) renderer = engine::Ref<engine::Renderer>(*r);
}

float FingerPrintHandler::GetCompleteRatio() {
  engine::ChangeCounter* c = counter.Get();
  return c ? c->Ratio() : 0.0f;
}

void FingerPrintHandler::Update() {
  if (isComplete || !counter.Get()) return;
  if (GetCompleteRatio() < targetRatio) return;
  // Set before the event because the weapon's listener asks all its prints, this one included,
  // whether they are complete; set afterwards, the last print would not count. It also keeps
  // Update from raising the event twice.
  isComplete = true;
  OnFingerPrintFoundEvent.Invoke(*this);
  AnimateFingerFound();
}

void FingerPrintHandler::AnimateFingerFound() {
  isAnimating = true;
  const engine::Ref<FingerPrintHandler> self(*this);
  // Runs when the flash completes, or at once when there is no material to flash. It holds a ref
  // because the print may be gone by then.
  auto finish = [self] {
    FingerPrintHandler* print = self.Get();
    if (!print) return;
    if (engine::PaintableTexture* p = print->paintable.Get()) {
      p->baseColor = kClearedColor;
      p->Clear();
    }
    if (engine::Renderer* r = print->renderer.Get()) {
      if (engine::Material* m = r->material()) m->SetColor(engine::Material::kMainColor, kFoundColor);
    }
    print->DisablePainting();
    print->isAnimating = false;
  };
  engine::Renderer* r = renderer.Get();
  engine::Material* material = r ? r->material() : nullptr;
  if (!material) {
    finish();
    return;
  }
  // Three yoyo passes of 0.25 seconds go to green, back, and to green again, so the flash ends on
  // the found colour after 0.75 seconds.
  flash_ = engine::Tweens::Color(*material, kFoundColor, kFlashSeconds)
               .SetLoops(kFlashLoops, engine::LoopType::Yoyo)
               .SetEase(engine::Ease::InOutCubic)
               .SetLink(self)
               .OnComplete(finish);
}

void FingerPrintHandler::DisablePainting() {
  if (engine::PaintableTexture* p = paintable.Get()) p->SetEnabled(false);
}

}  // namespace Corvane::MiniGames::WeaponFingerprint
