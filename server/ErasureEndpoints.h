#pragma once
// The erasure endpoints of the stand-in backend, for the player of a live access token: a
// request schedules the erasure of the player's data kErasureDelayMs ahead (a pending one is
// answered as it is), the state query answers 404 while none is recorded, and a cancel forgets a
// scheduled erasure but is refused once it has begun.
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "server/ErasureStore.h"

namespace Dunmere::Backend {

class ErasureEndpoints {
 public:
  static constexpr std::int64_t kErasureDelayMs = 30LL * 24 * 3600 * 1000;
  static constexpr const char* kNotCancellable = "Erasure can not be cancelled";

  struct Answer {
    int status = 200;
    nlohmann::json body;
  };

  explicit ErasureEndpoints(const std::filesystem::path& storeFile) : store_(storeFile) {}

  Answer Request(const std::string& playerId, const std::string& clientId, std::int64_t nowMs);
  Answer State(const std::string& playerId, const std::string& clientId);
  Answer Cancel(const std::string& playerId, const std::string& clientId);

  static nlohmann::json Document(const ErasureRecord& record);

 private:
  ErasureStore store_;
};

}  // namespace Dunmere::Backend
