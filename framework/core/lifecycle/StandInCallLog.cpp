#include "framework/core/lifecycle/StandInCallLog.h"

#include <fmt/format.h>

#include <utility>

namespace Corvane::Framework {

std::string StandInCallLog::Entry::ToString() const { return fmt::format("{}.{}@{}", service, call, frame); }

void StandInCallLog::Record(std::string_view service, std::string call) {
  auto* engine = engine::Engine::TryCurrent();
  if (!engine) return;
  // Calls made while the engine goes down land in an existing log but never create one.
  auto* log = engine->ShuttingDown() ? engine->TryGet<StandInCallLog>() : &engine->Get<StandInCallLog>();
  if (log) log->Add(service, std::move(call));
}

void StandInCallLog::Add(std::string_view service, std::string call) {
  // The frame is read now, so an entry keeps the moment of its call.
  entries_.push_back({engine_->GetClock().frameCount, std::string(service), std::move(call)});
}

std::vector<std::string> StandInCallLog::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(entries_.size());
  for (const auto& entry : entries_) lines.push_back(entry.ToString());
  return lines;
}

std::vector<std::string> StandInCallLog::With(std::string_view fragment) const {
  std::vector<std::string> lines;
  for (const auto& entry : entries_) {
    // The frame is not part of the searched text. An empty fragment matches every entry.
    if ((entry.service + "." + entry.call).find(fragment) != std::string::npos) lines.push_back(entry.ToString());
  }
  return lines;
}

}  // namespace Corvane::Framework
