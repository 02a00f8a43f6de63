#pragma once
// The framework's tagged logger. Every line goes to the OnLog hook first, then to the engine
// console only when the level mask holds its severity. The mask and the hook are process-wide
// and go back to their start values when the engine shuts down, so tests stay independent.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Framework {

/// Bit mask of console severities.
enum class TeskLogLevel : std::int32_t {
  NONE = 0,
  ERROR = 1,
  WARNING = 2,
  DEBUG = 4,
  ALL = 7,
};

constexpr TeskLogLevel operator|(TeskLogLevel a, TeskLogLevel b) {
  return static_cast<TeskLogLevel>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr TeskLogLevel operator&(TeskLogLevel a, TeskLogLevel b) {
  return static_cast<TeskLogLevel>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
/// True when any bit of `bits` is set in `mask`.
constexpr bool HasLevel(TeskLogLevel mask, TeskLogLevel bits) { return (mask & bits) != TeskLogLevel::NONE; }

/// Name of a single level ("NONE", "ERROR", ...); other masks give their number.
std::string ToString(TeskLogLevel level);

/// A tag or a message as the caller handed it: a text, or nothing (an absent value fills its
/// place in the console line with nothing). Errors are carried as their text form.
class TeskLogValue {
 public:
  TeskLogValue() = default;
  TeskLogValue(std::nullptr_t) {}
  TeskLogValue(std::nullopt_t) {}
  TeskLogValue(const char* text) {
    if (text) text_ = std::string(text);
  }
  TeskLogValue(std::string_view text) : text_(std::string(text)) {}
  TeskLogValue(const std::string& text) : text_(text) {}
  TeskLogValue(std::string&& text) : text_(std::move(text)) {}
  TeskLogValue(const std::optional<std::string>& text) : text_(text) {}
  /// An error's text form ("Kind: message ..."); a null pointer is nothing.
  TeskLogValue(const std::exception_ptr& error);
  TeskLogValue(const std::exception& error);

  bool HasValue() const { return text_.has_value(); }
  /// The text, or "" when absent.
  const std::string& Text() const;
  const std::optional<std::string>& Value() const { return text_; }

  friend bool operator==(const TeskLogValue&, const TeskLogValue&) = default;

 private:
  std::optional<std::string> text_;
};

class TeskLog {
 public:
  /// First part of every console line.
  static constexpr std::string_view Tag = "Tesk";

  /// Receives the tag and the message exactly as logged, for every line at every level.
  using LogHook = std::function<void(const TeskLogValue& tag, const TeskLogValue& message)>;

  /// The assignable hook (none at start); `TeskLog::OnLog() = ...` attaches a sink.
  /// Whatever it throws reaches the caller of the logging operation.
  static LogHook& OnLog();

  /// Ordinary line (DEBUG bit); console at information severity.
  static void Log(const TeskLogValue& tag, const TeskLogValue& message);
  /// Warning line (WARNING bit); console at warning severity.
  static void LogWarning(const TeskLogValue& tag, const TeskLogValue& message);
  /// Error line (ERROR bit); console at error severity.
  static void LogError(const TeskLogValue& tag, const TeskLogValue& message);

  /// Once the debug adapter exists nothing reaches the console, whatever the settings ask:
  /// the mask becomes NONE and `level` is not used.
  static void SetLogLevel(TeskLogLevel level);

  /// The current console mask (ERROR until SetLogLevel runs).
  static TeskLogLevel CurrentLogLevel();

  /// "[Tesk/{tag}]: {message}".
  static std::string Format(const TeskLogValue& tag, const TeskLogValue& message);

 private:
  static void Write(TeskLogLevel severity, const TeskLogValue& tag, const TeskLogValue& message);
};

/// A caught failure's message, as the services log it.
std::string MessageOf(const std::exception_ptr& error);
/// A caught failure's full text: the kind, message and inner errors of the engine's errors.
std::string FullTextOf(const std::exception_ptr& error);

}  // namespace Corvane::Framework
