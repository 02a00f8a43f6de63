#pragma once
// Picks the loading messages shown during start-up and publishes the current one, either on a
// timer or whenever the start-up advances it after a finished step run.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Random.h"
#include "engine/core/Reactive.h"
#include "framework/core/config/LoadingMessageModes.h"

namespace Corvane::Framework {

class LoadingMessageRotator : public engine::IDisposable {
 public:
  static constexpr std::string_view ClassName = "LoadingMessageRotator";
  /// The one message used when the configured list is missing or empty.
  static constexpr std::string_view DefaultMessage = "Loading...";

  /// The observable text the rotator writes; owned by the start-up.
  using LoadingInfo = engine::ReactiveProperty<std::optional<std::string>>;

  /// Shows the first message at once; with the interval trigger and an interval above 0 the
  /// message then changes every `intervalSeconds` of scaled time until Dispose. `currentLoadingInfo`
  /// must outlive the rotator. Random picks use a generator seeded from the engine's shared one.
  LoadingMessageRotator(LoadingInfo& currentLoadingInfo, std::vector<std::string> messages,
                        LoadingMessageSelectionMode selectionMode, float intervalSeconds,
                        LoadingMessageRotationTriggerMode triggerMode);
  ~LoadingMessageRotator() override;
  LoadingMessageRotator(const LoadingMessageRotator&) = delete;
  LoadingMessageRotator& operator=(const LoadingMessageRotator&) = delete;

  /// The next message by the selection mode.
  std::string GetNextMessage();
  /// Publishes the next message (the start-up calls it per finished step run in step mode).
  void AdvanceMessage();
  /// Stops the timed rotation; later calls do nothing.
  void Dispose() override;

  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  engine::Task<> StartRotatingMessagesAsync(engine::CancellationToken token);

  std::vector<std::string> messages_;
  LoadingMessageSelectionMode selectionMode_;
  LoadingMessageRotationTriggerMode triggerMode_;
  /// Seconds of scaled time between timed changes.
  double interval_;
  engine::Pcg32 random_;
  std::int32_t currentIndex_ = 0;
  std::set<std::int32_t> usedIndexes_;
  LoadingInfo* currentLoadingInfo_;
  std::unique_ptr<engine::CancellationTokenSource> cts_;
};

}  // namespace Corvane::Framework
