#include "framework/privacy/PrivacyProvider.h"

namespace Corvane::Framework::Privacy {

engine::Task<> PrivacyProvider::OnShowOptionsDialogButtonClicked() {
  ++optionsDialogRequests_;
  co_return;
}

void PrivacyProvider::Dispose() { lifecycle_.DisposeOnce(); }

}  // namespace Corvane::Framework::Privacy
