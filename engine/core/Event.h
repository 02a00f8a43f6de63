#pragma once
// Multicast event: handlers run in subscription order over a snapshot, so a handler may
// add or remove handlers while it runs. One added hears the next raise; one removed before
// its turn is skipped, since it may belong to an object an earlier handler destroyed.
// A handler's exception stops the raise and reaches the raiser.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class ScopedConnection;

/// Handle of one subscription; 0 is none.
using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // A copy gets its own entries: removing a handler from one never disables it in the other.
  Event(const Event& other) : lastId_(other.lastId_) { CopyFrom(other); }
  Event& operator=(const Event& other) {
    if (this != &other) {
      Clear();
      lastId_ = other.lastId_;
      CopyFrom(other);
    }
    return *this;
  }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  /// Adds a handler; returns its handle for removal.
  SubscriptionId operator+=(Handler handler) { return Add(std::move(handler)); }
  /// Removes by handle; unknown handles are ignored.
  void operator-=(SubscriptionId id) { Remove(id); }

  SubscriptionId Add(Handler handler) {
    if (!handler) return 0;
    auto entry = std::make_shared<Entry>(Entry{++lastId_, std::move(handler), true});
    entries_.push_back(entry);
    return entry->id;
  }
  bool Remove(SubscriptionId id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->alive = false;
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }
  void Clear() {
    for (auto& e : entries_) e->alive = false;
    entries_.clear();
  }
  bool Empty() const { return entries_.empty(); }
  std::size_t Count() const { return entries_.size(); }

  /// Raises the event; does nothing without handlers.
  void Invoke(Args... args) const {
    if (entries_.empty()) return;
    auto snapshot = entries_;
    for (auto& e : snapshot) {
      if (e->alive) e->handler(args...);
    }
  }
  void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

 private:
  struct Entry {
    SubscriptionId id;
    Handler handler;
    bool alive;
  };
  void CopyFrom(const Event& other) {
    for (auto& e : other.entries_) entries_.push_back(std::make_shared<Entry>(Entry{e->id, e->handler, true}));
  }
  std::vector<std::shared_ptr<Entry>> entries_;
  SubscriptionId lastId_ = 0;
};

/// The subscribing side of an Event: its owner keeps the Event (and so the raise) private and
/// hands this out. Valid as long as the Event.
template <class... Args>
class Sink {
 public:
  explicit Sink(Event<Args...>& event) : event_(&event) {}
  SubscriptionId Add(typename Event<Args...>::Handler handler) { return event_->Add(std::move(handler)); }
  SubscriptionId operator+=(typename Event<Args...>::Handler handler) { return Add(std::move(handler)); }
  bool Remove(SubscriptionId id) { return event_->Remove(id); }
  void operator-=(SubscriptionId id) { Remove(id); }

 private:
  template <class... A>
  friend ScopedConnection Connect(Sink<A...> sink, std::type_identity_t<std::function<void(A...)>> handler);
  Event<Args...>* event_;
};

/// A callback slot: Set replaces whatever was there with one handler, Add and Remove keep several.
template <class... Args>
class Delegate {
 public:
  using Handler = std::function<void(Args...)>;
  /// Replaces every handler with this one (none when empty).
  void Set(Handler h) {
    event_.Clear();
    if (h) event_.Add(std::move(h));
  }
  SubscriptionId Add(Handler h) { return event_.Add(std::move(h)); }
  void Remove(SubscriptionId id) { event_.Remove(id); }
  bool Empty() const { return event_.Empty(); }
  void Invoke(Args... args) const { event_.Invoke(std::forward<Args>(args)...); }

 private:
  Event<Args...> event_;
};

}  // namespace engine
