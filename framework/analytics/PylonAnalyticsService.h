#pragma once
// The backend analytics service, the "pylon_analytics" loading step. Until the backend SDK
// exists it only takes part in the start-up.
#include <string_view>

#include "engine/di/Container.h"
#include "framework/core/lifecycle/ITeskFrameworkDisposable.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"

namespace Corvane::Framework::TeskPylon {

/// Marker of the "pylon_analytics" step; the service works in the load phase.
class IPylonAnalyticsInitializer : public virtual ITeskFrameworkInitializable {};

class PylonAnalyticsService : public virtual IPylonAnalyticsInitializer, public virtual ITeskFrameworkDisposable {
 public:
  static constexpr std::string_view ClassName = "PylonAnalyticsService";
  using Interfaces =
      engine::di::Contracts<IPylonAnalyticsInitializer, ITeskFrameworkInitializable, ITeskFrameworkDisposable>;

  bool IsReady() const override { return isReady_; }
  /// Becomes ready; completes at once.
  engine::Task<> LoadInitAsync() override;
  /// Not ready until the next load step.
  void Dispose() override;
  std::string GetClassName() const override { return std::string(ClassName); }

 private:
  bool isReady_ = false;
};

}  // namespace Corvane::Framework::TeskPylon
