/*
 * Answers bid requests inside the process. Load takes an outcome from bidScript and hands it
 * through Schedule to a coroutine that waits one frame and then calls Answer, which runs the
 * handlers. The SDK object keeps a shared pointer to each request it creates, and Load looks its
 * own request up there. Shutdown cancels the token that pending answers wait on.
 */
#include "framework/ads/mediation/BidderSdk.h"

#include <utility>

#include "engine/async/Waits.h"
#include "engine/text/Format.h"
#include "framework/core/lifecycle/StandInCallLog.h"

namespace Corvane::Framework::Ads::Bidding {

BidRequest::BidRequest(BidderSdk& sdk, std::string kind, int width, int height, std::string slot)
    : sdk_(sdk), kind_(std::move(kind)), width_(width), height_(height), slot_(std::move(slot)) {}

void BidRequest::Load() {
  sdk_.Record(engine::Format("Load({0},{1})", kind_, slot_));
  bool bids = true;
  // The outcome is fixed at Load, not at the answer, so loads in one frame use the script in call
  // order. With {false, true} the first load fails, the second bids, and a third finds the script
  // empty and bids.
  if (!sdk_.bidScript.empty()) {
    bids = sdk_.bidScript.front();
    sdk_.bidScript.pop_front();
  }
  // Schedule needs the shared pointer that owns this request, so that it lives until its answer. A
  // request built without a Create method is not in the list and gets no answer.
  for (const auto& request : sdk_.requests_) {
    if (request.get() == this) sdk_.Schedule(request, bids);
  }
}

void BidRequest::DestroyFetchManager() {
  sdk_.Record(engine::Format("DestroyFetchManager({0},{1})", kind_, slot_));
  destroyed_ = true;
}

void BidRequest::Answer(bool bids) {
  // A destroyed request's answer is dropped, as the fetch manager that would deliver it is gone.
  if (destroyed_) return;
  if (bids) {
    const engine::ordered_json bid = {{"slot", slot_}, {"kind", kind_}, {"size", engine::Format("{0}x{1}", width_, height_)},
                                      {"price", 0.5}};
    // Handlers run in the order they were added. A handler must not add another to the same
    // request, as that can reallocate the vector being walked.
    for (const auto& handler : success_) handler(bid);
  } else {
    const engine::ordered_json error = {{"slot", slot_}, {"code", 204}, {"message", "No bid"}};
    for (const auto& handler : failure_) handler(error);
  }
}

BidderSdk& BidderSdk::Current() { return engine::Engine::Current().Get<BidderSdk>(); }

void BidderSdk::Record(std::string call) const { StandInCallLog::Record(ClassName, std::move(call)); }

void BidderSdk::Initialize(const std::string& appId) {
  // The application id is a setting of the deployment: only whether one was given is recorded.
  Record(std::string("Initialize(") + (appId.empty() ? "empty" : "given") + ")");
  initialized_ = true;
}

void BidderSdk::EnableTesting(bool enabled) {
  Record(std::string("EnableTesting(") + (enabled ? "true" : "false") + ")");
  testing_ = enabled;
}

// Logging, like the location, MRAID and network settings below, is recorded and kept in no field.
void BidderSdk::EnableLogging(bool enabled) { Record(std::string("EnableLogging(") + (enabled ? "true" : "false") + ")"); }

void BidderSdk::UseGeoLocation(bool enabled) {
  Record(std::string("UseGeoLocation(") + (enabled ? "true" : "false") + ")");
}

void BidderSdk::SetMraidPolicy(MraidPolicy policy) {
  Record(std::string("SetMraidPolicy(") + (policy == MraidPolicy::Custom ? "custom" : "default") + ")");
}

void BidderSdk::SetAdNetwork(AdNetwork network) {
  Record(std::string("SetAdNetwork(") + (network == AdNetwork::Mediation ? "mediation" : "none") + ")");
}

void BidderSdk::SetSupportedMraidVersions(const std::vector<std::string>& versions) {
  std::string list;
  for (const auto& version : versions) list += (list.empty() ? "" : ",") + version;
  Record("SetSupportedMraidVersions(" + list + ")");
}

std::shared_ptr<BidRequest> BidderSdk::CreateBannerRequest(int width, int height, const std::string& slot) {
  Record(engine::Format("CreateBannerRequest({0},{1},{2})", width, height, slot));
  return requests_.emplace_back(std::make_shared<BidRequest>(*this, "banner", width, height, slot));
}

std::shared_ptr<BidRequest> BidderSdk::CreateVideoRequest(int width, int height, const std::string& slot) {
  Record(engine::Format("CreateVideoRequest({0},{1},{2})", width, height, slot));
  return requests_.emplace_back(std::make_shared<BidRequest>(*this, "video", width, height, slot));
}

std::shared_ptr<BidRequest> BidderSdk::CreateStaticInterstitialRequest(const std::string& slot) {
  Record(engine::Format("CreateStaticInterstitialRequest({0})", slot));
  return requests_.emplace_back(std::make_shared<BidRequest>(*this, "static", 320, 480, slot));
}

// Takes the pointer by value, so the coroutine itself keeps the request alive across the wait.
engine::Task<> BidderSdk::AnswerNextFrame(std::shared_ptr<BidRequest> request, bool bids,
                                          engine::CancellationToken token) {
  auto wait = engine::NextFrame(token);
  co_await wait;
  request->Answer(bids);
}

void BidderSdk::Schedule(std::shared_ptr<BidRequest> request, bool bids) {
  AnswerNextFrame(std::move(request), bids, lifetime_.Token()).Forget();
}

}  // namespace Corvane::Framework::Ads::Bidding
