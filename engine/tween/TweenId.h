#pragma once
// What a tween is known by: nothing, an object, a number or a text. Kill(id) and
// IsTweening(id) match on it; a tween made for a target is known by that target.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/scene/Object.h"

namespace engine {

class TweenId {
 public:
  TweenId() = default;
  TweenId(int value) : value_(static_cast<std::int64_t>(value)) {}
  TweenId(std::int64_t value) : value_(value) {}
  TweenId(std::string value) : value_(std::move(value)) {}
  TweenId(const char* value) : value_(std::string(value)) {}
  /// A scene object (game object or component), by its instance id: never reused.
  TweenId(const Object& object) : value_(ObjectKey{object.GetInstanceID()}) {}
  TweenId(const Object* object) {
    if (object) value_ = ObjectKey{object->GetInstanceID()};
  }
  /// Any other tween target with a process-unique instance id (a material).
  template <class T>
    requires(!std::is_base_of_v<Object, T> && requires(const T& t) {
      { t.GetInstanceID() } -> std::convertible_to<std::int64_t>;
    })
  TweenId(const T& target) : value_(ObjectKey{target.GetInstanceID()}) {}

  /// The instance id of a scene object id; 0 for any other kind.
  static TweenId OfInstance(std::int64_t serial) {
    TweenId id;
    if (serial) id.value_ = ObjectKey{serial};
    return id;
  }
  std::int64_t ObjectSerial() const {
    const auto* key = std::get_if<ObjectKey>(&value_);
    return key ? key->serial : 0;
  }

  bool IsNone() const { return std::holds_alternative<std::monostate>(value_); }
  bool operator==(const TweenId& other) const { return value_ == other.value_; }
  bool operator!=(const TweenId& other) const { return !(*this == other); }

 private:
  struct ObjectKey {
    std::int64_t serial;
    bool operator==(const ObjectKey& other) const { return serial == other.serial; }
  };
  std::variant<std::monostate, std::int64_t, std::string, ObjectKey> value_;
};

}  // namespace engine
