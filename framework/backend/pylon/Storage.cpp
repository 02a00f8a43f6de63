/*
 * Carries text values between the game and the backend's key-value store, and keeps a local
 * document of content hashes beside them. The public calls check their arguments, then start a
 * private coroutine that builds a request, sends it through the session and turns the answer into
 * a result object. Hashes learned from single reads and successful writes go into the current
 * player's document, and the next write of that key sends the stored one along. A write answered
 * with 409 leads to a read, the caller's conflict callback and then at most one forced write. Read
 * failures come back inside the result, while an unanswered write escapes as an exception.
 */
#include "framework/backend/pylon/Storage.h"

#include <stdexcept>

#include "engine/core/errors.h"
#include "engine/crypto/Base64.h"
#include "engine/json/JsonValue.h"
#include "engine/net/LzmaAlone.h"
#include "engine/text/Format.h"
#include "framework/backend/pylon/Request.h"
#include "framework/backend/pylon/Session.h"
#include "framework/backend/pylon/LocalStorage.h"
#include "framework/backend/pylon/detail/SdkState.h"

namespace Pylon {
namespace {

using Json = engine::ordered_json;

constexpr const char* kInvalidJson = "StorageJsonParser: Invalid JSON response.";

// Builds the exception without throwing it, for answers whose status has already chosen the error
// code. OperationResult::Message() later reads the text back.
std::exception_ptr Failure(const std::string& message) { return std::make_exception_ptr(std::runtime_error(message)); }

// The hash document; an unreadable one throws, so each caller reports it in its own words.
Json LoadDocument(const std::string& name) {
  Json document = LocalStorage::Read(name);
  // Callers look members up by name, which needs an object at the root; an array or a null root
  // stops here.
  if (!document.is_object()) throw std::runtime_error("the stored document is not a JSON object");
  return document;
}

// A missing member and an explicit null count as the same thing: an error when required, otherwise
// "". A member of another type throws even when optional, and an empty string satisfies
// `required`.
std::string TextMember(const Json& object, const char* member, bool required) {
  auto it = object.find(member);
  if (it == object.end() || it->is_null()) {
    if (required) throw std::runtime_error(kInvalidJson);
    return "";
  }
  if (!it->is_string()) throw std::runtime_error(kInvalidJson);
  return it->get<std::string>();
}

// The single object of a JSON array answer.
Json SingleObject(const std::string& body) {
  Json json;
  // The checks run left to right, so json[0] is touched only once the array is known to hold one
  // element. [{"hash":"x"}] passes; [], a bare object and a two-element array all throw.
  if (!engine::TryParseJson(body, json) || !json.is_array() || json.size() != 1 || !json[0].is_object()) {
    throw std::runtime_error(kInvalidJson);
  }
  return json[0];
}

// Fills in what the reads and writes share; the caller adds its own Query, Body or Form.
SdkRequest StorageRequest(std::string method, std::string endpoint) {
  SdkRequest request;
  request.Method = std::move(method);
  request.Service = "storage";
  request.Version = "1.0";
  request.Endpoint = std::move(endpoint);
  request.WithoutApp = true;
  return request;
}

// Plain ASCII ranges keep the result independent of the locale. '_' is left out because ProcessKey
// uses it as its escape mark.
bool IsKeptByte(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A type of its own lets the read coroutines tell a bad payload from a transport or JSON failure.
// It derives from std::runtime_error, so its handler has to stand before the one for
// std::exception.
class UndecodableValue : public std::runtime_error {
 public:
  UndecodableValue() : std::runtime_error("The value's compressed data cannot be decoded") {}
};

std::string DecodeOrThrow(const std::string& value, const std::string& encoding) {
  auto decoded = Storage::DecodeValue(value, encoding);
  if (!decoded) throw UndecodableValue();
  return std::move(*decoded);
}

}  // namespace

// An exception_ptr can't be inspected directly, so the exception is rethrown and caught here to
// get at its text. Anything not derived from std::exception gives "Unknown error".
std::string OperationResult::Message() const {
  if (!Exception) return "";
  try {
    std::rethrow_exception(Exception);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown error";
  }
}

Storage::Storage(std::shared_ptr<Session> session, Scope scope)
    : ServiceBase(Tag, session ? session : throw engine::ArgumentNullException("session")), scope_(scope) {}

// Under the client-wide scope each byte outside 0-9, A-Z and a-z becomes '_' and two uppercase hex
// digits: "a b" turns into "[my]/[client]/a_20b", and "a_b" into "[my]/[client]/a_5Fb". As '_' is
// escaped too, two different keys can't end up the same. Changing this mapping would make values
// already stored unreachable.
std::string Storage::ProcessKey(std::string_view key, Scope scope) {
  if (scope == Scope::ScopeRawKeys) return std::string(key);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = ClientWidePrefix;
  for (const char ch : key) {
    // The unsigned copy keeps bytes from 0x80 up non-negative, so the shift below yields an index
    // from 0 to 15. The two UTF-8 bytes C3 A9, for instance, become "_C3_A9".
    const auto c = static_cast<unsigned char>(ch);
    if (IsKeptByte(c)) {
      out += ch;
    } else {
      out += '_';
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
  return out;
}

// These names travel with the value, and DecodeValue compares against "SDKv1", so the two must
// change together.
const char* Storage::EncodingName(UploadMode mode) { return mode == UploadMode::ModeCompressed ? "SDKv2" : "SDKv1"; }

std::string Storage::EncodeValue(std::string_view text, UploadMode mode) {
  if (mode != UploadMode::ModeCompressed) return std::string(text);
  return engine::crypto::Base64UrlEncode(engine::net::LzmaAloneCompress(text, kDictionaryBytes), true);
}

// Only "SDKv1" is taken as plain text. Any other name, including the "" that TextMember gives for
// an absent encoding, goes through Base64url and LZMA.
std::optional<std::string> Storage::DecodeValue(std::string_view value, std::string_view encoding) {
  if (encoding == "SDKv1") return std::string(value);
  const auto compressed = engine::crypto::Base64UrlDecode(value);
  if (!compressed) return std::nullopt;
  return engine::net::LzmaAloneDecompress(*compressed, {kDecoderMemoryBytes, kMaxDecodedBytes});
}

// Meant for answers that arrived; callers deal with transport failures first. Statuses without a
// case, such as 401 or 503, become ErrorServiceNotAvailable.
Storage::ErrorCode Storage::ErrorFromStatus(int status) {
  switch (status) {
    case 200: return ErrorCode::NoError;
    case 400: return ErrorCode::ErrorMalformedRequest;
    case 404: return ErrorCode::ErrorNoSuchKey;
    case 409: return ErrorCode::ErrorConflict;
    default: return ErrorCode::ErrorServiceNotAvailable;
  }
}

const char* Storage::ToString(ErrorCode code) {
  switch (code) {
    case ErrorCode::ErrorMalformedRequest: return "ErrorMalformedRequest";
    case ErrorCode::ErrorNoSuchKey: return "ErrorNoSuchKey";
    case ErrorCode::ErrorConflict: return "ErrorConflict";
    case ErrorCode::ErrorServiceNotAvailable: return "ErrorServiceNotAvailable";
    case ErrorCode::ErrorNetworkFailure: return "ErrorNetworkFailure";
    case ErrorCode::ErrorUndecodableCompressedData: return "ErrorUndecodableCompressedData";
    case ErrorCode::NoError: return "NoError";
  }
  // Reached only by a number cast to ErrorCode that matches no enumerator.
  return "ErrorServiceNotAvailable";
}

// Checks this object first and then its session, since a session can be disposed while the storage
// still holds it.
void Storage::ThrowIfUnusable() const {
  ThrowIfDisposed();
  if (!GetSession()->IsAlive()) throw engine::ObjectDisposedException(Tag, "Can't accomplish request - session was disposed!");
}

// Worked out on each call, so the hashes follow whichever player the session has at that moment.
// Without a logged-in player the name is the bare prefix.
std::string Storage::DocumentName() const {
  return HashDocumentPrefix + GetSession()->GetAccountId().value_or("");
}

// No failure leaves this method: an unreadable document is logged and treated like an unknown key,
// and WriteAsync then sends an empty hash.
std::optional<std::string> Storage::KnownHash(const std::string& processedKey) const {
  try {
    const Json document = LoadDocument(DocumentName());
    auto hashes = document.find("hashes");
    if (hashes == document.end() || !hashes->is_object()) return std::nullopt;
    auto it = hashes->find(processedKey);
    if (it == hashes->end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  } catch (const std::exception& e) {
    detail::SdkWarning(Tag, engine::Format("Exception in LoadHash: {0}", e.what()));
    return std::nullopt;
  }
}

// Failures to parse or save are only logged, so trouble with the local file doesn't turn a
// finished backend request into an error.
void Storage::SaveHash(const std::string& processedKey, const std::string& hash) {
  const std::string name = DocumentName();
  Json document;
  try {
    document = LoadDocument(name);
  } catch (const std::exception& e) {
    detail::SdkWarning(Tag, engine::Format("Exception in SaveHash while parsing stored JSON: {0}", e.what()));
    // Starting afresh drops the hashes of the other keys too; their next writes go out without a
    // known hash.
    document = Json::object();
  }
  try {
    // Indexing adds a null member when "hashes" is absent, so the check below covers both a
    // missing and a malformed one.
    auto& hashes = document["hashes"];
    if (!hashes.is_object()) hashes = Json::object();
    hashes[processedKey] = hash;
    LocalStorage::Save(name, document);
  } catch (const std::exception& e) {
    detail::SdkWarning(Tag, engine::Format("Exception in SaveHash. {0}", e.what()));
  }
}

int Storage::DeleteHash(const std::string& processedKey) {
  try {
    const std::string name = DocumentName();
    Json document = LoadDocument(name);
    auto hashes = document.find("hashes");
    // erase returns the number of members removed; with 0 the document is unchanged and isn't
    // saved again.
    if (hashes == document.end() || !hashes->is_object() || hashes->erase(processedKey) == 0) return 1;
    LocalStorage::Save(name, document);
    return 0;
  } catch (const std::exception&) {
    return 2;
  }
}

// Not a coroutine itself, so these checks throw straight to the caller instead of through the
// returned task. ReadAsync skips them, which lets SetFlowAsync use it directly.
engine::Task<Storage::GetStorageResult> Storage::GetAsync(std::string key) {
  ThrowIfUnusable();
  if (key.empty()) throw engine::ArgumentException("key");
  return ReadAsync(std::move(key));
}

engine::Task<Storage::GetStorageResult> Storage::ReadAsync(std::string key) {
  GetStorageResult result;
  result.Key = key;
  const std::string processed = ProcessKey(key, scope_);
  SdkRequest request = StorageRequest("GET", "state");
  request.Query.emplace_back("key", processed);
  // This copy lives in the coroutine frame and keeps the session alive while the request is
  // pending.
  std::shared_ptr<Session> session = GetSession();
  try {
    engine::Task<engine::net::HttpResult> send = session->SendAuthenticatedAsync(std::move(request), CancellationToken());
    const engine::net::HttpResult answer = co_await send;
    if (!answer.answered) throw std::runtime_error(answer.error);
    if (answer.response.status != 200) {
      // A 404 becomes ErrorNoSuchKey here, which SetFlowAsync relies on to recognise a key deleted
      // on the server.
      result.Code = ErrorFromStatus(answer.response.status);
      result.Exception = Failure("Failure getting data");
      co_return result;
    }
    const Json state = SingleObject(answer.response.body);
    const std::string hash = TextMember(state, "hash", true);
    const std::string value = TextMember(state, "value", true);
    const std::string encoding = TextMember(state, "encoding", false);
    // Saved before decoding, so the hash is known even if the value turns out to be undecodable.
    // SetFlowAsync also depends on this: its forced write sends the hash stored here.
    SaveHash(processed, hash);
    result.Value = DecodeOrThrow(value, encoding);
    result.Code = ErrorCode::NoError;
  } catch (const UndecodableValue&) {
    result.Value.clear();
    result.Code = ErrorCode::ErrorUndecodableCompressedData;
    result.Exception = std::current_exception();
  } catch (const std::exception&) {
    // Unanswered requests and malformed JSON both end here and share ErrorNetworkFailure; the
    // exception's message tells them apart.
    result.Value.clear();
    result.Code = ErrorCode::ErrorNetworkFailure;
    result.Exception = std::current_exception();
  }
  co_return result;
}

engine::Task<Storage::GetAccountStorageResult> Storage::GetAsync(std::vector<std::string> accountIds, std::string key) {
  ThrowIfUnusable();
  if (key.empty()) throw engine::ArgumentException("key");
  if (accountIds.empty()) throw engine::ArgumentException("accountIds");
  return ReadAccountsAsync(std::move(accountIds), std::move(key));
}

// Unlike ReadAsync, this saves no hashes, since the local document belongs to the current player
// and the values may be other players'.
engine::Task<Storage::GetAccountStorageResult> Storage::ReadAccountsAsync(std::vector<std::string> accountIds,
                                                                          std::string key) {
  GetAccountStorageResult result;
  result.Key = key;
  SdkRequest request = StorageRequest("POST", "states/query");
  Json ids = Json::array();
  for (const auto& id : accountIds) ids.push_back(id);
  Json body = Json::object();
  body["keys"] = Json::array({ProcessKey(key, scope_)});
  body["accountIds"] = std::move(ids);
  request.Body = std::move(body);
  std::shared_ptr<Session> session = GetSession();
  try {
    engine::Task<engine::net::HttpResult> send = session->SendAuthenticatedAsync(std::move(request), CancellationToken());
    const engine::net::HttpResult answer = co_await send;
    if (!answer.answered) throw std::runtime_error(answer.error);
    if (answer.response.status != 200) {
      result.Code = ErrorFromStatus(answer.response.status);
      result.Exception = Failure("Failure getting data");
      co_return result;
    }
    Json json;
    if (!engine::TryParseJson(answer.response.body, json) || !json.is_object()) throw std::runtime_error(kInvalidJson);
    auto list = json.find("result");
    if (list == json.end() || !list->is_array()) throw std::runtime_error(kInvalidJson);
    // Filled aside and moved into the result only after the whole list has been read, so one bad
    // entry fails the call without leaving a partial map. If an account appears twice, the later
    // entry wins.
    std::map<std::string, std::string> values;
    for (const auto& entry : *list) {
      if (!entry.is_object()) throw std::runtime_error(kInvalidJson);
      const std::string account = TextMember(entry, "accountId", true);
      auto states = entry.find("states");
      // One key was asked for, so each account must bring exactly one state.
      if (states == entry.end() || !states->is_array() || states->size() != 1 || !(*states)[0].is_object()) {
        throw std::runtime_error(kInvalidJson);
      }
      const Json& state = (*states)[0];
      values[account] = DecodeOrThrow(TextMember(state, "value", true), TextMember(state, "encoding", false));
    }
    result.AccountToValueMap = std::move(values);
    result.Code = ErrorCode::NoError;
  } catch (const UndecodableValue&) {
    result.Code = ErrorCode::ErrorUndecodableCompressedData;
    result.Exception = std::current_exception();
  } catch (const std::exception&) {
    result.Code = ErrorCode::ErrorNetworkFailure;
    result.Exception = std::current_exception();
  }
  co_return result;
}

// Returns any answered status for SetFlowAsync to interpret, and throws only when no answer came.
// The stored hash is replaced only after a 200.
engine::Task<engine::net::HttpResult> Storage::WriteAsync(std::string processedKey, std::string value, UploadMode mode,
                                                          bool force) {
  SdkRequest request = StorageRequest("POST", "state");
  request.Form = std::vector<std::pair<std::string, std::string>>{
      {"key", processedKey},
      {"value", EncodeValue(value, mode)},
      {"encoding", EncodingName(mode)},
      {"hash", KnownHash(processedKey).value_or("")},
      {"force", force ? "true" : "false"},
  };
  std::shared_ptr<Session> session = GetSession();
  engine::Task<engine::net::HttpResult> send = session->SendAuthenticatedAsync(std::move(request), CancellationToken());
  engine::net::HttpResult answer = co_await send;
  if (!answer.answered) throw engine::IOException(answer.error);
  if (answer.response.status == 200) {
    std::string hash;
    try {
      hash = TextMember(SingleObject(answer.response.body), "hash", true);
    } catch (const std::exception&) {
      // Written all the same; the next write goes without a known hash and may meet a conflict.
      detail::SdkWarning(Tag, kInvalidJson);
      co_return answer;
    }
    SaveHash(processedKey, hash);
  }
  co_return answer;
}

engine::Task<Storage::SetStorageResult> Storage::SetAsync(std::string key, std::string value,
                                                          DataSetConflictCallback onConflict, UploadMode mode) {
  ThrowIfUnusable();
  if (key.empty()) throw engine::ArgumentException("key");
  if (!onConflict) throw engine::ArgumentNullException("onConflict");
  return SetFlowAsync(std::move(key), std::move(value), std::move(onConflict), mode);
}

// An IOException from WriteAsync isn't caught here, so it reaches whoever awaits the task.
// Answered failures are reported through Code and Exception.
engine::Task<Storage::SetStorageResult> Storage::SetFlowAsync(std::string key, std::string value,
                                                              DataSetConflictCallback onConflict, UploadMode mode) {
  SetStorageResult result;
  result.Key = key;
  result.Value = value;
  const std::string processed = ProcessKey(key, scope_);
  engine::Task<engine::net::HttpResult> write = WriteAsync(processed, value, mode, false);
  const engine::net::HttpResult first = co_await write;
  const int status = first.response.status;
  if (status == 200) co_return result;
  if (status != 409) {
    result.Code = ErrorFromStatus(status);
    result.Exception = Failure("Failure setting value");
    co_return result;
  }
  engine::Task<GetStorageResult> read = ReadAsync(key);
  const GetStorageResult remote = co_await read;
  if (remote.Successful()) {
    const std::string resolved = onConflict(key, value, remote.Value);
    detail::SdkLog(Tag, "Forcing update of key with resolved value");
    engine::Task<engine::net::HttpResult> forced = WriteAsync(processed, resolved, mode, true);
    const engine::net::HttpResult second = co_await forced;
    // A second 409 isn't resolved again; it is reported as ErrorConflict.
    if (second.response.status != 200) {
      result.Code = ErrorFromStatus(second.response.status);
      result.Exception = Failure("Failure setting resolution on key conflict");
    }
    co_return result;
  }
  // Without the remote value there is nothing to resolve against, so the callback isn't asked and
  // the server's value stays as it is.
  if (remote.Code != ErrorCode::ErrorNoSuchKey) {
    result.Code = ErrorCode::ErrorConflict;
    result.Exception = Failure("Failure getting resolution data on key conflict");
    co_return result;
  }
  detail::SdkLog(Tag, "The key was deleted on the server, prompting the developer for resolution");
  // The empty remote value stands for the deleted key.
  const std::string resolved = onConflict(key, value, "");
  // An empty answer accepts the deletion: nothing is sent, and only the local hash is dropped. The
  // result stays successful whatever DeleteHash returns, as its outcome is only logged.
  if (resolved.empty()) {
    detail::SdkLog(Tag, "Resolved value is empty, deleting local key");
    const int deleted = DeleteHash(processed);
    detail::SdkLog(Tag, deleted == 0   ? "Key deleted from local cache"
                        : deleted == 1 ? "Key not deleted because it doesn't exist in the local cache"
                                       : "Key deletion failed, local cache corrupted, or file system failure");
    co_return result;
  }
  detail::SdkLog(Tag, "Resetting the key on the server with resolved value");
  // The 404 read left the local hash untouched, so this write may still carry the one from before
  // the deletion; it goes out with force set.
  engine::Task<engine::net::HttpResult> reset = WriteAsync(processed, resolved, mode, true);
  const engine::net::HttpResult third = co_await reset;
  if (third.response.status != 200) {
    result.Code = ErrorFromStatus(third.response.status);
    result.Exception = Failure("Could not set resolved conflict value");
  }
  co_return result;
}

}  // namespace Pylon
