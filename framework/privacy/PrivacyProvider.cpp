#include "framework/privacy/PrivacyProvider.h"

namespace Corvane::Framework::Privacy {

engine::Task<> PrivacyProvider::LoadInitAsync() {
  disposed_ = false;
  co_await script_.Run(InitializationPhase::Load);
  ready_ = true;
}

engine::Task<> PrivacyProvider::OnShowOptionsDialogButtonClicked() {
  ++optionsDialogRequests_;
  co_return;
}

void PrivacyProvider::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  ready_ = false;
  ++disposeCount_;
}

}  // namespace Corvane::Framework::Privacy
