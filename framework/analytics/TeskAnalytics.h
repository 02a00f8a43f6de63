#pragma once
// The framework's analytics facade, the "tesk_analytics" loading step. Until the analytics
// sinks exist it keeps every report in memory (see RecordingAnalyticsProvider).
#include <string_view>

#include "engine/di/Container.h"
#include "framework/analytics/RecordingAnalyticsProvider.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"

namespace Corvane::Framework::Analytics {

/// Marker of the "tesk_analytics" step; the facade works in the load phase.
class ITeskAnalyticsInitializer : public virtual ITeskFrameworkInitializable {};

class TeskAnalytics : public RecordingAnalyticsProvider, public virtual ITeskAnalyticsInitializer {
 public:
  static constexpr std::string_view ClassName = "TeskAnalytics";
  using Interfaces =
      engine::di::Contracts<ITeskAnalyticsInitializer, ITeskFrameworkInitializable, ITeskAnalyticsProvider,
                            engine::IDisposable>;

  TeskAnalytics() : RecordingAnalyticsProvider(ClassName) {}
  bool IsReady() const override { return RecordingAnalyticsProvider::IsReady(); }
  /// Makes the facade ready; completes at once.
  engine::Task<> LoadInitAsync() override;
  std::string GetClassName() const override { return std::string(ClassName); }
};

}  // namespace Corvane::Framework::Analytics
