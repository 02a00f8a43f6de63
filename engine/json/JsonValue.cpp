/*
 * Turns the JSON library's parse exceptions into a false return; a failed parse never reaches the
 * assignment.
 */
#include "engine/json/JsonValue.h"

namespace engine {

bool TryParseJson(std::string_view text, ordered_json& out, std::string* error) {
  try {
    out = ordered_json::parse(text.begin(), text.end());
    return true;
  } catch (const ordered_json::exception& e) {
    if (error) *error = std::string("not JSON: ") + e.what();
    return false;
  }
}

}  // namespace engine
