/*
 * Sends events to the backend's log with the player's user properties added, and saves those
 * properties as JSON under SaveKey. LoadInitAsync sets hasClient_, makes the log, merges saved,
 * default and early-given properties, and only then sets isReady_. The two flags gate different
 * things: hasClient_ lets events out and properties be saved, while isReady_ decides whether
 * SetUserProperty applies a value or queues it. The engine's frame and quit handlers reach the log
 * through the shared Client.
 */
#include "framework/analytics/PylonAnalyticsService.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/storage/Preferences.h"
#include "framework/analytics/AnalyticsSdks.h"
#include "framework/core/lifecycle/StandInCallLog.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::TeskPylon {
namespace {

// Compared with the bare property name, before "up." is added. A listed property is still saved as
// a profile field.
constexpr std::array<std::string_view, 3> ParametersBlackList{"idfa", "idfv", "adjust_device_id"};

// Integers are tested before numbers in general, because is_number is true for them too: a saved 5
// comes back as an integer, 5.5 as a double. Arrays and objects come back as their JSON text.
Analytics::AnalyticsValue FromJson(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number()) return value.get<double>();
  if (value.is_null()) return {};
  return value.dump();
}

}  // namespace

bool PylonAnalyticsService::IsBlacklisted(std::string_view property) {
  for (auto listed : ParametersBlackList) {
    if (listed == property) return true;
  }
  return false;
}

PylonAnalyticsService::PylonAnalyticsService() {
  auto& engine = engine::Engine::Current();
  engine.AddStageHandler(engine::FrameStage::Update, [weak = std::weak_ptr<Client>(client_)] {
    if (auto client = weak.lock()) client->Update();
  });
  // After the scene's own quit handlers, so what they report is saved too.
  engine.AfterQuitting += [weak = std::weak_ptr<Client>(client_)] {
    const auto client = weak.lock();
    if (client && client->log) client->log->OnQuit();
  };
}

void PylonAnalyticsService::Client::Update() {
  if (!log) return;
  const bool paused = engine::Engine::Current().IsPaused();
  // Only the step from running to paused counts, so OnBackground comes once per pause: frames
  // paused, paused, running, paused call it on the first and fourth.
  if (paused && !wasPaused) log->OnBackground();
  wasPaused = paused;
  log->Update();
}

void PylonAnalyticsService::Inject(engine::di::Container& container) {
  if (container.HasBinding<Analytics::AnalyticsSettings>()) settings_ = container.Resolve<Analytics::AnalyticsSettings>();
  if (container.HasBinding<PylonEventLogFactory>()) factory_ = container.Resolve<PylonEventLogFactory>();
}

engine::Task<> PylonAnalyticsService::LoadInitAsync() {
  StandInCallLog::Record(ClassName, "LoadInitAsync()");
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable || isReady_) {
    return engine::Task<>::CompletedTask();
  }
  // Must precede the profile calls below, which save only while this is true.
  hasClient_ = true;
  if (factory_ && factory_->Create) client_->log = factory_->Create();
  const std::string saved = engine::Preferences::GetString(SaveKey, "");
  TeskLog::Log(TAG, "Saved Profile Fields " + saved);
  Analytics::AnalyticsParameters fields;
  // With exceptions off, broken text gives a value that is not an object, so loading goes on
  // without saved fields. Empty text is not valid JSON, hence the "{}".
  const auto parsed = nlohmann::json::parse(saved.empty() ? std::string("{}") : saved, nullptr, false);
  if (parsed.is_object()) {
    for (const auto& [name, value] : parsed.items()) fields.Set(name, FromJson(value));
  }
  TeskLog::Log(TAG, "Deserialized Profile Fields Dict Count:" + std::to_string(fields.size()));
  if (settings_) {
    for (const auto& name : settings_->DefaultUserProperties) {
      if (!fields.Has(name)) fields.Set(name, std::string());
    }
  }
  SetProfileFields(fields);
  // Early values come after the restored ones and win: a saved 3 and an early 5 leave 5.
  // SetUserProperty would not do here, as isReady_ is still false and it would queue.
  for (const auto& [name, value] : userPropertiesToSet_) SetProfileField(name, value);
  isReady_ = true;
  return engine::Task<>::CompletedTask();
}

void PylonAnalyticsService::Dispose() {
  StandInCallLog::Record(ClassName, "Dispose()");
  isReady_ = false;
  hasClient_ = false;
  client_->log.reset();
}

void PylonAnalyticsService::StoreProfileFields() const {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [name, value] : userProperties_) {
    // The text is parsed back so that a number is saved as a number, not as a quoted string. This
    // parse throws on invalid JSON.
    object[name] = nlohmann::ordered_json::parse(Analytics::ToJsonText(value));
  }
  const std::string text = object.dump();
  engine::Preferences::SetString(SaveKey, text);
  TeskLog::Log(TAG, "Current Profile Fields : " + text);
}

void PylonAnalyticsService::SetProfileFields(const Analytics::AnalyticsParameters& param) {
  for (const auto& [name, value] : param) userProperties_.Set(name, value);
  if (hasClient_) StoreProfileFields();
}

void PylonAnalyticsService::SetProfileField(const std::string& property, const Analytics::AnalyticsValue& value) {
  userProperties_.Set(property, value);
  if (hasClient_) StoreProfileFields();
}

void PylonAnalyticsService::SetUserProperty(const std::string& property, const Analytics::AnalyticsValue& value) {
  if (!isReady_) {
    // Until the service is ready, the first value given for a name is the one kept.
    if (!userPropertiesToSet_.Has(property)) userPropertiesToSet_.Set(property, value);
    return;
  }
  SetProfileField(property, value);
}

void PylonAnalyticsService::SetUserProperties(const Analytics::AnalyticsParameters& param) { SetProfileFields(param); }

void PylonAnalyticsService::TrackEvent(const std::string& eventName, const Analytics::AnalyticsParameters& parameter) {
  if (!hasClient_) return;
  Analytics::AnalyticsParameters sent = parameter;
  // A property "dev_mode" travels as "up.dev_mode", beside the event's own parameters. The
  // caller's parameters stay untouched, as the additions go into a copy.
  for (const auto& [name, value] : userProperties_) {
    if (!IsBlacklisted(name)) sent.Set("up." + name, value);
  }
  Analytics::AnalyticsSdks::Current().Record({"backend", "event", eventName, sent, {}});
  if (client_->log) client_->log->Log(eventName, sent);
  std::string line = "Tracking Pylon Event : " + eventName;
  for (const auto& [name, value] : sent) line += "  ***** " + name + " : " + value.ToString();
  TeskLog::Log(TAG, line);
}

void PylonAnalyticsService::TrackEvent(const std::string& eventName) { TrackEvent(eventName, {}); }

// The client's own event: it carries the one parameter, no user properties.
void PylonAnalyticsService::LogPostInstallEvent(const std::string& eventName) {
  if (!hasClient_) return;
  // The name becomes a value: "purchase" is sent as "attribution_info" with "event" set to
  // "purchase".
  const Analytics::AnalyticsParameters parameters{{"event", eventName}};
  Analytics::AnalyticsSdks::Current().Record({"backend", "event", "attribution_info", parameters, {}});
  if (client_->log) client_->log->Log("attribution_info", parameters);
}

}  // namespace Corvane::Framework::TeskPylon
