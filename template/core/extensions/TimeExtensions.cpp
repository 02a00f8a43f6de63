/*
 * Turns microsecond spans into short English texts and measures the span between a moment and the
 * engine's clock. The formatters share one splitter that breaks a span into days, hours, minutes
 * and seconds, and most then test those units from largest to smallest. What a text leaves out is
 * cut off, not rounded. Nothing is stored between calls.
 */
#include "template/core/extensions/TimeExtensions.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"

namespace Corvane {

namespace {

constexpr std::int64_t kUsPerSecond = 1'000'000;
constexpr std::int64_t kUsPerMinute = 60 * kUsPerSecond;
constexpr std::int64_t kUsPerHour = 60 * kUsPerMinute;
constexpr std::int64_t kUsPerDay = 24 * kUsPerHour;

// Components as the span's own fields: truncated towards zero, negative for negative spans.
struct Parts {
  std::int64_t days, hours, minutes, seconds;
};

Parts Split(TimeSpan span) {
  const std::int64_t us = span.count();
  // Each count covers the whole span before the remainder takes out the next larger unit; days
  // have no upper limit. 93784 s gives 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 93784 %
  // 60 = 4 seconds.
  return {us / kUsPerDay, us / kUsPerHour % 24, us / kUsPerMinute % 60, us / kUsPerSecond % 60};
}

}  // namespace

std::string TimeSpanExtensions::TimeFormat(TimeSpan span, bool isShort) {
  const Parts p = Split(span);
  // The second unit is written even at zero, so exactly one day reads "1d 0hr".
  if (p.days >= 1) return engine::Format(isShort ? "{0}d {1}h" : "{0}d {1}hr", p.days, p.hours);
  if (p.hours > 0) return engine::Format(isShort ? "{0}h {1}m" : "{0}hr {1}min", p.hours, p.minutes);
  if (p.minutes > 0) return engine::Format(isShort ? "{0}m {1}s" : "{0}min {1}sec", p.minutes, p.seconds);
  return engine::Format(isShort ? "{0}s" : "{0}sec", p.seconds);
}

std::string TimeSpanExtensions::TimeFormatSingleElement(TimeSpan span) {
  const Parts p = Split(span);
  // Smaller units are dropped, so 47 hours read "1 day".
  if (p.days >= 1) return engine::Format(p.days == 1 ? "{0} day" : "{0} days", p.days);
  if (p.hours > 0) return engine::Format(p.hours == 1 ? "{0} hour" : "{0} hours", p.hours);
  if (p.minutes > 0) return engine::Format(p.minutes == 1 ? "{0} minute" : "{0} minutes", p.minutes);
  return engine::Format("{0} seconds", p.seconds);
}

std::string TimeSpanExtensions::TimeFormatSingleElementShort(TimeSpan span) {
  const Parts p = Split(span);
  if (p.days > 0) return engine::Format("{0}{1}", p.days, "d");
  if (p.hours > 0) return engine::Format("{0}{1}", p.hours, "h");
  if (p.minutes > 0) return engine::Format("{0}{1}", p.minutes, "m");
  if (p.seconds > 0) return engine::Format("{0}{1}", p.seconds, "s");
  // Reached by zero, negative and sub-second spans, since each test above asks for more than zero.
  return "0";
}

std::string TimeSpanExtensions::ShortTimeFormatColon(TimeSpan span) {
  const double totalMinutes = static_cast<double>(span.count()) / static_cast<double>(kUsPerMinute);
  // The general form is the shortest one that reads back, with the culture's separator.
  std::string minutes = engine::DoubleToString(totalMinutes);
  const auto dot = minutes.find('.');
  if (dot != std::string::npos) minutes.replace(dot, 1, engine::Culture::Current().decimalSeparator);
  return engine::Format("{0}:{1}", minutes, Split(span).seconds);
}

TimeSpan DateTimeExtensions::TimeRemaining(DateTime utcTimestamp) {
  // The clock's count is taken as microseconds since the DateTime epoch, so the subtraction needs
  // no conversion. A moment 10 s ahead gives -10 s.
  const DateTime now{std::chrono::microseconds{engine::Engine::Current().UtcNowUs()}};
  return now - utcTimestamp;
}

}  // namespace Corvane
