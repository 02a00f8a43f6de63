#pragma once
// The SDK's cloud key-value storage on one session ("storage", version 1.0, no app segment):
// values as text under a key per player account, read for this account or several, written
// with the last hash this device knows and resolved once through a callback on a conflict.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "engine/net/IHttpTransport.h"
#include "framework/backend/pylon/ServiceBase.h"

namespace Pylon {

class Session;

/// Holds an exception when the operation failed.
struct OperationResult {
  std::exception_ptr Exception;
  bool Successful() const { return Exception == nullptr; }
  /// The exception's message ("" on success).
  std::string Message() const;
};

class Storage : public ServiceBase {
 public:
  static constexpr const char* Tag = "Storage";
  /// Prefix of a processed client-wide key.
  static constexpr const char* ClientWidePrefix = "[my]/[client]/";
  /// The hash document of a player: this prefix plus the player id.
  static constexpr const char* HashDocumentPrefix = "quarlo_storage_hashes_";
  /// LZMA dictionary of the compressed encoding.
  static constexpr std::uint32_t kDictionaryBytes = 16384;
  /// What a compressed value may decode to, and what its decoder may allocate: a value read
  /// from the backend (another player's too) cannot make the device allocate more.
  static constexpr std::size_t kMaxDecodedBytes = 4u << 20;
  static constexpr std::uint64_t kDecoderMemoryBytes = 8u << 20;

  enum class ErrorCode : std::int32_t {
    ErrorMalformedRequest = 0,
    ErrorNoSuchKey = 1,
    ErrorConflict = 2,
    ErrorServiceNotAvailable = 3,
    ErrorNetworkFailure = 4,
    ErrorUndecodableCompressedData = 5,
    NoError = 6,
  };
  enum class UploadMode : std::int32_t { ModeRaw = 1, ModeCompressed = 2 };
  enum class Scope : std::int32_t { ScopeRawKeys = 0, ScopeClientWide = 1 };
  /// (key, local value, remote value) -> the value to keep.
  using DataSetConflictCallback =
      std::function<std::string(const std::string& key, const std::string& localValue, const std::string& remoteValue)>;

  struct GetStorageResult : OperationResult {
    std::string Key;
    std::string Value;
    ErrorCode Code = ErrorCode::NoError;
  };
  struct GetAccountStorageResult : OperationResult {
    std::string Key;
    /// Account id to value text; none on failure.
    std::optional<std::map<std::string, std::string>> AccountToValueMap;
    ErrorCode Code = ErrorCode::NoError;
  };
  struct SetStorageResult : OperationResult {
    std::string Key;
    std::string Value;
    ErrorCode Code = ErrorCode::NoError;
  };

  /// ArgumentNullException("session") without a session.
  Storage(std::shared_ptr<Session> session, Scope scope);

  /// Each throws at once when disposed or an argument is missing (ArgumentException naming it).
  engine::Task<GetStorageResult> GetAsync(std::string key);
  engine::Task<GetAccountStorageResult> GetAsync(std::vector<std::string> accountIds, std::string key);
  /// A write that no answer came back for fails with an IOException.
  engine::Task<SetStorageResult> SetAsync(std::string key, std::string value, DataSetConflictCallback onConflict,
                                          UploadMode mode);

  /// The key as the backend sees it under `scope`.
  static std::string ProcessKey(std::string_view key, Scope scope);
  /// "SDKv1" or "SDKv2".
  static const char* EncodingName(UploadMode mode);
  /// The value as it travels: the text itself, or LZMA-alone in Base64url with padding.
  static std::string EncodeValue(std::string_view text, UploadMode mode);
  /// The text of a value read back; none when a compressed value cannot be decoded (bad
  /// Base64, bad or truncated LZMA data, over the caps).
  static std::optional<std::string> DecodeValue(std::string_view value, std::string_view encoding);
  /// 400, 404, 409 and any other status but 200.
  static ErrorCode ErrorFromStatus(int status);
  static const char* ToString(ErrorCode code);

  // --- the hash document of the current player -----------------------------------------------
  /// The hash last known for a processed key; none when there is none or the document is unreadable.
  std::optional<std::string> KnownHash(const std::string& processedKey) const;

 private:
  engine::Task<GetStorageResult> ReadAsync(std::string key);
  engine::Task<GetAccountStorageResult> ReadAccountsAsync(std::vector<std::string> accountIds, std::string key);
  engine::Task<SetStorageResult> SetFlowAsync(std::string key, std::string value, DataSetConflictCallback onConflict,
                                              UploadMode mode);
  engine::Task<engine::net::HttpResult> WriteAsync(std::string processedKey, std::string value, UploadMode mode,
                                                   bool force);
  void ThrowIfUnusable() const;
  std::string DocumentName() const;
  void SaveHash(const std::string& processedKey, const std::string& hash);
  /// 0 removed, 1 not there, 2 failed.
  int DeleteHash(const std::string& processedKey);

  Scope scope_;
};

}  // namespace Pylon
