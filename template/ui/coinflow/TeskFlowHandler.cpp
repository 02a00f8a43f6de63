/*
 * Turns a total into a number of pooled pieces and launches them from a sender point to a target.
 * The public overloads convert transforms into flow space and, where asked, work out the piece
 * count; all of them end in Spawn. Spawn splits the total, sets up each piece and gives it a
 * callback that shares one FlowState with the rest of its flow. That state decides when the flow
 * is complete, while the handler's OnTeskReach event reports values as they land. A template must
 * be set before spawning, or no piece can be made.
 */
#include "template/ui/coinflow/TeskFlowHandler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Screen.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"

namespace Corvane::TeskFlow {
namespace {

// One flow's progress, shared by its pieces' reach callbacks.
struct FlowState {
  std::uint32_t landed = 0;
  std::uint32_t flying = 0;
  // True until the spawn loop has ended, so that `landed` equalling `flying` part-way through does
  // not pass for a finished flow.
  bool spawning = true;
  std::function<void()> onComplete;

  void CompleteIfDone() {
    if (spawning || landed < flying || !onComplete) return;
    // Moved out and cleared before the call, so the completion runs once at most, even if it leads
    // back here.
    auto complete = std::move(onComplete);
    onComplete = nullptr;
    complete();
  }
};

}  // namespace

// 103 over 10 pieces gives quotient 10 and remainder 3: pieces 0 to 2 carry 11, the other seven
// 10, which adds up to 103 again.
TeskSplit TeskSplit::Of(double totalValue, std::uint32_t pieces) {
  TeskSplit split;
  if (pieces == 0) return split;
  if (!std::isfinite(totalValue)) {
    engine::Debug::LogWarning(fmt::format("TeskFlow: the total {0} is not a finite number; its pieces carry 0.", totalValue));
    return split;
  }
  split.quotient = std::trunc(totalValue / pieces);
  const double remainder = std::fmod(totalValue, static_cast<double>(pieces));
  // fmod takes the sign of the total, so only a negative total gets here, such as -7 over 3 with a
  // remainder of -1.
  if (remainder < 0) {
    engine::Debug::LogWarning(
        fmt::format("TeskFlow: the total {0} leaves a negative remainder over {1} pieces; no piece carries it.",
                    totalValue, pieces));
  } else {
    split.remainder = static_cast<std::uint32_t>(remainder);
  }
  return split;
}

std::uint32_t TeskFlowHandler::VariableTeskAmount(double totalValue, double teskPerPoint, std::uint32_t maxTesk) {
  double count = totalValue / teskPerPoint;
  if (std::isnan(count)) {
    engine::Debug::LogWarning(fmt::format("TeskFlow: {0} at {1} per piece gives no piece count; one piece flies.",
                                          totalValue, teskPerPoint));
    count = 1;
  }
  // 95 at 10 per piece gives 9.5 and so 9 pieces; 3 at 10 gives 0.3, raised to 1.1 and so 1 piece.
  // The cap is applied last and therefore wins over the minimum. Limiting must come before the
  // cast, because converting an infinite or too large double to an integer is undefined; 50 at 0
  // per piece is infinite and becomes maxTesk.
  count = std::min(std::max(count, 1.1), static_cast<double>(maxTesk));
  return static_cast<std::uint32_t>(count);
}

void TeskFlowHandler::Awake() { Resolve(); }

// Fills only references that are empty, so it can run before each use and picks up a camera that
// did not exist yet in Awake.
void TeskFlowHandler::Resolve() {
  if (!referenceCamera_) {
    if (engine::Camera* camera = engine::Camera::ui()) referenceCamera_ = engine::Ref<engine::Camera>(*camera);
  }
  if (!rootRect_) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform().root())) {
      rootRect_ = engine::Ref<engine::RectTransform>(*rect);
    }
  }
}

// Each setter clears the other's source, so the last call decides which template is used.
void TeskFlowHandler::SetTeskPiece(std::string prefabName) {
  piecePrefab_ = std::move(prefabName);
  pieceTemplate_ = {};
}

void TeskFlowHandler::SetTeskPiece(TeskFlowPiece& piece) {
  pieceTemplate_ = engine::Ref<TeskFlowPiece>(piece);
  piecePrefab_.clear();
}

glm::vec2 TeskFlowHandler::ToFlowSpace(const engine::Transform& t) {
  Resolve();
  const glm::vec3 world = t.position();
  const glm::vec3 screen = referenceCamera_ ? referenceCamera_->WorldToScreenPoint(world) : world;
  // Screen position as a share of the screen, with 0 at the centre. On a 1080 x 1920 screen the
  // point (810, 960) gives (0.25, 0); with a root rectangle of 720 x 1280 that becomes (180, 0).
  const glm::vec2 rate{screen.x / static_cast<float>(engine::Screen::width()) - 0.5f,
                       screen.y / static_cast<float>(engine::Screen::height()) - 0.5f};
  glm::vec2 size{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  if (const engine::RectTransform* root = rootRect_.Get()) size = {root->rect().width, root->rect().height};
  return rate * size;
}

void TeskFlowHandler::SpawnTeskFlow(double totalValue, double teskPerPoint, std::uint32_t maxTesk, glm::vec2 pos,
                                    const engine::Transform& target, std::function<void()> onComplete) {
  // The target is converted once, here: pieces fly to this fixed point even if the target moves
  // meanwhile.
  Spawn(totalValue, VariableTeskAmount(totalValue, teskPerPoint, maxTesk), pos, ToFlowSpace(target),
        std::move(onComplete));
}

void TeskFlowHandler::SpawnTeskFlow(double totalValue, double teskPerPoint, std::uint32_t maxTesk,
                                    const engine::Transform& pos, const engine::Transform& target,
                                    std::function<void()> onComplete) {
  const glm::vec2 from = ToFlowSpace(pos);
  SpawnTeskFlow(totalValue, teskPerPoint, maxTesk, from, target, std::move(onComplete));
}

void TeskFlowHandler::SpawnTeskFlow(double totalValue, std::uint32_t teskAmount, glm::vec2 pos,
                                    const engine::Transform& target, std::function<void()> onComplete) {
  Spawn(totalValue, teskAmount, pos, ToFlowSpace(target), std::move(onComplete));
}

void TeskFlowHandler::SpawnTeskFlow(double totalValue, std::uint32_t teskAmount, const engine::Transform& pos,
                                    const engine::Transform& target, std::function<void()> onComplete) {
  const glm::vec2 from = ToFlowSpace(pos);
  SpawnTeskFlow(totalValue, teskAmount, from, target, std::move(onComplete));
}

// Returns null when no template is set, the pool gives nothing or the object has no TeskFlowPiece;
// in the last case the object goes back to the pool.
TeskFlowPiece* TeskFlowHandler::SpawnPiece() {
  Resolve();
  engine::Transform* parent = rootRect_.Get();
  if (!parent) parent = &transform().root();
  auto& pool = engine::ObjectPool::Current();
  engine::GameObject* object = nullptr;
  if (const TeskFlowPiece* live = pieceTemplate_.Get()) {
    object = pool.Spawn(live->gameObject(), parent);
  } else if (!piecePrefab_.empty()) {
    object = pool.Spawn(piecePrefab_, parent);
  }
  if (!object) return nullptr;
  TeskFlowPiece* piece = object->GetComponent<TeskFlowPiece>();
  if (!piece) {
    engine::Debug::LogWarning("TeskFlow: the piece template '" + object->name() + "' has no TeskFlowPiece.");
    pool.Despawn(*object);
  }
  return piece;
}

void TeskFlowHandler::Spawn(double totalValue, std::uint32_t count, glm::vec2 pos, glm::vec2 target,
                            std::function<void()> onComplete) {
  // Shared by the callbacks of this flow's pieces, which keep it alive after this method returns.
  auto flow = std::make_shared<FlowState>();
  flow->onComplete = std::move(onComplete);
  const TeskSplit split = TeskSplit::Of(totalValue, count);
  // With `time` 0.5 and 10 pieces the step is 0.05 s, so the starts run from 0 to 0.45 s.
  const float delayStep = count > 0 ? time / static_cast<float>(count) : 0.0f;
  float delay = 0;
  double missed = 0;
  bool anyMissed = false;
  // Pieces may outlast the handler. Their callbacks check this reference, so the flow still
  // completes but the value is no longer reported.
  const engine::Ref<TeskFlowHandler> self(*this);

  for (std::uint32_t i = 0; i < count; ++i) {
    const double value = split.ValueOf(i);
    TeskFlowPiece* piece = SpawnPiece();
    if (!piece) {
      // The delay is not advanced for a missing piece, so it leaves no pause in the stream.
      missed += value;
      anyMissed = true;
      continue;
    }
    // A pooled object can still carry the transform of its last use, so position, scale and
    // rotation are all set anew.
    engine::Transform& t = piece->transform();
    t.SetLocalPosition({pos.x, pos.y, 0.0f});
    t.SetLocalScale(glm::vec3(1.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    DistortedMovementSettings settings;
    settings.Delay = delay;
    settings.DistortionFadeTime = distortionFadeTime;
    settings.Speed = speed;
    settings.DistortionMagnitude = distortionMagnitude;
    settings.DistortionDirection = engine::Random::insideUnitCircle();
    delay += delayStep;

    // Counted before the piece starts moving, so a landing can never run ahead of the count.
    ++flow->flying;
    piece->Init(target, value, settings);
    piece->OnTeskReach = [flow, self](double reached) {
      ++flow->landed;
      flow->CompleteIfDone();
      if (TeskFlowHandler* handler = self.Get()) handler->OnTeskReach.Invoke(reached);
    };
    // Comes last, since the movement relies on the settings and the callback given above.
    piece->DistortedMovement();
  }

  flow->spawning = false;
  if (count == 0 && std::isfinite(totalValue) && totalValue != 0) {
    // No piece at all: the whole value is settled at once.
    missed = totalValue;
    anyMissed = true;
  } else if (anyMissed) {
    engine::Debug::LogWarning(fmt::format("TeskFlow: {0} of {1} pieces could not be spawned; their value is added at once.",
                                          count - flow->flying, count));
  }
  // Completes a flow with nothing in the air: `landed` and `flying` are then equal, and no later
  // landing would trigger it.
  flow->CompleteIfDone();
  // The missing shares are reported as one sum, not piece by piece.
  if (anyMissed) OnTeskReach.Invoke(missed);
}

}  // namespace Corvane::TeskFlow
