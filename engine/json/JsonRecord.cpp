#include "engine/json/JsonRecord.h"

#include "engine/core/Log.h"

namespace engine::detail {

bool ParseJsonText(std::string_view text, ordered_json& out, std::string& error) {
  try {
    out = ordered_json::parse(text.begin(), text.end());
    return true;
  } catch (const ordered_json::exception& e) {
    error = std::string("not JSON: ") + e.what();
    return false;
  }
}

void ReportUnreadableRecord(const std::string& error) { Debug::LogError("Cannot read JSON record: " + error); }

}  // namespace engine::detail
