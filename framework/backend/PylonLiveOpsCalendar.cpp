/*
 * Fetches live-ops calendars over HTTP for the current player and keeps them by id in a map
 * mirrored to the preference store. Requests are built from the session's token and player, and
 * without a session or token nothing is sent. Answers pass through Keep, which checks them, adds
 * them to the map and writes the map back. Lookups by id use the map alone, which is read from the
 * store on first use.
 */
#include "framework/backend/PylonLiveOpsCalendar.h"

#include <stdexcept>

#include "engine/async/Combinators.h"
#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/net/Url.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Format.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/backend/pylon/SdkSettings.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::TeskPylon {
namespace {

using Json = engine::ordered_json;

// The clock counts in microseconds: 2,500,000 gives 2.5 seconds.
double UnscaledSeconds() { return static_cast<double>(engine::Engine::Current().GetClock().unscaledTimeUs) / 1e6; }

CalendarData ReadCalendar(const std::string& text) {
  Json json;
  std::string error;
  if (!engine::TryParseJson(text, json, &error)) throw engine::FormatException(error);
  const auto id = json.is_object() ? json.find("calendarId") : json.end();
  // The object test comes first, so the iterator is only looked at when it belongs to an object.
  // An answer such as {"calendarId": 7} is refused too, because the id must be a string to serve
  // as the map key.
  if (!json.is_object() || id == json.end() || !id->is_string()) {
    throw engine::FormatException("The answer is not a calendar (no \"calendarId\")");
  }
  CalendarData calendar;
  if (!engine::TryFromJson(json, calendar, &error)) throw engine::FormatException(error);
  return calendar;
}

}  // namespace

void PylonLiveOpsCalendar::Inject(engine::di::Container& container) {
  if (container.HasBinding<ISessionProvider>()) sessionProvider_ = container.Resolve<ISessionProvider>();
  if (container.HasBinding<LiveOpsCalendarSettings>()) settings_ = *container.Resolve<LiveOpsCalendarSettings>();
}

engine::Task<> PylonLiveOpsCalendar::PostLoadInitAsync() {
  // An unset IsEnabled counts as switched off. The step is then ready at once, with no session
  // needed and no request sent.
  if (!settings_.IsEnabled || !settings_.IsEnabled()) {
    ready_ = true;
    co_return;
  }
  if (!sessionProvider_ || !sessionProvider_->IsReady()) throw engine::InvalidOperationException("Initialize session first!");
  const double start = UnscaledSeconds();
  // The empty id leaves the calendar choice to the server. FetchCalendar reports its own failures
  // as false, and that result is not looked at here; what reaches the catch below is an exception
  // from the waiting itself, such as the time limit running out.
  engine::Task<bool> fetch = engine::Timeout(FetchCalendar("", {}), FetchTimeoutSeconds);
  try {
    co_await fetch;
  } catch (...) {
    TeskLog::Log(Tag, "Pylon PylonLiveOpsCalendar Fetch Exception. " + FullTextOf(std::current_exception()));
    throw;
  }
  TeskLog::Log(Tag, engine::Format("Fetch Duration: {0}", UnscaledSeconds() - start));
}

void PylonLiveOpsCalendar::Dispose() { ready_ = false; }

std::optional<engine::net::HttpRequest> PylonLiveOpsCalendar::BuildRequest(const std::string& calendarId) const {
  std::shared_ptr<ISessionAdapter> adapter;
  try {
    if (sessionProvider_) adapter = sessionProvider_->Get();
  } catch (const engine::InvalidOperationException&) {
    return std::nullopt;  // no session made yet
  }
  if (!adapter) return std::nullopt;
  const std::string token = adapter->GetAccessTokenString();
  // An empty token means there is nobody to ask for, so callers get no request and give up without
  // touching the network.
  if (token.empty()) return std::nullopt;
  const auto player = adapter->GetCurrentPlayer();
  engine::net::HttpRequest request;
  request.method = "POST";
  request.url = Pylon::SdkSettings::EventCalendarUrl() + "/eventcalendar/1/apps/" +
                engine::net::PercentEncode(settings_.ClientId) + "/players/" +
                engine::net::PercentEncode(player ? player->GetPlayerId() : std::string()) + "/events";
  if (!calendarId.empty()) request.url += "?defaultCalendarId=" + engine::net::PercentEncode(calendarId);
  request.headers = {{"Content-Type", "application/json"},
                     {"Maltra-Access-Token", token},
                     {"Maltra-App-Env", adapter->GetEncodedAppEnv()}};
  return request;
}

engine::Task<bool> PylonLiveOpsCalendar::FetchCalendar(std::string calendarId,
                                                       engine::CancellationToken cancellationToken) {
  std::optional<engine::net::HttpRequest> request = BuildRequest(calendarId);
  // Nothing was sent, so the ready flag and the stored calendars stay as they were.
  if (!request) co_return false;
  bool succeeded = false;
  try {
    engine::Task<engine::net::HttpResult> send = http_.SendAsync(std::move(*request), cancellationToken);
    const engine::net::HttpResult result = co_await send;
    // Statuses 200 to 299 count as success: 204 does, 304 does not.
    if (result.answered && result.response.status >= 200 && result.response.status < 300) {
      ready_ = true;
      succeeded = true;
    }
    TeskLog::Log(Tag, "Got Result From Server : " + result.response.body);
    // Throws when the body is not a calendar, which the catch below turns into false.
    Keep(result.response.body);
  } catch (...) {
    TeskLog::Log(Tag, "Something went wrong: " + MessageOf(std::current_exception()));
    co_return false;
  }
  co_return succeeded;
}

engine::Task<std::shared_ptr<const CalendarData>> PylonLiveOpsCalendar::GetDefaultCalendar(
    engine::CancellationToken cancellationToken) {
  // Once fetched, the default calendar is served from memory and no further request is made.
  if (defaultCalendar_) co_return defaultCalendar_;
  std::shared_ptr<ISessionAdapter> adapter;
  if (sessionProvider_) {
    // Unlike FetchCalendar, which gives up when there is no session yet, this waits for the
    // provider to deliver one.
    engine::Task<std::shared_ptr<ISessionAdapter>> wait = sessionProvider_->GetAsync();
    adapter = co_await wait;
  }
  if (!adapter) co_return nullptr;
  std::optional<engine::net::HttpRequest> request = BuildRequest("");
  if (!request) co_return nullptr;
  try {
    engine::Task<engine::net::HttpResult> send = http_.SendAsync(std::move(*request), cancellationToken);
    const engine::net::HttpResult result = co_await send;
    TeskLog::Log(Tag, "Got Result From Server : " + result.response.body);
    // Assigned only after Keep has accepted the answer, so a failed attempt leaves it empty and
    // the next call asks again.
    defaultCalendar_ = std::make_shared<const CalendarData>(Keep(result.response.body));
  } catch (...) {
    co_return nullptr;
  }
  co_return defaultCalendar_;
}

bool PylonLiveOpsCalendar::TryGetCalendarById(const std::string& calendarId, CalendarData& calendarData) {
  const auto& map = Calendars();
  auto it = map.find(calendarId);
  // The caller's calendarData is left unchanged when the id is unknown.
  if (it == map.end()) return false;
  calendarData = it->second;
  return true;
}

const CalendarMap& PylonLiveOpsCalendar::Calendars() {
  // The optional tells "not read yet" from "read and empty", so an empty store is parsed only
  // once.
  if (calendars_) return *calendars_;
  const std::string text = engine::Preferences::GetString(CacheKey, "{}");
  try {
    Json json;
    std::string error;
    if (!engine::TryParseJson(text, json, &error)) throw engine::FormatException(error);
    if (!json.is_object()) throw engine::FormatException("The stored calendars are not one JSON object");
    CalendarMap map;
    for (const auto& [id, value] : json.items()) {
      CalendarData calendar;
      // One unreadable entry rejects the whole store. The map is built in a local and moved to the
      // member only when every entry has been read.
      if (!engine::TryFromJson(value, calendar, &error)) throw engine::FormatException(error);
      map[id] = std::move(calendar);
    }
    calendars_ = std::move(map);
  } catch (...) {
    TeskLog::Log(Tag, engine::Format("Calendar data get exception: {0}", FullTextOf(std::current_exception())));
    calendars_ = CalendarMap{};
    // Overwrites the unreadable text with an empty map and saves at once, so the next start does
    // not fail on it again.
    WriteMap(true);
  }
  return *calendars_;
}

CalendarData PylonLiveOpsCalendar::Keep(const std::string& text) {
  CalendarData calendar = ReadCalendar(text);
  // Called for its side effect: it fills calendars_ from the store. Without it the optional could
  // still be empty below, and calendars stored earlier would be lost when the map is written back.
  Calendars();
  (*calendars_)[calendar.calendarId] = calendar;
  WriteMap(false);
  return calendar;
}

// Writes the whole map, not just the changed entry, and needs calendars_ to be set. With save
// false the text is handed to the preferences without asking them to save.
void PylonLiveOpsCalendar::WriteMap(bool save) {
  Json json = Json::object();
  for (const auto& [id, calendar] : *calendars_) json[id] = engine::ToJson(calendar);
  engine::Preferences::SetString(CacheKey, json.dump());
  if (save) engine::Preferences::Save();
}

}  // namespace Corvane::Framework::TeskPylon
