/*
 * Cuts the engine's microseconds down to whole seconds for the expiry test: with ExpiresAt 100, a
 * clock of 100.9 s is not yet expired, 101 s is.
 */
#include "framework/backend/pylon/AccessToken.h"

#include "engine/core/Engine.h"

namespace Pylon {

bool AccessToken::IsExpired() const { return IsExpired(engine::Engine::Current().UtcNowUs() / 1000000); }

}  // namespace Pylon
