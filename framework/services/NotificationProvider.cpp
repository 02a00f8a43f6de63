/*
 * Schedules local notifications through the device platform and tracks the ones still awaited. Two
 * lists carry the state: queue_ holds notifications that wait for the application to leave the
 * foreground, pending_ those with a delivery to come or already handed over. In Queue mode a timed
 * notification stays in pending_ alone until focus is lost, when OnApplicationFocus gives it to
 * the platform. Records leave pending_ by expiry in Tick, by delivery, by cancelling, by tag
 * replacement or on return to the foreground. PostLoadInitAsync has to finish before focus
 * changes, cancelling and dismissing have an effect, while creating and scheduling need only
 * platform_.
 */
#include "framework/services/NotificationProvider.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "framework/core/save/TeskFrameworkData.h"

namespace Corvane::Framework::Services {
namespace {

LocalDateTime LocalNow() { return LocalDateTime(engine::Engine::Current().LocalNowUs()); }

// FNV-1a: any text hash to a signed 32-bit integer serves for the ids.
std::int32_t TextHash(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  // Reading bytes as unsigned char keeps those above 127 from being sign-extended into the hash;
  // the multiplication wraps modulo 2^32.
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return static_cast<std::int32_t>(hash);
}

bool SameId(const IGameNotification& a, const IGameNotification& b) { return a.Id() == b.Id(); }

}  // namespace

NotificationProvider::NotificationProvider(std::shared_ptr<TeskFrameworkSettings> settings,
                                           std::shared_ptr<TeskFrameworkConfigs> /*configs*/)
    : _teskFrameworkSettings(std::move(settings)) {
  // The handler captures a raw this, so it tests the weak pointer first and does nothing once
  // alive_ has been released.
  engine::Engine::Current().AddStageHandler(engine::FrameStage::Update, [this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) Tick();
  });
}

engine::Task<> NotificationProvider::PostLoadInitAsync() {
  const std::vector<GameNotificationChannel> channels{
      GameNotificationChannel(DefaultChannelId, "Default Game Channel", "Generic notifications")};
  // A second start-up (after a restart) replaces the platform; the old one stops listening.
  if (platform_) platform_->Dispose();
  platform_ = std::make_shared<AndroidNotificationsPlatform>();
  for (std::size_t i = 0; i < channels.size(); ++i) {
    if (i == 0) platform_->DefaultChannelId = channels[i].Id;
    AndroidNotificationsPlatform::RegisterChannel(channels[i]);
  }
  // Emptied before RunForegrounding, so records from an earlier start are neither cleared nor
  // cancelled through the new platform.
  pending_.clear();
  queue_.clear();
  platform_->NotificationReceived() +=
      [this](const std::shared_ptr<IGameNotification>& delivered) { OnNotificationReceived(delivered); };
  RunForegrounding();

  const auto type = _teskFrameworkSettings ? _teskFrameworkSettings->AuthorizationType()
                                           : AuthorizationTypeEnum::AutoWithSession;
  const std::int32_t needed = _teskFrameworkSettings ? _teskFrameworkSettings->SessionCountToAuthorize() : 2;
  // Without settings the defaults apply: a session count of 1 skips the request, 2 or more awaits
  // it. The result is not used, so initialisation completes either way.
  if (type == AuthorizationTypeEnum::AutoWithSession && TeskFrameworkData::SessionCount() >= needed) {
    auto authorization = RequestAuthorization();
    co_await std::move(authorization);
  }
  // Set last, so Tick and the methods that test isInitialized_ do nothing while the authorization
  // is awaited.
  isReady_ = true;
  isInitialized_ = true;
}

void NotificationProvider::Tick() {
  if (!isInitialized_ || pending_.empty() || !HasFlag(mode_, OperatingMode::Queue)) return;
  const LocalDateTime now = LocalNow();
  // Walking backwards keeps the indices still to visit valid, because an erase shifts only the
  // entries after it.
  for (std::size_t i = pending_.size(); i-- > 0;) {
    const auto time = pending_[i]->Notification->DeliveryTime();
    if (time && *time < now) {
      // This copy keeps the record alive for the event after its entry is erased.
      const auto expired = pending_[i];
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
      LocalNotificationExpired.Invoke(expired);
    }
  }
}

engine::Task<bool> NotificationProvider::RequestAuthorization() { co_return true; }

std::shared_ptr<IGameNotification> NotificationProvider::CreateNotification() {
  return platform_ ? platform_->CreateNotification() : nullptr;
}

std::int32_t NotificationProvider::NonNegativeId(std::int32_t hash) {
  // -INT32_MIN does not fit in 32 bits and negating it would be undefined, so it maps to
  // INT32_MAX; -5 simply becomes 5.
  if (hash == INT32_MIN) return INT32_MAX;
  return hash < 0 ? -hash : hash;
}

std::string NotificationProvider::IdTimeText(LocalDateTime localTime) {
  using namespace std::chrono;
  // The value already counts local time, so sys_time serves only to split it into calendar fields,
  // with no zone conversion. For 5 March 2024, 07:08:09 and 12 microseconds the text is
  // "240305070809000012".
  const sys_time<microseconds> instant{localTime};
  const auto day = floor<days>(instant);
  const year_month_day date{day};
  const hh_mm_ss<microseconds> time{instant - day};
  return fmt::format("{:02}{:02}{:02}{:02}{:02}{:02}{:06}", int(date.year()) % 100, unsigned(date.month()),
                     unsigned(date.day()), time.hours().count(), time.minutes().count(), time.seconds().count(),
                     time.subseconds().count());
}

// Everything scheduled within one frame reads the same time, so the hash alone would give
// each of them the same id, and the platform keeps one notification per id: the next free id
// above it is taken instead.
std::int32_t NotificationProvider::NewId() const {
  std::int32_t id = NonNegativeId(TextHash(IdTimeText(LocalNow())));
  const auto taken = [this](std::int32_t candidate) {
    return std::any_of(pending_.begin(), pending_.end(),
                       [candidate](const auto& record) { return record->Notification->Id() == candidate; });
  };
  while (taken(id)) id = id == INT32_MAX ? 0 : id + 1;
  return id;
}

std::shared_ptr<PendingNotification> NotificationProvider::ScheduleNotification(
    const std::shared_ptr<IGameNotification>& notification) {
  if (!notification || !platform_) return nullptr;
  if (!notification->Tag().empty()) {
    auto same = std::find_if(pending_.begin(), pending_.end(),
                             [&notification](const auto& record) { return record->Notification->Tag() == notification->Tag(); });
    if (same != pending_.end()) {
      // The id is read before the erase, which may release the last reference to the old
      // notification.
      const auto replaced = (*same)->Notification->Id();
      pending_.erase(same);
      if (replaced) platform_->CancelNotification(*replaced);
    }
  }
  if (HasFlag(mode_, OperatingMode::Queue) && notification->DeliveryTime()) {
    // The id is set now, though the platform gets the notification later, so the caller can cancel
    // it meanwhile and NewId sees the number as taken.
    if (!notification->Id()) notification->SetId(NewId());
    pending_.push_back(std::make_shared<PendingNotification>(notification));
    return pending_.back();
  }
  // Reached outside Queue mode or without a delivery time. Recording comes second, so a throw from
  // the platform leaves no pending entry.
  platform_->ScheduleNotification(notification);
  pending_.push_back(std::make_shared<PendingNotification>(notification));
  return pending_.back();
}

std::shared_ptr<PendingNotification> NotificationProvider::RegisterQueueNotification(
    const std::shared_ptr<IGameNotification>& notification) {
  // Built first because its constructor rejects a null notification, which the next line would
  // dereference. Both argument errors are therefore raised even before initialisation.
  auto record = std::make_shared<PendingNotification>(notification);
  if (!notification->AfterTime()) {
    throw engine::ArgumentException("A queued notification needs an AfterTime.", "notification");
  }
  if (!isInitialized_) return nullptr;
  queue_.push_back(record);
  return record;
}

void NotificationProvider::CancelNotification(std::int32_t notificationId) {
  if (!isInitialized_) return;
  // The platform is asked even when no pending record has this id.
  platform_->CancelNotification(notificationId);
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [notificationId](const auto& record) { return record->Notification->Id() == notificationId; });
  if (it != pending_.end()) pending_.erase(it);
}

void NotificationProvider::CancelAllNotifications() {
  if (!isInitialized_) return;
  platform_->CancelAllScheduledNotifications();
  pending_.clear();
}

void NotificationProvider::DismissNotification(std::int32_t notificationId) {
  if (isInitialized_) platform_->DismissNotification(notificationId);
}

void NotificationProvider::DismissAllNotifications() {
  if (isInitialized_) platform_->DismissAllDisplayedNotifications();
}

std::shared_ptr<IGameNotification> NotificationProvider::GetLastNotification() {
  return isInitialized_ ? platform_->GetLastNotification() : nullptr;
}

void NotificationProvider::OnApplicationFocus(bool hasFocus) {
  if (!isInitialized_) return;
  inForeground_ = hasFocus;
  if (hasFocus) {
    RunForegrounding();
    return;
  }
  platform_->OnBackground();
  const LocalDateTime now = LocalNow();
  // The queue is taken over whole, so each entry is scheduled for one trip to the background only.
  // ScheduleNotification makes a new record, so the one RegisterQueueNotification returned is not
  // the one in pending_.
  const auto queued = std::move(queue_);
  queue_.clear();
  for (const auto& record : queued) {
    record->Notification->SetDeliveryTime(now + record->Notification->AfterTime().value_or(std::chrono::microseconds(0)));
    ScheduleNotification(record->Notification);
  }
  // Without Queue, ScheduleNotification has already passed everything to the platform, so nothing
  // is held back here.
  if (!HasFlag(mode_, OperatingMode::Queue)) return;

  for (std::size_t i = pending_.size(); i-- > 0;) {
    const auto& notification = *pending_[i]->Notification;
    const auto time = notification.DeliveryTime();
    // Drops what was never handed over and is due too soon or already past, including entries just
    // taken from the queue with a short AfterTime.
    if (!notification.Scheduled() && time && *time - now < MinimumNotificationTime) {
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // A single badge number set by a caller turns automatic numbering off for the whole list.
  const bool numbered = std::none_of(pending_.begin(), pending_.end(),
                                     [](const auto& record) { return record->Notification->BadgeNumber().has_value(); });
  if (numbered) {
    // Timed records come first, earliest first, and untimed ones last: times none, 30, 10 become
    // 10, 30, none, and the first two get badges 1 and 2 if not yet scheduled.
    std::stable_sort(pending_.begin(), pending_.end(), [](const auto& a, const auto& b) {
      const auto ta = a->Notification->DeliveryTime();
      const auto tb = b->Notification->DeliveryTime();
      if (!ta || !tb) return ta.has_value() && !tb.has_value();
      return *ta < *tb;
    });
    std::int32_t badge = 1;
    for (const auto& record : pending_) {
      if (record->Notification->DeliveryTime() && !record->Notification->Scheduled()) {
        record->Notification->SetBadgeNumber(badge++);
      }
    }
  }
  for (std::size_t i = pending_.size(); i-- > 0;) {
    // Goes to the platform directly, as the provider's own ScheduleNotification would add a second
    // record to pending_.
    if (!pending_[i]->Notification->Scheduled()) platform_->ScheduleNotification(pending_[i]->Notification);
  }
  if (numbered) {
    // Removes the automatic numbers again; left in place, they would look like a caller's at the
    // next focus loss and stop the numbering.
    for (const auto& record : pending_) {
      if (record->Notification->DeliveryTime()) record->Notification->SetBadgeNumber(std::nullopt);
    }
  }
}

void NotificationProvider::RunForegrounding() {
  std::vector<std::shared_ptr<PendingNotification>> cleared;
  // The records are collected while being removed, since their ids are needed below; the mode
  // decides only whether the platform cancels them too.
  std::erase_if(pending_, [&cleared](const auto& record) {
    if (!record->Notification->AutoClear()) return false;
    cleared.push_back(record);
    return true;
  });
  platform_->OnForeground();
  if (!HasFlag(mode_, OperatingMode::ClearOnForegrounding)) return;
  for (const auto& record : cleared) platform_->CancelNotification(record->Notification->Id().value_or(0));
}

void NotificationProvider::OnNotificationReceived(const std::shared_ptr<IGameNotification>& delivered) {
  // A delivery in the background raises no event and leaves its record in pending_.
  if (!inForeground_ || !delivered) return;
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [&delivered](const auto& record) { return SameId(*record->Notification, *delivered); });
  if (it == pending_.end()) return;
  // A handler may change pending_ and invalidate the iterator, so the record is copied and later
  // erased by value, which is harmless if it is already gone.
  const auto record = *it;
  LocalNotificationDelivered.Invoke(record);
  std::erase(pending_, record);
}

void NotificationInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesTo<NotificationProvider>().AsSingle();
}

}  // namespace Corvane::Framework::Services
