#pragma once
// Operations on the values of an enumeration. C++ cannot list an enumeration's values, so each
// enumeration that uses these declares them once, with their names and display names:
//
//   template <> struct Corvane::Framework::EnumMembers<Fruit> {
//     static const std::vector<EnumMember<Fruit>>& List() {
//       static const std::vector<EnumMember<Fruit>> list{{Fruit::Apple, "Apple", "Red apple"}, ...};
//       return list;
//     }
//   };
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/errors.h"

namespace Corvane::Framework {

template <class E>
struct EnumMember {
  E value;
  /// The member's name in code.
  std::string name;
  /// What the authoring editor shows for it, when it has a display name.
  std::optional<std::string> inspectorName;
};

/// Declared in declaration order by every enumeration that uses EnumExtensions.
template <class E>
struct EnumMembers;

class EnumExtensions {
 public:
  /// The display name of the value. InvalidOperationException when its member has none
  /// ("No attributes where found on the enum value <name>.") or it is no declared value.
  template <class E>
  static std::string GetInspectorName(E enumValue) {
    for (const auto& member : EnumMembers<E>::List()) {
      if (member.value != enumValue) continue;
      if (!member.inspectorName) {
        throw engine::InvalidOperationException("No attributes where found on the enum value " + member.name + ".");
      }
      return *member.inspectorName;
    }
    throw engine::InvalidOperationException("The enum value " + std::to_string(Unsigned(enumValue)) +
                                            " is not declared.");
  }

  /// The value after `enumValue` among E's values sorted by their underlying numbers (taken as
  /// unsigned); after the last, the first; an undeclared value gives the first.
  template <class E>
  static E Next(E enumValue) {
    const auto sorted = Sorted<E>();
    const auto at = Position(sorted, enumValue);
    if (!at) return sorted.front();
    return sorted[(*at + 1) % sorted.size()];
  }

  /// The value before `enumValue` in the same order; before the first, the last; an undeclared
  /// value gives the last.
  template <class E>
  static E Previous(E enumValue) {
    const auto sorted = Sorted<E>();
    const auto at = Position(sorted, enumValue);
    if (!at || *at == 0) return sorted.back();
    return sorted[*at - 1];
  }

  /// The underlying number; ArgumentException unless E's underlying type is an unsigned byte.
  template <class E>
  static std::uint8_t ToByte(E enumValue) {
    if constexpr (std::is_same_v<std::underlying_type_t<E>, std::uint8_t>) {
      return static_cast<std::uint8_t>(enumValue);
    } else {
      throw engine::ArgumentException("Underlying type of enum value isn't byte.");
    }
  }
  /// The underlying 16-bit character; ArgumentException unless E's underlying type is one.
  template <class E>
  static char16_t ToChar(E enumValue) {
    if constexpr (std::is_same_v<std::underlying_type_t<E>, char16_t>) {
      return static_cast<char16_t>(enumValue);
    } else {
      throw engine::ArgumentException("Underlying type of enum value isn't char.");
    }
  }
  /// The underlying number; ArgumentException unless E's underlying type is a signed 32-bit int.
  template <class E>
  static std::int32_t ToInt(E enumValue) {
    if constexpr (std::is_same_v<std::underlying_type_t<E>, std::int32_t>) {
      return static_cast<std::int32_t>(enumValue);
    } else {
      throw engine::ArgumentException("Underlying type of enum value isn't int.");
    }
  }

 private:
  template <class E>
  static auto Unsigned(E value) {
    return static_cast<std::make_unsigned_t<std::underlying_type_t<E>>>(value);
  }

  // Declared values in unsigned order; equal numbers keep declaration order.
  template <class E>
  static std::vector<E> Sorted() {
    std::vector<E> values;
    for (const auto& member : EnumMembers<E>::List()) values.push_back(member.value);
    std::stable_sort(values.begin(), values.end(), [](E a, E b) { return Unsigned(a) < Unsigned(b); });
    return values;
  }

  // The first position holding the value's number.
  template <class E>
  static std::optional<std::size_t> Position(const std::vector<E>& sorted, E value) {
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      if (Unsigned(sorted[i]) == Unsigned(value)) return i;
    }
    return std::nullopt;
  }
};

}  // namespace Corvane::Framework
