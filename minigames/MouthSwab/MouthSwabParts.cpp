/*
 * Turns finger drags into swab motion over mouth surfaces, and the tip's contact with saliva
 * patches into wiping progress. A drag shifts a viewport point, a ray through it finds a surface,
 * and the swab steps toward the hit. Trigger contacts raise a patch's ratio until it finishes and
 * reports to its zone, which raises its own event once. The look-at target held by the swab is
 * shared: patches swap it through the tip on entry and exit. The Init methods gather components
 * and hide visuals, so they belong before play. Tween ids let a new animation replace a running
 * one.
 */
#include "minigames/MouthSwab/MouthSwabParts.h"

#include <algorithm>
#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Towards.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "minigames/MouthSwab/MouthSwabMiniGameHandler.h"

namespace Corvane::MiniGames::MouthSwab {

namespace {

// Null for a collider whose object has no tip, which is how the trigger callbacks tell the swab
// from other colliders.
SwabControllerTip* TipOf(engine::Collider& other) { return other.gameObject().GetComponent<SwabControllerTip>(); }

bool CarriesMouthPart(const engine::GameObject& object) { return object.GetComponentInChildren<MouthPart>(true) != nullptr; }

// The engine has no flash ease; the quadratic in-out is the nearest of its curves.
constexpr engine::Ease kInOutFlash = engine::Ease::InOutQuad;

// The instance id keeps two objects apart, and the prefix keeps scaling apart from moving, so
// killing an object's scale tween leaves its move running.
std::string ScaleId(const engine::Object& object) { return "Scale_" + std::to_string(object.GetInstanceID()); }
std::string MoveId(const engine::Object& object) { return "Move_" + std::to_string(object.GetInstanceID()); }

bool IsTip(const engine::Collision& collision) {
  return collision.gameObject && collision.gameObject->GetComponent<SwabControllerTip>() != nullptr;
}

float IdleWait() { return engine::Random::Range(kIdleWaitMinSeconds, kIdleWaitMaxSeconds); }

}  // namespace

glm::vec3 LookAtTarget::GetLookAtPosition() const { return transform().position(); }

void Tongue::Start() { StartRoutine(IdleLoop()); }

void Tongue::PlayIdleAnimation() { StartRoutine(IdleLoop()); }

void Tongue::Play(const char* state) {
  if (engine::Animator* a = animator.Get()) a->Play(state);
}

// The flag set here is what holds IdleLoop back; contacts with anything but the tip change neither
// the state nor the flag.
void Tongue::OnCollisionEnter(const engine::Collision& collision) {
  if (!IsTip(collision)) return;
  Play(kActionState);
  isPlayingActionAnimation = true;
}

void Tongue::OnCollisionExit(const engine::Collision& collision) {
  if (!IsTip(collision)) return;
  Play(kEmptyState);
  isPlayingActionAnimation = false;
}

engine::Routine Tongue::IdleLoop() {
  // A local of the coroutine lives in its frame, so the predicate stays valid across each
  // suspension below.
  const std::function<bool()> acting = [this] { return isPlayingActionAnimation; };
  co_await engine::routine::While(acting);
  for (;;) {
    const float wait = IdleWait();
    co_await engine::routine::Seconds(wait);
    // A touch may begin during the random wait, so the flag is tested again just before playing.
    // With a wait of 7 seconds and a touch from second 6 to second 9, Idle plays once the touch
    // ends, not at 7.
    co_await engine::routine::While(acting);
    Play(kIdleState);
    co_await engine::routine::While(acting);
  }
}

void Uvula::Start() { StartRoutine(IdleLoop()); }

void Uvula::PlayIdleAnimation() { StartRoutine(IdleLoop()); }

// Waits before the first play as well, so Idle never starts on the first frame. The animator is
// fetched anew each round, and a round without one is skipped while the loop goes on.
engine::Routine Uvula::IdleLoop() {
  for (;;) {
    const float wait = IdleWait();
    co_await engine::routine::Seconds(wait);
    if (engine::Animator* a = animator.Get()) a->Play(kIdleState);
  }
}

void SwabControllerTip::Init(MouthSwabController& controller) { mouthSwabController = engine::Ref<MouthSwabController>(controller); }

// The target is stored on the swab, not on the tip, because OnFingerUpdate reads it there to work
// out the direction.
void SwabControllerTip::SetLookAtTarget(LookAtTarget* target) {
  if (MouthSwabController* swab = mouthSwabController.Get()) swab->SetLookAtTarget(target);
}

LookAtTarget* SwabControllerTip::GetLookAtTarget() const {
  const MouthSwabController* swab = mouthSwabController.Get();
  return swab ? swab->GetLookAtTarget() : nullptr;
}

// Starts or stops the systems found from the particle object downward, so an effect built from
// several systems switches as one.
void SwabControllerTip::SetSalivaParticleState(bool isActive) {
  engine::ParticleSystem* particles = salivaParticleSystem.Get();
  if (!particles) return;
  for (engine::ParticleSystem* system : particles->gameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
    if (isActive) {
      system->Play();
    } else {
      system->Stop();
    }
  }
}

void SwabControllerTip::DisableParticle() {
  if (engine::ParticleSystem* particles = salivaParticleSystem.Get()) particles->gameObject().SetActive(false);
}

void SwabControllerTip::EnableParticle() {
  if (engine::ParticleSystem* particles = salivaParticleSystem.Get()) particles->gameObject().SetActive(true);
}

// Called from the zone's Init. The zone is kept as a plain pointer that OnTriggerExit reads, so it
// has to outlive the patch's contacts.
void MouthSalivaHandler::Init(MouthSwabMiniGameHandler& handler, MouthSalivaController& zone) {
  miniGameHandler = &handler;
  salivaController = &zone;
  skinnedMeshRenderer = engine::Ref<engine::SkinnedMeshRenderer>(GetComponent<engine::SkinnedMeshRenderer>());
  meshCollider = engine::Ref<engine::MeshCollider>(GetComponent<engine::MeshCollider>());
  lookAtTarget = engine::Ref<LookAtTarget>(GetComponentInChildren<LookAtTarget>(true));
  // An authored weight starts the patch partly wiped.
  if (engine::SkinnedMeshRenderer* renderer = skinnedMeshRenderer.Get()) {
    currentSalivaRatio = renderer->GetBlendShapeWeight(kWipeBlendShape);
  }
}

// The one place that writes both the number and the blend shape after Init, which keeps the
// visible wipe equal to the ratio the zone averages.
void MouthSalivaHandler::SetRatio(float value) {
  currentSalivaRatio = value;
  if (engine::SkinnedMeshRenderer* renderer = skinnedMeshRenderer.Get()) {
    renderer->SetBlendShapeWeight(kWipeBlendShape, value);
  }
}

// Adds progress up to the target, then finishes the patch on the first call that finds the target
// exceeded. With target 95 and delta 1 from 0, the call at 95 still adds and gives 96; the next
// one adds nothing and starts a tween from 96 to 100.
void MouthSalivaHandler::UpdateSalivaRatio(float delta) {
  if (isComplete) return;
  if (currentSalivaRatio <= targetSalivaRatio) {
    SetRatio(std::clamp(currentSalivaRatio + delta, 0.0f, kFullRatio));
    return;
  }
  // Set before the tween starts, so further contact steps return at the top and cannot start a
  // second tween or raise the event twice.
  isComplete = true;
  if (engine::MeshCollider* collider = meshCollider.Get()) collider->SetEnabled(false);
  // The callbacks capture this reference instead of a raw pointer, so each can test whether the
  // patch still exists when the tween calls it.
  const engine::Ref<MouthSalivaHandler> self(*this);
  completeTween = engine::Tweens::To(
                      [self] { return self ? self->currentSalivaRatio : kFullRatio; },
                      [self](float value) {
                        if (self) self->SetRatio(value);
                      },
                      kFullRatio, kCompleteSeconds)
                      .SetLink(self)
                      .OnComplete([self] {
                        if (!self) return;
                        if (engine::SkinnedMeshRenderer* renderer = self->skinnedMeshRenderer.Get()) renderer->SetEnabled(false);
                        // Raised only after the renderer is off, so listeners find the patch
                        // already hidden. By then IsComplete has been true for the length of the
                        // tween.
                        self->OnComplete.Invoke(*self);
                      });
}

void MouthSalivaHandler::OnTriggerEnter(engine::Collider& other) {
  SwabControllerTip* tip = TipOf(other);
  if (!tip) return;
  if (LookAtTarget* own = lookAtTarget.Get()) tip->SetLookAtTarget(own);
  tip->SetSalivaParticleState(true);
}

void MouthSalivaHandler::OnTriggerStay(engine::Collider& other) {
  if (TipOf(other)) UpdateSalivaRatio(salivaChangeSpeed);
}

void MouthSalivaHandler::OnTriggerExit(engine::Collider& other) {
  SwabControllerTip* tip = TipOf(other);
  if (!tip) return;
  LookAtTarget* own = lookAtTarget.Get();
  // Hands the look-at point back to the zone only if this patch still owns it. When the tip enters
  // patch B before leaving patch A, B's target is already set and A's exit must not overwrite it.
  if (own && tip->GetLookAtTarget() == own && salivaController) tip->SetLookAtTarget(salivaController->GetLookAtTarget());
  tip->SetSalivaParticleState(false);
}

// Needs the handler's swab reference to be set already, since the zone camera is aimed at the swab
// here; without it the camera keeps its own look-at.
void MouthSalivaController::Init(MouthSwabMiniGameHandler& handler) {
  miniGameHandler = &handler;
  virtualCamera = engine::Ref<engine::VirtualCamera>(GetComponentInChildren<engine::VirtualCamera>(true));
  if (engine::VirtualCamera* camera = virtualCamera.Get()) {
    if (MouthSwabController* swab = handler.mouthSwabController.Get()) camera->lookAt = engine::Ref<engine::Transform>(swab->transform());
  }
  salivaHandlers.clear();
  for (MouthSalivaHandler* patch : gameObject().GetComponentsInChildren<MouthSalivaHandler>(true)) {
    salivaHandlers.emplace_back(*patch);
    patch->Init(handler, *this);
    patch->OnComplete += [this](MouthSalivaHandler& done) { OnSalivaHandlerComplete(done); };
  }
  // Comes after the camera lookup because SetActiveState can only switch off a camera it has
  // found.
  SetActiveState(false);
}

// Patches that no longer exist are left out, so the list can be shorter than
// GetSalivaHandlersCount.
std::vector<MouthSalivaHandler*> MouthSalivaController::SalivaHandlers() const {
  std::vector<MouthSalivaHandler*> patches;
  for (const auto& patch : salivaHandlers) {
    if (MouthSalivaHandler* p = patch.Get()) patches.push_back(p);
  }
  return patches;
}

void MouthSalivaController::SetActiveState(bool active) {
  isActive = active;
  engine::VirtualCamera* camera = virtualCamera.Get();
  if (!camera) return;
  if (active) {
    // Activation goes through the handler's camera set when there is one; the direct enable is the
    // fallback. Deactivation always acts on the camera itself.
    if (auto* cameras = miniGameHandler ? miniGameHandler->Cameras() : nullptr) {
      cameras->SetVirtualCamera(camera);
    } else {
      camera->SetEnabled(true);
    }
  } else {
    camera->SetEnabled(false);
  }
}

// A patch counts from the moment it passes its target, not when its tween ends. A lost patch
// counts as done, and a zone with no patches is complete.
bool MouthSalivaController::IsComplete() const {
  return std::all_of(salivaHandlers.begin(), salivaHandlers.end(), [](const auto& p) { return !p || p->IsComplete(); });
}

// The mean over the patches recorded in Init, on the 0 to 100 scale. A lost patch adds 0 but still
// counts in the divisor: 100, 50 and one lost give 150 / 3 = 50.
float MouthSalivaController::GetSalivaControllerRatio() const {
  if (salivaHandlers.empty()) return 0.0f;
  float sum = 0.0f;
  for (const auto& patch : salivaHandlers) sum += patch ? patch->GetSalivaHandlerRatio() : 0.0f;
  return sum / static_cast<float>(salivaHandlers.size());
}

void MouthSalivaController::OnSalivaHandlerComplete(MouthSalivaHandler& patch) {
  (void)patch;
  // Raised once: a patch's tween cannot end twice, but the zone may be told by a late one.
  if (completeRaised || !IsComplete()) return;
  completeRaised = true;
  OnComplete.Invoke(*this);
}

void PetriDishController::Init() { SetVisualState(false, 0.0f); }

// Returns an empty tween when there is no visual. Killing by id first means a show and a hide
// cannot pull the scale in opposite directions.
engine::Tween PetriDishController::SetVisualState(bool isActive, float duration) {
  engine::Transform* visual = visualTransform.Get();
  if (!visual) return {};
  const engine::TweenId id(ScaleId(*visual));
  engine::Tweens::Kill(id);
  return engine::Tweens::Scale(*visual, isActive ? 1.0f : 0.0f, duration).SetId(id);
}

engine::Tween PetriDishController::MoveToPosition(engine::Transform& target, float duration) {
  engine::Transform* visual = visualTransform.Get();
  if (!visual) return {};
  const engine::TweenId id(MoveId(*visual));
  engine::Tweens::Kill(id);
  // Turn and move share one id, so the next call stops both; only the move is returned for the
  // caller to wait on.
  engine::Tweens::Rotate(*visual, target.eulerAngles(), duration).SetEase(kInOutFlash).SetId(id);
  return engine::Tweens::Move(*visual, target.position(), duration).SetId(id);
}

engine::Tween PetriDishController::MoveToInspectionPosition() {
  engine::Transform* target = inspectionPosition.Get();
  if (!target) return {};
  return MoveToPosition(*target, kInspectionSeconds);
}

void PetriDishController::MoveToInspectionPositionSpline() {
  engine::SplineFollower* follower = splineFollower.Get();
  if (!follower) return;
  follower->SetEnabled(true);
  follower->follow = true;
}

void MouthSwabProgressionHandler::Awake() { UpdateProgress(0.0f); }

void MouthSwabProgressionHandler::UpdateProgress(float progressValue) {
  // Maps the 0 to 100 progress to the image's fill fraction, so 45 becomes 0.45.
  if (engine::Image* fill = progressFill.Get()) fill->fillAmount = progressValue * 0.01f;
}

void MouthSwabController::Init(MouthSwabMiniGameHandler& handler) {
  miniGameHandler = &handler;
  swabControllerTip = engine::Ref<SwabControllerTip>(GetComponentInChildren<SwabControllerTip>(true));
  if (SwabControllerTip* tip = swabControllerTip.Get()) tip->Init(*this);
  // The swab starts at zero scale and stays unseen until Appear scales it up.
  transform().SetLocalScale(glm::vec3(0.0f));
  if (engine::SkinnedMeshRenderer* tip = mouthSwabTipMeshRenderer.Get()) {
    swabTipMaterial = tip->material(kTipMaterialSlot);
    // Remembered as the starting point of the colour blend, so UpdateMouthSwabTip works from a
    // fixed base and not from its own last result.
    if (swabTipMaterial) initialTipColor = swabTipMaterial->color();
  }
}

void MouthSwabController::SetLookAtTarget(LookAtTarget* target) { lookAtTarget = engine::Ref<LookAtTarget>(target); }

void MouthSwabController::OnEnable() {
  fingers_.Bind([this](engine::Finger& f) { OnFingerDown(f); }, [this](engine::Finger& f) { OnFingerUpdate(f); },
                [this](engine::Finger& f) { OnFingerUp(f); });
}

// The bound callbacks capture this, so they are released whenever the component is switched off.
void MouthSwabController::OnDisable() { fingers_.Unbind(); }

void MouthSwabController::OnFingerDown(engine::Finger& finger) {
  if (!IsInputEnabled || finger.IsOverGui()) return;
  engine::Haptics::PlayConstant(kHapticAmplitude, kHapticFrequency, kHapticSeconds);
}

// Stops without checking IsInputEnabled, so a vibration begun before input was turned off still
// ends when the finger lifts.
void MouthSwabController::OnFingerUp(engine::Finger& finger) {
  (void)finger;
  engine::Haptics::StopAllHaptics();
}

void MouthSwabController::OnFingerUpdate(engine::Finger& finger) {
  if (!IsInputEnabled || finger.IsOverGui()) return;
  const glm::vec2 d = finger.ScaledDelta();
  const float width = static_cast<float>(std::max(1, engine::Screen::width()));
  const float height = static_cast<float>(std::max(1, engine::Screen::height()));
  // The drag is scaled by screen size, then clamped to keep the point off the edges. Dragging 108
  // of 1080 pixels with multiplier 2 adds 0.2, taking x from 0.5 to 0.7. The size is at least 1,
  // so the division is never by zero.
  viewportRayVector.x = std::clamp(viewportRayVector.x + d.x / width * inputMultiplier, kViewportMinX, kViewportMaxX);
  viewportRayVector.y = std::clamp(viewportRayVector.y + inputMultiplier * d.y / height, kViewportMinY, kViewportMaxY);
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Ray ray = camera->ViewportPointToRay(glm::vec3(viewportRayVector, 0.0f));
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray, kRayLength, ~0)) {
    if (!hit.collider) continue;
    const engine::GameObject& object =
        hit.rigidbody ? hit.rigidbody->gameObject() : hit.collider->gameObject();
    if (!CarriesMouthPart(object)) continue;
    const LookAtTarget* target = lookAtTarget.Get();
    // Without a target the direction is zero, which SetPositionAndDirection takes as "move but
    // keep the rotation".
    const glm::vec3 direction = target ? target->GetLookAtPosition() - transform().position() : glm::vec3(0.0f);
    SetPositionAndDirection(hit.point, direction);
    UpdateMouthSwabTip(miniGameHandler ? miniGameHandler->GetTotalRatio() : 0.0f);
    return;
  }
}

void MouthSwabController::SetPositionAndDirection(glm::vec3 targetPosition, glm::vec3 targetDirection) {
  const float dt = engine::Time::deltaTime();
  engine::Transform& t = transform();
  // One capped step per call: at 60 frames a second that is 10 / 60, about 0.17 units, so a
  // distant hit is reached over several updates.
  t.SetPosition(engine::MoveTowards(t.position(), targetPosition, kMoveSpeed * dt));
  // The position is already updated at this point; only the turn is dropped, because normalizing a
  // near-zero vector has no usable result.
  if (glm::dot(targetDirection, targetDirection) < 1e-12f) return;
  const glm::vec3 forward = glm::normalize(targetDirection);
  const glm::vec3 up{0.0f, 1.0f, 0.0f};
  // A direction straight up or down is parallel to the up vector and leaves the look rotation
  // undefined, so the old rotation stays.
  if (glm::length(glm::cross(forward, up)) < 1e-6f) return;
  const glm::quat look = glm::quatLookAtLH(forward, up);
  t.SetRotation(engine::RotateTowards(t.rotation(), look, kTurnSpeed * dt));
}

void MouthSwabController::UpdateMouthSwabTip(float progress) {
  if (engine::SkinnedMeshRenderer* tip = mouthSwabTipMeshRenderer.Get()) tip->SetBlendShapeWeight(kSoakBlendShape, progress);
  engine::Material* material = TipMaterial();
  if (!material) return;
  // Only the colour fraction is clamped; the blend shape takes progress as given. At progress 50 a
  // blue of 1.0 heading for 0.8 becomes 0.9.
  const float f = std::clamp(progress * 0.01f, 0.0f, 1.0f);
  const engine::Color& a = initialTipColor;
  const engine::Color& b = targetSalivaColor;
  material->SetColor(engine::Color(a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f));
}

engine::Tween MouthSwabController::Appear(float duration) {
  engine::Tweens::Kill(engine::TweenId(ScaleId(*this)));
  if (engine::ParticleSystem* particles = appearParticle.Get()) {
    for (engine::ParticleSystem* system : particles->gameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
      system->Play();
    }
  }
  // OutBack overshoots full size before settling at 1. Disappear uses the same id, so whichever is
  // called last takes over the scale.
  return engine::Tweens::Scale(transform(), 1.0f, duration).SetEase(engine::Ease::OutBack).SetId(engine::TweenId(ScaleId(*this)));
}

engine::Tween MouthSwabController::Disappear(float duration) {
  engine::Tweens::Kill(engine::TweenId(ScaleId(*this)));
  return engine::Tweens::Scale(transform(), 0.0f, duration).SetEase(kInOutFlash).SetId(engine::TweenId(ScaleId(*this)));
}

engine::Tween MouthSwabController::MoveToPosition(engine::Transform& target, float duration) {
  // The bare instance id differs from the one ScaleId builds, so moving the swab does not cut off
  // Appear or Disappear.
  const engine::TweenId id(GetInstanceID());
  engine::Tweens::Kill(id);
  engine::Tweens::Rotate(transform(), target.eulerAngles(), duration).SetEase(kInOutFlash).SetId(id);
  return engine::Tweens::Move(transform(), target.position(), duration).SetEase(kInOutFlash).SetId(id);
}

engine::Tween MouthSwabController::MoveToProxyMouthPosition(engine::Transform& proxy, float duration) {
  return MoveToPosition(proxy, duration);
}

// Places the swab at once, with no tween to wait for.
void MouthSwabController::MoveToCharacterMouthPosition(engine::Transform& mouthPosition) {
  transform().SetPosition(mouthPosition.position());
  transform().SetRotation(mouthPosition.rotation());
}

engine::Tween MouthSwabController::MoveToPetriDish(PetriDishController& dish) {
  const engine::TweenId id(GetInstanceID());
  engine::Tweens::Kill(id);
  engine::Transform* place = dish.GetMouthSwabPosition();
  // A dish without an authored resting place falls back to its own transform, whose position,
  // rotation and local scale are used instead.
  if (!place) place = &dish.transform();
  // The scale runs under the move id here, so a later MoveToPosition stops all three tweens
  // together.
  engine::Tweens::Scale(transform(), place->localScale(), kDishSeconds).SetEase(kInOutFlash).SetId(id);
  engine::Tweens::Rotate(transform(), place->eulerAngles(), kDishSeconds).SetEase(kInOutFlash).SetId(id);
  return engine::Tweens::Move(transform(), place->position(), kDishSeconds).SetEase(kInOutFlash).SetId(id);
}

}  // namespace Corvane::MiniGames::MouthSwab
