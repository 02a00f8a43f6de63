#pragma once
// Test support for the start-up: one ordered trace of what the start-up does (analytics events,
// TeskLog lines, service calls), each entry stamped with its frame, and scriptable step services.
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/analytics/RecordingAnalyticsProvider.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"
#include "framework/core/lifecycle/StandInPhaseScript.h"
#include "framework/core/log/IDebugAdapter.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::testing {

class StartupTrace {
 public:
  StartupTrace() {
    TeskLog::OnLog() = [this](const TeskLogValue& tag, const TeskLogValue& message) {
      Add("log " + tag.Text() + ": " + message.Text());
    };
  }
  ~StartupTrace() { TeskLog::OnLog() = nullptr; }
  StartupTrace(const StartupTrace&) = delete;
  StartupTrace& operator=(const StartupTrace&) = delete;

  void Add(std::string entry) {
    auto* e = engine::Engine::TryCurrent();
    entries.push_back(fmt::format("{}@{}", entry, e ? e->GetClock().frameCount : -1));
  }
  /// Entries that begin with `prefix`, in order.
  std::vector<std::string> Starting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& entry : entries) {
      if (entry.rfind(prefix, 0) == 0) out.push_back(entry);
    }
    return out;
  }
  void Clear() { entries.clear(); }

  std::vector<std::string> entries;
};

/// The analytics facade of the tests: records as usual and traces "start A PreLoad",
/// "end A PreLoad", "progress A-Error 2", "event <name>".
class TracingAnalytics : public Analytics::RecordingAnalyticsProvider {
 public:
  explicit TracingAnalytics(StartupTrace& trace) : trace_(&trace) {}
  void TrackEvent(const std::string& eventName, const Analytics::AnalyticsParameters& parameters) override {
    RecordingAnalyticsProvider::TrackEvent(eventName, parameters);
    const auto* step = parameters.Find("step");
    const auto* phase = parameters.Find("phase");
    if ((eventName == "start_loading_step" || eventName == "end_loading_step") && step && phase) {
      trace_->Add(std::string(eventName == "start_loading_step" ? "start " : "end ") + step->ToString() + " " +
                  phase->ToString());
    } else {
      trace_->Add("event " + eventName);
    }
  }
  void TrackLogProgress(const std::string& progress, std::int32_t status) override {
    RecordingAnalyticsProvider::TrackLogProgress(progress, status);
    trace_->Add(fmt::format("progress {} {}", progress, status));
  }

 private:
  StartupTrace* trace_;
};

/// The injected logger of the tests: straight to TeskLog, so the trace sees every line.
class ForwardingDebugAdapter : public IDebugAdapter {
 public:
  void Log(const TeskLogValue& tag, const TeskLogValue& message) override { TeskLog::Log(tag, message); }
  void LogWarning(const TeskLogValue& tag, const TeskLogValue& message) override { TeskLog::LogWarning(tag, message); }
  void LogError(const TeskLogValue& tag, const TeskLogValue& message) override { TeskLog::LogError(tag, message); }
};

/// A step service whose phases are scripted, tracing "call <name> <phase>" when called.
class FakeStep : public ITeskFrameworkInitializable {
 public:
  FakeStep(std::string name, StartupTrace& trace) : name_(std::move(name)), trace_(&trace) {}
  bool IsReady() const override { return false; }
  engine::Task<> PreLoadInitAsync() override { return Run(InitializationPhase::PreLoad); }
  engine::Task<> LoadInitAsync() override { return Run(InitializationPhase::Load); }
  engine::Task<> PostLoadInitAsync() override { return Run(InitializationPhase::PostLoad); }
  StandInPhaseScript& Script() { return script_; }

 private:
  engine::Task<> Run(InitializationPhase phase) {
    trace_->Add("call " + name_ + " " + ToString(phase));
    return script_.Run(phase);
  }
  std::string name_;
  StartupTrace* trace_;
  StandInPhaseScript script_;
};

}  // namespace Corvane::Framework::testing
