#pragma once
// The add-on loading step that readies the analytics and crash-report SDKs. Until those exist
// it only takes part in the start-up.
#include <string_view>

#include "engine/di/Container.h"
#include "framework/core/lifecycle/ITeskFrameworkDisposable.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"

namespace Corvane::Framework::Analytics {

/// Add-on step marker ("addon:AnalyticsAppWrapper"); the wrapper works in the load phase.
class IAnalyticsAppWrapperInitializer : public virtual ITeskFrameworkAddonInitializable {};

class AnalyticsAppWrapper : public virtual IAnalyticsAppWrapperInitializer, public virtual ITeskFrameworkDisposable {
 public:
  static constexpr std::string_view ClassName = "AnalyticsAppWrapper";
  using Interfaces = engine::di::Contracts<IAnalyticsAppWrapperInitializer, ITeskFrameworkAddonInitializable,
                                           ITeskFrameworkInitializable, ITeskFrameworkDisposable>;

  bool IsReady() const override { return isReady_; }
  /// Becomes ready; completes at once.
  engine::Task<> LoadInitAsync() override;
  void Dispose() override;
  std::string GetClassName() const override { return std::string(ClassName); }

 private:
  bool isReady_ = false;
};

}  // namespace Corvane::Framework::Analytics
