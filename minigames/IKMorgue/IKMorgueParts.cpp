/*
 * Turns touches into pulls on the limp body and shows each limb's state through its indicator. A
 * selected limb gets a ray cast from the finger, and a kinematic attachment point is jointed to
 * the body it hits; finger updates move that point, and release destroys it. Meanwhile the
 * selector keeps its indicator over the limb on the canvas. Trigger areas colour the indicators of
 * limbs that are not held, and the level's handler counts those colours to decide the win.
 */
#include "minigames/IKMorgue/IKMorgueParts.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/DepthPoint.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/WorldToCanvas.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"

namespace Corvane::MiniGames::IKMorgue {

// Looked up on first use and kept; while no image is found, each call searches again and returns
// null.
engine::Image* IndicatorHandler::image() {
  if (!_image) {
    if (auto* found = GetComponent<engine::Image>()) _image = engine::Ref<engine::Image>(*found);
  }
  return _image.Get();
}

void IndicatorHandler::SetPosition(glm::vec3 pos) {
  // Moving a rectangle dirties its canvas; a resting limb's indicator stays put.
  const glm::vec3 at{pos.x, pos.y, 0.0f};
  if (transform().position() != at) transform().SetPosition(at);
}

// Checkers ask for the same colour over and over, so an unchanged one returns early and leaves the
// image alone. Without an image, imageColor still records the colour for the handler's count.
void IndicatorHandler::SetColor(engine::Color targetColor) {
  engine::Image* shown = image();
  if (shown && shown->color == targetColor) return;
  imageColor = targetColor;
  if (shown) shown->color = targetColor;
}

void IndicatorHandler::SetSprite(const engine::Sprite& sprite) {
  if (engine::Image* shown = image()) shown->sprite = sprite;
}

void IndicatorHandler::Destroy() {
  engine::Image* shown = image();
  if (!shown) {
    engine::Object::Destroy(gameObject());
    return;
  }
  // The fade outlasts this call and the object may be destroyed meanwhile, for instance with its
  // scene, so the callback holds a Ref and checks it instead of capturing this.
  const engine::Ref<IndicatorHandler> self(*this);
  engine::Tweens::Fade(*shown, 0.0f, kFadeSeconds).OnComplete([self] {
    if (IndicatorHandler* indicator = self.Get()) engine::Object::Destroy(indicator->gameObject());
  });
}

engine::SelectableObject* BaseSelector::Selectable() {
  if (!selectable_) {
    if (auto* found = GetComponent<engine::SelectableObject>()) selectable_ = engine::Ref<engine::SelectableObject>(*found);
  }
  return selectable_.Get();
}

// Until this is called the selector has no indicator, and selection, release and position updates
// all return early.
void BaseSelector::SetIndicator(IndicatorHandler& indicator, engine::Canvas* canvas, engine::Color color) {
  indicatorHandler = engine::Ref<IndicatorHandler>(indicator);
  gameCanvas = canvas ? engine::Ref<engine::Canvas>(*canvas) : engine::Ref<engine::Canvas>();
  selectColor = color;
}

// The camera is taken once per enabling. If there is none, the indicator is not moved and no limb
// can be attached or dragged.
void BaseSelector::OnEnable() {
  cameraService = Tesk::GetService<CameraService>();
  mainCamera = cameraService ? cameraService->MainCamera() : nullptr;
  ToggleTouchEvents(true);
}

void BaseSelector::OnDisable() { ToggleTouchEvents(false); }

void BaseSelector::ToggleTouchEvents(bool bind) {
  engine::SelectableObject* selectable = Selectable();
  auto& gestures = engine::TouchGestures::Current();
  // Makes repeated calls harmless: the finish unbinds the selectors and OnDisable asks for the
  // same again later. Without it, a second bind would overwrite the stored handles and the first
  // handlers could no longer be removed.
  if (bind == bound_) return;
  bound_ = bind;
  if (bind) {
    if (selectable) {
      selected_ = selectable->OnSelected.Add([this](engine::Finger* f) { OnSelected(f); });
      up_ = selectable->OnSelectedUp.Add([this](engine::Finger* f) { OnDeselected(f); });
    }
    updated_ = gestures.OnFingerUpdate.Add([this](engine::Finger& f) { OnFingerUpdate(f); });
    return;
  }
  if (selectable) {
    selectable->OnSelected.Remove(selected_);
    selectable->OnSelectedUp.Remove(up_);
  }
  gestures.OnFingerUpdate.Remove(updated_);
}

void BaseSelector::Update() {
  IndicatorHandler* indicator = indicatorHandler.Get();
  if (!indicator || !mainCamera) return;
  glm::vec3 at = engine::WorldToCanvasPoint(*mainCamera, transform().position());
  at.z = 0.0f;
  indicator->SetPosition(at);
}

void BaseSelector::OnSelected(engine::Finger* finger) {
  IndicatorHandler* indicator = indicatorHandler.Get();
  if (!indicator) return;
  OnSelect(finger);
  // While this is set, checkers leave the indicator's colour alone and the handler dismisses the
  // hint.
  IsSelected = true;
  indicator->SetColor(selectColor);
}

void BaseSelector::OnFingerUpdate(engine::Finger& finger) {
  engine::SelectableObject* selectable = Selectable();
  // Finger updates arrive for every finger, so each selector picks out the one that holds its own
  // limb; a second finger elsewhere does not disturb the drag.
  if (selectable && selectable->isSelected() && selectable->selectingFinger() == &finger) OnDrag(finger);
}

void BaseSelector::OnDeselected(engine::Finger* finger) {
  IndicatorHandler* indicator = indicatorHandler.Get();
  if (!indicator) return;
  OnDeselect(finger);
  IsSelected = false;
  // White stands until a checker next touches the limb, so one dropped outside every area stays
  // white.
  indicator->SetColor(engine::Color::White());
}

void LimbSelector::OnSelect(engine::Finger* finger) {
  if (!finger) return;
  SetJoint(finger->screenPosition);
  engine::Haptics::PlayPreset(engine::HapticPreset::HeavyImpact);
}

void LimbSelector::OnDrag(engine::Finger& finger) { DragLimb(finger.screenPosition); }

void LimbSelector::OnDeselect(engine::Finger* finger) {
  (void)finger;
  DestroyJoint();
}

// If the ray misses or hits something without a rigidbody, no joint is made and the drags that
// follow do nothing. Triggers are ignored so that the fitting areas cannot block the ray.
void LimbSelector::SetJoint(glm::vec2 screenPosition) {
  const IKMorgueMiniGame* level = MiniGame();
  if (!mainCamera || !level) return;
  engine::RaycastHit hit;
  const engine::Ray ray = mainCamera->ScreenPointToRay(glm::vec3(screenPosition, 0.0f));
  if (!engine::Physics::Raycast(ray, hit, kRayLength, level->layerMask, engine::QueryTriggerInteraction::Ignore)) return;
  if (!hit.rigidbody) return;
  // The depth of the grabbed point is fixed here, and DragLimb uses it to turn later finger
  // positions into world points.
  dragDepth = engine::CameraToPointDepth(*mainCamera, hit.point);
  jointTrans = engine::Ref<engine::Transform>(AttachJoint(*hit.rigidbody, hit.point));
}

void LimbSelector::DragLimb(glm::vec2 screenPosition) {
  engine::Transform* attachment = jointTrans.Get();
  if (!attachment || !mainCamera) return;
  const glm::vec3 p = engine::ScreenToWorldPlanePoint(*mainCamera, dragDepth, screenPosition);
  // The height blends from the finger's point to targetY as time grows, so the limb is lifted
  // gradually instead of jumping. With p.y at 1, targetY at 2 and time at 0.25, the height is
  // 1.25; from time 1 on it stays at targetY, and the finger steers only x and z.
  time += engine::Time::deltaTime() * kLiftRate;
  attachment->SetPosition({p.x, p.y + (targetY - p.y) * std::clamp(time, 0.0f, 1.0f), p.z});
  // A drive's pull does not wake a resting limb by itself.
  const auto* joint = attachment->GetComponent<engine::ConfigurableJoint>();
  if (engine::Rigidbody* limb = joint ? joint->connectedBody.Get() : nullptr) limb->WakeUp();
}

void LimbSelector::DestroyJoint() {
  // Reset so that the next grab starts its lift from the finger's height again.
  time = 0.0f;
  // The joint is a component of the attachment, so destroying that object also frees the limb.
  if (engine::Transform* attachment = jointTrans.Get()) engine::Object::Destroy(attachment->gameObject());
  jointTrans = {};
}

engine::Transform& LimbSelector::AttachJoint(engine::Rigidbody& body, glm::vec3 attachmentPosition) {
  // Under the level's root, so it goes with the level's scene.
  auto& point = engine::GameObject::CreateChild(kAttachmentName, transform().root().gameObject());
  point.SetLayer(engine::LayerMask::kCorpse);
  point.transform().SetPosition(attachmentPosition);
  // Kinematic, so the limb's weight cannot pull the point away; it moves only when DragLimb places
  // it.
  point.AddComponent<engine::Rigidbody>().SetKinematic(true);
  body.WakeUp();
  const engine::JointDrive drive = SetJointDrive(force, damping);
  point.AddComponent<engine::ConfigurableJoint>([&](engine::ConfigurableJoint& j) {
    j.connectedBody = engine::Ref<engine::Rigidbody>(body);
    j.configuredInWorldSpace = true;
    // One drive serves all three axes and the rotation; the Slerp mode below is what makes
    // slerpDrive count.
    j.xDrive = j.yDrive = j.zDrive = j.slerpDrive = drive;
    j.rotationDriveMode = engine::RotationDriveMode::Slerp;
  });
  return point.transform();
}

engine::JointDrive LimbSelector::SetJointDrive(float spring, float damper) const {
  engine::JointDrive drive;
  drive.positionSpring = spring;
  drive.positionDamper = damper;
  drive.maximumForce = kMaximumForce;
  return drive;
}

// Only sets the animator's parameter; the body takes up the pose while the puppet follows the
// animator, which is why the handler makes it Alive first.
void CharacterController::SetPose(int poseIndex) {
  if (engine::Animator* a = animator.Get()) a->SetInteger(kPoseParameter, poseIndex);
}

void CharacterController::SetSelectors() {
  // Cleared first, so calling this again does not list a selector twice and give it two
  // indicators.
  selectors.clear();
  for (BaseSelector* s : gameObject().GetComponentsInChildren<BaseSelector>()) selectors.emplace_back(*s);
}

void CharacterController::SetPuppetState(engine::PuppetState state) {
  if (engine::RagdollPuppet* p = puppet.Get()) p->state = state;
}

void ConditionChecker::SetMiniGameScriptable(std::shared_ptr<const IKMorgueMiniGame> miniGame) {
  morgueMiniGame = std::move(miniGame);
  SetColor();
}

// The colour is worked out once per level and not on each contact; without a level it stays as it
// was.
void ConditionChecker::SetColor() {
  if (!morgueMiniGame) return;
  color = isInner ? morgueMiniGame->FitColor() : morgueMiniGame->UnfitColor();
}

// Acts for as long as the limb stays inside, not just on entry, so a limb released within the area
// is coloured without having to leave and come back. A held limb is skipped and keeps its select
// colour.
void ConditionChecker::OnTriggerStay(engine::Collider& other) {
  auto* selector = other.GetComponent<BaseSelector>();
  if (!selector || selector->IsSelected) return;
  if (IndicatorHandler* indicator = selector->Indicator()) indicator->SetColor(color);
}

}  // namespace Corvane::MiniGames::IKMorgue
