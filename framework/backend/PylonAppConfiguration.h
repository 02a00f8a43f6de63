#pragma once
// The remote app configuration: a map from entry name to a JSON value, fetched once per start-up
// in the "pylon_appconfiguration" step. The stand-in holds the map in memory: a test says what
// the next fetch returns, or sets the map and status directly. Every run of the step ends with
// OnConfigSet, whatever it found, which makes the configuration records read their entries.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/di/Container.h"
#include "engine/json/JsonRecord.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"
#include "framework/core/lifecycle/StandInPhaseScript.h"

namespace Corvane::Framework::TeskPylon {

enum class AppConfigStatus : std::int32_t {
  None = 0,
  Built = 1,
  Cached = 2,
  Fetched = 3,
};
constexpr auto JsonEnumNames(AppConfigStatus) {
  return std::array{engine::EnumName{AppConfigStatus::None, "None"}, engine::EnumName{AppConfigStatus::Built, "Built"},
                    engine::EnumName{AppConfigStatus::Cached, "Cached"},
                    engine::EnumName{AppConfigStatus::Fetched, "Fetched"}};
}

/// The remote configuration as game code and the configuration records read it.
class IAppConfigurationProvider {
 public:
  virtual ~IAppConfigurationProvider() = default;

  /// Fetched after a successful fetch, Cached after a cache read, None when neither gave anything.
  virtual AppConfigStatus CurrentAppConfigStatus() const = 0;
  /// Raised once at the end of each run of the start-up step; subscribers run on the main thread.
  virtual engine::Event<>& OnConfigSet() = 0;

  /// The entry `name` read into a new T over T's built-in defaults; none (with a log line) when
  /// there is no configuration, no such entry, or the entry cannot be read as a T. Never throws.
  template <engine::JsonRecord T>
  std::shared_ptr<T> GetConfig(const std::string& name) {
    std::optional<std::string> text = GetConfigText(name);
    if (!text) return nullptr;
    engine::ordered_json json;
    std::string error;
    if (!engine::TryParseJson(*text, json, &error)) {
      ReportConfigReadError(name, error);
      return nullptr;
    }
    // The JSON literal null reads as no record, not as an error.
    if (json.is_null()) return nullptr;
    auto record = std::make_shared<T>();
    if (!engine::TryReadJson(json, *record, &error)) {
      ReportConfigReadError(name, error);
      return nullptr;
    }
    return record;
  }

 protected:
  /// The entry's text form (an object or array as JSON text, a text as its content, a number in
  /// decimal); none, with a log line, when there is no configuration or no such entry.
  virtual std::optional<std::string> GetConfigText(const std::string& name) = 0;
  /// Logs why the entry `name` could not be read.
  virtual void ReportConfigReadError(const std::string& name, const std::string& message) = 0;
};

/// Marker of the loading step "pylon_appconfiguration" (works in the pre-load phase).
class IAppConfigurationInitializer : public virtual ITeskFrameworkInitializable {};

class PylonAppConfiguration : public IAppConfigurationProvider, public IAppConfigurationInitializer {
 public:
  using Interfaces = engine::di::Contracts<IAppConfigurationProvider, IAppConfigurationInitializer>;
  static constexpr const char* ClassName = "PylonAppConfiguration";
  static constexpr const char* Tag = "PylonAppConfiguration";

  bool IsReady() const override { return ready_; }
  /// Takes what the fetch gives (no answer: an empty map with status None), becomes ready and
  /// raises OnConfigSet.
  engine::Task<> PreLoadInitAsync() override;
  std::string GetClassName() const override { return ClassName; }

  AppConfigStatus CurrentAppConfigStatus() const override { return status_; }
  engine::Event<>& OnConfigSet() override { return onConfigSet_; }

  // --- stand-in controls ---------------------------------------------------------------------
  /// What the next runs of the step fetch: a JSON object of entries, or none for a failed fetch.
  void SetRemoteConfiguration(std::optional<engine::ordered_json> entries) { remote_ = std::move(entries); }
  /// Sets the held map (none: no configuration at all) and the status at once.
  void SetConfiguration(std::optional<engine::ordered_json> entries, AppConfigStatus status);
  /// Raises OnConfigSet as the end of the step does.
  void RaiseConfigSet() { onConfigSet_.Invoke(); }
  /// Holds or fails the step before it takes the fetch.
  StandInPhaseScript& Script() { return script_; }
  const std::optional<engine::ordered_json>& Configuration() const { return configuration_; }

 protected:
  std::optional<std::string> GetConfigText(const std::string& name) override;
  void ReportConfigReadError(const std::string& name, const std::string& message) override;

 private:
  StandInPhaseScript script_{std::string(ClassName)};
  engine::Event<> onConfigSet_;
  std::optional<engine::ordered_json> remote_;
  std::optional<engine::ordered_json> configuration_;
  AppConfigStatus status_ = AppConfigStatus::None;
  bool ready_ = false;
};

}  // namespace Corvane::Framework::TeskPylon
