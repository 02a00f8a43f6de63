#pragma once
// The remote app configuration: a map from entry name to a JSON value, fetched once per start-up
// in the "pylon_appconfiguration" step through the SDK's configuration client, and cached in the
// preference store. Whatever the fetch does (answer, error, time-out), the step ends within about
// 8 seconds with OnConfigSet, which makes the configuration records read their entries. A late
// answer still lands (status Fetched, new cache) but raises nothing more in that run.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Reactive.h"
#include "engine/di/Container.h"
#include "engine/json/JsonRecord.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"

namespace Pylon {
class AppConfiguration;
}

namespace Corvane::Framework::Analytics {
struct ConfigurationSetEvent;
}

namespace Corvane::Framework::TeskPylon {

class ISessionProvider;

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

/// The configuration entries, as the JSON reader gives them (integers as 64-bit signed).
using ConfigDictionary = engine::ordered_json;

/// The remote configuration as game code and the configuration records read it.
class IAppConfigurationProvider : public engine::IDisposable {
 public:
  ~IAppConfigurationProvider() override = default;

  /// Fetched after a successful fetch, Cached after a cache read, None when neither gave anything.
  virtual AppConfigStatus CurrentAppConfigStatus() const = 0;
  /// Always 0; GetConfigsHashcode is the value that changes.
  virtual std::int32_t ConfigHash() const = 0;
  /// True once the start-up step has run to its end; false again after Dispose.
  virtual bool IsReady() const = 0;
  /// Raised once at the end of each run of the start-up step; subscribers run on the main thread.
  virtual engine::Event<>& OnConfigSet() = 0;
  /// Changes with every load (fetch or cache read), even of the same text; 0 before any load.
  virtual std::int32_t GetConfigsHashcode() const = 0;

  /// The entry `name` read into a new T over T's built-in defaults; none (with a log line) when
  /// there is no configuration, no such entry, or the entry cannot be read as a T. Never throws.
  template <engine::JsonRecord T>
  std::shared_ptr<T> GetConfig(const std::string& name) {
    std::optional<engine::ordered_json> json = EntryJson(name, false);
    // The JSON literal null reads as no record, not as an error.
    if (!json || json->is_null()) return nullptr;
    auto record = std::make_shared<T>();
    std::string error;
    if (!engine::TryReadJson(*json, *record, &error)) {
      LogLine("Error deserializing object for config '" + name + "': " + error);
      return nullptr;
    }
    return record;
  }

  /// The entry `name` read onto `overrideTo`: members the entry names are overwritten, the others
  /// kept. On any failure `overrideTo` is left as it was, with a log line.
  template <engine::JsonRecord T>
  void GetConfig(const std::string& name, T& overrideTo) {
    std::optional<engine::ordered_json> json = EntryJson(name, true);
    if (!json) return;
    std::string error;
    if (!engine::TryReadJson(*json, overrideTo, &error)) {
      LogLine("Error populating object for config '" + name + "': " + error);
    }
  }

  /// The stored value of `key` when it is held as a T itself, with no conversion: a JSON integer
  /// only as std::int64_t, a fraction only as double, a text as std::string, a boolean as bool,
  /// an object or array only as the JSON tree type. Otherwise false and `result` = T{}.
  template <class T>
  bool TryGetValue(const std::string& key, T& result) {
    result = T{};
    std::shared_ptr<const ConfigDictionary> dictionary = Dictionary();
    if (!dictionary) {
      LogLine("Config dictionary is null in TryGetValue");
      return false;
    }
    auto it = dictionary->find(key);
    if (it == dictionary->end()) return false;
    const engine::ordered_json& value = *it;
    if constexpr (std::is_same_v<T, std::int64_t>) {
      if (value.is_number_integer() &&
          (!value.is_number_unsigned() ||
           value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX))) {
        result = value.get<std::int64_t>();
        return true;
      }
    } else if constexpr (std::is_same_v<T, double>) {
      if (value.is_number_float()) {
        result = value.get<double>();
        return true;
      }
    } else if constexpr (std::is_same_v<T, bool>) {
      if (value.is_boolean()) {
        result = value.get<bool>();
        return true;
      }
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (value.is_string()) {
        result = value.get<std::string>();
        return true;
      }
    } else if constexpr (std::is_same_v<T, engine::ordered_json>) {
      if (value.is_structured()) {
        result = value;
        return true;
      }
    }
    LogLine("Error casting value for key '" + key + "': the stored " + std::string(value.type_name()) +
            " is not of the requested type");
    return false;
  }

 protected:
  /// The entry as JSON: an object or array as it is, a text's content read as JSON, other values
  /// as they are. None, with a log line, when there is no configuration, no such entry, or a text
  /// that is not JSON (`populating` picks the wording of that last line).
  virtual std::optional<engine::ordered_json> EntryJson(const std::string& name, bool populating) = 0;
  /// The dictionary held (none before the first load).
  virtual std::shared_ptr<const ConfigDictionary> Dictionary() const = 0;
  /// One line under the service's tag.
  virtual void LogLine(const std::string& message) const = 0;
};

/// Marker of the loading step "pylon_appconfiguration" (works in the pre-load phase).
class IAppConfigurationInitializer : public virtual ITeskFrameworkInitializable {};

/// Where the analytics' configuration-set event is bound, every OnConfigSet raises it too, with
/// GetConfigsHashcode.
class PylonAppConfiguration : public IAppConfigurationProvider,
                              public IAppConfigurationInitializer,
                              public engine::di::IInjectable {
 public:
  using Interfaces = engine::di::Contracts<IAppConfigurationProvider, IAppConfigurationInitializer>;
  static constexpr const char* ClassName = "PylonAppConfiguration";
  static constexpr const char* Tag = "PylonAppConfiguration";
  /// The preference key of the last fetched configuration text.
  static constexpr const char* CacheKey = "PylonAppConfiguration.Cache.save";
  /// How long the step waits for the fetch, in seconds of scaled time.
  static constexpr double FetchTimeoutSeconds = 8.0;

  PylonAppConfiguration() = default;
  explicit PylonAppConfiguration(std::shared_ptr<ISessionProvider> sessionProvider)
      : sessionProvider_(std::move(sessionProvider)) {}
  ~PylonAppConfiguration() override;

  void Inject(engine::di::Container& container) override;

  bool IsReady() const override { return ready_; }
  /// Fetches (or falls back to the cache), becomes ready and raises OnConfigSet. Never fails.
  engine::Task<> PreLoadInitAsync() override;
  std::string GetClassName() const override { return ClassName; }
  /// Not ready; drops the SDK client and cancels the fetch awaited. Dictionary and status stay.
  void Dispose() override;

  AppConfigStatus CurrentAppConfigStatus() const override { return status_; }
  std::int32_t ConfigHash() const override { return 0; }
  engine::Event<>& OnConfigSet() override { return onConfigSet_; }
  std::int32_t GetConfigsHashcode() const override { return dictionary_ ? generation_ : 0; }

  /// Called with the id of every matched rule of a fetched configuration, when set.
  std::function<void(const std::vector<std::string>&)> OnRulesFetched;

  // --- test controls -------------------------------------------------------------------------
  /// Sets the held map (none: no configuration at all) and the status at once, as a load does.
  void SetConfiguration(std::optional<engine::ordered_json> entries, AppConfigStatus status);
  /// Raises OnConfigSet as the end of the step does.
  void RaiseConfigSet() { onConfigSet_.Invoke(); }
  std::shared_ptr<const ConfigDictionary> Configuration() const { return dictionary_; }

 protected:
  std::optional<engine::ordered_json> EntryJson(const std::string& name, bool populating) override;
  std::shared_ptr<const ConfigDictionary> Dictionary() const override { return dictionary_; }
  void LogLine(const std::string& message) const override;

 private:
  engine::Task<> FetchFromServer();
  void GetFromLocal();
  /// Holds `dictionary` as the new configuration (a new generation).
  void Replace(std::shared_ptr<const ConfigDictionary> dictionary, AppConfigStatus status);

  std::shared_ptr<ISessionProvider> sessionProvider_;
  std::shared_ptr<Pylon::AppConfiguration> client_;
  std::shared_ptr<engine::CompletionSource<>> pending_;
  std::shared_ptr<const ConfigDictionary> dictionary_;
  engine::Event<> onConfigSet_;
  // Raised with every OnConfigSet, for the analytics facade.
  std::shared_ptr<Analytics::ConfigurationSetEvent> analyticsConfigSet_;
  AppConfigStatus status_ = AppConfigStatus::None;
  std::int32_t generation_ = 0;
  bool ready_ = false;
};

}  // namespace Corvane::Framework::TeskPylon
