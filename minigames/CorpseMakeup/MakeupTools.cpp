/*
 * Carries finger input through to tool motion and paint. MakeupTouchInput writes the finger's
 * delta into a MakeupItemController, and a tool's Step reads it there: it first calls the virtual
 * SetNormal, then moves, and takes the move back if no corpse lies below. The lipstick paints from
 * its SetNormal, while the sponge's SetNormal only stores the hit that Puff uses later. Both dabs
 * end in PainterController::Paint, which asks the handler whether painting is on. FirstFrame has
 * to run before Step, because it fills the layer masks that the rays use.
 */
#include "minigames/CorpseMakeup/MakeupTools.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "minigames/CorpseMakeup/CorpseMakeupMiniGameHandler.h"
#include "minigames/CorpseMakeup/UIController.h"

namespace Corvane::MiniGames::CorpseMakeup {

namespace {
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kBack{0.0f, 0.0f, -1.0f};
// Stands a tool looking along a normal up on the surface.
constexpr float kStandDegrees = 90.0f;
constexpr float kMinDirection = 1e-5f;

// The rotation that stands a tool on the surface of `hit`.
glm::quat Standing(const engine::RaycastHit& hit) {
  // A flat surface, normal (0, 1, 0), makes the look point straight up, a pitch of -90 degrees, so
  // the added 90 leaves the tool upright.
  const glm::vec3 e = engine::QuatToEuler(LookRotation(hit.normal));
  return engine::EulerToQuat({e.x + kStandDegrees, e.y, e.z});
}
}  // namespace

// `forward` need not be a unit vector but must have a length, since a zero vector cannot be
// normalized.
glm::quat LookRotation(const glm::vec3& forward) {
  const glm::vec3 f = glm::normalize(forward);
  // Straight up or down there is no world up to keep: looking up then turns back over the top.
  const glm::vec3 up = std::abs(glm::dot(f, kUp)) > 1.0f - kMinDirection ? kBack : kUp;
  return glm::quatLookAtLH(f, up);
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  // A quaternion and its negative are the same rotation, hence the absolute value; the cap at 1
  // keeps a rounding error from turning acos into NaN.
  const float cosine = std::min(1.0f, std::abs(glm::dot(from, to)));
  // The dot is the cosine of half the angle: for a quarter turn it is 0.707, acos gives 45
  // degrees, and doubling gives 90.
  const float angle = glm::degrees(2.0f * std::acos(cosine));
  if (angle <= maxDegrees || angle <= 0.0f) return to;
  // With 90 degrees to go and 6 allowed, the slerp takes 6/90 of the way; the return above has
  // already ruled out a zero divisor.
  return glm::slerp(from, to, maxDegrees / angle);
}

// Null when the reference is empty or holds another kind of handler, so callers test the result.
CorpseMakeupMiniGameHandler* MakeupItemController::MiniGameHandler() const {
  return dynamic_cast<CorpseMakeupMiniGameHandler*>(miniGameHandler.Get());
}

void MakeupItemController::SetDeltaMovement(const engine::Finger& finger) {
  const glm::vec2 delta = finger.ScreenDelta();
  DeltaMovement = {delta.x, delta.y, 0.0f};
}

// A missing controller or handler counts as not won, so the tool keeps working without them.
bool MakeupItem::GameWon() const {
  MakeupItemController* controller = makeupItemController.Get();
  CorpseMakeupMiniGameHandler* handler = controller ? controller->MiniGameHandler() : nullptr;
  return handler && handler->GameWon();
}

float MakeupItem::FrameTime() const { return engine::Time::deltaTime(); }

void MakeupItem::FirstFrame() {
  // Taken once, before the tool moves, as a world offset: PlayParticle adds it to the tool's
  // position without turning it with the tool.
  if (engine::ParticleSystem* p = particle.Get()) particleOffset = p->transform().position() - transform().position();
  corpseLayer = engine::LayerMask::GetMask("Corpse");
}

void MakeupItem::Step() {
  if (GameWon()) return;
  SetNormal();
  MakeupItemController* controller = makeupItemController.Get();
  const glm::vec3 delta = controller ? controller->DeltaMovement : glm::vec3(0.0f);
  const glm::vec3 from = transform().position();
  // Screen x goes to world x and screen y to world z, height untouched. A delta of 50 at speed 1
  // in a frame of 0.02 s moves the tool 50 * 0.02 / 100 = 0.01 units the other way.
  transform().SetPosition(from - glm::vec3(delta.x * moveSpeedX, 0.0f, delta.y * moveSpeedY) * FrameTime() / 100.0f);
  // The whole step is undone, not just the part beyond the edge, so the tool stops there instead
  // of sliding along it.
  if (!CheckMovement()) transform().SetPosition(from);
}

bool MakeupItem::CheckMovement() const {
  return engine::Physics::Raycast(transform().position(), kDown, kRayLength, corpseLayer);
}

// Snaps to the surface in one frame, and keeps the old rotation when the ray misses. The overrides
// turn gradually.
void MakeupItem::SetNormal() {
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(transform().position(), kDown, hit, kRayLength, corpseLayer)) {
    transform().SetRotation(Standing(hit));
  }
}

void MakeupItem::PlayParticle() {
  engine::ParticleSystem* p = particle.Get();
  if (!p) return;
  p->transform().SetPosition(transform().position() + particleOffset);
  p->Play();
}

void MakeupItem::HideItem() { engine::Tweens::Scale(transform(), 0.0f, kHideSeconds).SetEase(engine::Ease::OutQuad); }

void Lipstick::FirstFrame() {
  // The base call is still needed: it sets corpseLayer, which CheckMovement uses even though this
  // tool's own ray goes by lipLayer.
  MakeupItem::FirstFrame();
  lipLayer = engine::Physics::kDefaultRaycastLayers;
}

void Lipstick::Step() { MakeupItem::Step(); }

void Lipstick::SetNormal() {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(transform().position(), kDown, hit, kRayLength, lipLayer)) return;
  // Runs without asking for a finger; whether a stamp is made is left to Paint. A missed ray
  // returns earlier, so it neither paints nor turns the tool.
  if (PainterController* p = painter.Get()) p->Paint(hit.point);
  transform().SetRotation(RotateTowards(transform().rotation(), Standing(hit), rotationSpeed * FrameTime()));
}

void BeautyBlender::FirstFrame() {
  MakeupItem::FirstFrame();
  engine::SkinnedMeshRenderer* skin = Visual ? Visual->gameObject().GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
  VisualRenderer = skin ? engine::Ref<engine::SkinnedMeshRenderer>(*skin) : engine::Ref<engine::SkinnedMeshRenderer>();
  ResetPuffTimer();
}

void BeautyBlender::SetNormal() {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(transform().position(), kDown, hit, kRayLength)) return;
  // Kept for the dab that Puff makes later; after a miss the last point hit stays in use.
  hitPosition = hit.point;
  transform().SetRotation(RotateTowards(transform().rotation(), Standing(hit), rotationSpeed * FrameTime()));
}

// Called for each held frame. The timer starts at 0.2 - 0.02 = 0.18, so at 60 frames a second the
// second call reaches 0.2 and puffs; after that it counts from zero, and time beyond the limit is
// dropped.
void BeautyBlender::Puff() {
  puffTimer += FrameTime();
  if (puffTimer < puffFrequency) return;
  if (engine::Transform* visual = Visual.Get()) engine::Tweens::PunchPosition(*visual, kPuffPunch, kPunchSeconds, 1, 1.0f);
  const engine::Ref<BeautyBlender> self(*this);
  if (engine::SkinnedMeshRenderer* skin = VisualRenderer.Get()) {
    // The dab lands when the squash is complete, 0.1 s after the puff began, at the point under
    // the sponge by then. Squash and release take 0.2 s together, the default puffFrequency. The
    // sponge is looked up again because it may be gone when the tween ends.
    engine::Tweens::BlendShapeWeight(*skin, 0, kSquashWeight, kSquashSeconds).OnComplete([self] {
      BeautyBlender* blender = self.Get();
      if (!blender) return;
      if (PainterController* p = blender->painter.Get()) p->Paint(blender->hitPosition);
      engine::Haptics::PlayPreset(engine::HapticPreset::SoftImpact);
      if (engine::ParticleSystem* puff = blender->puffParticle.Get()) puff->Emit(kPuffParticles);
      if (engine::SkinnedMeshRenderer* s = blender->VisualRenderer.Get()) {
        engine::Tweens::BlendShapeWeight(*s, 0, 0.0f, kSquashSeconds);
      }
    });
  }
  puffTimer = 0.0f;
}

int PainterController::Paint(const glm::vec3& paintPosition) {
  auto* handler = dynamic_cast<CorpseMakeupMiniGameHandler*>(corpseMakeupMiniGameHandler.Get());
  engine::Camera* camera = paintCamera.Get();
  engine::DecalPainter* painter = decal.Get();
  if (!handler || !handler->IsPainting || !camera || !painter) return 0;
  const glm::vec3 origin = camera->transform().position();
  const glm::vec3 toward = paintPosition - origin;
  const float length = glm::length(toward);
  // Avoids dividing by a length near zero when the point lies on the camera.
  const glm::vec3 direction = length <= kMinDirection ? glm::vec3(0.0f) : toward / length;
  engine::RaycastHit hit;
  // The first surface along the ray is the one handed on, so something in front of `paintPosition`
  // takes its place.
  if (!engine::Physics::Raycast(origin, direction, hit)) return 0;
  return painter->HandleHitPoint(hit);
}

void CorpseController::Start() {
  for (engine::PaintableTexture* texture : {paintableTextureLip.Get(), paintableTextureFace.Get()}) {
    if (texture) texture->baseColor = engine::Color::White();
  }
}

void CorpseController::PlayPuffParticle() {
  if (engine::ParticleSystem* p = puffParticle.Get()) p->Play();
}

void CorpseController::ShowFullMakeup() {
  if (engine::SkinnedMeshRenderer* skin = visualRenderer.Get()) skin->SetMaterials({fullMakeupMaterial});
}

engine::Routine CorpseController::Wait() {
  co_await engine::routine::NextFrame();
  engine::SkinnedMeshRenderer* skin = visualRenderer.Get();
  if (!skin) co_return;
  // A mesh with five shapes relaxes shapes 2, 3 and 4 side by side, as no tween is waited for.
  // With two shapes or fewer the loop does not run and the animator stays on.
  for (int index = kFirstRelaxedShape; index < skin->blendShapeCount(); ++index) {
    if (engine::Animator* animator = visualAnimator.Get()) animator->SetEnabled(false);
    SetBlendShapeWeight(index, 0.0f, kRelaxSeconds);
  }
}

void CorpseController::SetBlendShapeWeight(int index, float weight, float duration) {
  if (engine::SkinnedMeshRenderer* skin = visualRenderer.Get()) engine::Tweens::BlendShapeWeight(*skin, index, weight, duration);
}

void MakeupTouchInput::OnEnable() {
  // The callbacks hold a bare `this`, so the binding must not outlive this component; OnDisable
  // releases it.
  fingers_.Bind([this](engine::Finger& f) { Down(f); }, [this](engine::Finger& f) { Held(f); },
                [this](engine::Finger& f) { Up(f); });
}

void MakeupTouchInput::OnDisable() { fingers_.Unbind(); }

void MakeupTouchInput::Down(engine::Finger& finger) {
  if (finger.startedOverGui) return;
  if (auto* ui = dynamic_cast<UIController*>(uiController.Get())) ui->HideTutorial();
}

void MakeupTouchInput::Held(engine::Finger& finger) {
  // The lifting frame is left to Up, which clears the delta.
  if (finger.startedOverGui || finger.up) return;
  if (MakeupItemController* c = controller.Get()) c->SetDeltaMovement(finger);
  BeautyBlender* sponge = blender.Get();
  if (sponge && sponge->gameObject().activeInHierarchy()) sponge->Puff();
}

void MakeupTouchInput::Up(engine::Finger& finger) {
  if (finger.startedOverGui) return;
  // The controller keeps its last delta, so without this the tool would drift on after the finger
  // has gone.
  if (MakeupItemController* c = controller.Get()) c->ResetDeltaMovement();
  if (BeautyBlender* sponge = blender.Get()) sponge->ResetPuffTimer();
}

}  // namespace Corvane::MiniGames::CorpseMakeup
