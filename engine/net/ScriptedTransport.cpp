/*
 * Stands in for a network by queuing requests and answering them from a script. Send and Download
 * only log the request, queue it in pending_ and return an id; Poll takes the entries whose route
 * is not held, gets each answer from AnswerFor, writes a download's bytes to its file and then
 * runs the callback. The route, a method and path pair, is the key shared by the scripts, the
 * holds and the queue. Nothing here locks, so calls must not overlap across threads.
 */
#include "engine/net/ScriptedTransport.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/core/Log.h"
#include "engine/net/Url.h"

namespace engine::net {

ScriptedTransport::Answer ScriptedTransport::Reply(int status, std::string body, HttpHeaders headers) {
  Answer a;
  a.status = status;
  a.body = std::move(body);
  a.headers = std::move(headers);
  return a;
}

ScriptedTransport::Answer ScriptedTransport::NoAnswer(std::string error) {
  Answer a;
  a.answered = false;
  a.status = 0;
  a.error = std::move(error);
  return a;
}

ScriptedTransport::Answer ScriptedTransport::BrokenOff(std::string arrived, std::string error) {
  Answer a = NoAnswer(std::move(error));
  a.arrived = std::move(arrived);
  return a;
}

namespace {

// False when the file cannot be written.
bool WriteTo(const DownloadTarget& target, const std::string& bytes) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(target.file.c_str(), target.append ? "ab" : "wb"),
                                                       &std::fclose);
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  // Closed by hand because buffered bytes may fail to reach the file only at this point. The close
  // stands first in the && so that it runs after a short write too.
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace

void ScriptedTransport::Script(const std::string& method, const std::string& path, Answer answer) {
  lasting_[{method, path}] = std::move(answer);
}

void ScriptedTransport::ScriptOnce(const std::string& method, const std::string& path, Answer answer) {
  once_[{method, path}].push_back(std::move(answer));
}

void ScriptedTransport::Hold(const std::string& method, const std::string& path) { held_.insert({method, path}); }

void ScriptedTransport::Release(const std::string& method, const std::string& path) { held_.erase({method, path}); }

void ScriptedTransport::ReleaseAll() { held_.clear(); }

std::vector<HttpRequest> ScriptedTransport::RequestsTo(const std::string& method, const std::string& path) const {
  std::vector<HttpRequest> out;
  for (const auto& r : log_) {
    const auto parsed = ParseUrl(r.url);
    if (r.method == method && parsed && parsed->path == path) out.push_back(r);
  }
  return out;
}

RequestId ScriptedTransport::Send(HttpRequest request, HttpCallback callback) {
  const RequestId id = nextId_++;
  const auto parsed = ParseUrl(request.url);
  // A URL that ParseUrl refuses is routed by its full text, so a script for it needs that text as
  // its path.
  Route route{request.method, parsed ? parsed->path : request.url};
  log_.push_back(request);
  pending_.push_back(Pending{id, std::move(route), std::move(request), std::move(callback), std::nullopt});
  return id;
}

RequestId ScriptedTransport::Download(HttpRequest request, DownloadTarget target, HttpCallback callback) {
  const RequestId id = Send(std::move(request), std::move(callback));
  // Send has just appended this entry, so back() is the one with this id.
  pending_.back().target = std::move(target);
  return id;
}

void ScriptedTransport::Cancel(RequestId id) {
  std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
}

ScriptedTransport::Answer ScriptedTransport::AnswerFor(const Route& route) {
  // A used-up queue stays in the map, hence the check for empty before front().
  if (auto q = once_.find(route); q != once_.end() && !q->second.empty()) {
    Answer a = std::move(q->second.front());
    q->second.pop_front();
    return a;
  }
  if (auto l = lasting_.find(route); l != lasting_.end()) return l->second;
  return NoAnswer("no scripted answer for " + route.first + " " + route.second);
}

void ScriptedTransport::Poll() {
  // Only what was sent before this Poll; a callback's own sends wait for the next one.
  std::vector<RequestId> due;
  for (const auto& p : pending_) {
    if (held_.count(p.route) == 0) due.push_back(p.id);
  }
  // Each entry is looked up again by id, since a callback may send or cancel and so invalidate
  // iterators into pending_.
  for (RequestId id : due) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
    if (it == pending_.end()) continue;  // cancelled by an earlier callback
    Pending p = std::move(*it);
    // Removed before the callback runs, so InFlight no longer counts it and cancelling its own id
    // has no effect.
    pending_.erase(it);
    const Answer a = AnswerFor(p.route);
    HttpResult result;
    result.answered = a.answered;
    if (a.answered) {
      result.response.status = a.status;
      result.response.body = a.body;
      result.response.headers = a.headers;
    } else {
      result.error = a.error;
    }
    // A download answered with 404 leaves the file alone and keeps its body in the response; a
    // failure writes only if some bytes arrived.
    const bool toFile = p.target && (a.answered ? a.status >= 200 && a.status < 300 : !a.arrived.empty());
    if (toFile) {
      result.response.body.clear();
      if (!WriteTo(*p.target, a.answered ? a.body : a.arrived)) {
        result = HttpResult{};
        result.error = "Cannot write the downloaded file";
      }
    }
    // A throwing callback is logged here so that the other due requests are still delivered.
    try {
      if (p.callback) p.callback(result);
    } catch (...) {
      Debug::LogUnhandled(std::current_exception(), "HTTP callback");
    }
  }
}

}  // namespace engine::net
