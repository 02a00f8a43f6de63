#pragma once
// An in-process transport for unit tests under the virtual clock: answers come from a script per
// method and path, are delivered by the first Poll after the send (after the release, when the
// route is held), and every request is kept for assertions.
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/IHttpTransport.h"

namespace engine::net {

class ScriptedTransport final : public IHttpTransport {
 public:
  struct Answer {
    bool answered = true;  ///< false: no answer at all (a network failure)
    int status = 200;
    std::string body;
    HttpHeaders headers;
    std::string error;  ///< the failure's message when not answered
    /// For a download that is not answered: the bytes written to its file before the failure.
    std::string arrived;
  };
  static Answer Reply(int status, std::string body = "", HttpHeaders headers = {});
  static Answer NoAnswer(std::string error = "Could not establish connection");
  /// A download that breaks off after `arrived` bytes of a 2xx answer: they reach the file, and
  /// the request ends as a network failure.
  static Answer BrokenOff(std::string arrived, std::string error = "Connection reset");

  /// The answer to every request of this method to this path (the URL's path, no query), until
  /// scripted again.
  void Script(const std::string& method, const std::string& path, Answer answer);
  /// An answer used once, before the lasting one; several queue in order.
  void ScriptOnce(const std::string& method, const std::string& path, Answer answer);
  /// Answers are taken when a request is delivered, so a script changed after a send applies.
  /// A request with no script gets no answer, with the error "no scripted answer for <method> <path>".

  /// Requests to a held route stay in flight, whatever Polls run, until it is released.
  void Hold(const std::string& method, const std::string& path);
  void Release(const std::string& method, const std::string& path);
  void ReleaseAll();

  /// Every request sent, oldest first (cancelled ones too).
  const std::vector<HttpRequest>& Requests() const { return log_; }
  /// The requests of this method to this path, oldest first.
  std::vector<HttpRequest> RequestsTo(const std::string& method, const std::string& path) const;
  void ClearRequests() { log_.clear(); }

  RequestId Send(HttpRequest request, HttpCallback callback) override;
  /// The body of a 2xx answer is written to the file when the answer is delivered.
  RequestId Download(HttpRequest request, DownloadTarget target, HttpCallback callback) override;
  void Cancel(RequestId id) override;
  void Poll() override;
  std::size_t InFlight() const override { return pending_.size(); }

 private:
  using Route = std::pair<std::string, std::string>;
  struct Pending {
    RequestId id = 0;
    Route route;
    HttpRequest request;
    HttpCallback callback;
    std::optional<DownloadTarget> target;
  };
  Answer AnswerFor(const Route& route);

  RequestId nextId_ = 1;
  std::vector<Pending> pending_;
  std::vector<HttpRequest> log_;
  std::map<Route, Answer> lasting_;
  std::map<Route, std::deque<Answer>> once_;
  std::set<Route> held_;
};

}  // namespace engine::net
