#pragma once
// The injected logger: forwards every line to TeskLog. Creating it switches the console mask
// off for the rest of the run (see TeskLog::SetLogLevel).
#include <memory>
#include <string_view>

#include "engine/di/Container.h"
#include "framework/core/log/IDebugAdapter.h"

namespace Corvane::Framework {

class TeskFrameworkSettings;

class DebugAdapter : public IDebugAdapter {
 public:
  static constexpr std::string_view ClassName = "DebugAdapter";
  using Dependencies = engine::di::DependsOn<TeskFrameworkSettings>;

  /// Hands the settings' LogLevel to TeskLog::SetLogLevel.
  explicit DebugAdapter(const std::shared_ptr<TeskFrameworkSettings>& settings);

  void Log(const TeskLogValue& tag, const TeskLogValue& message) override { TeskLog::Log(tag, message); }
  void LogWarning(const TeskLogValue& tag, const TeskLogValue& message) override { TeskLog::LogWarning(tag, message); }
  void LogError(const TeskLogValue& tag, const TeskLogValue& message) override { TeskLog::LogError(tag, message); }
};

/// Binds IDebugAdapter to one DebugAdapter, created when first asked for.
class DebugAdapterInstaller : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Corvane::Framework
