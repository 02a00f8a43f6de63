/*
 * Lets a finger pull a character's bones towards set destinations and reports when the targets
 * have arrived. InputHandler turns touches into select, drag and deselect calls on a target, which
 * moves itself and works out its progress each frame for its indicator and the animator. A drag
 * that finds the progress past a threshold latches the target, which glides onto its destination
 * and then tells CharacterHandler, where arrivals are counted. IKTargetCreator prepares the
 * objects beforehand: targets first, then destinations, which are matched by name to the
 * character's targets.
 */
#include "minigames/CrimeSceneIK/CrimeSceneIKCharacters.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/WorldToCanvas.h"

namespace Corvane::MiniGames::CrimeSceneIK {

// --- destination, indicator, box, plane ---------------------------------------------------------

void IKTargetDestination::Init(const std::string& name, glm::vec3 position) {
  gameObject().SetName(name);
  transform().SetPosition(position);
}

// The incoming z is dropped, so the indicator stays at depth 0 however far the target is from the
// camera.
void TargetIndicator::SetPosition(glm::vec3 pos) { transform().SetPosition({pos.x, pos.y, 0.0f}); }

// Colour and size follow the ratio at different rates: the colour is multiplied by kColorGain and
// stops at completeColor, the size grows evenly from 1 to kCompleteScale. With a gain of 2, for
// instance, a ratio of 0.5 would show the full colour at half the growth. The clamps hold the
// default look when the ratio is negative, as it is for a target further away than it began.
void TargetIndicator::SetIndicatorByProximityRatio(float ratio) {
  if (engine::Image* image = visual.Get()) {
    const float t = std::clamp(kColorGain * ratio, 0.0f, 1.0f);
    image->color = engine::Color{defaultColor.r + (completeColor.r - defaultColor.r) * t,
                                 defaultColor.g + (completeColor.g - defaultColor.g) * t,
                                 defaultColor.b + (completeColor.b - defaultColor.b) * t,
                                 defaultColor.a + (completeColor.a - defaultColor.a) * t};
  }
  const float s = 1.0f + (kCompleteScale - 1.0f) * std::clamp(ratio, 0.0f, 1.0f);
  transform().SetLocalScale(glm::vec3(s));
}

// Moves and fades the image over the same time; the indicator object itself stays in the scene.
void TargetIndicator::Close() {
  engine::Image* image = visual.Get();
  if (!image) return;
  engine::Tweens::Fade(*image, 0.0f, kCloseSeconds);
  engine::Tweens::LocalMoveY(image->transform(), image->transform().localPosition().y + kCloseRise, kCloseSeconds);
}

// Center (0, 1, 0), offset (0, 0.5, 0) and size (2, 1, 2) give a box from (-1, 1, -1) to (1, 2,
// 1). The corners are stored, so a change to any of the three reaches ClampPosition only after
// this runs again. No size component may be negative, because glm::clamp needs its minimum not to
// exceed its maximum.
void IKTargetConstraint::CalculateBoundaries() {
  minBoundary = center + offset - size / 2.0f;
  maxBoundary = center + offset + size / 2.0f;
}

// Centres the box on the bone's present position, and keeps the old box when there is no bone. The
// bone comes from the IKTarget on the same object, which must have been given it first.
void IKTargetConstraint::ResetPosition() {
  const IKTarget* ikTarget = GetComponent<IKTarget>();
  engine::Transform* bone = ikTarget ? ikTarget->AttachedBone() : nullptr;
  if (!bone) return;
  target = engine::Ref<engine::Transform>(*bone);
  center = bone->position();
  CalculateBoundaries();
}

glm::vec3 IKTargetConstraint::ClampPosition(glm::vec3 pos) const { return glm::clamp(pos, minBoundary, maxBoundary); }

// The normal points from the transform's forward towards planeAlignment: alignment (0, 1, 0) with
// forward (0, 0, 1) gives about (0, 0.707, -0.707). If the two nearly coincide the normal becomes
// zero instead of dividing by a tiny length, and GetPos then returns the origin for any ray. Both
// results are cached, so call this again after the transform moves.
void Plane::SetPlane() {
  const glm::vec3 difference = planeAlignment - transform().forward();
  normal_ = glm::length(difference) > 0.00001f ? glm::normalize(difference) : glm::vec3(0.0f);
  point_ = transform().position() + planeCenterPosition;
}

// Intersects the ray with the plane. With normal (0, 0, -1), point (0, 0, 5) and a ray from the
// origin along +z, facing is -1 and the distance is -5 / -1 = 5. The world origin stands for no
// hit: a ray parallel to the plane, or a plane at or behind the ray's start.
glm::vec3 Plane::GetPos(const engine::Ray& ray) const {
  const float facing = glm::dot(normal_, ray.direction);
  if (std::abs(facing) < 1e-6f) return glm::vec3(0.0f);
  const float distance = glm::dot(point_ - ray.origin, normal_) / facing;
  return distance > 0.0f ? ray.GetPoint(distance) : glm::vec3(0.0f);
}

// --- targets -------------------------------------------------------------------------------------

void TargetBehaviour::Start() {
  // Divides as authored: the content check refuses a target saved at its destination.
  if (const IKTargetDestination* destination = TargetDestination()) {
    // Measured once, this is the full distance that ShowProximity compares the remaining distance
    // with.
    currentDistance = glm::length(destination->transform().position() - transform().position());
  }
}

void TargetBehaviour::SpawnIndicators(engine::Canvas* canvas) {
  if (!canvas) return;
  miniGameCanvas = engine::Ref<engine::Canvas>(*canvas);
  engine::Transform* parent = canvas->transform().childCount() > 0 ? &canvas->transform().GetChild(0) : &canvas->transform();
  // The registry is asked first, so an unregistered name ends in the error below, as does a prefab
  // without a TargetIndicator.
  engine::GameObject* object = engine::PrefabRegistry::Has(authored.targetIndicator)
                                   ? engine::Object::Instantiate(authored.targetIndicator, parent)
                                   : nullptr;
  if (TargetIndicator* indicator = object ? object->GetComponent<TargetIndicator>() : nullptr) {
    spawnedTargetIndicator = engine::Ref<TargetIndicator>(*indicator);
  } else {
    engine::Debug::LogError("CrimeSceneIK: no target indicator '" + authored.targetIndicator + "'");
  }
  // Until mainCamera is set, IKTarget::OnDrag cannot move the target and the indicator is not
  // placed.
  if (engine::Camera* main = engine::Camera::main()) mainCamera = engine::Ref<engine::Camera>(*main);
}

void TargetBehaviour::ShowProximity() {
  TargetIndicator* indicator = spawnedTargetIndicator.Get();
  const engine::Camera* camera = mainCamera.Get();
  if (indicator && camera) indicator->SetPosition(engine::WorldToCanvasPoint(*camera, transform().position()));
  if (const IKTargetDestination* destination = TargetDestination()) {
    proximityRatio = 1.0f - glm::length(destination->transform().position() - transform().position()) / currentDistance;
  }
  if (indicator) indicator->SetIndicatorByProximityRatio(proximityRatio);
}

// Raises OnMove only while the target is still open and has an indicator, so the animator gets no
// new value once the target has latched.
void TargetBehaviour::AdjustIndicator() {
  if (isCloseEnoughToDestination || !spawnedTargetIndicator) return;
  ShowProximity();
  OnMove.Invoke(authored.blendTreeParameter, proximityRatio);
}

void TargetBehaviour::Update() {
  // During the snap the latch is already set and AdjustIndicator would return at once, so the
  // indicator is updated directly to follow the target to its end.
  if (snapping_) {
    ShowProximity();
    return;
  }
  AdjustIndicator();
}

void TargetBehaviour::OnSelect(const engine::RaycastHit& hit) {
  (void)hit;
  if (!isCloseEnoughToDestination) engine::Haptics::PlayPreset(engine::HapticPreset::MediumImpact);
}

void TargetBehaviour::OnDrag(glm::vec2 screenDelta) {
  (void)screenDelta;
  if (isCloseEnoughToDestination || proximityRatio <= authored.acceptableProximityRatio) return;
  engine::Haptics::PlayPreset(engine::HapticPreset::Success);
  isCloseEnoughToDestination = true;
  OnReachedToDestination();
}

void TargetBehaviour::OnReachedToDestination() {}

// The bone must be stored before the constraint is reset, because the constraint reads it back
// through AttachedBone. The name matters too: CreateIKTargetDestination finds the target by the ID
// inside it.
void IKTarget::Init(const std::string& name, engine::Transform& bone, Plane* dragPlane) {
  gameObject().SetName("IKTarget_" + name);
  attachedBone = engine::Ref<engine::Transform>(bone);
  plane = dragPlane ? engine::Ref<Plane>(*dragPlane) : engine::Ref<Plane>();
  transform().SetPosition(bone.position());
  if (IKTargetConstraint* constraint = GetComponent<IKTargetConstraint>()) constraint->ResetPosition();
}

// Moves only the target back onto its bone; the constraint box stays where it was last calculated.
void IKTarget::ResetPosition() {
  if (const engine::Transform* bone = AttachedBone()) transform().SetPosition(bone->position());
}

void IKTarget::SetTutorialHand(TutorialSystem::SlideHandTutorial* hint) {
  tutorial = hint ? engine::Ref<TutorialSystem::SlideHandTutorial>(*hint) : engine::Ref<TutorialSystem::SlideHandTutorial>();
}

// One lookup fills both the constraint and the collider. The flag is set even if neither is found,
// so a target without them does not search again on each drag; a component added after the first
// call is not noticed.
IKTargetConstraint* IKTarget::Constraint() {
  if (!lookedUp_) {
    lookedUp_ = true;
    if (auto* c = GetComponent<IKTargetConstraint>()) ikTargetConstraint = engine::Ref<IKTargetConstraint>(*c);
    if (auto* c = GetComponent<engine::Collider>()) collider = engine::Ref<engine::Collider>(*c);
  }
  return ikTargetConstraint.Get();
}

engine::Collider* IKTarget::OwnCollider() {
  // Called only for its side effect, as that lookup also fills collider.
  Constraint();
  return collider.Get();
}

void IKTarget::OnSelect(const engine::RaycastHit& hit) {
  TargetBehaviour::OnSelect(hit);
  if (TutorialSystem::SlideHandTutorial* hint = tutorial.Get()) hint->Disappear();
}

void IKTarget::OnDrag(glm::vec2 screenDelta) {
  TargetBehaviour::OnDrag(screenDelta);
  // The base call may just have latched the target and started its snap; returning here keeps the
  // same drag from moving it against that tween.
  if (isCloseEnoughToDestination) return;
  const engine::Camera* camera = mainCamera.Get();
  if (!camera) return;
  // The drag is applied in screen space with screen.z untouched, so the target keeps its depth
  // while it follows the finger. With a gain of 2, for instance, a delta of (10, -5) takes a
  // target at (400, 300) to (420, 290). The box is in world space, so clamping has to wait until
  // after the conversion back.
  glm::vec3 screen = camera->WorldToScreenPoint(transform().position());
  screen.x += kDragGain * screenDelta.x;
  screen.y += kDragGain * screenDelta.y;
  glm::vec3 world = camera->ScreenToWorldPoint(screen);
  if (const IKTargetConstraint* constraint = Constraint()) world = constraint->ClampPosition(world);
  transform().SetPosition(world);
}

// A target let go too early glides to where its bone is now, not to where the drag began, so the
// two meet again even if the bone could not follow all the way. A latched target is left to its
// snap.
void IKTarget::OnDeselect() {
  if (isCloseEnoughToDestination) return;
  if (const engine::Transform* bone = AttachedBone()) engine::Tweens::Move(transform(), bone->position(), kMoveSeconds);
}

void IKTarget::OnReachedToDestination() {
  // With its collider off, a settled target is no longer hit by the touch ray.
  if (engine::Collider* own = OwnCollider()) own->SetEnabled(false);
  const IKTargetDestination* destination = TargetDestination();
  // Without a destination the tween runs to the target's own position, so the arrival is still
  // reported.
  const glm::vec3 to = destination ? destination->transform().position() : transform().position();
  snapping_ = true;
  // The tween's callback can run after the target is gone, so it holds a Ref and checks it. The
  // arrival is announced here rather than at the latch, so the character counts a target only once
  // it is in place.
  const engine::Ref<IKTarget> self(*this);
  engine::Tweens::Move(transform(), to, kMoveSeconds).OnComplete([self] {
    IKTarget* target = self.Get();
    if (!target) return;
    target->snapping_ = false;
    target->OnReachToDestination.Invoke();
    if (TargetIndicator* indicator = target->SpawnedIndicator()) indicator->Close();
  });
}

// --- the character -------------------------------------------------------------------------------

void CharacterHandler::Start() {
  // Kept so that OpenAnimator can put the controller back after CloseAnimator has set it to null.
  if (engine::Animator* a = CharacterAnimator()) defaultAnimatorController = a->runtimeAnimatorController();
}

void CharacterHandler::SetMiniGameCanvas(engine::Canvas* canvas) {
  miniGameCanvas = canvas ? engine::Ref<engine::Canvas>(*canvas) : engine::Ref<engine::Canvas>();
}

engine::FullBodyIK* CharacterHandler::Solver() {
  if (!fullBodyBipedIK) {
    if (auto* solver = GetComponent<engine::FullBodyIK>()) fullBodyBipedIK = engine::Ref<engine::FullBodyIK>(*solver);
  }
  return fullBodyBipedIK.Get();
}

engine::Animator* CharacterHandler::CharacterAnimator() {
  if (!animator) {
    if (auto* a = GetComponent<engine::Animator>()) animator = engine::Ref<engine::Animator>(*a);
  }
  return animator.Get();
}

void CharacterHandler::StartFBIK() { StartRoutine(StartFBIKAsync()); }

// Targets are back on their bones and connected before the solver is enabled, so it starts from
// targets that agree with the pose. Run this once per character: a second run would add another
// indicator and another pair of connections to each target, and arrivals would be counted twice.
engine::Routine CharacterHandler::StartFBIKAsync() {
  co_await engine::routine::NextFrame();
  for (const auto& ref : ikTargets) {
    IKTarget* target = ref.Get();
    if (!target) continue;
    target->ResetPosition();
    target->SpawnIndicators(MiniGameCanvas());
    targetConnections_.push_back(engine::Connect(target->OnReachToDestination, [this] { CheckCharacter(); }));
    targetConnections_.push_back(engine::Connect(
        target->OnMove, [this](const std::string& id, float value) { SetBlendTree(id, value); }));
  }
  if (engine::FullBodyIK* solver = Solver()) solver->SetEnabled(true);
}

// The id is the target's authored blendTreeParameter and the value its proximity ratio, which is
// not clamped and can be below 0.
void CharacterHandler::SetBlendTree(const std::string& id, float value) {
  if (engine::Animator* a = CharacterAnimator()) a->SetFloat(id, value);
}

void CharacterHandler::CloseFBIK() {
  if (engine::FullBodyIK* solver = Solver()) solver->SetEnabled(false);
}

void CharacterHandler::CloseAnimator() {
  if (engine::Animator* a = CharacterAnimator()) a->SetController(nullptr);
}

void CharacterHandler::OpenAnimator() {
  if (engine::Animator* a = CharacterAnimator()) a->SetController(defaultAnimatorController);
}

// Counting works because a target latches once and so reports once: with 4 targets the first three
// calls return here and the fourth goes on. The count is compared with the list's size, so each
// entry must be a live target. allReported_ keeps the completion from being announced twice.
void CharacterHandler::CheckCharacter() {
  ++completeCount;
  if (completeCount < static_cast<int>(ikTargets.size()) || allReported_) return;
  allReported_ = true;
  OnAllTargetReachedToDestination.Invoke();
  if (engine::ParticleSystem* particle = completeParticle.Get()) particle->Play();
  for (auto& connection : targetConnections_) connection.Reset();
  targetConnections_.clear();
}

// --- the touch router ----------------------------------------------------------------------------

engine::Camera* InputHandler::MainCamera() {
  if (!mainCamera) {
    if (engine::Camera* main = engine::Camera::main()) mainCamera = engine::Ref<engine::Camera>(*main);
  }
  return mainCamera.Get();
}

void InputHandler::ToggleTouchEvents(bool bind) {
  if (!bind) {
    if (binding_) binding_->Unbind();
    return;
  }
  // The binding is made on first use and reused by later calls. Its callbacks hold `this`, so it
  // must not stay bound beyond the handler's life.
  if (!binding_) binding_ = std::make_shared<engine::FingerBinding>();
  binding_->Bind([this](engine::Finger& f) { OnFingerDown(f); }, [this](engine::Finger& f) { OnFingerUpdate(f); },
                 [this](engine::Finger& f) { OnFingerUp(f); });
}

void InputHandler::TryGetInterfaces(engine::Transform& transform) {
  // Each handler interface is looked up on the hit object's own components.
  TargetBehaviour* target = transform.gameObject().GetComponent<TargetBehaviour>();
  // A hit on an object without a TargetBehaviour empties the three handlers, which sends
  // OnFingerDown on to its default target.
  selectHandler = target ? engine::Ref<TargetBehaviour>(*target) : engine::Ref<TargetBehaviour>();
  dragHandler = selectHandler;
  deselectHandler = selectHandler;
}

void InputHandler::ResetInterfaces() {
  selectHandler = {};
  dragHandler = {};
  deselectHandler = {};
}

void InputHandler::OnFingerDown(engine::Finger& finger) {
  engine::RaycastHit hit;
  engine::Camera* camera = MainCamera();
  if (camera) {
    const engine::Ray ray = camera->ScreenPointToRay(glm::vec3(finger.screenPosition, 0.0f));
    if (engine::Physics::Raycast(ray, hit) && hit.collider) {
      TryGetInterfaces(hit.collider->transform());
      if (TargetBehaviour* handler = selectHandler.Get()) handler->OnSelect(hit);
    }
  }
  // Still empty when the ray missed or hit something that is not a target. The first unfinished
  // target in the list is then taken instead, so a drag can begin anywhere on the screen and the
  // list's order decides which target comes next.
  if (selectHandler) return;
  for (const auto& ref : targets) {
    IKTarget* target = ref.Get();
    if (!target || target->IsCloseEnoughToDestination()) continue;
    defaultTarget = engine::Ref<IKTarget>(*target);
    target->OnSelect(hit);
    break;
  }
}

// A single finger holds either dragHandler or defaultTarget, so its delta moves one target.
void InputHandler::OnFingerUpdate(engine::Finger& finger) {
  const glm::vec2 delta = finger.ScaledDelta();
  if (TargetBehaviour* handler = dragHandler.Get()) handler->OnDrag(delta);
  if (IKTarget* target = defaultTarget.Get()) target->OnDrag(delta);
}

void InputHandler::OnFingerUp(engine::Finger& finger) {
  (void)finger;
  if (TargetBehaviour* handler = deselectHandler.Get()) handler->OnDeselect();
  if (IKTarget* target = defaultTarget.Get()) target->OnDeselect();
  // Cleared only after the deselect calls, which need the refs. A selectHandler left over would
  // make the next touch that misses return before it reaches the default target.
  ResetInterfaces();
  defaultTarget = {};
}

// --- authoring -----------------------------------------------------------------------------------

std::vector<IKTargetCreator::IKTargetDefinition> IKTargetCreator::SetIKDefinitions() {
  std::vector<IKTargetDefinition> definitions;
  auto* solver = GetComponent<engine::FullBodyIK>();
  for (engine::EffectorKind kind : effectors) {
    IKTargetDefinition definition;
    definition.ID = engine::EffectorName(kind);
    definition.effectorType = kind;
    // Without a solver or a matching effector, bipedReference stays empty, and both create methods
    // skip that definition.
    definition.ikEffector = solver ? solver->GetEffector(kind) : nullptr;
    if (definition.ikEffector) definition.bipedReference = definition.ikEffector->bone;
    definitions.push_back(definition);
  }
  return definitions;
}

namespace {

// Removing the old child first lets the authoring step be repeated without piling up groups of the
// same name. The loop stops right after the removal, since the child indices have changed by then.
engine::GameObject& ReplaceChild(engine::GameObject& owner, const std::string& name) {
  for (int i = 0; i < owner.transform().childCount(); ++i) {
    engine::Transform& child = owner.transform().GetChild(i);
    if (child.gameObject().name() == name) {
      engine::Object::DestroyImmediate(child.gameObject());
      break;
    }
  }
  return engine::GameObject::CreateChild(name, owner);
}

}  // namespace

engine::GameObject& IKTargetCreator::CreateIKTargetParentObject() { return ReplaceChild(gameObject(), "IKTargets"); }

engine::GameObject& IKTargetCreator::CreateIKTargetDestinationParentObject() {
  return ReplaceChild(gameObject(), "IKTarget_Destinations");
}

// Rebuilds the targets as new objects, so CreateIKTargetDestination has to run again afterwards to
// tie destinations to them.
void IKTargetCreator::CreateIKTargets() {
  auto definitions = SetIKDefinitions();
  engine::GameObject& parent = CreateIKTargetParentObject();
  std::vector<engine::Ref<IKTarget>> targets;
  for (const IKTargetDefinition& definition : definitions) {
    engine::Transform* bone = definition.bipedReference.Get();
    engine::GameObject* object = bone ? engine::Object::Instantiate(ikTarget, &parent.transform()) : nullptr;
    IKTarget* target = object ? object->GetComponent<IKTarget>() : nullptr;
    if (!target) continue;
    target->Init(definition.ID, *bone, GetComponent<Plane>());
    // This link makes the solver pull the bone after the target when the target is dragged.
    if (definition.ikEffector) definition.ikEffector->target = engine::Ref<engine::Transform>(target->transform());
    targets.emplace_back(*target);
  }
  if (auto* character = GetComponent<CharacterHandler>()) character->SetIKTargets(std::move(targets));
}

void IKTargetCreator::CreateIKTargetDestination() {
  auto definitions = SetIKDefinitions();
  engine::GameObject& parent = CreateIKTargetDestinationParentObject();
  auto* character = GetComponent<CharacterHandler>();
  std::vector<engine::Ref<IKTargetDestination>> destinations;
  for (const IKTargetDefinition& definition : definitions) {
    engine::Transform* bone = definition.bipedReference.Get();
    engine::GameObject* object = bone ? engine::Object::Instantiate(ikTargetDestination, &parent.transform()) : nullptr;
    IKTargetDestination* destination = object ? object->GetComponent<IKTargetDestination>() : nullptr;
    if (!destination) continue;
    // The destination starts on the bone, where Init also puts the target. It has to be moved away
    // before play, because ShowProximity divides by the distance between the two.
    destination->Init("IKTarget_" + definition.ID + "_Destination", bone->position());
    if (character) {
      for (const auto& ref : character->IKTargets()) {
        IKTarget* target = ref.Get();
        // The first target whose name contains the ID is taken, so no ID may be part of another:
        // "Hand" would also match "IKTarget_LeftHand".
        if (target && target->gameObject().name().find(definition.ID) != std::string::npos) {
          target->SetTargetDestination(*destination);
          break;
        }
      }
    }
    destinations.emplace_back(*destination);
  }
  if (character) character->SetIKTargetDestinations(std::move(destinations));
}

}  // namespace Corvane::MiniGames::CrimeSceneIK
