#include "framework/core/startup/LoadingMessageRotator.h"

#include "engine/async/Waits.h"
#include "engine/core/errors.h"

namespace Corvane::Framework {
LoadingMessageRotator::LoadingMessageRotator(LoadingInfo& currentLoadingInfo, std::vector<std::string> messages,
                                             LoadingMessageSelectionMode selectionMode, float intervalSeconds,
                                             LoadingMessageRotationTriggerMode triggerMode)
    : messages_(std::move(messages)),
      selectionMode_(selectionMode),
      triggerMode_(triggerMode),
      interval_(static_cast<double>(intervalSeconds)),
      random_(engine::Random::Generator().NextUInt()),
      currentLoadingInfo_(&currentLoadingInfo) {
  if (messages_.empty()) messages_.emplace_back(DefaultMessage);
  currentLoadingInfo_->SetValue(GetNextMessage());
  if (interval_ > 0.0 && triggerMode_ == LoadingMessageRotationTriggerMode::IntervalBased) {
    cts_ = std::make_unique<engine::CancellationTokenSource>();
    StartRotatingMessagesAsync(cts_->Token()).Forget();
  }
}

LoadingMessageRotator::~LoadingMessageRotator() {
  // The timed rotation refers to this object; cancelling ends its wait at once.
  if (cts_) cts_->Cancel();
}

std::string LoadingMessageRotator::GetNextMessage() {
  const auto count = static_cast<std::int32_t>(messages_.size());
  switch (selectionMode_) {
    case LoadingMessageSelectionMode::Sequential: {
      const std::string& message = messages_[static_cast<std::size_t>(currentIndex_)];
      currentIndex_ = (currentIndex_ + 1) % count;
      return message;
    }
    case LoadingMessageSelectionMode::Random:
      return messages_[static_cast<std::size_t>(random_.Range(0, count))];
    case LoadingMessageSelectionMode::UniqueRandom: {
      if (static_cast<std::int32_t>(usedIndexes_.size()) >= count) usedIndexes_.clear();
      std::int32_t index;
      do {
        index = random_.Range(0, count);
      } while (usedIndexes_.count(index) != 0);
      usedIndexes_.insert(index);
      return messages_[static_cast<std::size_t>(index)];
    }
  }
  return messages_.empty() ? std::string(DefaultMessage) : messages_.front();
}

void LoadingMessageRotator::AdvanceMessage() { currentLoadingInfo_->SetValue(GetNextMessage()); }

void LoadingMessageRotator::Dispose() {
  if (!cts_) return;
  auto cts = std::move(cts_);
  cts->Cancel();
  cts->Dispose();
}

engine::Task<> LoadingMessageRotator::StartRotatingMessagesAsync(engine::CancellationToken token) {
  if (triggerMode_ != LoadingMessageRotationTriggerMode::IntervalBased) co_return;
  while (!token.IsCancellationRequested()) {
    bool cancelled = false;
    try {
      co_await engine::DelaySeconds(interval_, token);
    } catch (const engine::OperationCanceledException&) {
      cancelled = true;
    }
    if (cancelled) co_return;
    if (!token.IsCancellationRequested()) currentLoadingInfo_->SetValue(GetNextMessage());
  }
}

}  // namespace Corvane::Framework
