/*
 * Moves an erasure record on by opening the backend's store file directly, under the backend's
 * client id and with the wall clock in milliseconds.
 */
#include "server/testing/ErasureControls.h"

#include <chrono>

#include "server/ErasureStore.h"

namespace Dunmere::Backend::Testing {

bool MoveErasureOn(TestBackend& backend, const std::string& playerId, const std::string& state) {
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return ErasureStore(backend.DataDir() / Server::kStoreFileName).MoveOn(playerId, backend.ClientId(), state, now);
}

}  // namespace Dunmere::Backend::Testing
