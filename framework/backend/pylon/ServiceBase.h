#pragma once
// Base of every SDK service: a disposed flag, a cancellation source cancelled at disposal, an
// HTTP client whose requests end with it, and the session the service was built on.
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/net/IHttpTransport.h"

namespace Pylon {

class Session;
namespace detail {
struct HttpClientState;
}

/// Sends through the engine's SDK transport and answers on the main thread. Requests still
/// running when the client is cancelled (or its engine shuts down) end cancelled and their
/// answers are dropped.
class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Never completes inside the call; no transport is a failed result ("No HTTP transport").
  engine::Task<engine::net::HttpResult> SendAsync(engine::net::HttpRequest request,
                                                  engine::CancellationToken token = {});
  /// A download into `target` (IHttpTransport::Download), ended in the same ways.
  engine::Task<engine::net::HttpResult> DownloadAsync(engine::net::HttpRequest request,
                                                      engine::net::DownloadTarget target,
                                                      engine::CancellationToken token = {});
  /// Cancels every running request.
  void CancelAll();

 private:
  engine::Task<engine::net::HttpResult> Start(engine::net::HttpRequest request,
                                              std::optional<engine::net::DownloadTarget> target,
                                              engine::CancellationToken token);

  std::shared_ptr<detail::HttpClientState> state_;
};

class ServiceBase {
 public:
  virtual ~ServiceBase();
  ServiceBase(const ServiceBase&) = delete;
  ServiceBase& operator=(const ServiceBase&) = delete;

  /// Runs the virtual dispose; every later call on the service throws ObjectDisposedException.
  void Dispose();
  bool IsDisposed() const { return disposed_; }

 protected:
  /// `session` is none for the session itself.
  ServiceBase(std::string name, std::shared_ptr<Session> session);
  virtual void Dispose(bool disposing);
  void ThrowIfDisposed() const;
  engine::CancellationToken CancellationToken() const { return cancellation_.Token(); }
  HttpClient& Http() { return http_; }
  /// The session the service works on (kept alive by the service; none for the session itself).
  const std::shared_ptr<Session>& GetSession() const { return session_; }

 private:
  std::string name_;
  std::shared_ptr<Session> session_;
  engine::CancellationTokenSource cancellation_;
  HttpClient http_;
  bool disposed_ = false;
};

}  // namespace Pylon
