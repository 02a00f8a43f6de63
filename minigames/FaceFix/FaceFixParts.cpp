/*
 * Turns a finger's drag into a change of the face and decides when a part is right. IndicatorTouch
 * passes the drag to BodyPart, whose handle moves and answers with two fractions; AdjustParts
 * turns these into bone positions and blend shape weights. Update compares the result with the
 * correct pose and, once it is close enough, SetCorrect locks the part, tweens it the rest of the
 * way and raises OnCorrect. Bone targets are kept as world positions in (x, z, y) order, set by
 * SetStartPosition before dragging can use them.
 */
#include "minigames/FaceFix/FaceFixParts.h"

#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTweens.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Corvane::MiniGames::FaceFix {

namespace {

// World position stored as (x, z, y), and back.
glm::vec3 Stored(glm::vec3 world) { return {world.x, world.z, world.y}; }
// Stored (0.2, 0.3, 0.1) gives world (0.2, 0.1, 0.3). Mixing up the two orders would swap a bone's
// height with its place along z.
glm::vec3 World(glm::vec3 stored) { return {stored.x, stored.z, stored.y}; }

}  // namespace

engine::Event<BodyPart&> BodyPart::OnCorrect;

void AdjustableBone::SetStart() {
  startPosition = transform().localPosition();
  startRotation = transform().localEulerAngles();
}

void AdjustableBone::SetCorrect() {
  correctPosition = transform().localPosition();
  correctRotation = transform().localEulerAngles();
}

void AdjustableBone::ApplyStart() {
  transform().SetLocalPosition(startPosition);
  transform().SetLocalEulerAngles(startRotation);
}

void AdjustableBone::ApplyCorrect() {
  transform().SetLocalPosition(correctPosition);
  transform().SetLocalEulerAngles(correctRotation);
}

void AdjustableBlendShape::SetStart() {
  if (auto* mesh = Mesh()) startValue = mesh->GetBlendShapeWeight(blendShapeKey);
}

void AdjustableBlendShape::SetCorrect() {
  if (auto* mesh = Mesh()) correctValue = mesh->GetBlendShapeWeight(blendShapeKey);
}

void AdjustableBlendShape::ApplyStart() {
  if (auto* mesh = Mesh()) mesh->SetBlendShapeWeight(blendShapeKey, startValue);
}

void AdjustableBlendShape::ApplyCorrect() {
  if (auto* mesh = Mesh()) mesh->SetBlendShapeWeight(blendShapeKey, correctValue);
}

void IndicatorController::Start() {
  DragHandle::Start();
  if (engine::Renderer* image = indicatorImage.Get()) {
    // Scale zero hides the image while leaving it ready for ShowIndicator to scale up.
    image->transform().SetLocalScale(glm::vec3(0.0f));
    if (engine::Material* material = image->material()) material->SetColor(wrongColor);
  }
  if (engine::BoxCollider* box = collider.Get()) box->SetEnabled(false);
}

// Colour tweens carry this component's id, while scale tweens are found by the image's transform,
// so both ids have to be killed. Otherwise an older tween would keep writing against the next one.
void IndicatorController::KillTweens() {
  engine::Tweens::Kill(engine::TweenId(*this));
  if (engine::Renderer* image = indicatorImage.Get()) engine::Tweens::Kill(engine::TweenId(image->transform()));
}

void IndicatorController::ShowIndicator() {
  engine::Renderer* image = indicatorImage.Get();
  if (!image) return;
  const engine::Ref<engine::BoxCollider> box = collider;
  engine::Tweens::Scale(image->transform(), 1.0f, kShowSeconds)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([box] {
        // The collider comes on only when the image has reached full size, so the handle cannot be
        // picked while it is still growing.
        if (engine::BoxCollider* b = box.Get()) b->SetEnabled(true);
      });
  if (engine::Material* material = image->material()) {
    engine::Tweens::Color(*material, wrongColor, kShowSeconds).SetId(engine::TweenId(*this));
  }
}

void IndicatorController::SelectIndicator() {
  KillTweens();
  engine::Haptics::PlayPreset(engine::HapticPreset::Selection);
  if (engine::Renderer* image = indicatorImage.Get()) {
    engine::Tweens::Scale(image->transform(), kSelectScale, kScaleSeconds).SetEase(engine::Ease::OutBack);
  }
}

void IndicatorController::DeselectIndicator() {
  // The finger is usually still down when a part becomes correct, and lifting it still leads here.
  // Without this return the shrinking would be killed and the finished handle scaled back to full
  // size.
  if (isDisabled_) return;
  KillTweens();
  if (engine::Renderer* image = indicatorImage.Get()) {
    engine::Tweens::Scale(image->transform(), 1.0f, kScaleSeconds).SetEase(engine::Ease::OutBack);
  }
}

void IndicatorController::DisableIndicator() {
  KillTweens();
  isDisabled_ = true;
  if (engine::ParticleSystem* effect = particle.Get()) effect->Play();
  engine::Haptics::PlayPreset(engine::HapticPreset::Success);
  engine::Renderer* image = indicatorImage.Get();
  if (!image) return;
  const engine::Ref<engine::BoxCollider> box = collider;
  engine::Tweens::Scale(image->transform(), 0.0f, kScaleSeconds)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([box] {
        if (engine::BoxCollider* b = box.Get()) b->SetEnabled(false);
      });
  if (engine::Material* material = image->material()) {
    engine::Tweens::Color(*material, rightColor, kRightColorSeconds).SetId(engine::TweenId(*this));
  }
}

// The handle moves first, and the part then follows the handle's resulting fractions, not the raw
// drag.
void IndicatorController::MoveIndicator(glm::vec3 m) {
  const glm::vec2 fractions = MoveHandle(m);
  if (BodyPart* part = bodyPart.Get()) part->AdjustParts(fractions.x, fractions.y);
}

void BodyPart::Start() {
  StartRoutine(SetStartPosition());
  const engine::Ref<BodyPart> self(*this);
  // Until this fires, Close answers false, so a part is not judged while its start pose is still
  // being set up.
  engine::Tweens::Sequence().AppendInterval(kArmSeconds).AppendCallback([self] {
    if (BodyPart* part = self.Get()) part->checkProximity_ = true;
  });
}

engine::Routine BodyPart::SetStartPosition() {
  // The face's animator stays on until the frame after its own Start and could overwrite a pose
  // written too early.
  for (int i = 0; i < kStartPoseFrames; ++i) co_await engine::routine::NextFrame();
  for (const auto& boneRef : bones) {
    AdjustableBone* bone = boneRef.Get();
    if (!bone) continue;
    engine::Transform& t = bone->BoneTransform();
    t.SetLocalPosition(bone->startPosition);
    // The controller starts at the bone's world position and is a child of the part, not of the
    // bone. It keeps the height that AdjustParts reuses on each drag.
    auto& controller = engine::GameObject::CreateChild("BoneController", gameObject());
    controller.transform().SetPosition(t.position());
    controller.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    boneControllers_.emplace_back(controller.transform());
    // The bone is put in its correct pose only to read the world position it has there, then put
    // back. There is no wait in between, so no frame shows the correct pose.
    bone->ApplyCorrect();
    bone->CorrectPosition(Stored(t.position()));
    bone->ApplyStart();
    bone->StartPosition(Stored(t.position()));
  }
  for (const auto& entryRef : blendShapes) {
    if (AdjustableBlendShape* entry = entryRef.Get()) entry->ApplyStart();
  }
}

void BodyPart::Select() {
  isSelected_ = true;
  if (IndicatorController* handle = Indicator()) handle->SelectIndicator();
}

void BodyPart::Deselect() {
  isSelected_ = false;
  if (IndicatorController* handle = Indicator()) handle->DeselectIndicator();
}

void BodyPart::MoveBodyPart(glm::vec2 movementVector) {
  // Once the part is correct, drags are ignored even if the finger has not been lifted.
  if (!isInteractable_ || !isSelected_) return;
  // The drag's second axis becomes world z, because the face lies flat under the camera.
  if (IndicatorController* handle = Indicator()) handle->MoveIndicator({movementVector.x, 0.0f, movementVector.y});
}

void BodyPart::AdjustParts(float xPercent, float yPercent) {
  const engine::HandleDrive drive{.horizontal = horizontalControlEnabled, .vertical = verticalControlEnabled};
  const glm::vec2 fractions{xPercent, yPercent};
  const glm::vec2 forBones = drive.BoneFractions(fractions);
  // Before SetStartPosition has run there are no controllers, so no bone is moved.
  for (std::size_t i = 0; i < bones.size() && i < boneControllers_.size(); ++i) {
    AdjustableBone* bone = bones[i].Get();
    engine::Transform* controller = boneControllers_[i].Get();
    if (!bone || !controller) continue;
    // The stored correct position holds the world z second.
    const glm::vec3 correct = bone->CorrectPosition();
    const glm::vec2 at =
        engine::HandleDrive::Place({correct.x, correct.y}, bone->horizontalPositionLimit, bone->verticalPositionLimit, forBones);
    // Only x and z change; the height stays the controller's own. A place of (0.3, 0.2) at height
    // 0.1 becomes (0.3, 0.1, 0.2).
    controller->SetPosition({at.x, controller->position().y, at.y});
    bone->BoneTransform().SetPosition(controller->position());
  }
  const std::optional<float> weight = drive.BlendWeight(fractions);
  // No weight means that the blend shapes keep their present values.
  if (!weight) return;
  // All entries get the same weight, so their correct values must lie close enough for one weight
  // to satisfy Close. With a threshold of 10, correct values of 40 and 55 are both met from 45 to
  // 50; values more than 20 apart could never be met together.
  for (const auto& entryRef : blendShapes) {
    AdjustableBlendShape* entry = entryRef.Get();
    engine::SkinnedMeshRenderer* mesh = entry ? entry->Mesh() : nullptr;
    if (mesh) mesh->SetBlendShapeWeight(entry->BlendShapeKey(), *weight);
  }
}

bool BodyPart::Close() const {
  if (!checkProximity_) return false;
  if (!bones.empty()) {
    for (const auto& boneRef : bones) {
      AdjustableBone* bone = boneRef.Get();
      if (!bone) return false;
      const glm::vec3 world = bone->transform().position();
      const glm::vec3 correct = bone->CorrectPosition();
      // The offset is scaled before the comparison, and a result equal to the threshold still
      // counts as close. Both axes of every bone must pass.
      if (std::abs(world.x - correct.x) * kBoneThresholdScale > positionDifferenceThreshold) return false;
      // The stored y is the world z, hence the unequal names.
      if (std::abs(world.z - correct.y) * kBoneThresholdScale > positionDifferenceThreshold) return false;
    }
    return true;
  }
  if (blendShapes.empty()) return false;
  const AdjustableBlendShape* first = blendShapes.front().Get();
  const engine::SkinnedMeshRenderer* mesh = first ? first->Mesh() : nullptr;
  if (!mesh) return false;
  for (const auto& entryRef : blendShapes) {
    const AdjustableBlendShape* entry = entryRef.Get();
    if (!entry) return false;
    if (std::abs(mesh->GetBlendShapeWeight(entry->BlendShapeKey()) - entry->CorrectValue()) > positionDifferenceThreshold) {
      return false;
    }
  }
  return true;
}

void BodyPart::Update() {
  everyPartClose_ = Close();
  if (!everyPartClose_) return;
  SetCorrect();
  // Disabling the part ends its updates, so SetCorrect and its event run once. The snap goes on
  // regardless, as the tweens do not depend on Update.
  SetEnabled(false);
}

void BodyPart::SetCorrect() {
  // Cleared first, so that a finger still dragging cannot work against the tweens started below.
  isInteractable_ = false;
  if (IndicatorController* handle = Indicator()) handle->DisableIndicator();
  for (std::size_t i = 0; i < bones.size() && i < boneControllers_.size(); ++i) {
    AdjustableBone* bone = bones[i].Get();
    engine::Transform* controller = boneControllers_[i].Get();
    if (!bone || !controller) continue;
    const glm::vec3 target = World(bone->CorrectPosition());
    // The controller jumps to the target at once, while the bone takes the snap duration to get
    // there.
    controller->SetPosition(target);
    engine::Tweens::Move(bone->BoneTransform(), target, moveToCorrectPositionDuration);
  }
  for (const auto& entryRef : blendShapes) {
    AdjustableBlendShape* entry = entryRef.Get();
    engine::SkinnedMeshRenderer* mesh = entry ? entry->Mesh() : nullptr;
    if (!mesh) continue;
    const engine::Ref<engine::SkinnedMeshRenderer> meshRef(*mesh);
    const int key = entry->BlendShapeKey();
    // The weight is read from the mesh, so the snap begins wherever the drag left it. If the mesh
    // is gone, reading gives 0 and writing does nothing.
    engine::Tweens::To(
        [meshRef, key] {
          const engine::SkinnedMeshRenderer* m = meshRef.Get();
          return m ? m->GetBlendShapeWeight(key) : 0.0f;
        },
        [meshRef, key](float w) {
          if (engine::SkinnedMeshRenderer* m = meshRef.Get()) m->SetBlendShapeWeight(key, w);
        },
        entry->CorrectValue(), moveToCorrectPositionDuration);
  }
  // Raised when the snap begins, not when it ends, so the win delay runs alongside the last part's
  // snap. With the default 1 s delay and 0.3 s snap, the part is in place about 0.7 s before the
  // win.
  OnCorrect.Invoke(*this);
}

void IndicatorTouch::OnEnable() {
  auto* selectable = GetComponent<engine::SelectableObject>();
  if (!selectable) return;
  // The part and the drag scale are copied into the callbacks, so changing either field later has
  // no effect until the component is enabled again.
  const engine::Ref<BodyPart> part = bodyPart;
  ids_ = {selectable->OnSelected += [part](engine::Finger*) {
            if (BodyPart* p = part.Get()) p->Select();
          },
          selectable->OnDeselected += [part] {
            if (BodyPart* p = part.Get()) p->Deselect();
          }};
  const engine::Ref<engine::SelectableObject> selectableRef(*selectable);
  const float scale = dragScale;
  binding_.Bind({}, [part, selectableRef, scale](engine::Finger& finger) {
    engine::SelectableObject* s = selectableRef.Get();
    BodyPart* p = part.Get();
    // Only the finger that selected this handle moves its part; other fingers on the screen are
    // ignored.
    if (s && p && s->isSelected() && s->selectingFinger() == &finger) p->MoveBodyPart(finger.ScaledDelta() * scale);
  }, {});
}

void IndicatorTouch::OnDisable() {
  binding_.Unbind();
  // The ids are stored as select, then deselect, and removed in that order. The size test covers
  // an OnEnable that found no selectable and stored none.
  if (auto* selectable = GetComponent<engine::SelectableObject>(); selectable && ids_.size() == 2) {
    selectable->OnSelected -= ids_[0];
    selectable->OnDeselected -= ids_[1];
  }
  ids_.clear();
}

}  // namespace Corvane::MiniGames::FaceFix
