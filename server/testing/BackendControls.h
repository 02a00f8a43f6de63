#pragma once
// Test controls of the stand-in backend, attached through its hooks: answers scripted per
// endpoint, a gate per endpoint that holds requests until released, token expiry, signature
// tampering and a log of every request. Thread-safe: the server calls it on its own threads.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "server/ServerHooks.h"

namespace Dunmere::Backend::Testing {

class BackendControls final : public IServerHooks {
 public:
  /// Every request to the endpoint gets this answer, until cleared.
  void Script(Endpoint endpoint, int status, std::string body);
  /// The next request gets this answer (several queue, before the lasting one).
  void ScriptOnce(Endpoint endpoint, int status, std::string body);
  void ClearScripts();

  /// Requests to a held endpoint wait in the server until Release. A client polling in lockstep
  /// would wait for them too: hold only with a transport that does not.
  void Hold(Endpoint endpoint);
  void Release(Endpoint endpoint);
  void ReleaseAll();
  std::size_t HeldCount(Endpoint endpoint) const;
  /// Waits (wall clock) until `count` requests sit at the endpoint's gate; false on time-out.
  bool WaitForHeld(Endpoint endpoint, std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10));

  /// Every access token issued so far is expired from now on.
  void ExpireAllTokens();
  /// Lifetime of access tokens issued from now on; nullopt: the server's option.
  void SetAccessTokenLifetime(std::optional<std::int64_t> seconds);
  /// Answers carry a wrong signature for this field while on.
  void TamperSignature(SignedField field, bool on);

  /// Asset files go out whole, whatever Range is asked for, while on.
  void IgnoreRange(bool on);
  /// Asset file transfers break off after this many bytes; nullopt: they run to the end.
  void BreakOffFilesAfter(std::optional<std::size_t> bytes);

  std::vector<LoggedRequest> Requests() const;
  std::vector<LoggedRequest> RequestsTo(Endpoint endpoint) const;
  void ClearRequests();

  // IServerHooks
  void OnRequest(const LoggedRequest& request) override;
  void WaitAtGate(Endpoint endpoint) override;
  std::optional<HookAnswer> AnswerInstead(Endpoint endpoint) override;
  std::optional<std::int64_t> AccessTokenLifetime() override;
  std::int64_t TokenEpoch() override;
  std::string AlterSignature(SignedField field, std::string signature) override;
  bool IgnoreRange() override;
  std::optional<std::size_t> BreakOffFileAfter() override;
  /// Lets every held request through and drops the holds.
  void OnStopping() override;

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::map<Endpoint, HookAnswer> lasting_;
  std::map<Endpoint, std::deque<HookAnswer>> once_;
  std::set<Endpoint> held_;
  std::map<Endpoint, std::size_t> waiting_;
  std::optional<std::int64_t> lifetime_;
  std::int64_t epoch_ = 0;
  std::set<SignedField> tampered_;
  bool ignoreRange_ = false;
  std::optional<std::size_t> breakOffAfter_;
  std::vector<LoggedRequest> log_;
};

}  // namespace Dunmere::Backend::Testing
