#pragma once
// The privacy and consent service as the framework core and the settings popup use it. The
// stand-in has no dialogs: its load-phase work completes at once unless a test holds it, which
// is how the real consent flow holds the start-up until the player has answered.
#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "framework/core/lifecycle/ITeskFrameworkDisposable.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"
#include "framework/core/lifecycle/StandInLifecycle.h"
#include "framework/privacy/IPrivacyProvider.h"

namespace Corvane::Framework::Privacy {

/// Marker of the loading step "pylon_privacy" (works in the load phase).
class IPrivacyServiceInitializer : public virtual ITeskFrameworkInitializable {};

class PrivacyProvider : public IPrivacyProvider, public IPrivacyServiceInitializer, public ITeskFrameworkDisposable {
 public:
  using Interfaces = engine::di::Contracts<IPrivacyProvider, IPrivacyServiceInitializer, ITeskFrameworkDisposable>;
  static constexpr std::string_view ClassName = "PrivacyProvider";

  bool IsReady() const override { return lifecycle_.IsReady(); }
  engine::Task<> LoadInitAsync() override { return lifecycle_.RunPhase(InitializationPhase::Load); }
  std::string GetClassName() const override { return std::string(ClassName); }

  bool IsOptionsDialogRequired() const override { return optionsDialogRequired_; }
  engine::Task<> OnShowOptionsDialogButtonClicked() override;
  TrackingAuthorization::Status GetTrackingStatus() const override { return TrackingAuthorization::Status::Authorized; }

  /// Idempotent; a later start-up initialises the service again.
  void Dispose() override;

  // --- stand-in controls ---------------------------------------------------------------------
  StandInPhaseScript& Script() { return lifecycle_.Script(); }
  void SetOptionsDialogRequired(bool required) { optionsDialogRequired_ = required; }
  int OptionsDialogRequests() const { return optionsDialogRequests_; }
  int DisposeCount() const { return lifecycle_.DisposeCount(); }

 private:
  StandInLifecycle lifecycle_{std::string(ClassName)};
  bool optionsDialogRequired_ = false;
  int optionsDialogRequests_ = 0;
};

}  // namespace Corvane::Framework::Privacy
