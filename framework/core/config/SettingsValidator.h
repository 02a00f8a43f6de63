#pragma once
// The validation walk over the member tables: every marked member's marks are checked and its
// value is walked in turn. Two variants: the settings validator looks at every member and skips
// the marks of iOS-only members; the general extension looks at public members only and does not
// know the iOS mark. Validation never throws: every problem is a message in the result.
#include <string>
#include <utility>
#include <vector>

#include "framework/core/config/TeskValidationAttribute.h"

namespace Corvane::Framework {

class ValidationResult {
 public:
  /// Key (a type's name, or "Object Validation") to its messages; keys in order of first error.
  using ErrorList = std::vector<std::pair<std::string, std::vector<std::string>>>;

  const ErrorList& Errors() const { return errors_; }
  void AddError(const std::string& key, const std::string& message);
  bool IsValid() const { return errors_.empty(); }
  /// The messages under one key (empty when it has none).
  std::vector<std::string> Messages(const std::string& key) const;

 private:
  ErrorList errors_;
};

class SettingsValidator {
 public:
  /// Walks public and non-public members; marks of iOS-only members are skipped.
  static ValidationResult Validate(const TeskObjectRef& settings);
  template <class T>
  static ValidationResult Validate(const T& settings) {
    return Validate(TeskObjectRef::Of(settings));
  }
};

class TeskValidationExtension {
 public:
  /// Walks public members only; every mark is checked.
  static ValidationResult TeskValidate(const TeskObjectRef& obj);
  template <class T>
  static ValidationResult TeskValidate(const T& obj) {
    return TeskValidate(TeskObjectRef::Of(obj));
  }
};

/// A member's value: a field's or a property's; any other kind throws NotImplementedException.
TeskObjectRef GetValue(const TeskMemberInfo& member, const TeskObjectRef& object);

}  // namespace Corvane::Framework
