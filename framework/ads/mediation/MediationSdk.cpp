/*
 * Simulates an ad SDK in process: each call is logged, and loads and shows take a scripted outcome
 * whose callbacks are raised later through a delayed task. A load that fills marks its format
 * ready; a show uses that mark up and, if an ad was ready, leads to the display step, which opens
 * the card and raises the remaining callbacks. Readiness and the load script are kept per format,
 * while the show script and the show serial are shared by all formats.
 */
#include "framework/ads/mediation/MediationSdk.h"

#include <exception>
#include <utility>

#include "engine/async/Waits.h"
#include "engine/core/AdCard.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "framework/core/lifecycle/StandInCallLog.h"

namespace Corvane::Framework::Ads::Mediation {
namespace {

const char* CardTitle(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "Interstitial ad";
    case AdFormat::Rewarded: return "Rewarded ad";
    case AdFormat::AppOpen: return "App open ad";
    case AdFormat::Banner: return "Banner ad";
    case AdFormat::MRec: return "Medium rectangle ad";
  }
  return "Ad";
}

// An absent text becomes JSON null and not a missing key, so a record has the same five keys in
// the same order; an empty text stays an empty string.
engine::ordered_json Optional(const std::optional<std::string>& text) {
  return text ? engine::ordered_json(*text) : engine::ordered_json(nullptr);
}

}  // namespace

const char* FormatText(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::AppOpen: return "APPOPEN";
    case AdFormat::Banner: return "BANNER";
    case AdFormat::MRec: return "MREC";
  }
  return "";
}

engine::ordered_json ToJson(const AdInfo& info) {
  return {{"AdUnitIdentifier", Optional(info.AdUnitIdentifier)},
          {"AdFormat", Optional(info.AdFormat)},
          {"NetworkName", Optional(info.NetworkName)},
          {"Placement", Optional(info.Placement)},
          {"Revenue", info.Revenue}};
}

// The match is exact and case-sensitive: "watched" parses, "Watched" gives nullopt.
std::optional<ShowEnding> ParseShowEnding(std::string_view text) {
  if (text == "watched") return ShowEnding::Watched;
  if (text == "closed-early") return ShowEnding::ClosedEarly;
  if (text == "display-failed") return ShowEnding::DisplayFailed;
  if (text == "unconfirmed") return ShowEnding::Unconfirmed;
  return std::nullopt;
}

MediationSdk::MediationSdk(engine::Engine& /*engine*/) {}

MediationSdk& MediationSdk::Current() { return engine::Engine::Current().Get<MediationSdk>(); }

void MediationSdk::Record(std::string call) const { StandInCallLog::Record(ClassName, std::move(call)); }

engine::Task<> MediationSdk::RunAfter(double seconds, std::function<void()> action, engine::CancellationToken token) {
  auto wait = engine::DelaySeconds(seconds, token);
  co_await wait;
  action();
}

// Everything deferred goes through here under the lifetime token that Shutdown cancels. The
// actions capture this, so a delayed call started any other way would not be tied to the SDK's
// lifetime.
void MediationSdk::After(double seconds, std::function<void()> action) {
  RunAfter(seconds, std::move(action), lifetime_.Token()).Forget();
}

void MediationSdk::SetHasUserConsent(bool consent) {
  Record(std::string("SetHasUserConsent(") + (consent ? "true" : "false") + ")");
  // Unlike the do-not-sell and debugger flags, which are only logged, this value is kept and can
  // be read back.
  hasUserConsent_ = consent;
}

void MediationSdk::SetSdkKey(const std::string& key) {
  // The key is a secret of the deployment: only whether one was given is recorded.
  Record(std::string("SetSdkKey(") + (key.empty() ? "empty" : "given") + ")");
}

void MediationSdk::SetDoNotSell(bool doNotSell) {
  Record(std::string("SetDoNotSell(") + (doNotSell ? "true" : "false") + ")");
}

void MediationSdk::SetCreativeDebuggerEnabled(bool enabled) {
  Record(std::string("SetCreativeDebuggerEnabled(") + (enabled ? "true" : "false") + ")");
}

void MediationSdk::InitializeSdk() {
  Record("InitializeSdk()");
  // The configuration is read when the event is raised, so a change made right after this call
  // still reaches the subscribers.
  After(0, [this] { OnSdkInitializedEvent.Invoke(configuration); });
}

void MediationSdk::ShowMediationDebugger() { Record("ShowMediationDebugger()"); }
void MediationSdk::ShowCreativeDebugger() { Record("ShowCreativeDebugger()"); }

void MediationSdk::SetLocalExtraParameter(AdFormat format, const std::string& adUnit, const std::string& key,
                                          engine::ordered_json value) {
  Record(engine::Format("SetLocalExtraParameter({0},{1},{2},{3})", FormatText(format), adUnit, key, value.dump()));
  // The value is moved only after dump() has written it to the log. Setting the same format, unit
  // and key again replaces the old value.
  extras_[{format, adUnit, key}] = std::move(value);
}

// Returns null when nothing was set. The pointer leads into the map: setting other keys leaves it
// valid, and setting the same key changes the value it points to.
const engine::ordered_json* MediationSdk::LocalExtraParameter(AdFormat format, const std::string& adUnit,
                                                              const std::string& key) const {
  const auto it = extras_.find({format, adUnit, key});
  return it == extras_.end() ? nullptr : &it->second;
}

// Takes the front entry of this format's script, or the default once the script is empty. With one
// failing entry queued for interstitials, the first interstitial load fails and the second gets
// defaultLoad; rewarded loads don't touch that queue.
LoadOutcome MediationSdk::NextLoad(AdFormat format) {
  auto& script = loadScript_[format];
  if (script.empty()) return defaultLoad;
  const LoadOutcome next = script.front();
  script.pop_front();
  return next;
}

void MediationSdk::LoadAd(AdFormat format, const std::string& adUnit) {
  Record(engine::Format("LoadAd({0},{1})", FormatText(format), adUnit));
  // The outcome is drawn at the call and not when the delay ends, so script entries match the
  // order of the calls even if a later load finishes first.
  const LoadOutcome outcome = NextLoad(format);
  After(outcome.seconds, [this, format, adUnit, fills = outcome.fills] {
    auto& callbacks = Callbacks(format);
    if (fills) {
      // Set before the loaded callback, so a handler that shows at once finds the ad ready. A
      // failed load leaves the mark as it was.
      ready_[format] = true;
      AdInfo info;
      info.AdUnitIdentifier = adUnit;
      info.AdFormat = FormatText(format);
      callbacks.loaded.Invoke(adUnit, info);
    } else {
      callbacks.loadFailed.Invoke(adUnit, ErrorInfo{204, "No fill"});
    }
  });
}

// The ad unit is ignored: a fill for one unit makes every unit of that format ready.
bool MediationSdk::IsAdReady(AdFormat format, const std::string& /*adUnit*/) const {
  const auto it = ready_.find(format);
  return it != ready_.end() && it->second;
}

AdInfo MediationSdk::Info(AdFormat format, const std::string& adUnit, const std::optional<std::string>& placement,
                          const ShowOutcome& outcome) const {
  AdInfo info;
  info.AdUnitIdentifier = adUnit;
  info.AdFormat = FormatText(format);
  info.NetworkName = outcome.network;
  info.Placement = placement;
  // An absent revenue turns into 0 here, so an unpaid show can't be told from one paid 0 by this
  // record alone.
  info.Revenue = outcome.revenue.value_or(0);
  return info;
}

void MediationSdk::ShowAd(AdFormat format, const std::string& adUnit, std::optional<std::string> placement) {
  Record(engine::Format("ShowAd({0},{1},{2})", FormatText(format), adUnit, placement.value_or("none")));
  ShowOutcome outcome = defaultShow;
  // A script entry is used up by each call, even when no ad is ready.
  if (!showScript.empty()) {
    outcome = showScript.front();
    showScript.pop_front();
  }
  // Without a ready ad a scripted watched or early-closed show fails instead, but an unconfirmed
  // one stays silent.
  if (!IsAdReady(format, adUnit) && outcome.ending != ShowEnding::Unconfirmed) {
    outcome.ending = ShowEnding::DisplayFailed;
  }
  // Cleared whatever the ending, so a second show with no load in between fails to display, after
  // 0.5 s with the default outcome.
  ready_[format] = false;
  switch (outcome.ending) {
    case ShowEnding::Unconfirmed: return;
    case ShowEnding::DisplayFailed:
      After(outcome.confirmSeconds, [this, format, adUnit, info = Info(format, adUnit, placement, outcome)] {
        Callbacks(format).displayFailed.Invoke(adUnit, ErrorInfo{-23, "Ad display failed"}, info);
      });
      return;
    case ShowEnding::Watched:
    case ShowEnding::ClosedEarly:
      After(outcome.confirmSeconds, [this, format, adUnit, placement, outcome] { Display(format, adUnit, placement, outcome); });
      return;
  }
}

void MediationSdk::Display(AdFormat format, const std::string& adUnit, std::optional<std::string> placement,
                           const ShowOutcome& outcome) {
  const AdInfo info = Info(format, adUnit, placement, outcome);
  // Numbers the shows across all formats so that an end timer can tell whether its ad is still the
  // latest. If a second ad is displayed 1 s into a 2 s ad, the first timer finds 1 against 2 and
  // does nothing: no reward and no closing of the newer card.
  const std::uint64_t serial = ++showSerial_;
  auto& callbacks = Callbacks(format);
  // A card ends once, whoever closes it: its timer, the viewer, or the next ad's card.
  engine::AdCard::Open(CardTitle(format), [this, format, adUnit, info] { Callbacks(format).hidden.Invoke(adUnit, info); });
  callbacks.displayed.Invoke(adUnit, info);
  // Tests the outcome and not info.Revenue, so a scripted revenue of 0 still raises the callback.
  if (outcome.revenue) callbacks.revenuePaid.Invoke(adUnit, info);
  if (outcome.clicked) callbacks.clicked.Invoke(adUnit, info);
  const bool watched = outcome.ending == ShowEnding::Watched;
  // With the default 2 s, a watched ad ends 2 s after its display and one closed early after 1 s.
  const double end = watched ? outcome.watchSeconds : outcome.watchSeconds / 2;
  After(end, [this, format, adUnit, info, serial, watched] {
    // A card already closed before the timer fires also stops here, so a viewer who closes a
    // rewarded ad too soon gets no reward.
    if (serial != showSerial_ || !engine::AdCard::Showing()) return;
    // The reward goes out before the card is closed, since closing raises hidden and listeners
    // should see the reward first.
    if (watched && format == AdFormat::Rewarded) Callbacks(format).rewardReceived.Invoke(adUnit, Reward{"coins", 1}, info);
    // With a viewer the card stays until the viewer closes it.
    if (!engine::AdCard::ViewerCloses()) engine::AdCard::Close();
  });
}

// Draws from the same banner script as LoadAd but leaves the ready mark alone; a filled banner
// only raises loaded and opens no card.
void MediationSdk::CreateBanner(const std::string& adUnit, const std::string& position) {
  Record(engine::Format("CreateBanner({0},{1})", adUnit, position));
  const LoadOutcome outcome = NextLoad(AdFormat::Banner);
  After(outcome.seconds, [this, adUnit, fills = outcome.fills] {
    auto& callbacks = Callbacks(AdFormat::Banner);
    AdInfo info;
    info.AdUnitIdentifier = adUnit;
    info.AdFormat = FormatText(AdFormat::Banner);
    if (fills) {
      callbacks.loaded.Invoke(adUnit, info);
    } else {
      callbacks.loadFailed.Invoke(adUnit, ErrorInfo{204, "No fill"});
    }
  });
}

void MediationSdk::ShowBanner(const std::string& adUnit) { Record("ShowBanner(" + adUnit + ")"); }
void MediationSdk::HideBanner(const std::string& adUnit) { Record("HideBanner(" + adUnit + ")"); }
void MediationSdk::DestroyBanner(const std::string& adUnit) { Record("DestroyBanner(" + adUnit + ")"); }
void MediationSdk::StartBannerAutoRefresh(const std::string& adUnit) { Record("StartBannerAutoRefresh(" + adUnit + ")"); }
void MediationSdk::StopBannerAutoRefresh(const std::string& adUnit) { Record("StopBannerAutoRefresh(" + adUnit + ")"); }

void MediationSdk::SetBannerBackgroundColor(const std::string& adUnit, float r, float g, float b, float a) {
  Record(engine::Format("SetBannerBackgroundColor({0},{1},{2},{3},{4})", adUnit, engine::FloatToString(r),
                        engine::FloatToString(g), engine::FloatToString(b), engine::FloatToString(a)));
  // One colour is held for all banners; the ad unit appears only in the log.
  bannerBackground_ = {r, g, b, a};
}

}  // namespace Corvane::Framework::Ads::Mediation
