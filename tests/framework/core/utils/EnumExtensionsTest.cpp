/*
 * Tests stepping through enum values, display names and checked conversions. Stepping and names
 * draw on the member lists that the EnumMembers specializations supply; the conversions look only
 * at the underlying type, so Small and Letter need no list.
 */
#include "framework/core/utils/EnumExtensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/errors.h"

namespace Corvane::Framework {
namespace {

// Declared out of numeric order on purpose.
enum class Fruit : std::int32_t { Cherry = 5, Apple = 1, Banana = 3 };
// Unsigned order puts -1 last.
enum class Signed : std::int32_t { Minus = -1, Zero = 0, One = 1 };
// Gives ToByte a matching type, with a value above 127 that a signed byte could not hold.
enum class Small : std::uint8_t { High = 200, Low = 7 };
enum class Letter : char16_t { A = u'A', B = u'B' };
// Two names for one number.
enum class Alias : std::int32_t { First = 0, Second = 1, SecondAgain = 1, Third = 2 };

}  // namespace

// A specialization has to stand in the template's own enclosing namespace, so the unnamed one is
// closed before it and opened again afterwards. It must also come before the first use of the list
// for that enum.
template <>
struct EnumMembers<Fruit> {
  static const std::vector<EnumMember<Fruit>>& List() {
    // Keeps the order of declaration, so sorting is left to the code that steps. The third field
    // is the display name; Apple has none.
    static const std::vector<EnumMember<Fruit>> list{
        {Fruit::Cherry, "Cherry", "Sour cherry"}, {Fruit::Apple, "Apple", std::nullopt}, {Fruit::Banana, "Banana", "Banana"}};
    return list;
  }
};
template <>
struct EnumMembers<Signed> {
  static const std::vector<EnumMember<Signed>>& List() {
    static const std::vector<EnumMember<Signed>> list{
        {Signed::Minus, "Minus", std::nullopt}, {Signed::Zero, "Zero", std::nullopt}, {Signed::One, "One", std::nullopt}};
    return list;
  }
};
template <>
struct EnumMembers<Alias> {
  static const std::vector<EnumMember<Alias>>& List() {
    // Both names of the number 1 are listed. Their order here matters, as the first of them is the
    // one a lookup settles on.
    static const std::vector<EnumMember<Alias>> list{{Alias::First, "First", std::nullopt},
                                                     {Alias::Second, "Second", std::nullopt},
                                                     {Alias::SecondAgain, "SecondAgain", std::nullopt},
                                                     {Alias::Third, "Third", std::nullopt}};
    return list;
  }
};

namespace {

// Sorted, the values are Apple 1, Banana 3 and Cherry 5. The undeclared 4 isn't placed between its
// neighbours: Next falls back to the first member and Previous to the last.
TEST(EnumExtensions, NextAndPreviousStepInUnsignedOrderAndWrap) {
  struct Case {
    Fruit value;
    Fruit next;
    Fruit previous;
  };
  const Case cases[] = {
      {Fruit::Apple, Fruit::Banana, Fruit::Cherry},
      {Fruit::Banana, Fruit::Cherry, Fruit::Apple},
      {Fruit::Cherry, Fruit::Apple, Fruit::Banana},       // highest wraps to lowest and back
      {static_cast<Fruit>(4), Fruit::Apple, Fruit::Cherry},  // undeclared: first, last
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EnumExtensions::Next(c.value), c.next) << static_cast<int>(c.value);
    EXPECT_EQ(EnumExtensions::Previous(c.value), c.previous) << static_cast<int>(c.value);
  }
}

// Read as an unsigned 32-bit number, -1 is 4294967295, so the order is Zero, One, Minus. Going on
// from One leads to Minus, and from there it wraps to Zero.
TEST(EnumExtensions, NegativeNumbersSortAsUnsigned) {
  EXPECT_EQ(EnumExtensions::Next(Signed::One), Signed::Minus);
  EXPECT_EQ(EnumExtensions::Next(Signed::Minus), Signed::Zero);
  EXPECT_EQ(EnumExtensions::Previous(Signed::Zero), Signed::Minus);
}

TEST(EnumExtensions, OfEqualNumbersTheFirstCounts) {
  EXPECT_EQ(EnumExtensions::Next(Alias::First), Alias::Second);
  EXPECT_EQ(EnumExtensions::Previous(Alias::Third), Alias::SecondAgain);
  // Second and SecondAgain are equal to the compiler, so only the list position tells them apart.
  // The lookup for 1 stops at Second, and the entry before that is First; a match on SecondAgain
  // would step back to Second and yield 1 again.
  EXPECT_EQ(EnumExtensions::Previous(Alias::SecondAgain), Alias::First);
}

TEST(EnumExtensions, GetInspectorNameNeedsADisplayName) {
  EXPECT_EQ(EnumExtensions::GetInspectorName(Fruit::Cherry), "Sour cherry");
  try {
    EnumExtensions::GetInspectorName(Fruit::Apple);
    FAIL() << "no display name";
  } catch (const engine::InvalidOperationException& error) {
    EXPECT_STREQ(error.what(), "No attributes where found on the enum value Apple.");
  }
  // An undeclared number fails with the same exception type as a member without a display name.
  EXPECT_THROW(EnumExtensions::GetInspectorName(static_cast<Fruit>(9)), engine::InvalidOperationException);
}

// A mismatched type compiles and is refused only when the call runs, which is why the failing
// calls are wrapped in functions and tried one by one.
TEST(EnumExtensions, ConversionsCheckTheUnderlyingType) {
  EXPECT_EQ(EnumExtensions::ToByte(Small::High), 200);
  EXPECT_EQ(EnumExtensions::ToChar(Letter::B), u'B');
  EXPECT_EQ(EnumExtensions::ToInt(Signed::Minus), -1);
  struct Case {
    std::function<void()> call;
    const char* message;
  };
  const Case cases[] = {
      {[] { EnumExtensions::ToByte(Fruit::Apple); }, "Underlying type of enum value isn't byte."},
      {[] { EnumExtensions::ToChar(Small::Low); }, "Underlying type of enum value isn't char."},
      {[] { EnumExtensions::ToInt(Letter::A); }, "Underlying type of enum value isn't int."},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      // Records the failure and goes on with the remaining cases, where FAIL would leave the test.
      ADD_FAILURE() << c.message;
    } catch (const engine::ArgumentException& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace Corvane::Framework
