#include "framework/backend/PylonAppConfiguration.h"

#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::TeskPylon {

engine::Task<> PylonAppConfiguration::PreLoadInitAsync() {
  co_await script_.Run(InitializationPhase::PreLoad);
  status_ = AppConfigStatus::None;
  if (remote_ && remote_->is_object()) {
    configuration_ = *remote_;
    status_ = AppConfigStatus::Fetched;
  } else {
    configuration_ = engine::ordered_json::object();
  }
  ready_ = true;
  onConfigSet_.Invoke();
}

void PylonAppConfiguration::SetConfiguration(std::optional<engine::ordered_json> entries, AppConfigStatus status) {
  configuration_ = std::move(entries);
  status_ = status;
}

std::optional<std::string> PylonAppConfiguration::GetConfigText(const std::string& name) {
  if (!configuration_ || !configuration_->is_object()) {
    TeskLog::Log(Tag, "Config dictionary is null when trying to get config '" + name + "'");
    return std::nullopt;
  }
  auto it = configuration_->find(name);
  if (it == configuration_->end()) {
    TeskLog::Log(Tag, "Config '" + name + "' not found in dictionary");
    return std::nullopt;
  }
  if (it->is_string()) return it->get<std::string>();
  return it->dump(-1, ' ', false, engine::ordered_json::error_handler_t::replace);
}

void PylonAppConfiguration::ReportConfigReadError(const std::string& name, const std::string& message) {
  TeskLog::Log(Tag, "Error deserializing object for config '" + name + "': " + message);
}

}  // namespace Corvane::Framework::TeskPylon
