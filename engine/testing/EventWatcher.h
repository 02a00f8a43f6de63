#pragma once
// Test helper: watches an engine::Event (or one signal type of a di::SignalBus) while alive and
// records every raise with its frame, stage and arguments.
//
// Arguments are kept as values (their decayed type), except non-const references, which are
// kept as pointers: such an argument is an engine-owned object (a finger, a component) that a
// copy would not stand for. So a watcher of Event<Finger&> checks RaisedOnceWith(&finger).
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"
#include "engine/core/errors.h"
#include "engine/di/SignalBus.h"
#include "engine/testing/Trace.h"

namespace engine::testing {

namespace detail {

template <class A>
using Kept = std::conditional_t<std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>,
                                std::remove_reference_t<A>*, std::decay_t<A>>;

template <class A>
Kept<A> Keep(A&& arg) {
  if constexpr (std::is_pointer_v<Kept<A>> && !std::is_pointer_v<std::decay_t<A>>) {
    return &arg;
  } else {
    return Kept<A>(std::forward<A>(arg));
  }
}

template <class T>
concept Printable = requires(std::ostream& os, const T& value) { os << value; };

template <class T>
void PrintValue(std::ostream& os, const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    os << '"' << value << '"';
  } else if constexpr (std::is_same_v<T, bool>) {
    os << (value ? "true" : "false");
  } else if constexpr (Printable<T>) {
    os << value;
  } else {
    os << "<?>";
  }
}

}  // namespace detail

template <class... Args>
class EventWatcher {
 public:
  using Arguments = std::tuple<detail::Kept<Args>...>;
  struct Raise {
    std::int64_t frame = -1;
    FrameStage stage = FrameStage::Count;
    Arguments args;
  };

  /// Subscribes now; unsubscribes when the watcher goes. The event may go first (a level's
  /// handler unloaded while a test still reads what it raised).
  explicit EventWatcher(Event<Args...>& event)
      : connection_(Connect(event, [this](Args... args) { Record(Arguments(detail::Keep<Args>(std::forward<Args>(args))...)); })) {}
  /// The same through the event's sink.
  explicit EventWatcher(Sink<Args...> sink)
      : connection_(Connect(sink, [this](Args... args) { Record(Arguments(detail::Keep<Args>(std::forward<Args>(args))...)); })) {}
  EventWatcher(const EventWatcher&) = delete;
  EventWatcher& operator=(const EventWatcher&) = delete;

  const std::vector<Raise>& Raises() const { return raises_; }
  std::size_t Count() const { return raises_.size(); }
  bool Raised() const { return !raises_.empty(); }
  bool RaisedOnce() const { return raises_.size() == 1; }
  /// Exactly one raise, with these arguments.
  bool RaisedOnceWith(const detail::Kept<Args>&... expected) const {
    return RaisedOnce() && raises_.front().args == Arguments(expected...);
  }
  /// The arguments of raise i (0-based); throws ArgumentOutOfRangeException past the end.
  const Arguments& ArgsAt(std::size_t i) const { return At(i).args; }
  /// One argument of raise i.
  template <std::size_t N>
  const auto& Arg(std::size_t i) const {
    return std::get<N>(At(i).args);
  }
  std::int64_t FrameAt(std::size_t i) const { return At(i).frame; }
  /// Frames of every raise, in order.
  std::vector<std::int64_t> Frames() const {
    std::vector<std::int64_t> out;
    for (const auto& r : raises_) out.push_back(r.frame);
    return out;
  }
  void Clear() { raises_.clear(); }

  /// Every raise with its stamp and arguments, one a line, for failure messages.
  std::string Dump() const {
    if (raises_.empty()) return "(never raised)\n";
    std::ostringstream os;
    for (const auto& r : raises_) {
      os << "  [" << StampText(r.frame, r.stage) << "] (";
      std::apply(
          [&os](const auto&... values) {
            [[maybe_unused]] const char* separator = "";
            ((os << separator, detail::PrintValue(os, values), separator = ", "), ...);
          },
          r.args);
      os << ")\n";
    }
    return os.str();
  }

 protected:
  EventWatcher() = default;
  void Record(Arguments args) {
    Raise raise{-1, FrameStage::Count, std::move(args)};
    if (Engine* engine = Engine::TryCurrent()) {
      raise.frame = engine->GetClock().frameCount;
      raise.stage = engine->CurrentStage();
    }
    raises_.push_back(std::move(raise));
  }

 private:
  const Raise& At(std::size_t i) const {
    if (i >= raises_.size())
      throw ArgumentOutOfRangeException("i", std::to_string(i),
                                        "Only " + std::to_string(raises_.size()) + " raises were recorded.");
    return raises_[i];
  }

  std::vector<Raise> raises_;
  ScopedConnection connection_;
};

/// Watches one signal type of a bus (it must be declared); the signal is its one argument.
template <class TSignal>
class SignalWatcher : public EventWatcher<const TSignal&> {
 public:
  /// Subscribes now; unsubscribes when the watcher goes, so it must not outlive the bus.
  explicit SignalWatcher(di::SignalBus& bus) : bus_(bus) {
    id_ = bus.Subscribe<TSignal>([this](const TSignal& signal) { this->Record(std::tuple<TSignal>(signal)); });
  }
  ~SignalWatcher() { bus_.Unsubscribe<TSignal>(id_); }

 private:
  di::SignalBus& bus_;
  SubscriptionId id_ = 0;
};

}  // namespace engine::testing
