#pragma once
// Cloud key-value storage for game code: typed values kept as JSON text under a key per player
// account on the backend. Every operation answers a payload with an error code; only a write that
// got no answer at all throws, and so does a read whose value text is not a T.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/errors.h"
#include "engine/json/JsonValue.h"
#include "framework/backend/pylon/Storage.h"

namespace Corvane::Framework::TeskPylon {

/// The result of one storage operation.
template <class T>
class StoragePayload {
 public:
  explicit StoragePayload(Pylon::Storage::ErrorCode errorCode) : ErrorCode(errorCode) {}
  StoragePayload(T data, Pylon::Storage::ErrorCode errorCode) : Payload(std::move(data)), ErrorCode(errorCode) {}

  /// T's default when there is none.
  T Payload{};
  Pylon::Storage::ErrorCode ErrorCode;
};

class IStorageProvider {
 public:
  virtual ~IStorageProvider() = default;
  virtual bool IsReady() const = 0;

  template <class T>
  engine::Task<StoragePayload<T>> Get(std::string key);
  /// Account id to value; an account without value text maps to T's default.
  template <class T>
  engine::Task<StoragePayload<std::map<std::string, T>>> Get(std::vector<std::string> accountIds, std::string key);
  /// The payload holds `value` as passed in, whatever a conflict resolved to.
  template <class T>
  engine::Task<StoragePayload<T>> Set(std::string key, T value, Pylon::Storage::DataSetConflictCallback onConflict,
                                      Pylon::Storage::UploadMode uploadMode);

 protected:
  /// The text operations under the typed ones. Not ready: ErrorNetworkFailure, nothing sent.
  virtual engine::Task<Pylon::Storage::GetStorageResult> GetTextAsync(std::string key) = 0;
  virtual engine::Task<Pylon::Storage::GetAccountStorageResult> GetTextAsync(std::vector<std::string> accountIds,
                                                                            std::string key) = 0;
  virtual engine::Task<Pylon::Storage::SetStorageResult> SetTextAsync(std::string key, std::string value,
                                                                     Pylon::Storage::DataSetConflictCallback onConflict,
                                                                     Pylon::Storage::UploadMode uploadMode) = 0;

  /// Value text read as a T; T's default for empty text; a FormatException when it is no T.
  template <class T>
  static T ReadValue(const std::string& text) {
    T value{};
    if (text.empty()) return value;
    engine::ordered_json json;
    std::string error;
    if (!engine::TryParseJson(text, json, &error) || !engine::TryFromJson(json, value, &error)) {
      throw engine::FormatException(error);
    }
    return value;
  }
};

template <class T>
engine::Task<StoragePayload<T>> IStorageProvider::Get(std::string key) {
  engine::Task<Pylon::Storage::GetStorageResult> read = GetTextAsync(std::move(key));
  const Pylon::Storage::GetStorageResult result = co_await read;
  co_return StoragePayload<T>(ReadValue<T>(result.Value), result.Code);
}

template <class T>
engine::Task<StoragePayload<std::map<std::string, T>>> IStorageProvider::Get(std::vector<std::string> accountIds,
                                                                             std::string key) {
  engine::Task<Pylon::Storage::GetAccountStorageResult> read = GetTextAsync(std::move(accountIds), std::move(key));
  const Pylon::Storage::GetAccountStorageResult result = co_await read;
  std::map<std::string, T> values;
  if (result.AccountToValueMap) {
    for (const auto& entry : *result.AccountToValueMap) values[entry.first] = ReadValue<T>(entry.second);
  }
  co_return StoragePayload<std::map<std::string, T>>(std::move(values), result.Code);
}

template <class T>
engine::Task<StoragePayload<T>> IStorageProvider::Set(std::string key, T value,
                                                      Pylon::Storage::DataSetConflictCallback onConflict,
                                                      Pylon::Storage::UploadMode uploadMode) {
  const std::string text = engine::ToJson(value).dump();
  engine::Task<Pylon::Storage::SetStorageResult> write =
      SetTextAsync(std::move(key), text, std::move(onConflict), uploadMode);
  const Pylon::Storage::SetStorageResult result = co_await write;
  co_return StoragePayload<T>(std::move(value), result.Code);
}

}  // namespace Corvane::Framework::TeskPylon
