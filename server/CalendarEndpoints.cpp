/*
 * Loads the calendars once, in the constructor, and answers lookups from memory. All checks happen
 * at load time, so Events can rely on the default id being present and later edits to the file
 * have no effect.
 */
#include "server/CalendarEndpoints.h"

#include <fstream>
#include <sstream>

#include "engine/core/errors.h"

namespace Dunmere::Backend {

std::filesystem::path CalendarEndpoints::DefaultFile() {
  return std::filesystem::path(DUNMERE_BACKEND_CONTENT_DIR) / "calendars.json";
}

CalendarEndpoints::CalendarEndpoints(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw engine::IOException(file.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
  // end() stands in for both fields when the document is not an object, so the single test below
  // also covers broken JSON.
  const auto calendars = doc.is_object() ? doc.find("calendars") : doc.end();
  const auto defaultId = doc.is_object() ? doc.find("defaultCalendarId") : doc.end();
  if (calendars == doc.end() || !calendars->is_object() || defaultId == doc.end() || !defaultId->is_string() ||
      !calendars->contains(defaultId->get<std::string>())) {
    throw engine::FormatException(file.string() + ": not {\"defaultCalendarId\": id, \"calendars\": {id: ...}}");
  }
  for (const auto& [id, calendar] : calendars->items()) {
    // Events looks up by key but sends the body, so the two ids must agree: a calendar stored
    // under "a" that calls itself "b" is refused.
    if (!calendar.is_object() || calendar.value("calendarId", std::string()) != id) {
      throw engine::FormatException(file.string() + ": calendar " + id + " does not carry its own calendarId");
    }
  }
  calendars_ = *calendars;
  defaultId_ = defaultId->get<std::string>();
}

CalendarEndpoints::Answer CalendarEndpoints::Events(const std::string& calendarId) const {
  const std::string& id = calendarId.empty() ? defaultId_ : calendarId;
  const auto it = calendars_.find(id);
  // Only an id from the caller can fail here, since the constructor has checked the default.
  if (it == calendars_.end()) return Answer{404, nlohmann::json{{"message", "Calendar not found"}}};
  return Answer{200, *it};
}

}  // namespace Dunmere::Backend
