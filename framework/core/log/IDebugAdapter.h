#pragma once
// The logger as injected services receive it; the adapter forwards to TeskLog.
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework {

class IDebugAdapter {
 public:
  virtual ~IDebugAdapter() = default;
  virtual void Log(const TeskLogValue& tag, const TeskLogValue& message) = 0;
  virtual void LogWarning(const TeskLogValue& tag, const TeskLogValue& message) = 0;
  virtual void LogError(const TeskLogValue& tag, const TeskLogValue& message) = 0;
};

}  // namespace Corvane::Framework
