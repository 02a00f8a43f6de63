/*
 * Decides whether a marked member's value is acceptable and words the message for when it is not.
 * Apart from the plain presence check, each IsValid asks the borrowed reference for one exact
 * type, so an absent value or one of another type is refused rather than thrown on. The messages
 * are built from the member name alone.
 */
#include "framework/core/config/TeskValidationAttribute.h"

#include "framework/backend/SerializableEnvironmentInfo.h"
#include "framework/core/config/TeskPlatformSpecific.h"

namespace Corvane::Framework {

bool TeskRequiredAttribute::IsValid(const TeskObjectRef& value) const { return value.HasValue(); }

std::string TeskRequiredAttribute::FormatErrorMessage(const std::string& name) const {
  return "The " + name + " is null.";
}

bool TeskRequiredStringAttribute::IsValid(const TeskObjectRef& value) const {
  if (const auto* text = value.As<std::string>()) return !text->empty();
  // Only the running platform's side is judged: with text on iOS and none on Android, the value
  // passes on the iPhone player and fails on Android.
  if (const auto* perPlatform = value.As<TeskPlatformSpecificString>()) {
    const auto& current = perPlatform->Value();
    return current && !current->empty();
  }
  return false;
}

std::string TeskRequiredStringAttribute::FormatErrorMessage(const std::string& name) const {
  return "The " + name + " is empty or null.";
}

bool TeskRequiredEnvironmentAttribute::IsValid(const TeskObjectRef& value) const {
  const auto* environment = value.As<TeskPylon::SerializableEnvironmentInfo>();
  return environment && !environment->Environment.empty() && !environment->AppId.empty() &&
         !environment->ClientSecret.empty();
}

std::string TeskRequiredEnvironmentAttribute::FormatErrorMessage(const std::string& name) const {
  return "The " + name + " is null.";
}

bool TeskRequiredIntAttribute::IsValid(const TeskObjectRef& value) const {
  const auto* number = value.As<std::int32_t>();
  if (!number) return false;
  // Both bounds are inclusive: with 1 and 5 set, 1 and 5 pass and 6 fails.
  if (hasMin_ && *number < min_) return false;
  if (hasMax_ && *number > max_) return false;
  // Zero has to pass the bounds first, so CanBeZero does not admit it when the minimum is 1.
  return *number != 0 || CanBeZero;
}

std::string TeskRequiredIntAttribute::FormatErrorMessage(const std::string& name) const {
  return "The " + name + " does not fit given conditions";
}

}  // namespace Corvane::Framework
