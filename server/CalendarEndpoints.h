#pragma once
// The live-operations calendars of the stand-in backend: the authored calendars of
// content/backend/calendars.json, {"defaultCalendarId": id, "calendars": {id: calendar, ...}},
// the same for every player. A fetch names a calendar or gets the default one.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace Dunmere::Backend {

class CalendarEndpoints {
 public:
  struct Answer {
    int status = 200;
    nlohmann::json body;
  };

  /// Reads the file. Throws engine::IOException (unreadable) or engine::FormatException (a
  /// default that is not among the calendars, a calendar without its own id).
  explicit CalendarEndpoints(const std::filesystem::path& file);

  static std::filesystem::path DefaultFile();

  /// The calendar, the default one for an empty id; 404 for an unknown id.
  Answer Events(const std::string& calendarId) const;

 private:
  nlohmann::json calendars_;
  std::string defaultId_;
};

}  // namespace Dunmere::Backend
