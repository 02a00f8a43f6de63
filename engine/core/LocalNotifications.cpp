/*
 * Moves notifications from a waiting list to a shown list, driven by a handler on the engine's
 * Input stage. Both sending calls end in Schedule, which drops the id from both lists, queues the
 * entry and raises the sent event. ShowDue later compares fire times with the local clock and
 * raises the received event.
 */
#include "engine/core/LocalNotifications.h"

#include <algorithm>
#include <utility>

#include "engine/core/errors.h"

namespace engine {
namespace {

template <class List>
void EraseId(List& list, int id) {
  std::erase_if(list, [id](const SentLocalNotification& entry) { return entry.id == id; });
}

}  // namespace

LocalNotifications::LocalNotifications(Engine& engine) : engine_(engine) {
  stage_ = engine_.AddStageHandler(FrameStage::Input, [this] { ShowDue(); });
}

// The handler captures this, so it has to go before the object does.
LocalNotifications::~LocalNotifications() { engine_.RemoveStageHandler(FrameStage::Input, stage_); }

LocalNotifications& LocalNotifications::Current() { return Engine::Current().Get<LocalNotifications>(); }

void LocalNotifications::RegisterChannel(LocalNotificationChannel channel) {
  auto it = std::find_if(channels_.begin(), channels_.end(),
                         [&channel](const LocalNotificationChannel& c) { return c.id == channel.id; });
  if (it != channels_.end()) {
    *it = std::move(channel);
  } else {
    channels_.push_back(std::move(channel));
  }
}

int LocalNotifications::Send(const LocalNotification& notification, const std::string& channel) {
  const int id = lastId_ + 1;
  SendWithId(notification, channel, id);
  return id;
}

void LocalNotifications::SendWithId(const LocalNotification& notification, const std::string& channel, int id) {
  const bool known = std::any_of(channels_.begin(), channels_.end(),
                                 [&channel](const LocalNotificationChannel& c) { return c.id == channel; });
  // Thrown before Schedule runs, so the id that Send picked is not used up.
  if (!known) throw InvalidOperationException("No notification channel with the id \"" + channel + "\" is registered.");
  Schedule(SentLocalNotification{id, channel, notification});
}

void LocalNotifications::Schedule(SentLocalNotification sent) {
  // An explicit id can only raise the counter: after SendWithId with 10, Send gives 11, and an
  // explicit 3 does not lower it.
  lastId_ = std::max(lastId_, sent.id);
  EraseId(scheduled_, sent.id);
  EraseId(displayed_, sent.id);
  scheduled_.push_back(sent);
  history_.push_back(sent);
  SentEvent.Invoke(history_.back());
}

void LocalNotifications::CancelScheduled(int id) { EraseId(scheduled_, id); }
void LocalNotifications::CancelDisplayed(int id) { EraseId(displayed_, id); }
void LocalNotifications::CancelAllScheduled() { scheduled_.clear(); }
void LocalNotifications::CancelAllDisplayed() { displayed_.clear(); }

bool LocalNotifications::Tap(int id) {
  auto it = std::find_if(displayed_.begin(), displayed_.end(), [id](const SentLocalNotification& e) { return e.id == id; });
  if (it == displayed_.end()) return false;
  // Copied first, because the erase below invalidates the iterator.
  lastIntent_ = *it;
  if (it->notification.autoCancel) displayed_.erase(it);
  return true;
}

void LocalNotifications::ShowDue() {
  const std::int64_t now = engine_.LocalNowUs();
  std::vector<SentLocalNotification> due;
  for (const auto& entry : scheduled_) {
    if (entry.notification.fireTimeUs <= now) due.push_back(entry);
  }
  if (due.empty()) return;
  std::erase_if(scheduled_, [now](const SentLocalNotification& e) { return e.notification.fireTimeUs <= now; });
  // Earliest fire time first, ties in waiting order: A at 300, B at 100 and C at 300 are shown as
  // B, A, C.
  std::stable_sort(due.begin(), due.end(), [](const SentLocalNotification& a, const SentLocalNotification& b) {
    return a.notification.fireTimeUs < b.notification.fireTimeUs;
  });
  // The loop walks a local list, so a handler may send or cancel meanwhile. The entry is already
  // in the shown list, so the handler can also tap it.
  for (auto& entry : due) {
    displayed_.push_back(entry);
    Received.Invoke(entry);
  }
}

}  // namespace engine
