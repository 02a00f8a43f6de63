#pragma once
// Spawns the coin flow: n pooled pieces under the root canvas that appear one after another at
// a sender point, fly to a target and report their shares of the total as they land. Positions
// are in the root canvas rectangle's local space (canvas units from its centre). Several
// flows may run at once; each completes on its own.
//
// Whatever cannot fly is settled at once, so those waiting on a flow always go on and the shown
// number still reaches the stored one: a flow of no pieces completes at once and reports its
// total, and the values of pieces the pool could not give are reported right after the spawn
// (the completion then comes with the last piece that does fly, or at once). As when a piece
// lands, the completion runs before that report.
#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "template/ui/coinflow/TeskFlowPiece.h"

namespace Corvane::TeskFlow {

/// How one flow's total is shared among its pieces.
struct TeskSplit {
  /// Every piece's whole share, truncated towards zero.
  double quotient = 0;
  /// The first `remainder` pieces carry one unit more.
  std::uint32_t remainder = 0;

  /// A non-finite total is taken as 0, and a negative remainder as none, each with a warning.
  static TeskSplit Of(double totalValue, std::uint32_t pieces);
  double ValueOf(std::uint32_t index) const { return index < remainder ? quotient + 1 : quotient; }
};

class TeskFlowHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(TeskFlowHandler, time, distortionFadeTime, speed, distortionMagnitude)

  /// Raised with the value of every piece that lands.
  engine::Event<double> OnTeskReach;

  /// Seconds over which one flow's start delays are spread.
  float time = 0.5f;
  float distortionFadeTime = 0.5f;
  float speed = 2000;
  float distortionMagnitude = 0.5f;

  /// The piece template: a registered prefab, or a live object.
  void SetTeskPiece(std::string prefabName);
  void SetTeskPiece(TeskFlowPiece& piece);

  /// Pieces of `teskPerPoint` each, at most `maxTesk`, from `pos` to where `target` is now.
  void SpawnTeskFlow(double totalValue, double teskPerPoint, std::uint32_t maxTesk, glm::vec2 pos,
                     const engine::Transform& target, std::function<void()> onComplete);
  void SpawnTeskFlow(double totalValue, double teskPerPoint, std::uint32_t maxTesk, const engine::Transform& pos,
                     const engine::Transform& target, std::function<void()> onComplete);
  /// Exactly `teskAmount` pieces.
  void SpawnTeskFlow(double totalValue, std::uint32_t teskAmount, glm::vec2 pos, const engine::Transform& target,
                     std::function<void()> onComplete);
  void SpawnTeskFlow(double totalValue, std::uint32_t teskAmount, const engine::Transform& pos,
                     const engine::Transform& target, std::function<void()> onComplete);

  /// max(total / perPoint, 1.1) limited to maxTesk, truncated: any total gives one piece at
  /// least unless maxTesk is 0. A NaN count (0 / 0) is taken as one piece, with a warning.
  static std::uint32_t VariableTeskAmount(double totalValue, double teskPerPoint, std::uint32_t maxTesk);

  /// The transform's position in flow space, through the user-interface camera (without one,
  /// world space is taken as screen pixels, as under a root canvas).
  glm::vec2 ToFlowSpace(const engine::Transform& transform);

  engine::RectTransform* RootRect() const { return rootRect_.Get(); }

 protected:
  void Awake() override;

 private:
  void Spawn(double totalValue, std::uint32_t count, glm::vec2 pos, glm::vec2 target,
             std::function<void()> onComplete);
  TeskFlowPiece* SpawnPiece();
  void Resolve();

  engine::Ref<engine::RectTransform> rootRect_;
  engine::Ref<engine::Camera> referenceCamera_;
  std::string piecePrefab_;
  engine::Ref<TeskFlowPiece> pieceTemplate_;
};

}  // namespace Corvane::TeskFlow
