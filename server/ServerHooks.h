#pragma once
// What a test may change in the stand-in backend's answers. The program never sets hooks; the
// test build's controls (server/testing) implement them. Called on the server's request threads.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Dunmere::Backend {

enum class Endpoint { Register, Login, Refresh, Config, Events, Consents, ConsentAnswer, PrivacyPage,
                      ErasureRequest, ErasureState, ErasureCancel, Assets, AssetFile, StorageRead, StorageQuery,
                      StorageWrite, Calendar };
const char* ToString(Endpoint endpoint);

/// The signatures the server puts into its answers.
enum class SignedField { Configuration, Time };

struct LoggedRequest {
  Endpoint endpoint = Endpoint::Register;
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

struct HookAnswer {
  int status = 200;
  std::string body;
};

class IServerHooks {
 public:
  virtual ~IServerHooks() = default;
  /// Every request to a known endpoint, as it arrives.
  virtual void OnRequest(const LoggedRequest&) {}
  /// May block the request's thread (a gate held by the test).
  virtual void WaitAtGate(Endpoint) {}
  /// An answer sent in place of the server's own.
  virtual std::optional<HookAnswer> AnswerInstead(Endpoint) { return std::nullopt; }
  /// Lifetime in seconds of access tokens issued now, in place of the server's option.
  virtual std::optional<std::int64_t> AccessTokenLifetime() { return std::nullopt; }
  /// Access tokens issued under an earlier epoch are expired.
  virtual std::int64_t TokenEpoch() { return 0; }
  virtual std::string AlterSignature(SignedField, std::string signature) { return signature; }
  /// Asset files are sent whole, whatever Range a request asks for.
  virtual bool IgnoreRange() { return false; }
  /// An asset file's transfer breaks off after this many bytes of the file.
  virtual std::optional<std::size_t> BreakOffFileAfter() { return std::nullopt; }
  /// Before the server stops: whatever WaitAtGate holds must be let go.
  virtual void OnStopping() {}
};

}  // namespace Dunmere::Backend
