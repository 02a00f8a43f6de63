#pragma once
// The update gate: when the remote configuration names a newer version than the installed one,
// the pre-load step "force_update" holds the start-up on the update popup until it closes. The
// popup sends the player to the store; when the update is forced nothing but a close button in
// its template lets the start-up go on.
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/CompletionSource.h"
#include "engine/di/Container.h"
#include "framework/analytics/ITeskAnalyticsProvider.h"
#include "framework/core/config/TeskFrameworkConfigs.h"
#include "framework/core/config/TeskFrameworkSettings.h"
#include "framework/core/lifecycle/ITeskFrameworkDisposable.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"
#include "framework/services/FrameworkPopups.h"
#include "framework/services/TeskPopup.h"

namespace Corvane::Framework::Services {

/// Marker of the loading step "force_update" (pre-load phase).
class IForceUpdateInitializer : public virtual ITeskFrameworkInitializable {};

/// Sends the player to the store page of the running platform.
class ForceUpdatePopup : public ConfirmationPopup {
 public:
  static constexpr const char* kRequiredTitle = "Update Required";
  static constexpr const char* kRequiredDescription = "A new version of the app is required to continue.";
  static constexpr const char* kAvailableTitle = "Update Available";
  static constexpr const char* kAvailableDescription =
      "A new version of the app is available. Would you like to update now?";

  ENGINE_AUTHORED(ForceUpdatePopup, CORVANE_CONFIRMATION_POPUP_FIELDS, appleStoreHost, androidStoreHost,
                  applicationIdentifier)
  /// The stores' addresses, with scheme; the Android page is found by the application identifier.
  static constexpr const char* kDefaultAppleStoreHost = "https://apps.apple.com";
  static constexpr const char* kDefaultAndroidStoreHost = "https://play.google.com";
  std::string appleStoreHost = kDefaultAppleStoreHost;
  std::string androidStoreHost = kDefaultAndroidStoreHost;
  std::string applicationIdentifier;

  void Inject(engine::di::Container& container) override;
  void Construct(std::shared_ptr<TeskFrameworkConfigs> configs, std::shared_ptr<TeskFrameworkSettings> settings);

  /// Opens the store link of the running platform.
  void UpdateApp();
  /// Runs the confirm action and stays open, in both modes.
  void OnConfirmButtonClicked() override;
  const TeskPlatformSpecificString& StoreLink() const { return storeLink_; }

 protected:
  /// Chooses forced or optional, once for the popup's life.
  void Init() override;

 private:
  TeskPlatformSpecificString storeLink_;
  std::shared_ptr<TeskFrameworkConfigs> configs_;
  std::shared_ptr<TeskFrameworkSettings> settings_;
};

class ForceUpdateService : public IForceUpdateInitializer, public ITeskFrameworkDisposable {
 public:
  using Interfaces = engine::di::Contracts<IForceUpdateInitializer, ITeskFrameworkDisposable>;
  using Dependencies = engine::di::DependsOn<TeskFrameworkConfigs, Analytics::ITeskAnalyticsProvider,
                                             TeskPopupHandler, engine::di::SignalBus>;
  static constexpr std::string_view ClassName = "ForceUpdateService";
  static constexpr const char* kProgressName = "update_popup";

  ForceUpdateService(std::shared_ptr<TeskFrameworkConfigs> configs,
                     std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                     std::shared_ptr<TeskPopupHandler> popupHandler, std::shared_ptr<engine::di::SignalBus> signalBus);

  bool IsReady() const override { return isReady_; }
  engine::Task<> PreLoadInitAsync() override;
  std::string GetClassName() const override { return std::string(ClassName); }
  /// Ends a pending wait for the popup with a cancellation.
  void Dispose() override;

 private:
  engine::Task<> CheckForUpdate();
  void OnPopupClosed(const TeskPopupOnCloseSignal& signal);

  std::shared_ptr<TeskFrameworkConfigs> configs_;
  std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics_;
  std::shared_ptr<TeskPopupHandler> popupHandler_;
  std::shared_ptr<engine::di::SignalBus> signalBus_;
  // One per run: a disposed source cannot end a later run's wait.
  std::unique_ptr<engine::CancellationTokenSource> cancellation_;
  std::optional<engine::CompletionSource<void>> popupClosed_;
  bool isReady_ = false;
};

}  // namespace Corvane::Framework::Services
