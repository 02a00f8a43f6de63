#pragma once
// Makes the SDK sessions the player session service wraps: each call a new session, not yet
// logged in, over the parameters built from the settings' backend environment record.
#include <memory>
#include <optional>

#include "framework/backend/ISessionAdapter.h"
#include "framework/backend/SerializableEnvironmentInfo.h"

namespace Corvane::Framework::TeskPylon {

class SessionAdapterFactory {
 public:
  static constexpr const char* ClassName = "SessionAdapterFactory";
  virtual ~SessionAdapterFactory() = default;

  /// A new adapter over a new session; tests override it to hand out their own.
  virtual std::shared_ptr<ISessionAdapter> Create(const std::optional<SerializableEnvironmentInfo>& environmentInfo);
  static std::shared_ptr<Pylon::Session> CreateSession(const std::optional<SerializableEnvironmentInfo>& environmentInfo);
};

}  // namespace Corvane::Framework::TeskPylon
