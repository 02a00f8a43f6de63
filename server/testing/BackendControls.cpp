/*
 * A test sets scripts, holds and overrides here, and the server's threads read them back through
 * the hook overrides as they handle requests. One mutex guards all the state, so a change counts
 * from the next hook call that takes it. One condition variable serves both directions: it tells a
 * waiting test that a request has reached a gate, and a waiting request that its gate has opened.
 */
#include "server/testing/BackendControls.h"

namespace Dunmere::Backend::Testing {

void BackendControls::Script(Endpoint endpoint, int status, std::string body) {
  std::lock_guard lock(mutex_);
  lasting_[endpoint] = HookAnswer{status, std::move(body)};
}

void BackendControls::ScriptOnce(Endpoint endpoint, int status, std::string body) {
  std::lock_guard lock(mutex_);
  once_[endpoint].push_back(HookAnswer{status, std::move(body)});
}

void BackendControls::ClearScripts() {
  std::lock_guard lock(mutex_);
  lasting_.clear();
  once_.clear();
}

void BackendControls::Hold(Endpoint endpoint) {
  std::lock_guard lock(mutex_);
  held_.insert(endpoint);
}

void BackendControls::Release(Endpoint endpoint) {
  std::lock_guard lock(mutex_);
  held_.erase(endpoint);
  // Requests at other gates and WaitForHeld sleep on the same variable, so waking just one thread
  // could pick one whose condition is still false and leave the released request asleep.
  changed_.notify_all();
}

void BackendControls::ReleaseAll() {
  std::lock_guard lock(mutex_);
  held_.clear();
  changed_.notify_all();
}

// A released request still counts until its thread has woken and left the gate.
std::size_t BackendControls::HeldCount(Endpoint endpoint) const {
  std::lock_guard lock(mutex_);
  const auto it = waiting_.find(endpoint);
  return it == waiting_.end() ? 0 : it->second;
}

bool BackendControls::WaitForHeld(Endpoint endpoint, std::size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return waiting_[endpoint] >= count; });
}

void BackendControls::ExpireAllTokens() {
  std::lock_guard lock(mutex_);
  ++epoch_;
}

void BackendControls::SetAccessTokenLifetime(std::optional<std::int64_t> seconds) {
  std::lock_guard lock(mutex_);
  lifetime_ = seconds;
}

void BackendControls::TamperSignature(SignedField field, bool on) {
  std::lock_guard lock(mutex_);
  if (on) {
    tampered_.insert(field);
  } else {
    tampered_.erase(field);
  }
}

std::vector<LoggedRequest> BackendControls::Requests() const {
  std::lock_guard lock(mutex_);
  return log_;
}

std::vector<LoggedRequest> BackendControls::RequestsTo(Endpoint endpoint) const {
  std::lock_guard lock(mutex_);
  std::vector<LoggedRequest> out;
  for (const auto& r : log_) {
    if (r.endpoint == endpoint) out.push_back(r);
  }
  return out;
}

void BackendControls::ClearRequests() {
  std::lock_guard lock(mutex_);
  log_.clear();
}

void BackendControls::OnRequest(const LoggedRequest& request) {
  std::lock_guard lock(mutex_);
  log_.push_back(request);
}

void BackendControls::WaitAtGate(Endpoint endpoint) {
  std::unique_lock lock(mutex_);
  if (held_.count(endpoint) == 0) return;
  ++waiting_[endpoint];
  changed_.notify_all();
  // The wait gives up the mutex while it sleeps; otherwise Release could never take it to open the
  // gate.
  changed_.wait(lock, [&] { return held_.count(endpoint) == 0; });
  --waiting_[endpoint];
  changed_.notify_all();
}

// Queued answers go first and are used up, while the lasting one stays: with 500 scripted and 401
// and 429 queued, four requests get 401, 429, 500, 500. With neither, the result is nullopt.
std::optional<HookAnswer> BackendControls::AnswerInstead(Endpoint endpoint) {
  std::lock_guard lock(mutex_);
  if (auto q = once_.find(endpoint); q != once_.end() && !q->second.empty()) {
    HookAnswer a = std::move(q->second.front());
    q->second.pop_front();
    return a;
  }
  if (auto l = lasting_.find(endpoint); l != lasting_.end()) return l->second;
  return std::nullopt;
}

std::optional<std::int64_t> BackendControls::AccessTokenLifetime() {
  std::lock_guard lock(mutex_);
  return lifetime_;
}

std::int64_t BackendControls::TokenEpoch() {
  std::lock_guard lock(mutex_);
  return epoch_;
}

std::string BackendControls::AlterSignature(SignedField field, std::string signature) {
  std::lock_guard lock(mutex_);
  // The first character always changes and the length stays: "Abc" becomes "Bbc", "xyz" becomes
  // "Ayz". An empty signature stays empty.
  if (tampered_.count(field) != 0 && !signature.empty()) signature[0] = signature[0] == 'A' ? 'B' : 'A';
  return signature;
}

void BackendControls::IgnoreRange(bool on) {
  std::lock_guard lock(mutex_);
  ignoreRange_ = on;
}

void BackendControls::BreakOffFilesAfter(std::optional<std::size_t> bytes) {
  std::lock_guard lock(mutex_);
  breakOffAfter_ = bytes;
}

bool BackendControls::IgnoreRange() {
  std::lock_guard lock(mutex_);
  return ignoreRange_;
}

std::optional<std::size_t> BackendControls::BreakOffFileAfter() {
  std::lock_guard lock(mutex_);
  return breakOffAfter_;
}

// A held request would otherwise keep its server thread in WaitAtGate during the stop.
void BackendControls::OnStopping() { ReleaseAll(); }

}  // namespace Dunmere::Backend::Testing
