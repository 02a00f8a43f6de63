#pragma once
// A configuration value held as text, with typed readings. Readings follow the invariant
// culture whatever the device's locale, so "1.5" is one and a half everywhere.
#include <cstdint>
#include <optional>
#include <string>

namespace Corvane::Framework {

class TeskConfigValue {
 public:
  explicit TeskConfigValue(std::optional<std::string> value) : value_(std::move(value)) {}

  /// True for 1, true, t, yes, y, on; false for 0, false, f, no, n, off and the empty text (any
  /// case). Throws FormatException for any other text and ArgumentNullException for none.
  bool BooleanValue() const;
  /// 0 for none; FormatException when the text is no number, OverflowException when it is out of range.
  double DoubleValue() const;
  /// 0 for none; FormatException when the text is no integer, OverflowException when it is out of range.
  std::int64_t LongValue() const;
  const std::optional<std::string>& StringValue() const { return value_; }

 private:
  std::optional<std::string> value_;
};

}  // namespace Corvane::Framework
