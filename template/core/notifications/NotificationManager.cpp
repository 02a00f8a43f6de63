/*
 * Schedules the authored reminders when a pause begins and formats local times for the log. Inject
 * supplies the gateway, and OnApplicationPause asks it for the notification service again at each
 * pause. The delivery time and the logged text are built from the same microsecond count.
 */
#include "template/core/notifications/NotificationManager.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/services/INotificationProvider.h"
#include "template/core/extensions/IEnumerableExtensions.h"

void NotificationManager::Inject(engine::di::Container& container) {
  Construct(container.TryResolve<Corvane::Framework::ITeskFrameworkGateway>());
}

std::string NotificationManager::FormatDateTime(std::int64_t localUs) {
  using namespace std::chrono;
  const sys_time<microseconds> instant{microseconds(localUs)};
  // Rounds down rather than towards zero, so the rest is a time of day even before 1970: -1 us
  // falls on 31 December 1969 at 23:59:59.
  const auto day = floor<days>(instant);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{floor<seconds>(instant - day)};
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", unsigned(date.month()), unsigned(date.day()),
                     int(date.year()), time.hours().count(), time.minutes().count(), time.seconds().count());
}

void NotificationManager::OnApplicationPause(bool paused) {
  if (!paused) return;
  Corvane::IEnumerableExtensions::Shuffle(notifications);
  const std::int64_t now = engine::Engine::Current().LocalNowUs();
  // Null without a gateway; the loop then creates no notification.
  const auto service = _frameworkGateway ? _frameworkGateway->Services().Notification() : nullptr;
  for (std::size_t i = 0; i < notifications.size(); ++i) {
    const auto& detail = notifications[i];
    // Widened before multiplying, since 90 minutes is already 5,400,000,000 us, beyond 32 bits.
    const std::int64_t time = now + std::int64_t{detail.DeliveryTimeInMinutes} * 60'000'000;
    if (auto notification = service ? service->CreateNotification() : nullptr) {
      notification->SetTitle(detail.Title);
      notification->SetBody(detail.Description);
      notification->SetDeliveryTime(Corvane::Framework::Services::LocalDateTime(time));
      service->ScheduleNotification(notification);
    }
    engine::Debug::Log(fmt::format("Notification {0} scheduled for {1}", i, FormatDateTime(time)));
  }
}
