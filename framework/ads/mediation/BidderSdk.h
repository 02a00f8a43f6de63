#pragma once
// The header-bidding SDK as this build has it: an in-process stand-in, one per engine. A bid
// request calls exactly one of its handlers at the next frame: by default a bid whose object
// names the request, or a failure when the script says so. Every call is recorded in the
// stand-in call log ("BidderSdk.Load(banner,slot)").
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/json/JsonValue.h"

namespace Corvane::Framework::Ads::Bidding {

class BidderSdk;

/// One bid request of the header-bidding SDK.
class BidRequest {
 public:
  using Success = std::function<void(const engine::ordered_json& bid)>;
  using Failure = std::function<void(const engine::ordered_json& error)>;
  BidRequest(BidderSdk& sdk, std::string kind, int width, int height, std::string slot);

  void AddSuccessHandler(Success handler) { success_.push_back(std::move(handler)); }
  void AddFailureHandler(Failure handler) { failure_.push_back(std::move(handler)); }
  void Load();
  void DestroyFetchManager();

  const std::string& Kind() const { return kind_; }
  const std::string& Slot() const { return slot_; }
  bool Destroyed() const { return destroyed_; }

 private:
  friend class BidderSdk;
  void Answer(bool bids);

  BidderSdk& sdk_;
  std::string kind_;
  int width_;
  int height_;
  std::string slot_;
  std::vector<Success> success_;
  std::vector<Failure> failure_;
  bool destroyed_ = false;
};

class BidderSdk : public engine::Facility {
 public:
  static constexpr std::string_view ClassName = "BidderSdk";
  enum class MraidPolicy { Default, Custom };
  enum class AdNetwork { None, Mediation };

  explicit BidderSdk(engine::Engine& /*engine*/) {}
  void Shutdown() override { lifetime_.Cancel(); }
  static BidderSdk& Current();

  /// Outcomes of the next loads in order (true: a bid); past them every load bids.
  std::deque<bool> bidScript;

  void Initialize(const std::string& appId);
  void EnableTesting(bool enabled);
  void EnableLogging(bool enabled);
  void UseGeoLocation(bool enabled);
  void SetMraidPolicy(MraidPolicy policy);
  void SetAdNetwork(AdNetwork network);
  void SetSupportedMraidVersions(const std::vector<std::string>& versions);
  bool IsInitialized() const { return initialized_; }
  bool IsTestMode() const { return testing_; }

  std::shared_ptr<BidRequest> CreateBannerRequest(int width, int height, const std::string& slot);
  std::shared_ptr<BidRequest> CreateVideoRequest(int width, int height, const std::string& slot);
  std::shared_ptr<BidRequest> CreateStaticInterstitialRequest(const std::string& slot);

 private:
  friend class BidRequest;
  void Record(std::string call) const;
  void Schedule(std::shared_ptr<BidRequest> request, bool bids);
  engine::Task<> AnswerNextFrame(std::shared_ptr<BidRequest> request, bool bids, engine::CancellationToken token);

  engine::CancellationTokenSource lifetime_;
  bool initialized_ = false;
  bool testing_ = false;
  std::vector<std::shared_ptr<BidRequest>> requests_;
};

}  // namespace Corvane::Framework::Ads::Bidding
