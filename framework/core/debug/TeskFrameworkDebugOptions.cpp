/*
 * Carries out tester actions by looking up the needed service through the injected gateway at the
 * moment of each call, so no service is cached here. Inject must come before any action that needs
 * a service; without a gateway those actions throw. Clearing the preferences is the exception and
 * works without one. The single instance is tied to the current engine and holds just the gateway
 * and the chosen portfolio name between calls.
 */
#include "framework/core/debug/TeskFrameworkDebugOptions.h"

#include <chrono>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/storage/Preferences.h"
#include "framework/ads/IAdProvider.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/core/log/TeskLog.h"
#include "framework/core/save/PreferenceStoreUtils.h"
#include "framework/core/utils/Extensions.h"
#include "framework/services/NotificationProvider.h"

namespace Corvane::Framework {

// The constructor is private and the header befriends this struct alone, so the file-local code
// gets its instance through Make. std::make_unique could not call that constructor, hence the
// plain new.
struct TeskFrameworkDebugOptionsAccess {
  static std::unique_ptr<TeskFrameworkDebugOptions> Make() {
    return std::unique_ptr<TeskFrameworkDebugOptions>(new TeskFrameworkDebugOptions());
  }
};

namespace {

// Keeps the instance together with the engine it was made under, which lets Instance() notice that
// the engine has changed.
struct InstanceState {
  std::unique_ptr<TeskFrameworkDebugOptions> instance;
  engine::Engine* engine = nullptr;
};

InstanceState& State() {
  static InstanceState state;
  return state;
}

// Turns a null service into an exception that names it: "ad" gives "The framework has no ad
// service." Callers can then use the result without a null check.
template <class T>
std::shared_ptr<T> Require(std::shared_ptr<T> service, const char* name) {
  if (!service) throw engine::InvalidOperationException(std::string("The framework has no ") + name + " service.");
  return service;
}

}  // namespace

TeskFrameworkDebugOptions& TeskFrameworkDebugOptions::Instance() {
  auto& state = State();
  engine::Engine* current = engine::Engine::TryCurrent();
  // A different engine replaces the instance even if the old one was not cleared. The new one has
  // no gateway and the default portfolio name, so Inject is needed again, and references returned
  // earlier no longer hold. With no engine on both calls the pointers are equal and the instance
  // stays.
  if (!state.instance || state.engine != current) {
    state.instance = TeskFrameworkDebugOptionsAccess::Make();
    state.engine = current;
    // One instance per engine: the next engine (the next test) starts from the defaults.
    if (current) current->OnShutdown([] { State() = InstanceState{}; });
  }
  return *state.instance;
}

// The returned reference belongs to the gateway, so use it at once rather than keeping it across a
// new Inject.
const ITeskFrameworkGateway::ITeskFrameworkServices& TeskFrameworkDebugOptions::Services() const {
  if (!gateway_) throw engine::InvalidOperationException("TeskFrameworkDebugOptions has no framework gateway.");
  return gateway_->Services();
}

std::shared_ptr<Ads::IAdProvider> TeskFrameworkDebugOptions::Ad() const { return Require(Services().Ad(), "ad"); }

bool TeskFrameworkDebugOptions::IsRewardedSkipped() const { return Ad()->IsRewardedSkipped(); }
void TeskFrameworkDebugOptions::SetIsRewardedSkipped(bool skipped) { Ad()->SetIsRewardedSkipped(skipped); }
bool TeskFrameworkDebugOptions::IsInterstitialSkipped() const { return Ad()->IsInterstitialSkipped(); }
void TeskFrameworkDebugOptions::SetIsInterstitialSkipped(bool skipped) { Ad()->SetIsInterstitialSkipped(skipped); }
void TeskFrameworkDebugOptions::ShowBanner() { Ad()->ShowBanner(); }
void TeskFrameworkDebugOptions::HideBanner() { Ad()->HideBanner(); }
// The shows are not awaited: the tester watches the ad, not a result.
void TeskFrameworkDebugOptions::ShowInterstitial() { Ad()->ForceToShowInterstitial().Forget(); }
void TeskFrameworkDebugOptions::ShowAppOpen() { Ad()->ForceToShowAppOpen().Forget(); }
void TeskFrameworkDebugOptions::ShowRewarded() { Ad()->ShowRewarded("", std::nullopt).Forget(); }
void TeskFrameworkDebugOptions::ShowPortfolio() { Ad()->ShowPortfolio(portfolioName_, nullptr, nullptr, std::nullopt); }
void TeskFrameworkDebugOptions::ShowMediationDebugger() { Ad()->ShowMediationDebugger(); }
void TeskFrameworkDebugOptions::ShowCreativeDebugger() { Ad()->ShowCreativeDebugger(); }

void TeskFrameworkDebugOptions::GetPylonAccountId() {
  const auto session = Require(Services().Session(), "session");
  // A missing id becomes an empty text, so the clipboard is still overwritten and the log line
  // still appears.
  const std::string id = session->GetPylonAccountId().value_or("");
  Extensions::CopyToClipboard(id);
  TeskLog::Log(TAG, "Pylon account id copied to clipboard successfully!\nPylon Account Id: " + id);
}

void TeskFrameworkDebugOptions::ClearSaveAllData() {
  engine::Preferences::DeleteAll();
  engine::Preferences::Save();
  TeskLog::Log(TAG, "Save data cleared successfully!");
}

void TeskFrameworkDebugOptions::ClearSaveGameData() {
  PreferenceStoreUtils::ClearPreferencesExceptProtected();
  TeskLog::Log(TAG, "Game data cleared successfully!");
}

void TeskFrameworkDebugOptions::TestNotification() { TestNotificationAsync().Forget(); }

// Runs as a coroutine, so an exception thrown in the body, such as the one for a missing service,
// ends up in the task and not at the call itself. The local shared pointer keeps the notification
// service alive while the permission request is pending.
engine::Task<> TeskFrameworkDebugOptions::TestNotificationAsync() {
  const auto notifications = Require(Services().Notification(), "notification");
  auto permission = notifications->RequestAuthorization();
  const bool granted = co_await std::move(permission);
  if (!granted) {
    TeskLog::Log(TAG, "Notification permission was not granted. Test notifications won't be scheduled.");
    co_return;
  }
  TeskLog::Log(TAG, "Notification permission granted. Scheduling test notifications...");

  // The delivery time is absolute and based on the engine's local clock, in microseconds: a
  // reading of 1,000,000 gives a delivery at 6,000,000.
  const auto now = std::chrono::microseconds(engine::Engine::Current().LocalNowUs());
  auto immediate = notifications->CreateNotification();
  // The service makes notifications only once its post-load step has run.
  if (!immediate) throw engine::InvalidOperationException("The notification service is not initialised yet.");
  immediate->SetTitle("Test Notification #1");
  immediate->SetBody("This notification should appear in 5 seconds.");
  immediate->SetDeliveryTime(now + std::chrono::seconds(5));
  immediate->SetAutoClear(true);
  immediate->SetTag("TestNotificationImmediate");
  notifications->ScheduleNotification(immediate);

  auto queued = notifications->CreateNotification();
  queued->SetTitle("Test Notification #2 (Queue Mode)");
  queued->SetBody("This will appear 15 seconds after the app has gone to background.");
  // This one takes a delay instead of a clock time, because the moment the app goes to the
  // background is not known yet.
  queued->SetAfterTime(std::chrono::seconds(15));
  queued->SetAutoClear(true);
  queued->SetTag("TestNotificationQueued");
  notifications->RegisterQueueNotification(queued);

  TeskLog::Log(TAG,
               "Successfully created two test notifications:\n  #1 ~5 seconds from now (foreground or background)\n"
               "  #2 ~15 seconds after the app is minimized.");
}

void TeskFrameworkDebugOptions::Restart() {
  if (!gateway_) throw engine::InvalidOperationException("TeskFrameworkDebugOptions has no framework gateway.");
  gateway_->Restart();
}

}  // namespace Corvane::Framework
