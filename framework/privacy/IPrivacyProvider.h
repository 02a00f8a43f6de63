#pragma once
// The privacy and consent queries game code may use (the gateway bundle's `Privacy`). None of
// them waits for the privacy start-up.
#include <memory>

#include "engine/async/Task.h"
#include "framework/privacy/TrackingAuthorization.h"

namespace Corvane::Framework::Privacy {

class IErasureAdapter;

/// Consent and tracking queries and the privacy options.
class IPrivacyProvider {
 public:
  virtual ~IPrivacyProvider() = default;
  /// Asks the backend to schedule the erasure of the player's data.
  virtual engine::Task<std::shared_ptr<IErasureAdapter>> RequestErasureAsync() = 0;
  /// Opens the privacy web page in the browser; never throws.
  virtual void ShowPrivacyPage() = 0;
  /// The consent records' eligibility of personalised offers.
  virtual bool IsPersonalizedOffersAllowed() const = 0;
  /// Whether an erasure is scheduled or running.
  virtual engine::Task<bool> IsErasureRequested() = 0;
  /// True only when the TCF dialog is on and the consent layer asks for an options dialog.
  virtual bool IsOptionsDialogRequired() const = 0;
  /// Opens the TCF privacy-options dialog.
  virtual engine::Task<> OnShowOptionsDialogButtonClicked() = 0;
  /// The tracking-authorisation status.
  virtual TrackingAuthorization::Status GetTrackingStatus() const = 0;
  /// Whether the payment-services-act consent exists for the player.
  virtual bool IsPaymentServicesActApplicable() const = 0;
};

}  // namespace Corvane::Framework::Privacy
