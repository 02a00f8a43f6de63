#pragma once
// The privacy and consent queries game code may use (the gateway bundle's `Privacy`).
#include "engine/async/Task.h"
#include "framework/privacy/TrackingAuthorization.h"

namespace Corvane::Framework::Privacy {

/// Consent and tracking queries and the privacy options.
class IPrivacyProvider {
 public:
  virtual ~IPrivacyProvider() = default;
  /// True only when the TCF dialog is on and the consent layer asks for an options dialog.
  virtual bool IsOptionsDialogRequired() const = 0;
  /// Opens the TCF privacy-options dialog.
  virtual engine::Task<> OnShowOptionsDialogButtonClicked() = 0;
  /// The tracking-authorisation status; never waits for the start-up.
  virtual TrackingAuthorization::Status GetTrackingStatus() const = 0;
};

}  // namespace Corvane::Framework::Privacy
