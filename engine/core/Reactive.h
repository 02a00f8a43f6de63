#pragma once
// Observable values and streams: disposable subscriptions, a composite set of them,
// ReactiveProperty (distinct values, no replay on subscribe), Subject, and a minimal
// Observable with Select and Switch. Observers run in subscription order over a snapshot,
// so an observer may unsubscribe itself or others while a value is being delivered.
// An observer's exception stops the delivery and reaches the caller of SetValue/OnNext.
//
// Tying a handle to an owner's life: `std::move(handle).AddTo(owner)` (a subscription's handle
// straight away: `subject.Subscribe(...).AddTo(*this)`), or `AddTo(sharedDisposable, owner)`.
// The owner releases it once: a CompositeDisposable when it is disposed, anything else (a
// Component) through its DisposeOnDestroy(Disposable), when it is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// The disposable interface of services and other owned resources.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

/// Move-only handle that runs its release action once: on Dispose() or on destruction.
class [[nodiscard]] Disposable {
 public:
  Disposable() = default;
  explicit Disposable(std::function<void()> onDispose) : onDispose_(std::move(onDispose)) {}
  Disposable(const Disposable&) = delete;
  Disposable& operator=(const Disposable&) = delete;
  Disposable(Disposable&& other) noexcept : onDispose_(std::exchange(other.onDispose_, nullptr)) {}
  /// Releases what this handle held, then takes over the other's.
  Disposable& operator=(Disposable&& other) noexcept {
    if (this != &other) {
      Dispose();
      onDispose_ = std::exchange(other.onDispose_, nullptr);
    }
    return *this;
  }
  ~Disposable() { Dispose(); }

  /// Runs the release action; later calls do nothing.
  void Dispose() {
    if (!onDispose_) return;
    auto action = std::exchange(onDispose_, nullptr);
    action();
  }
  bool IsDisposed() const { return !onDispose_; }

  /// Hands this handle over to `owner` (see the header comment); this one is empty afterwards.
  template <class Owner>
  void AddTo(Owner& owner) &&;

 private:
  std::function<void()> onDispose_;
};

/// A set of handles released together, in the order they were added (e.g. with a component).
class CompositeDisposable {
 public:
  CompositeDisposable() = default;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;
  ~CompositeDisposable() { Dispose(); }

  /// Keeps the handle; once this set is disposed, a new handle is disposed at once.
  void Add(Disposable item) {
    if (disposed_) {
      item.Dispose();
      return;
    }
    items_.push_back(std::move(item));
  }
  /// Disposes every handle; later calls do nothing.
  void Dispose() {
    if (disposed_) return;
    disposed_ = true;
    // Taken out first: a release action may reach back into this set.
    auto items = std::move(items_);
    items_.clear();
    for (auto& item : items) item.Dispose();
  }
  bool IsDisposed() const { return disposed_; }
  std::size_t Count() const { return items_.size(); }

 private:
  std::vector<Disposable> items_;
  bool disposed_ = false;
};

template <class Owner>
void Disposable::AddTo(Owner& owner) && {
  if constexpr (std::is_base_of_v<CompositeDisposable, Owner>) {
    owner.Add(std::move(*this));
  } else {
    owner.DisposeOnDestroy(std::move(*this));
  }
}

/// Ties a shared disposable (an IDisposable, a CompositeDisposable) to `owner` as above; the
/// owner keeps it alive until it has disposed it. Null does nothing.
template <class D, class Owner>
  requires requires(D& d) { d.Dispose(); }
void AddTo(std::shared_ptr<D> disposable, Owner& owner) {
  if (!disposable) return;
  Disposable([d = std::move(disposable)] { d->Dispose(); }).AddTo(owner);
}

/// A stream that can be subscribed to; a cheap value that refers to its source.
template <class T>
class Observable {
 public:
  using Observer = std::function<void(const T&)>;
  using SubscribeFunction = std::function<Disposable(Observer)>;

  Observable() = default;
  explicit Observable(SubscribeFunction subscribe) : subscribe_(std::move(subscribe)) {}

  /// Follows every later value until the handle is disposed; an empty stream gives an empty handle.
  Disposable Subscribe(Observer observer) const {
    if (!subscribe_) return Disposable();
    return subscribe_(std::move(observer));
  }

  /// Each value mapped through fn.
  template <class F>
  auto Select(F fn) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
    auto source = *this;
    return Observable<R>([source, fn](typename Observable<R>::Observer observer) {
      return source.Subscribe([fn, observer](const T& value) { observer(fn(value)); });
    });
  }

 private:
  SubscribeFunction subscribe_;
};

/// Follows only the latest inner stream: when a new one arrives, the previous one is
/// unsubscribed before the new one is subscribed.
template <class T>
Observable<T> Switch(Observable<Observable<T>> sources) {
  return Observable<T>([sources](typename Observable<T>::Observer observer) {
    auto inner = std::make_shared<Disposable>();
    auto outer = std::make_shared<Disposable>();
    *outer = sources.Subscribe([inner, observer](const Observable<T>& next) {
      inner->Dispose();
      *inner = next.Subscribe(observer);
    });
    return Disposable([outer, inner] {
      outer->Dispose();
      inner->Dispose();
    });
  });
}

namespace detail {

// Observer list shared with the subscription handles, which hold it weakly so a handle
// may outlive its source.
template <class T>
class ObserverList {
 public:
  using Observer = std::function<void(const T&)>;

  static Disposable Subscribe(const std::shared_ptr<ObserverList>& self, Observer observer) {
    if (!observer) return Disposable();
    auto entry = std::make_shared<Entry>(Entry{std::move(observer), true});
    self->entries_.push_back(entry);
    std::weak_ptr<ObserverList> weakList = self;
    std::weak_ptr<Entry> weakEntry = entry;
    return Disposable([weakList, weakEntry] {
      auto list = weakList.lock();
      auto e = weakEntry.lock();
      if (list && e) list->Remove(e.get());
    });
  }

  void Notify(const T& value) const {
    if (entries_.empty()) return;
    auto snapshot = entries_;
    for (auto& e : snapshot) {
      if (e->alive) e->observer(value);
    }
  }

  std::size_t Count() const { return entries_.size(); }

  static Observable<T> AsObservable(const std::shared_ptr<ObserverList>& self) {
    std::weak_ptr<ObserverList> weak = self;
    return Observable<T>([weak](Observer observer) {
      auto list = weak.lock();
      return list ? Subscribe(list, std::move(observer)) : Disposable();
    });
  }

 private:
  struct Entry {
    Observer observer;
    bool alive;
  };
  void Remove(Entry* entry) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->get() == entry) {
        entry->alive = false;
        entries_.erase(it);
        return;
      }
    }
  }
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace detail

/// A stream of values pushed by its owner.
template <class T>
class Subject {
 public:
  Subject() = default;
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void OnNext(const T& value) { observers_->Notify(value); }
  Disposable Subscribe(std::function<void(const T&)> observer) const {
    return detail::ObserverList<T>::Subscribe(observers_, std::move(observer));
  }
  /// A view that stays valid (and goes silent) after this subject is gone.
  Observable<T> AsObservable() const { return detail::ObserverList<T>::AsObservable(observers_); }
  std::size_t ObserverCount() const { return observers_->Count(); }

 private:
  std::shared_ptr<detail::ObserverList<T>> observers_ = std::make_shared<detail::ObserverList<T>>();
};

/// What game code is handed of a ReactiveProperty: its current value and its later changes.
template <class T>
class ReadOnlyReactiveProperty {
 public:
  ReadOnlyReactiveProperty(const ReadOnlyReactiveProperty&) = delete;
  ReadOnlyReactiveProperty& operator=(const ReadOnlyReactiveProperty&) = delete;

  const T& Value() const { return value_; }
  /// Every later change; the current value is not replayed.
  Disposable Subscribe(std::function<void(const T&)> observer) const {
    return detail::ObserverList<T>::Subscribe(observers_, std::move(observer));
  }
  /// The changes as a stream (no replay either); stays valid after the property is gone.
  Observable<T> AsObservable() const { return detail::ObserverList<T>::AsObservable(observers_); }
  std::size_t ObserverCount() const { return observers_->Count(); }

 protected:
  ReadOnlyReactiveProperty() : value_() {}
  explicit ReadOnlyReactiveProperty(T initial) : value_(std::move(initial)) {}
  ~ReadOnlyReactiveProperty() = default;

  T value_;
  std::shared_ptr<detail::ObserverList<T>> observers_ = std::make_shared<detail::ObserverList<T>>();
};

/// An observable value: setting a value equal to the current one notifies nobody.
template <class T>
class ReactiveProperty : public ReadOnlyReactiveProperty<T> {
 public:
  ReactiveProperty() = default;
  explicit ReactiveProperty(T initial) : ReadOnlyReactiveProperty<T>(std::move(initial)) {}

  void SetValue(T value) {
    if (this->value_ == value) return;
    this->value_ = std::move(value);
    // Observers get a copy: one of them may set the property again.
    T current = this->value_;
    this->observers_->Notify(current);
  }
};

}  // namespace engine
