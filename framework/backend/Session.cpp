#include "framework/backend/Session.h"

#include "engine/core/Engine.h"

namespace Pylon {
namespace {

// Kept in the engine, so every engine (every test) starts without a server time.
struct ServerClock : engine::Facility {
  explicit ServerClock(engine::Engine&) {}
  std::int64_t milliseconds = 0;
};

}  // namespace

std::int64_t Session::GetTime() {
  engine::Engine* engine = engine::Engine::TryCurrent();
  return engine ? engine->Get<ServerClock>().milliseconds / 1000 : 0;
}

void Session::SetServerTimeMilliseconds(std::int64_t milliseconds) {
  engine::Engine::Current().Get<ServerClock>().milliseconds = milliseconds;
}

}  // namespace Pylon
