#pragma once
// The SDK's main-thread event queue: work posted here, and the answers the HTTP transport has
// ready, run when the queue is pumped. The SDK's helper object pumps it once per frame (Update
// stage); a test may pump it itself between frames.
#include <cstddef>
#include <functional>

namespace Pylon {

class MainThreadQueue {
 public:
  /// Runs `work` at the next pump, never inside this call. Safe from any thread.
  static void Post(std::function<void()> work);
  /// Runs the work posted before this call (in posting order), then polls the transport, which
  /// delivers its finished answers. Work posted meanwhile waits for the next pump.
  static void Pump();
  static std::size_t Pending();
};

}  // namespace Pylon
