#pragma once
// The TCF consent step as the privacy start-up and the settings popup use it. Stand-in: no
// consent platform, so the step completes at once; tests set whether the options dialog is
// offered and count the taps on it.
#include "engine/async/Task.h"

namespace Corvane::Framework::Privacy::TCF {

class ITcfConsentService {
 public:
  virtual ~ITcfConsentService() = default;
  /// `showDialog`: whether the caller allows the consent dialog.
  virtual engine::Task<> StartAsync(bool showDialog) = 0;
  virtual bool IsOptionsDialogRequired() const = 0;
  virtual engine::Task<> OnShowOptionsDialogButtonClicked() = 0;
  virtual void Dispose() = 0;
};

class TcfConsentService : public ITcfConsentService {
 public:
  engine::Task<> StartAsync(bool showDialog) override {
    lastShowDialog_ = showDialog;
    return engine::Task<>::CompletedTask();
  }
  bool IsOptionsDialogRequired() const override { return optionsDialogRequired_; }
  engine::Task<> OnShowOptionsDialogButtonClicked() override {
    ++optionsDialogRequests_;
    return engine::Task<>::CompletedTask();
  }
  void Dispose() override {}

  // --- stand-in controls ---------------------------------------------------------------------
  void SetOptionsDialogRequired(bool required) { optionsDialogRequired_ = required; }
  int OptionsDialogRequests() const { return optionsDialogRequests_; }
  bool LastShowDialog() const { return lastShowDialog_; }

 private:
  bool optionsDialogRequired_ = false;
  int optionsDialogRequests_ = 0;
  bool lastShowDialog_ = false;
};

}  // namespace Corvane::Framework::Privacy::TCF
