#include "framework/services/NotificationProvider.h"

#include <utility>

#include "framework/core/lifecycle/StandInCallLog.h"

namespace Corvane::Framework::Services {
namespace {

class GameNotification : public IGameNotification {
 public:
  const std::string& Title() const override { return title_; }
  void SetTitle(std::string title) override { title_ = std::move(title); }
  const std::string& Body() const override { return body_; }
  void SetBody(std::string body) override { body_ = std::move(body); }
  std::optional<std::chrono::microseconds> DeliveryTime() const override { return deliveryTime_; }
  void SetDeliveryTime(std::optional<std::chrono::microseconds> time) override { deliveryTime_ = time; }
  std::optional<std::chrono::microseconds> AfterTime() const override { return afterTime_; }
  void SetAfterTime(std::optional<std::chrono::microseconds> after) override { afterTime_ = after; }
  bool AutoClear() const override { return autoClear_; }
  void SetAutoClear(bool autoClear) override { autoClear_ = autoClear; }
  const std::string& Tag() const override { return tag_; }
  void SetTag(std::string tag) override { tag_ = std::move(tag); }

 private:
  std::string title_;
  std::string body_;
  std::optional<std::chrono::microseconds> deliveryTime_;
  std::optional<std::chrono::microseconds> afterTime_;
  bool autoClear_ = false;
  std::string tag_;
};

}  // namespace

void NotificationProvider::Dispose() { lifecycle_.DisposeOnce(); }

void NotificationProvider::OnApplicationFocus(bool focused) {
  StandInCallLog::Record(ClassName, std::string("OnApplicationFocus(") + (focused ? "true" : "false") + ")");
  focusChanges_.push_back(focused);
}

engine::Task<bool> NotificationProvider::RequestAuthorization() { co_return authorizationGranted_; }

std::shared_ptr<IGameNotification> NotificationProvider::CreateNotification() {
  return std::make_shared<GameNotification>();
}

void NotificationProvider::ScheduleNotification(const std::shared_ptr<IGameNotification>& notification) {
  if (notification) scheduled_.push_back(notification);
}

void NotificationProvider::RegisterQueueNotification(const std::shared_ptr<IGameNotification>& notification) {
  queued_.push_back(notification);
}

void NotificationInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesTo<NotificationProvider>().AsSingle();
}

}  // namespace Corvane::Framework::Services
