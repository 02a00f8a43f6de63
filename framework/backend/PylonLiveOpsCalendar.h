#pragma once
// The live-operations event calendar, an add-on loading step that works in the post-load phase.
// It sends its one request itself, with the session's token headers, to the event-calendar
// service, and keeps every calendar received in the preference store.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "engine/net/IHttpTransport.h"
#include "framework/backend/ILiveOpsCalendarProvider.h"
#include "framework/backend/pylon/ServiceBase.h"
#include "framework/core/lifecycle/ITeskFrameworkDisposable.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"

namespace Corvane::Framework::TeskPylon {

class ISessionProvider;

/// Add-on marker: the step is "addon:" plus the class name.
class ILiveOpsCalendarInitializer : public virtual ITeskFrameworkAddonInitializable {};

/// What the calendar reads of the framework's settings and configuration, bound beside it.
struct LiveOpsCalendarSettings {
  std::string ClientId;
  /// The remote switch, read at the start of each post-load phase.
  std::function<bool()> IsEnabled;
};

class PylonLiveOpsCalendar : public ILiveOpsCalendarProvider,
                             public ILiveOpsCalendarInitializer,
                             public ITeskFrameworkDisposable,
                             public engine::di::IInjectable {
 public:
  using Interfaces =
      engine::di::Contracts<ILiveOpsCalendarProvider, ILiveOpsCalendarInitializer, ITeskFrameworkAddonInitializable,
                            ITeskFrameworkInitializable, ITeskFrameworkDisposable>;
  static constexpr const char* ClassName = "PylonLiveOpsCalendar";
  static constexpr const char* Tag = "PylonLiveOpsCalendar";
  static constexpr const char* CacheKey = "PylonLiveOpsCalendar.Cache.save";
  /// How long the step waits for its fetch, in seconds of scaled time.
  static constexpr double FetchTimeoutSeconds = 5.0;

  PylonLiveOpsCalendar() = default;
  PylonLiveOpsCalendar(std::shared_ptr<ISessionProvider> sessionProvider, LiveOpsCalendarSettings settings)
      : sessionProvider_(std::move(sessionProvider)), settings_(std::move(settings)) {}

  void Inject(engine::di::Container& container) override;

  bool IsReady() const override { return ready_; }
  engine::Task<> PostLoadInitAsync() override;
  std::string GetClassName() const override { return ClassName; }
  /// Not ready; the calendars, the default calendar and a running request stay.
  void Dispose() override;

  const CalendarMap& Calendars() override;
  engine::Task<bool> FetchCalendar(std::string calendarId, engine::CancellationToken cancellationToken) override;
  engine::Task<std::shared_ptr<const CalendarData>> GetDefaultCalendar(
      engine::CancellationToken cancellationToken) override;
  bool TryGetCalendarById(const std::string& calendarId, CalendarData& calendarData) override;

  /// The request for the current session adapter; none without one or without an access token.
  std::optional<engine::net::HttpRequest> BuildRequest(const std::string& calendarId) const;

 private:
  /// Reads the answer as a calendar, stores it in the map and writes the map; throws when it is none.
  CalendarData Keep(const std::string& text);
  void WriteMap(bool save);

  std::shared_ptr<ISessionProvider> sessionProvider_;
  LiveOpsCalendarSettings settings_;
  Pylon::HttpClient http_;
  std::optional<CalendarMap> calendars_;
  std::shared_ptr<const CalendarData> defaultCalendar_;
  bool ready_ = false;
};

}  // namespace Corvane::Framework::TeskPylon
