// Any text as a backend identity answer or a failed answer's body: the reader either takes it
// or refuses it with a format error, and what it takes keeps its invariants.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "framework/backend/pylon/DateTimeLimits.h"
#include "framework/backend/pylon/Session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Engine engine;  // the player objects belong to an engine
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const auto details = Pylon::Session::FailureDetails::FromBody(Pylon::Session::ErrorCode::ErrorBanned, text);
  if (details.BannedUntilUnixMs &&
      (*details.BannedUntilUnixMs <= 0 || *details.BannedUntilUnixMs > Pylon::kMaxDateTimeUnixMs)) {
    std::abort();
  }

  engine::ordered_json json;
  if (!engine::TryParseJson(text, json)) return 0;
  for (bool requireIdentity : {true, false}) {
    try {
      const auto document = Pylon::IdentityDocument::Parse(json, requireIdentity);
      if (requireIdentity && !document.Player.is_object()) std::abort();
      if (document.Player.is_object()) (void)Pylon::Player::FromJson(document.Player, {});
    } catch (const engine::FormatException&) {
    }
  }
  return 0;
}
