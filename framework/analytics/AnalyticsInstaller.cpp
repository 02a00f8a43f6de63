/*
 * Registers each analytics service as a single shared instance, so its users work on the same
 * state; the facade is bound by its interfaces, not by its own type.
 */
#include "framework/analytics/AnalyticsInstaller.h"

#include "framework/analytics/ConfigurationSetEvent.h"
#include "framework/analytics/DayIndexTracker.h"
#include "framework/analytics/TeskAnalytics.h"

namespace Corvane::Framework::Analytics {

void AnalyticsInstaller::InstallBindings(engine::di::Container& container) {
  container.Bind<ReachLevel::DayIndexTracker>().AsSingle();
  container.Bind<ConfigurationSetEvent>().AsSingle();
  container.BindInterfacesTo<TeskAnalytics>().AsSingle();
}

}  // namespace Corvane::Framework::Analytics
