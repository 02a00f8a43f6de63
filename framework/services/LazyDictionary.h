#pragma once
// Maps whose values are made on first read: each key is registered with a constructor, and the
// value is built when the key is first looked up and kept afterwards. Not thread-safe: one
// thread at a time, like the frame loop that reads them.
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "engine/core/errors.h"

namespace Corvane::Framework::Services {

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

/// The types that can be null: raw pointers and shared pointers. Such values count as absent
/// while null; such keys are refused when null.
template <class T>
concept NullableHandle = std::is_pointer_v<T> || detail::IsSharedPtr<T>::value;

namespace detail {
template <class T>
bool IsNull(const T& value) {
  if constexpr (NullableHandle<T>) {
    return value == nullptr;
  } else {
    return false;
  }
}

/// The key as the error texts show it; a pointer key that fmt cannot write shows as its address.
template <class T>
std::string KeyText(const T& key) {
  if constexpr (fmt::is_formattable<T>::value) {
    try {
      return fmt::format("{}", key);
    } catch (const fmt::format_error&) {
      return "null";  // a null character pointer
    }
  } else {
    static_assert(NullableHandle<T>, "a lazy dictionary's key must be writable by fmt or be a pointer");
    if (key == nullptr) return "null";
    return fmt::format("{}", fmt::ptr(key));
  }
}
}  // namespace detail

/// The read side both dictionaries share.
template <class TKey, class TValue>
class LazyDictionaryBase {
 public:
  virtual ~LazyDictionaryBase() = default;

  /// The value for the key, built by its constructor on the first read. Throws
  /// engine::Exception "Failed returning item for key {key}." carrying the error that stopped
  /// the read (an unregistered key's KeyNotFoundException, or whatever the constructor threw).
  TValue operator[](const TKey& key) {
    try {
      return GetValue(key);
    } catch (...) {
      throw engine::Exception(fmt::format("Failed returning item for key {}.", detail::KeyText(key)),
                              std::current_exception());
    }
  }

 protected:
  /// The value for a registered key; throws engine::KeyNotFoundException for any other.
  virtual TValue GetValue(const TKey& key) = 0;
};

/// For values that can be null (pointers, shared pointers). A constructor that returns null
/// leaves the value absent, so it runs again on the next read.
template <class TKey, NullableHandle TValue>
class LazyDictionary : public LazyDictionaryBase<TKey, TValue> {
 public:
  class Container {
   public:
    explicit Container(std::function<TValue()> constructor) : constructor_(std::move(constructor)) {}

    TValue Value() {
      if (value_ == nullptr) value_ = constructor_();
      return value_;
    }

   private:
    std::function<TValue()> constructor_;
    TValue value_{};
  };

  /// Registers the key; nothing is built yet. Throws engine::ArgumentNullException ("key" or
  /// "constructor") for a null one, engine::ArgumentException for a key already present.
  void Add(const TKey& key, std::function<TValue()> constructor) {
    if (detail::IsNull(key)) throw engine::ArgumentNullException("key");
    if (!constructor) throw engine::ArgumentNullException("constructor");
    if (!containers_.try_emplace(key, std::move(constructor)).second) {
      throw engine::ArgumentException("An item with the same key has already been added. Key: " +
                                      detail::KeyText(key));
    }
  }

 protected:
  TValue GetValue(const TKey& key) override {
    auto found = containers_.find(key);
    if (found == containers_.end()) throw engine::KeyNotFoundException();
    return found->second.Value();
  }

 private:
  // A map's nodes stay put, so a constructor may add keys while its own container is being filled.
  std::map<TKey, Container> containers_;
};

/// For plain values: whatever the constructor returns is kept, so it runs once per key.
template <class TKey, class TValue>
  requires(!NullableHandle<TValue>)
class LazyValueDictionary : public LazyDictionaryBase<TKey, TValue> {
 public:
  class Container {
   public:
    explicit Container(std::function<TValue()> constructor) : constructor_(std::move(constructor)) {}

    TValue Value() {
      if (!value_) value_ = constructor_();
      return *value_;
    }

   private:
    std::function<TValue()> constructor_;
    std::optional<TValue> value_;
  };

  /// Registers the key; nothing is built yet. Throws engine::ArgumentException "Name of property
  /// is null" for a null key, "Constructor of {key} is null." for a null constructor, and the
  /// duplicate-key error for a key already present.
  void Add(const TKey& key, std::function<TValue()> constructor) {
    if (detail::IsNull(key)) throw engine::ArgumentException("Name of property is null");
    if (!constructor) throw engine::ArgumentException(fmt::format("Constructor of {} is null.", detail::KeyText(key)));
    if (!containers_.try_emplace(key, std::move(constructor)).second) {
      throw engine::ArgumentException("An item with the same key has already been added. Key: " +
                                      detail::KeyText(key));
    }
  }

 protected:
  TValue GetValue(const TKey& key) override {
    auto found = containers_.find(key);
    if (found == containers_.end()) throw engine::KeyNotFoundException();
    return found->second.Value();
  }

 private:
  std::map<TKey, Container> containers_;
};

}  // namespace Corvane::Framework::Services
