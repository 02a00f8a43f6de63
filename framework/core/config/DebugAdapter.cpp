#include "framework/core/config/DebugAdapter.h"

#include "framework/core/config/TeskFrameworkSettings.h"

namespace Corvane::Framework {

DebugAdapter::DebugAdapter(const std::shared_ptr<TeskFrameworkSettings>& settings) {
  // The level is not used by SetLogLevel, so missing settings change nothing.
  TeskLog::SetLogLevel(settings ? settings->LogLevel : TeskLogLevel::NONE);
}

void DebugAdapterInstaller::InstallBindings(engine::di::Container& container) {
  container.Bind<IDebugAdapter>().To<DebugAdapter>().AsSingle();
}

}  // namespace Corvane::Framework
