/*
 * Maps erasure requests, queries and cancels onto the records of the store, one per player and
 * client id pair. Each method reads the record first and picks its status code from what it finds.
 * The caller supplies the time.
 */
#include "server/ErasureEndpoints.h"

namespace Dunmere::Backend {
namespace {

ErasureEndpoints::Answer Error(int status, const std::string& message) {
  return {status, nlohmann::json{{"message", message}}};
}

}  // namespace

nlohmann::json ErasureEndpoints::Document(const ErasureRecord& record) {
  return nlohmann::json{{"state", record.state},
                        {"created", record.created},
                        {"lastModified", record.lastModified},
                        {"scheduledErasure", record.scheduledErasure}};
}

ErasureEndpoints::Answer ErasureEndpoints::Request(const std::string& playerId, const std::string& clientId,
                                                   std::int64_t nowMs) {
  const auto existing = store_.Find(playerId, clientId);
  // A failed erasure may be asked for again; any other record stands as it is.
  if (existing && existing->state != "FAILED") return {200, Document(*existing)};
  // Both timestamps start at now. The delay is 2,592,000,000 ms, too large for 32 bits, so nowMs
  // 1000 gives 2,592,001,000.
  const ErasureRecord record{"SCHEDULED", nowMs, nowMs, nowMs + kErasureDelayMs};
  store_.Put(playerId, clientId, record);
  return {200, Document(record)};
}

ErasureEndpoints::Answer ErasureEndpoints::State(const std::string& playerId, const std::string& clientId) {
  const auto existing = store_.Find(playerId, clientId);
  if (!existing) return Error(404, "Erasure not scheduled");
  return {200, Document(*existing)};
}

ErasureEndpoints::Answer ErasureEndpoints::Cancel(const std::string& playerId, const std::string& clientId) {
  const auto existing = store_.Find(playerId, clientId);
  if (!existing) return Error(404, "Erasure not scheduled");
  // The lookup above only separates 404 from 409. Whether the erasure can still be cancelled is
  // decided by the store's removal, not by the state read earlier.
  if (!store_.RemoveScheduled(playerId, clientId)) return Error(409, kNotCancellable);
  return {204, nlohmann::json()};
}

}  // namespace Dunmere::Backend
