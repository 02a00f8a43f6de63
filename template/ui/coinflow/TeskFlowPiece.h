#pragma once
// One flying coin of the coin flow: it pops in after its delay, flies on a curve to its target
// (both in the root canvas's local space), reports its value when it arrives, shrinks and
// goes back to the object pool. Pooled: a piece is reused for later flows.
#include <functional>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/pool/ObjectPool.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Ease.h"

namespace Corvane::TeskFlow {

/// The flight the flow handler uses: a pull to the target bent by a direction that fades out.
struct DistortedMovementSettings {
  glm::vec2 DistortionDirection{0.0f};
  float DistortionMagnitude = 1;
  /// Seconds; 0.1 or less keeps the magnitude for the whole flight.
  float DistortionFadeTime = 1;
  /// Canvas units per second at 60 frames per second (the step is fixed per frame).
  float Speed = 1000;
  /// Seconds of scaled time before the piece pops in.
  float Delay = 0;
};

/// A spread away from the start, then a tweened move to the target.
struct TwoStepMovementSettings {
  float Delay = 0;
  float SpreadTime = 1;
  float SpreadMinSpeed = 25;
  float SpreadMaxSpeed = 100;
  float MoveTime = 1;
  glm::vec2 SpreadDirection{0.0f};
  /// Unset: the tween library's default ease.
  std::optional<engine::Ease> SpreadEaseType;
  std::optional<engine::Ease> MoveEaseType;
};

class TeskFlowPiece : public engine::Behaviour, public engine::IPoolable {
 public:
  ENGINE_AUTHORED(TeskFlowPiece, teskValue)

  /// Within this distance (canvas units) a piece has arrived.
  static constexpr float kReachDistance = 3.0f;
  /// Within this distance the step shrinks in proportion to it.
  static constexpr float kSlowDownDistance = 100.0f;
  /// The per-frame step assumes this frame rate.
  static constexpr float kStepRate = 60.0f;
  static constexpr float kPopTime = 0.1f;
  static constexpr float kShrinkTime = 0.2f;

  glm::vec2 moveTarget{0.0f};
  /// This piece's share of the flow's total.
  double teskValue = 0;
  DistortedMovementSettings distortedMovementSettings;
  TwoStepMovementSettings twoStepMovementSettings;
  /// Called with teskValue when the piece arrives.
  std::function<void(double)> OnTeskReach;

  void Init(glm::vec2 target, double value, const DistortedMovementSettings& settings);
  void Init(glm::vec2 target, double value, const TwoStepMovementSettings& settings);

  void DistortedMovement();
  void TwoStepMovement();
  void OnSpreadComplete();
  void OnMoveComplete();

  void OnSpawn() override {}
  /// Back to full size, no reach callback, no tween left running.
  void OnDespawn() override;

 private:
  engine::Routine CRDistortedMovement();
  engine::Routine CRDistortionFade();
  void Reach();
  void Shrink();
};

}  // namespace Corvane::TeskFlow
