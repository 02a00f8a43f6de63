#pragma once
// One authored value per mobile platform; code reads the side of the platform it runs on.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "engine/json/JsonRecord.h"

#include "engine/input/Screen.h"

namespace Corvane::Framework {

template <class T>
class TeskPlatformSpecific {
 public:
  virtual ~TeskPlatformSpecific() = default;

  /// The Android value on Android; the iOS value on the iPhone player and everywhere else.
  const T& Value() const { return engine::Screen::platform() == engine::RuntimePlatform::Android ? android : iOS; }
  /// Stores into the iOS side for the iPhone player, into the Android side for any other platform.
  void SetValue(T value, engine::RuntimePlatform platform = engine::RuntimePlatform::IPhonePlayer) {
    (platform == engine::RuntimePlatform::IPhonePlayer ? iOS : android) = std::move(value);
  }

  friend bool operator==(const TeskPlatformSpecific&, const TeskPlatformSpecific&) = default;

 protected:
  TeskPlatformSpecific() = default;

  T iOS{};
  T android{};
};

class TeskPlatformSpecificInt : public TeskPlatformSpecific<std::int32_t> {
 public:
  TeskPlatformSpecificInt() = default;
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("iOS", &TeskPlatformSpecificInt::iOS),
                      engine::JsonMember("android", &TeskPlatformSpecificInt::android)};
  }
};

/// Either side may be none (the CSV import clears both when the sheet has no row for them).
class TeskPlatformSpecificString : public TeskPlatformSpecific<std::optional<std::string>> {
 public:
  TeskPlatformSpecificString() = default;
  TeskPlatformSpecificString(std::optional<std::string> iOSValue, std::optional<std::string> androidValue) {
    SetValue(std::move(iOSValue), engine::RuntimePlatform::IPhonePlayer);
    SetValue(std::move(androidValue), engine::RuntimePlatform::Android);
  }
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("iOS", &TeskPlatformSpecificString::iOS),
                      engine::JsonMember("android", &TeskPlatformSpecificString::android)};
  }
};

}  // namespace Corvane::Framework
