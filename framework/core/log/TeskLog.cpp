/*
 * Carries log calls from their text form to a hook and the engine console. The public logging
 * calls differ only in severity and share one write path, which formats a line only after the mask
 * has let it through. The mask and the hook live in one function-local state, reached through an
 * accessor that also ties its reset to the running engine.
 */
#include "framework/core/log/TeskLog.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/errors.h"

namespace Corvane::Framework {
namespace {

struct TeskLogState {
  TeskLogLevel logLevel = TeskLogLevel::ERROR;
  TeskLog::LogHook onLog;
  bool resetHooked = false;
};

// Plain access without the shutdown hook-up, so the reset itself can use it without registering
// again.
TeskLogState& RawState() {
  static TeskLogState state;
  return state;
}

// The first touch under an engine arranges the reset for when that engine goes away.
TeskLogState& State() {
  auto& state = RawState();
  if (!state.resetHooked) {
    // With no engine, or one already shutting down, nothing is registered and the flag stays
    // false, so a later touch tries again.
    if (auto* engine = engine::Engine::TryCurrent(); engine && !engine->ShuttingDown()) {
      state.resetHooked = true;
      // Assigning a fresh state also clears resetHooked, which lets the next engine register its
      // own reset.
      engine->OnShutdown([] { RawState() = TeskLogState{}; });
    }
  }
  return state;
}

}  // namespace

std::string ToString(TeskLogLevel level) {
  switch (level) {
    case TeskLogLevel::NONE: return "NONE";
    case TeskLogLevel::ERROR: return "ERROR";
    case TeskLogLevel::WARNING: return "WARNING";
    case TeskLogLevel::DEBUG: return "DEBUG";
    case TeskLogLevel::ALL: return "ALL";
  }
  // A combined mask has no case above: ERROR with WARNING is 1 | 2 and gives "3".
  return std::to_string(static_cast<std::int32_t>(level));
}

TeskLogValue::TeskLogValue(const std::exception_ptr& error) {
  // A null pointer leaves text_ unset, so HasValue stays false.
  if (error) text_ = engine::ExceptionToString(error);
}

TeskLogValue::TeskLogValue(const std::exception& error) {
  if (auto* ours = dynamic_cast<const engine::Exception*>(&error)) {
    text_ = ours->ToString();
  } else {
    text_ = std::string(error.what());
  }
}

const std::string& TeskLogValue::Text() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string empty;
  return text_ ? *text_ : empty;
}

TeskLog::LogHook& TeskLog::OnLog() { return State().onLog; }

void TeskLog::Log(const TeskLogValue& tag, const TeskLogValue& message) { Write(TeskLogLevel::DEBUG, tag, message); }

void TeskLog::LogWarning(const TeskLogValue& tag, const TeskLogValue& message) {
  Write(TeskLogLevel::WARNING, tag, message);
}

void TeskLog::LogError(const TeskLogValue& tag, const TeskLogValue& message) {
  Write(TeskLogLevel::ERROR, tag, message);
}

void TeskLog::SetLogLevel(TeskLogLevel /*level*/) { State().logLevel = TeskLogLevel::NONE; }

TeskLogLevel TeskLog::CurrentLogLevel() { return State().logLevel; }

std::string TeskLog::Format(const TeskLogValue& tag, const TeskLogValue& message) {
  std::string line;
  // The fixed characters "[", "/" and "]: " take 5, so 6 leaves one to spare.
  line.reserve(Tag.size() + tag.Text().size() + message.Text().size() + 6);
  line += '[';
  line += Tag;
  line += '/';
  line += tag.Text();
  line += "]: ";
  line += message.Text();
  return line;
}

void TeskLog::Write(TeskLogLevel severity, const TeskLogValue& tag, const TeskLogValue& message) {
  auto& state = State();
  if (state.onLog) {
    // A copy, so a hook that reassigns OnLog does not destroy itself while running.
    auto hook = state.onLog;
    hook(tag, message);
  }
  // The state is fetched again because the hook may have changed the mask. With the mask at ERROR
  // (1), a DEBUG line (4) gives 1 & 4 = 0 and stops here.
  if (!HasLevel(State().logLevel, severity)) return;
  const std::string line = Format(tag, message);
  switch (severity) {
    case TeskLogLevel::ERROR: engine::Debug::LogError(line); break;
    case TeskLogLevel::WARNING: engine::Debug::LogWarning(line); break;
    default: engine::Debug::Log(line); break;
  }
}

std::string MessageOf(const std::exception_ptr& error) {
  try {
    // The pointer must not be null: rethrowing a null exception_ptr is undefined behaviour.
    std::rethrow_exception(error);
  } catch (const engine::Exception& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

std::string FullTextOf(const std::exception_ptr& error) {
  try {
    // Needs a non-null error, as MessageOf does.
    std::rethrow_exception(error);
  } catch (const engine::Exception& e) {
    return e.ToString();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace Corvane::Framework
