#pragma once
// The real transport: plain HTTP or HTTPS over sockets. One worker thread, started with the first
// request, sends the requests one after another over one kept-alive connection; results wait until
// Poll hands them to their callbacks on the caller's thread.
#include <memory>
#include <optional>

#include "engine/net/IHttpTransport.h"

namespace engine::net {

class HttpClientTransport final : public IHttpTransport {
 public:
  struct Options {
    /// Poll first waits (wall clock, up to lockstepWaitSeconds) until every request sent
    /// before it has finished, so a headless run delivers each answer in the same frame every
    /// time. Off: Poll delivers only what has finished (a request held at a server waits).
    bool lockstep = true;
    double lockstepWaitSeconds = 30;
    double connectTimeoutSeconds = 10;
    double readTimeoutSeconds = 30;
  };

  HttpClientTransport();
  explicit HttpClientTransport(Options options);
  /// Aborts what is on the wire and waits for the worker; no callback runs.
  ~HttpClientTransport() override;
  HttpClientTransport(const HttpClientTransport&) = delete;
  HttpClientTransport& operator=(const HttpClientTransport&) = delete;

  RequestId Send(HttpRequest request, HttpCallback callback) override;
  RequestId Download(HttpRequest request, DownloadTarget target, HttpCallback callback) override;
  void Cancel(RequestId id) override;
  void Poll() override;
  std::size_t InFlight() const override;

  const Options& options() const;

 private:
  struct State;
  RequestId Enqueue(HttpRequest request, std::optional<DownloadTarget> target, HttpCallback callback);

  std::shared_ptr<State> state_;
};

}  // namespace engine::net
