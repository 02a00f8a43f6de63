#pragma once
// Serialises the fetches of one ad unit and retries a failed fetch under the back-off: one fetch
// is in flight at a time, further preloads wait at the gate, each in its own back-off loop (all
// loops of one preloader share its attempt counter). A fetch is over when the unit reports the
// ad loaded or failed; an SDK that never reports keeps the gate taken.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Reactive.h"
#include "framework/core/utils/ExponentialBackoffHandler.h"

namespace Corvane::Framework::Ads {

class AdPreloader : public engine::IDisposable {
 public:
  /// Without a configuration, the back-off's default (no attempt limit).
  explicit AdPreloader(std::shared_ptr<ExponentialBackoffHandler::BackoffConfiguration> config = nullptr);
  ~AdPreloader() override;
  AdPreloader(const AdPreloader&) = delete;
  AdPreloader& operator=(const AdPreloader&) = delete;

  /// Completes once a fetch has loaded; fails when the back-off gives up or `token` is cancelled.
  engine::Task<> PreloadAsync(std::function<engine::Task<>()> fetchAction, std::string operationName,
                              engine::CancellationToken token = {});
  /// The ad loaded: ends the fetch in flight and resets the attempt counter.
  void OnLoaded();
  /// The load failed: the fetch in flight fails with `error` (and is retried).
  void OnFailed(const std::string& error);
  /// Releases every waiter at the gate.
  void Dispose() override;

  bool IsFetching() const { return busy_; }

 private:
  engine::Task<> Attempt(std::function<engine::Task<>()> fetchAction, engine::CancellationToken token);
  engine::Task<> TakeGate(engine::CancellationToken token);
  void ReleaseGate();

  ExponentialBackoffHandler backoff_;
  bool busy_ = false;
  std::deque<std::shared_ptr<engine::CompletionSource<>>> waiters_;
  std::shared_ptr<engine::CompletionSource<>> fetchTcs_;
};

}  // namespace Corvane::Framework::Ads
