/*
 * Keeps the registered placements in a map by id and passes the native layer's state and size
 * reports on to the handlers. Show, GetState and both reports find their entry through Registered,
 * so a placement must be added before it is used.
 */
#include "framework/ads/PylonAds.h"

#include "engine/core/errors.h"
#include "framework/backend/pylon/Session.h"

namespace Pylon {

Ads::Ads(std::shared_ptr<Session> session) : session_(std::move(session)) {
  if (!session_) throw engine::ArgumentNullException("session");
}

void Ads::AddPlacementNormalized(const std::string& placement, float x, float y, float width, float height) {
  if (placement.empty()) throw engine::ArgumentException("Placement identifier cannot be null or empty", "placement");
  placements_.try_emplace(placement, Placement{x, y, width, height});
}

Ads::Placement& Ads::Registered(const std::string& placement) {
  auto it = placements_.find(placement);
  if (it == placements_.end()) {
    throw engine::ArgumentException(placement + " is not a valid placement identifier", "placement");
  }
  return it->second;
}

const Ads::Placement& Ads::Registered(const std::string& placement) const {
  return const_cast<Ads*>(this)->Registered(placement);
}

bool Ads::Show(const std::string& placement) {
  auto& entry = Registered(placement);
  // hasView stays true after a later Failed report, so the state needs its own check.
  if (entry.state == State::Failed || !entry.hasView) return false;
  ReportState(placement, State::Shown);
  return true;
}

Ads::State Ads::GetState(const std::string& placement) const { return Registered(placement).state; }

void Ads::ReportState(const std::string& placement, State state) {
  auto& entry = Registered(placement);
  // The entry is updated before the handler runs, so a handler that calls GetState sees the new
  // state.
  entry.state = state;
  if (state != State::Failed) entry.hasView = true;
  if (stateChanged_) stateChanged_(placement, state);
}

void Ads::ReportSize(const std::string& placement, int width, int height) {
  // Called for its throw on an unknown id; the size itself is not kept.
  Registered(placement);
  if (sizeChanged_) sizeChanged_(placement, width, height);
}

}  // namespace Pylon
