#pragma once
// The data-erasure service as the privacy start-up and the provider use it. Stand-in: nothing
// is scheduled, so the step shows no notice and completes at once, and a request is refused.
#include <cstdint>
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/errors.h"

namespace Corvane::Framework::Privacy {

/// One erasure record of the backend.
class IErasureAdapter {
 public:
  enum class State : std::int32_t {
    StateNotScheduled = 0,
    StateScheduled = 1,
    StateInProgress = 2,
    StateSucceeded = 3,
    StateFailed = 4,
  };
  virtual ~IErasureAdapter() = default;
  virtual State GetState() const = 0;
};

class IErasureService {
 public:
  virtual ~IErasureService() = default;
  virtual engine::Task<> StartAsync() = 0;
  virtual engine::Task<std::shared_ptr<IErasureAdapter>> RequestErasureAsync() = 0;
  virtual engine::Task<bool> IsErasureRequested() = 0;
  virtual void Dispose() = 0;
};

class ErasureService : public IErasureService {
 public:
  engine::Task<> StartAsync() override { return engine::Task<>::CompletedTask(); }
  engine::Task<std::shared_ptr<IErasureAdapter>> RequestErasureAsync() override {
    return engine::Task<std::shared_ptr<IErasureAdapter>>::FromException(
        engine::InvalidOperationException("Data erasure is not available in this build"));
  }
  engine::Task<bool> IsErasureRequested() override { return engine::Task<bool>::FromResult(false); }
  void Dispose() override {}
};

}  // namespace Corvane::Framework::Privacy
