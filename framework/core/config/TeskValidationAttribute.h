#pragma once
// Validation marks and the member tables the validation walk reads in place of reflection.
// A type takes part by declaring `static const TeskTypeInfo& ValidationInfo()`: its members
// that carry validation marks, in declaration order, each with a reader of its value.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Corvane::Framework {

struct TeskTypeInfo;

/// A borrowed view of a value as the walk sees it: absent, or an object of a known type.
/// Valid while the object it points at lives.
class TeskObjectRef {
 public:
  TeskObjectRef() = default;

  /// Optional and shared values that hold nothing are absent; anything else is present.
  template <class T>
  static TeskObjectRef Of(const T& value) {
    if constexpr (IsOptional<T>::value) {
      return value ? Of(*value) : TeskObjectRef();
    } else if constexpr (IsShared<T>::value) {
      return value ? Of(*value) : TeskObjectRef();
    } else {
      return TeskObjectRef(&value, &typeid(T), InfoOf<T>());
    }
  }

  bool HasValue() const { return object_ != nullptr; }
  explicit operator bool() const { return HasValue(); }
  /// The object when it is exactly a T, else null.
  template <class T>
  const T* As() const {
    return object_ && *type_ == typeid(T) ? static_cast<const T*>(object_) : nullptr;
  }
  const void* Object() const { return object_; }
  /// The marked members of the object's type; null for types without a table (texts, numbers).
  const TeskTypeInfo* Info() const { return info_; }

 private:
  template <class T>
  struct IsOptional : std::false_type {};
  template <class U>
  struct IsOptional<std::optional<U>> : std::true_type {};
  template <class T>
  struct IsShared : std::false_type {};
  template <class U>
  struct IsShared<std::shared_ptr<U>> : std::true_type {};

  template <class T>
  static const TeskTypeInfo* InfoOf() {
    if constexpr (requires { T::ValidationInfo(); }) {
      return &T::ValidationInfo();
    } else {
      return nullptr;
    }
  }

  TeskObjectRef(const void* object, const std::type_info* type, const TeskTypeInfo* info)
      : object_(object), type_(type), info_(info) {}

  const void* object_ = nullptr;
  const std::type_info* type_ = nullptr;
  const TeskTypeInfo* info_ = nullptr;
};

/// A validation mark: whether a member's value is acceptable, and the message when it is not.
class TeskValidationAttribute {
 public:
  virtual ~TeskValidationAttribute() = default;
  virtual bool IsValid(const TeskObjectRef& value) const = 0;
  virtual std::string FormatErrorMessage(const std::string& name) const = 0;
};

/// Valid when the value is present.
class TeskRequiredAttribute : public TeskValidationAttribute {
 public:
  bool IsValid(const TeskObjectRef& value) const override;
  std::string FormatErrorMessage(const std::string& name) const override;
};

/// Valid when the value is a non-empty text, or a per-platform text whose current value is one.
class TeskRequiredStringAttribute : public TeskValidationAttribute {
 public:
  bool IsValid(const TeskObjectRef& value) const override;
  std::string FormatErrorMessage(const std::string& name) const override;
};

/// Valid when the value is a backend environment with Environment, AppId and ClientSecret all set.
class TeskRequiredEnvironmentAttribute : public TeskValidationAttribute {
 public:
  bool IsValid(const TeskObjectRef& value) const override;
  std::string FormatErrorMessage(const std::string& name) const override;
};

/// Valid when the value is a 32-bit integer within the bounds that are set, and not 0 unless
/// CanBeZero.
class TeskRequiredIntAttribute : public TeskValidationAttribute {
 public:
  std::int32_t Min() const { return min_; }
  /// Also marks the lower bound as set.
  void SetMin(std::int32_t value) {
    min_ = value;
    hasMin_ = true;
  }
  std::int32_t Max() const { return max_; }
  /// Also marks the upper bound as set.
  void SetMax(std::int32_t value) {
    max_ = value;
    hasMax_ = true;
  }
  bool CanBeZero = false;

  bool IsValid(const TeskObjectRef& value) const override;
  std::string FormatErrorMessage(const std::string& name) const override;

 private:
  std::int32_t min_ = 0;
  std::int32_t max_ = 0;
  bool hasMin_ = false;
  bool hasMax_ = false;
};

enum class TeskMemberKind { Field, Property, Method };

/// One member of a type's table.
struct TeskMemberInfo {
  std::string name;
  TeskMemberKind kind = TeskMemberKind::Field;
  bool isPublic = true;
  /// Carries the iOS-only mark.
  bool iOS = false;
  std::vector<std::shared_ptr<const TeskValidationAttribute>> marks;
  /// The member's value in an object of the owning type.
  std::function<TeskObjectRef(const void* object)> read;
};

struct TeskTypeInfo {
  /// The type's simple name, the key of its members' messages.
  std::string name;
  std::vector<TeskMemberInfo> members;
};

/// A table entry for `member` of T, read from the object as `object.*field`.
template <class T, class M>
TeskMemberInfo TeskMember(std::string name, M T::*field, bool isPublic,
                          std::vector<std::shared_ptr<const TeskValidationAttribute>> marks, bool iOS = false) {
  TeskMemberInfo info;
  info.name = std::move(name);
  info.isPublic = isPublic;
  info.iOS = iOS;
  info.marks = std::move(marks);
  info.read = [field](const void* object) { return TeskObjectRef::Of(static_cast<const T*>(object)->*field); };
  return info;
}

}  // namespace Corvane::Framework
