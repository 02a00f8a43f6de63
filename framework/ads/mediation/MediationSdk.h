#pragma once
// The ad-mediation SDK as this build has it: an in-process stand-in, one per engine, driven by
// the frame loop. It answers loads and shows with scripted outcomes (by default every load fills
// half a second later and every show is displayed half a second later, watched for two seconds
// and paid), raises its callbacks on the main thread as a real SDK would, records every call in
// the stand-in call log ("MediationSdk.LoadAd(INTER,unit)"), and opens an ad card for every
// displayed ad (engine/core/AdCard.h), which the desktop window draws.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/json/JsonValue.h"

namespace Corvane::Framework::Ads::Mediation {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MRec };
/// The SDK's text of a format, as its ad-information records carry it ("INTER", "REWARDED", ...).
const char* FormatText(AdFormat format);

/// One displayed (or paid, clicked, hidden) ad as the SDK describes it; absent texts stay absent.
struct AdInfo {
  std::optional<std::string> AdUnitIdentifier;
  std::optional<std::string> AdFormat;
  std::optional<std::string> NetworkName;
  std::optional<std::string> Placement;
  double Revenue = 0;
};
engine::ordered_json ToJson(const AdInfo& info);

struct ErrorInfo {
  int Code = 0;
  std::string Message;
};

struct Reward {
  std::string Label;
  int Amount = 0;
  std::string ToString() const { return Label + " " + std::to_string(Amount); }
};

struct SdkConfiguration {
  enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };
  ConsentDialogState consentDialogState = ConsentDialogState::DoesNotApply;
};

/// How one show ends.
enum class ShowEnding {
  Watched,        // displayed, watched to its end (a rewarded ad grants its reward), hidden
  ClosedEarly,    // displayed, closed half-way (no reward), hidden
  DisplayFailed,  // the display failed
  Unconfirmed,    // the SDK never reports back
};
/// "watched", "closed-early", "display-failed", "unconfirmed"; nullopt for another text.
std::optional<ShowEnding> ParseShowEnding(std::string_view text);

struct LoadOutcome {
  bool fills = true;
  double seconds = 0.5;
};

struct ShowOutcome {
  ShowEnding ending = ShowEnding::Watched;
  /// Until the displayed (or display-failed) callback.
  double confirmSeconds = 0.5;
  /// From the display to the reward and the end; closed early ends at half of it.
  double watchSeconds = 2.0;
  /// Paid right after the display; none: no revenue callback.
  std::optional<double> revenue = 0.0125;
  std::optional<std::string> network = std::string("StandInNetwork");
  bool clicked = false;
};

/// The callbacks of one format; every one passes the ad unit id first.
struct FormatCallbacks {
  engine::Event<std::string, AdInfo> loaded;
  engine::Event<std::string, ErrorInfo> loadFailed;
  engine::Event<std::string, AdInfo> displayed;
  engine::Event<std::string, ErrorInfo, AdInfo> displayFailed;
  engine::Event<std::string, AdInfo> clicked;
  engine::Event<std::string, AdInfo> hidden;
  engine::Event<std::string, Reward, AdInfo> rewardReceived;
  engine::Event<std::string, AdInfo> revenuePaid;
};

class MediationSdk : public engine::Facility {
 public:
  static constexpr std::string_view ClassName = "MediationSdk";
  /// Reported in "ad_platform" and as the units' mediation.
  static constexpr const char* PlatformName = "Mediation";
  static constexpr float AdaptiveBannerHeight = 50;
  static constexpr float Density = 3;

  explicit MediationSdk(engine::Engine& engine);
  void Shutdown() override { lifetime_.Cancel(); }
  /// The current engine's SDK.
  static MediationSdk& Current();

  // --- the script ------------------------------------------------------------------------------
  /// Load outcomes of a format in order; past them, `defaultLoad`.
  std::deque<LoadOutcome>& LoadScript(AdFormat format) { return loadScript_[format]; }
  /// Show outcomes of every full-screen format, in order; past them, `defaultShow`.
  std::deque<ShowOutcome> showScript;
  LoadOutcome defaultLoad;
  ShowOutcome defaultShow;
  SdkConfiguration configuration;

  // --- the SDK's operations --------------------------------------------------------------------
  void SetHasUserConsent(bool consent);
  void SetSdkKey(const std::string& key);
  void SetDoNotSell(bool doNotSell);
  void SetCreativeDebuggerEnabled(bool enabled);
  /// Raises the initialised event at the next frame.
  void InitializeSdk();
  void ShowMediationDebugger();
  void ShowCreativeDebugger();
  void SetLocalExtraParameter(AdFormat format, const std::string& adUnit, const std::string& key,
                              engine::ordered_json value);

  void LoadAd(AdFormat format, const std::string& adUnit);
  bool IsAdReady(AdFormat format, const std::string& adUnit) const;
  /// `placement` none: the app-open show, which takes none.
  void ShowAd(AdFormat format, const std::string& adUnit, std::optional<std::string> placement);

  void CreateBanner(const std::string& adUnit, const std::string& position);
  void ShowBanner(const std::string& adUnit);
  void HideBanner(const std::string& adUnit);
  void DestroyBanner(const std::string& adUnit);
  void StartBannerAutoRefresh(const std::string& adUnit);
  void StopBannerAutoRefresh(const std::string& adUnit);
  void SetBannerBackgroundColor(const std::string& adUnit, float r, float g, float b, float a);
  float GetAdaptiveBannerHeight() const { return AdaptiveBannerHeight; }
  float GetScreenDensity() const { return Density; }

  // --- callbacks -------------------------------------------------------------------------------
  engine::Event<SdkConfiguration> OnSdkInitializedEvent;
  FormatCallbacks& Callbacks(AdFormat format) { return callbacks_[format]; }

  // --- what it holds ---------------------------------------------------------------------------
  bool HasUserConsent() const { return hasUserConsent_; }
  const engine::ordered_json* LocalExtraParameter(AdFormat format, const std::string& adUnit,
                                                  const std::string& key) const;
  /// The banner's background colour as last set (r, g, b, a).
  const std::tuple<float, float, float, float>& BannerBackground() const { return bannerBackground_; }

 private:
  void Record(std::string call) const;
  void After(double seconds, std::function<void()> action);
  engine::Task<> RunAfter(double seconds, std::function<void()> action, engine::CancellationToken token);
  void Display(AdFormat format, const std::string& adUnit, std::optional<std::string> placement,
               const ShowOutcome& outcome);
  AdInfo Info(AdFormat format, const std::string& adUnit, const std::optional<std::string>& placement,
              const ShowOutcome& outcome) const;
  LoadOutcome NextLoad(AdFormat format);

  engine::CancellationTokenSource lifetime_;
  std::map<AdFormat, std::deque<LoadOutcome>> loadScript_;
  std::map<AdFormat, FormatCallbacks> callbacks_;
  std::map<AdFormat, bool> ready_;
  std::map<std::tuple<AdFormat, std::string, std::string>, engine::ordered_json> extras_;
  std::tuple<float, float, float, float> bannerBackground_{0, 0, 0, 0};
  bool hasUserConsent_ = false;
  std::uint64_t showSerial_ = 0;
};

}  // namespace Corvane::Framework::Ads::Mediation
