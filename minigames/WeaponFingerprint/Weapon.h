#pragma once
// The weapon shows one side at a time and turns to the first side with prints still hidden; the
// evidence bag comes along its path and closes on the weapon; the slots on the screen fill one by
// one, oldest first, as prints are found.
#include <deque>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "minigames/WeaponFingerprint/Brush.h"

namespace Corvane::MiniGames::WeaponFingerprint {

class WeaponFingerprintMiniGameHandler;

struct RotationData {
  /// Its world rotation is the root's for this side.
  engine::Ref<engine::Transform> targetRotation;
  std::vector<engine::Ref<FingerPrintHandler>> fingerPrintHandlers;
  /// Every print of the side found; a side without prints is complete.
  bool IsComplete() const;
};

class WeaponControllerBase : public engine::Behaviour {
 public:
  static constexpr const char* kIntroState = "IntroAnimation";
  static constexpr float kTurnSeconds = 0.5f;

  engine::Ref<engine::Transform> root;
  /// The path into the bag; not following until the outro.
  engine::Ref<engine::SplineFollower> splineFollower;
  engine::Ref<engine::Animator> animator;
  std::vector<RotationData> rotationDatas;

  engine::Event<FingerPrintHandler&> OnFingerPrintFoundEvent;
  engine::Event<> OnAllFingerPrintsFoundEvent;

  void Initialize(WeaponFingerprintMiniGameHandler& handler);
  const std::vector<engine::Ref<FingerPrintHandler>>& GetFingerPrintHandlers() const { return fingerPrintHandlers; }
  void InitializeFingerPrintHandlers();
  int GetFingerPrintCount() const { return static_cast<int>(fingerPrintHandlers.size()); }
  /// The first incomplete side; null when every side is complete.
  const RotationData* GetNexRotationData() const;
  bool CanRotateToNextPosition() const;
  void SetRotationData(const RotationData* data) { previousRotationData = data; }
  const RotationData* PreviousRotationData() const { return previousRotationData; }
  /// The turn to the next side; an empty tween when none is left.
  engine::Tween RotateToNextPosition();
  void PlayIntroAnimation();
  void PlayOutroAnimation();
  void SetAnimatorState(bool enabled);
  void OnFingerPrintFound(FingerPrintHandler& print);
  bool IsAnyFingerPrintAnimating() const;
  bool AllFound() const;

 private:
  engine::Ref<WeaponFingerprintMiniGameHandler> miniGameHandler;
  std::vector<engine::Ref<FingerPrintHandler>> fingerPrintHandlers;
  std::vector<engine::SubscriptionId> printListeners_;
  const RotationData* previousRotationData = nullptr;
  engine::Tween turn_;
};

class GunController : public WeaponControllerBase {
 public:
  ENGINE_AUTHORED(GunController, root, splineFollower, animator, rotationDatas)
};

class EvidenceBagController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(EvidenceBagController, skinnedMeshRenderer, splineFollower)

  static constexpr int kClosureShape = 0;
  static constexpr float kOpen = 0.0f;
  static constexpr float kClosed = 100.0f;
  static constexpr float kBlendSeconds = 0.1f;

  engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
  engine::Ref<engine::SplineFollower> splineFollower;

  bool IsMoving() const;
  void StartMovement();
  void StopMovement();
  void SetFollowerState(bool enabled);
  engine::Tween OpenBag() { return BlendTo(kOpen); }
  engine::Tween CloseBag() { return BlendTo(kClosed); }

 private:
  engine::Tween BlendTo(float weight);
  engine::Tween blend_;
};

class FingerPrintUIHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(FingerPrintUIHandler, backgroundImage, fingerPrintImage, fingerPrintTick, initialColor, completeColor)

  static constexpr glm::vec3 kPunch{0.2f, 0.2f, 0.2f};
  static constexpr float kPunchSeconds = 0.2f;

  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Image> fingerPrintImage;
  engine::Ref<engine::Image> fingerPrintTick;
  engine::Color initialColor = engine::Color::White();
  engine::Color completeColor{0.0f, 1.0f, 0.0f, 1.0f};

  bool IsComplete() const { return isComplete_; }
  void SetCompleteStatus(bool isComplete, bool playAnimation);

 private:
  void Show(bool isComplete);
  bool isComplete_ = false;
};

class UIController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(UIController, fingerPrintUIHandlersParent, fingerPrintUIHandlerPrefab)

  engine::Ref<engine::Transform> fingerPrintUIHandlersParent;
  /// A registered prefab with a FingerPrintUIHandler on its root.
  std::string fingerPrintUIHandlerPrefab;

  void Initialize(WeaponFingerprintMiniGameHandler& handler);
  void CreateUIHandlers(int count);
  void OnFingerPrintFound(FingerPrintHandler& print);
  const std::vector<engine::Ref<FingerPrintUIHandler>>& Slots() const { return slots_; }

 protected:
  void OnDestroy() override;

 private:
  engine::Ref<WeaponFingerprintMiniGameHandler> weaponFingerprintMiniGameHandler;
  std::deque<engine::Ref<FingerPrintUIHandler>> fingerPrintUIHandlers;
  std::vector<engine::Ref<FingerPrintUIHandler>> slots_;
  engine::SubscriptionId found_ = 0;
};

}  // namespace Corvane::MiniGames::WeaponFingerprint
