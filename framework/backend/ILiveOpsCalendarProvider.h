#pragma once
// The player's live-operations event calendars as game code reaches them: every calendar the
// backend delivered, kept across runs, and the fetches.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"

namespace Corvane::Framework::TeskPylon {

/// One timed event of a calendar.
struct EventData {
  std::string id;
  std::string name;
  std::string templateId;
  /// Kept as received and written back unchanged.
  engine::ordered_json config;
  std::int32_t startDateSec = 0;
  std::int32_t endDateSec = 0;
  std::int32_t templateVersion = 0;
  std::string templateTypeId;
  std::string templateTypeName;

  static constexpr auto JsonMembers() {
    using engine::JsonMember;
    return std::tuple{JsonMember("id", &EventData::id),
                      JsonMember("name", &EventData::name),
                      JsonMember("templateId", &EventData::templateId),
                      JsonMember("config", &EventData::config),
                      JsonMember("startDateSec", &EventData::startDateSec),
                      JsonMember("endDateSec", &EventData::endDateSec),
                      JsonMember("templateVersion", &EventData::templateVersion),
                      JsonMember("templateTypeId", &EventData::templateTypeId),
                      JsonMember("templateTypeName", &EventData::templateTypeName)};
  }
};

struct CalendarData {
  std::string calendarId;
  std::string calendarName;
  std::vector<EventData> events;

  static constexpr auto JsonMembers() {
    using engine::JsonMember;
    return std::tuple{JsonMember("calendarId", &CalendarData::calendarId),
                      JsonMember("calendarName", &CalendarData::calendarName),
                      JsonMember("events", &CalendarData::events)};
  }
};

using CalendarMap = std::map<std::string, CalendarData>;

class ILiveOpsCalendarProvider {
 public:
  virtual ~ILiveOpsCalendarProvider() = default;
  virtual bool IsReady() const = 0;
  /// Read from the preference store on first use; an unreadable copy is reset to none.
  virtual const CalendarMap& Calendars() = 0;
  /// True when the backend answered with success; an empty id fetches the default calendar.
  virtual engine::Task<bool> FetchCalendar(std::string calendarId, engine::CancellationToken cancellationToken) = 0;
  /// Fetched once per service life, then the held copy; null without a token or on failure.
  virtual engine::Task<std::shared_ptr<const CalendarData>> GetDefaultCalendar(
      engine::CancellationToken cancellationToken) = 0;
  virtual bool TryGetCalendarById(const std::string& calendarId, CalendarData& calendarData) = 0;
  virtual void Dispose() = 0;
};

}  // namespace Corvane::Framework::TeskPylon
