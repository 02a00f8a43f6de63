#pragma once
// Typed signals: a signal type is declared once, then handlers subscribe to it and Fire
// delivers synchronously, in subscription order, over a snapshot (a handler may subscribe or
// unsubscribe while a signal is delivered; new handlers hear the next one). A handler's
// exception stops the delivery and reaches the caller of Fire.
//
// Subscribing to or firing an undeclared signal throws InvalidOperationException naming it,
// since either is a wiring mistake; unsubscribing is always allowed and a no-op when absent.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/errors.h"
#include "engine/di/TypeName.h"

namespace engine::di {

class SignalBus {
 public:
  SignalBus() = default;
  SignalBus(const SignalBus&) = delete;
  SignalBus& operator=(const SignalBus&) = delete;

  /// Declares a signal type; declaring it again is the same declaration.
  template <class TSignal>
  void DeclareSignal() {
    channels_.try_emplace(std::type_index(typeid(TSignal)));
  }
  template <class TSignal>
  bool IsDeclared() const {
    return channels_.count(std::type_index(typeid(TSignal))) != 0;
  }

  /// Adds a handler taking the signal (const TSignal&) or nothing; returns its handle.
  template <class TSignal, class F>
  SubscriptionId Subscribe(F handler) {
    return Add<TSignal>(Wrap<TSignal>(std::move(handler)), nullptr);
  }
  /// Adds object->method as the handler; Unsubscribe(object, method) removes it again.
  template <class TSignal, class O, class C, class M>
  SubscriptionId Subscribe(O* instance, M C::*method) {
    static_assert(std::is_member_function_pointer_v<M C::*>, "method must be a member function");
    static_assert(std::is_base_of_v<C, O>, "method must belong to the object's class");
    C* object = instance;
    auto handler = [object, method](const TSignal& signal) {
      if constexpr (std::is_invocable_v<M C::*, C*, const TSignal&>) {
        (object->*method)(signal);
      } else {
        (object->*method)();
      }
    };
    return Add<TSignal>(Wrap<TSignal>(std::move(handler)), std::make_shared<MethodKey<C, M>>(object, method));
  }

  /// Removes a handler by handle; an unknown handle or undeclared signal is ignored.
  template <class TSignal>
  void Unsubscribe(SubscriptionId id) {
    RemoveIf<TSignal>([id](const Entry& e) { return e.id == id; });
  }
  /// Removes the earliest subscription of object->method; ignored when there is none.
  template <class TSignal, class O, class C, class M>
  void Unsubscribe(O* instance, M C::*method) {
    MethodKey<C, M> key(instance, method);
    RemoveIf<TSignal>([&key](const Entry& e) { return e.key && e.key->Equals(key); });
  }

  /// Delivers the signal to every handler subscribed now, in subscription order.
  template <class TSignal>
  void Fire(const TSignal& signal) {
    auto it = channels_.find(std::type_index(typeid(TSignal)));
    if (it == channels_.end()) throw Undeclared<TSignal>("fired");
    if (it->second.empty()) return;
    auto snapshot = it->second;
    for (auto& e : snapshot) {
      if (e->alive) e->handler(&signal);
    }
  }
  template <class TSignal>
  void Fire() {
    Fire<TSignal>(TSignal{});
  }

  template <class TSignal>
  std::size_t SubscriberCount() const {
    auto it = channels_.find(std::type_index(typeid(TSignal)));
    return it == channels_.end() ? 0 : it->second.size();
  }

 private:
  // Identity of a member-function handler, so the same method can be unsubscribed later.
  struct Key {
    virtual ~Key() = default;
    virtual bool Equals(const Key& other) const = 0;
  };
  template <class C, class M>
  struct MethodKey final : Key {
    MethodKey(C* o, M C::*m) : object(o), method(m) {}
    bool Equals(const Key& other) const override {
      auto* same = dynamic_cast<const MethodKey*>(&other);
      return same && same->object == object && same->method == method;
    }
    C* object;
    M C::*method;
  };
  struct Entry {
    SubscriptionId id;
    std::function<void(const void*)> handler;
    std::shared_ptr<Key> key;
    bool alive;
  };

  template <class TSignal, class F>
  static std::function<void(const void*)> Wrap(F handler) {
    if constexpr (std::is_invocable_v<F&, const TSignal&>) {
      return [h = std::move(handler)](const void* s) mutable { h(*static_cast<const TSignal*>(s)); };
    } else {
      static_assert(std::is_invocable_v<F&>, "a signal handler takes the signal or nothing");
      return [h = std::move(handler)](const void*) mutable { h(); };
    }
  }

  template <class TSignal>
  SubscriptionId Add(std::function<void(const void*)> handler, std::shared_ptr<Key> key) {
    auto it = channels_.find(std::type_index(typeid(TSignal)));
    if (it == channels_.end()) throw Undeclared<TSignal>("subscribed to");
    auto entry = std::make_shared<Entry>(Entry{++lastId_, std::move(handler), std::move(key), true});
    it->second.push_back(entry);
    return entry->id;
  }

  template <class TSignal, class Pred>
  void RemoveIf(Pred pred) {
    auto it = channels_.find(std::type_index(typeid(TSignal)));
    if (it == channels_.end()) return;
    auto& entries = it->second;
    for (auto e = entries.begin(); e != entries.end(); ++e) {
      if (pred(**e)) {
        (*e)->alive = false;
        entries.erase(e);
        return;
      }
    }
  }

  template <class TSignal>
  static InvalidOperationException Undeclared(const char* what) {
    return InvalidOperationException("Signal '" + TypeName<TSignal>() + "' " + what +
                                     " but never declared (DeclareSignal<" + TypeName<TSignal>() +
                                     ">() first)");
  }

  std::unordered_map<std::type_index, std::vector<std::shared_ptr<Entry>>> channels_;
  SubscriptionId lastId_ = 0;
};

}  // namespace engine::di
