/*
 * Runs an ad fetch inside a back-off loop, holding a one-place gate for the length of each
 * attempt. PreloadAsync drives Attempt, which takes the gate, starts the fetch and waits until
 * OnLoaded or OnFailed settles fetchTcs_. Both the fetch call and that report have to succeed for
 * the attempt to succeed.
 */
#include "framework/ads/AdPreloader.h"

#include <exception>

#include "engine/async/Combinators.h"
#include "engine/core/errors.h"

namespace Corvane::Framework::Ads {

AdPreloader::AdPreloader(std::shared_ptr<ExponentialBackoffHandler::BackoffConfiguration> config)
    : backoff_(std::move(config)) {}

AdPreloader::~AdPreloader() { Dispose(); }

engine::Task<> AdPreloader::PreloadAsync(std::function<engine::Task<>()> fetchAction, std::string operationName,
                                         engine::CancellationToken token) {
  std::function<engine::Task<>()> attempt = [this, fetchAction = std::move(fetchAction), token] {
    return Attempt(fetchAction, token);
  };
  auto run = backoff_.ExecuteWithBackoff(std::move(attempt), std::move(operationName), token);
  co_await run;
}

engine::Task<> AdPreloader::TakeGate(engine::CancellationToken token) {
  // A loop rather than a single test: another preload may take the gate before a woken waiter runs
  // again, and that waiter then queues once more.
  while (busy_) {
    auto waiter = std::make_shared<engine::CompletionSource<>>();
    waiters_.push_back(waiter);
    auto wait = engine::AttachCancellation(waiter->Task(), token);
    co_await wait;
  }
  busy_ = true;
}

void AdPreloader::ReleaseGate() {
  busy_ = false;
  // One waiter takes the gate; a cancelled one has left, so the next is tried.
  while (!waiters_.empty()) {
    auto waiter = waiters_.front();
    waiters_.pop_front();
    if (waiter->TrySetResult()) break;
  }
}

engine::Task<> AdPreloader::Attempt(std::function<engine::Task<>()> fetchAction, engine::CancellationToken token) {
  auto gate = TakeGate(token);
  co_await gate;
  std::exception_ptr error;
  try {
    // The source has to exist before fetchAction runs, or a load reported during that call would
    // find fetchTcs_ null and be lost.
    fetchTcs_ = std::make_shared<engine::CompletionSource<>>();
    const auto fetched = fetchTcs_;
    auto fetch = fetchAction();
    co_await fetch;
    auto loaded = engine::AttachCancellation(fetched->Task(), token);
    co_await loaded;
  } catch (...) {
    // Held until the gate is released; leaving from here would keep busy_ true and block later
    // preloads.
    error = std::current_exception();
  }
  fetchTcs_ = nullptr;
  ReleaseGate();
  if (error) std::rethrow_exception(error);
}

void AdPreloader::OnLoaded() {
  if (auto fetch = fetchTcs_) fetch->TrySetResult();
  backoff_.Reset();
}

void AdPreloader::OnFailed(const std::string& error) {
  if (auto fetch = fetchTcs_) fetch->TrySetException(std::make_exception_ptr(engine::Exception(error)));
}

void AdPreloader::Dispose() {
  auto waiters = std::move(waiters_);
  waiters_.clear();
  for (const auto& waiter : waiters) waiter->TrySetCanceled();
}

}  // namespace Corvane::Framework::Ads
