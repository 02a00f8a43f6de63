#pragma once
// A handler connected to an Event for as long as its handle lives:
//
//   connection_ = Connect(button.onClick, [this] { Open(); });
//
// The handler is removed from the event when the ScopedConnection is reset, assigned over or
// destroyed, so a handler that captures `this` goes with the object that holds the handle
// (or with a component when handed to it: std::move(connection).AddTo(*this)). Once reset, the
// handler never runs again, in copies of the event either, and its captures are released.
// The event may die first: the handle then only lets go of the handler. An event must stay
// where it is (not be moved) while connections to it live.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Reactive.h"

namespace engine {

namespace detail {

struct ConnectionLink {
  virtual ~ConnectionLink() = default;
  virtual void Disconnect() = 0;
  virtual bool Live() const = 0;
};

template <class... Args>
struct EventLink final : ConnectionLink {
  Event<Args...>* event = nullptr;  // null once the event has let go of the entry
  SubscriptionId id = 0;
  // Shared so that a handler which resets its own connection finishes running.
  std::shared_ptr<std::function<void(Args...)>> handler;

  void Disconnect() override {
    handler.reset();
    if (auto* e = std::exchange(event, nullptr)) e->Remove(id);
  }
  bool Live() const override { return event != nullptr; }
};

// The callable stored in the event's entry. Only the one the event was given owns the link's
// event pointer: when that entry is freed (removed, cleared, or the event destroyed) the link
// forgets the event. Copies made by copying the event only forward to the handler.
template <class... Args>
class EventLinkHandler {
 public:
  explicit EventLinkHandler(const std::shared_ptr<EventLink<Args...>>& link) : link_(link), owner_(true) {}
  EventLinkHandler(const EventLinkHandler& other) : link_(other.link_), owner_(false) {}
  EventLinkHandler(EventLinkHandler&& other) noexcept
      : link_(std::move(other.link_)), owner_(std::exchange(other.owner_, false)) {}
  EventLinkHandler& operator=(const EventLinkHandler&) = delete;
  EventLinkHandler& operator=(EventLinkHandler&&) = delete;
  ~EventLinkHandler() {
    if (!owner_) return;
    if (auto link = link_.lock()) {
      link->event = nullptr;
      link->handler.reset();
    }
  }

  void operator()(Args... args) const {
    auto link = link_.lock();
    if (!link) return;
    auto handler = link->handler;
    if (handler) (*handler)(std::forward<Args>(args)...);
  }

 private:
  std::weak_ptr<EventLink<Args...>> link_;
  bool owner_;
};

}  // namespace detail

/// Move-only handle of one event handler; see the header comment.
class [[nodiscard]] ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ScopedConnection(ScopedConnection&& other) noexcept = default;
  /// Removes this handle's handler, then takes over the other's.
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      Reset();
      link_ = std::move(other.link_);
    }
    return *this;
  }
  ~ScopedConnection() { Reset(); }

  /// Removes the handler (from the event, if it is still there); later calls do nothing.
  void Reset() {
    if (auto link = std::move(link_)) link->Disconnect();
  }
  /// Connected to an event that still holds the handler.
  bool Connected() const { return link_ && link_->Live(); }

  /// Hands the connection to `owner` like a Disposable (see engine/core/Reactive.h): removed
  /// when the owner disposes it, e.g. when the component is destroyed.
  template <class Owner>
  void AddTo(Owner& owner) && {
    if (!link_) return;
    Disposable([link = std::move(link_)] { link->Disconnect(); }).AddTo(owner);
  }

 private:
  template <class... Args>
  friend ScopedConnection Connect(Event<Args...>& event, std::type_identity_t<std::function<void(Args...)>> handler);
  explicit ScopedConnection(std::shared_ptr<detail::ConnectionLink> link) : link_(std::move(link)) {}

  std::shared_ptr<detail::ConnectionLink> link_;
};

/// Adds `handler` to `event` for as long as the returned handle lives. An empty handler gives
/// an empty handle.
template <class... Args>
ScopedConnection Connect(Event<Args...>& event, std::type_identity_t<std::function<void(Args...)>> handler) {
  if (!handler) return {};
  auto link = std::make_shared<detail::EventLink<Args...>>();
  link->handler = std::make_shared<std::function<void(Args...)>>(std::move(handler));
  link->event = &event;
  link->id = event.Add(detail::EventLinkHandler<Args...>(link));
  return ScopedConnection(std::move(link));
}

/// The same through an event's subscribing side.
template <class... Args>
ScopedConnection Connect(Sink<Args...> sink, std::type_identity_t<std::function<void(Args...)>> handler) {
  return Connect(*sink.event_, std::move(handler));
}

}  // namespace engine
