#pragma once
// cpp-httplib's server made to hold against hostile clients, for the stand-in backend: a listen
// queue sized for bursts, workers started as connections need them up to a number that lets slow
// clients leave room for others, our own
// connection loop whose reads keep a deadline per request (so slow and idle connections are
// closed), a byte budget per request, and a stop that drops only connections whose request has not
// arrived. Routes that take a body read it through ReadBody, which refuses more than the limit
// before buffering it. Seen by server/*.cpp only.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace Dunmere::Backend {

class HttpServer final : public httplib::Server {
 public:
  struct Limits {
    /// Pending connections the kernel queues before accepting.
    int backlog = 1024;
    /// Connections served at once; more wait in the listen queue. Each worker starts when a
    /// connection finds none free, and stays.
    std::size_t workers = 128;
    /// A connection's next request must start within this, or it is closed.
    std::chrono::milliseconds idle{2000};
    /// A request's line and headers must have arrived this long after it started.
    std::chrono::milliseconds head{2000};
    /// Its body must have arrived this long after its handler started reading it.
    std::chrono::milliseconds body{5000};
    std::chrono::milliseconds write{5000};
    /// How long a body under way may still take once the server stops.
    std::chrono::milliseconds stopGrace{1000};
    std::size_t largestBody = std::size_t(1) << 20;
    /// Requests served on one connection before it is closed.
    std::size_t requestsPerConnection = 100;
  };

  explicit HttpServer(Limits limits);
  ~HttpServer() override;
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  /// bind_to_port / bind_to_any_port, then the listen queue is enlarged.
  bool Bind(const std::string& host, int& port);
  /// From now on reads that would wait fail, except a body whose handler is under way: requests
  /// in progress finish and the rest is closed. Then the library's stop().
  void Shutdown();

  enum class BodyFault { None, TooLarge, Unreadable };
  /// The request's body through the library's content reader, never more than the limit; on
  /// TooLarge or Unreadable the connection is closed after the answer.
  /// `largest` above 0 replaces the server's limit for this body. A gzip or brotli body arrives
  /// inflated, and the limit counts the inflated bytes.
  static BodyFault ReadBody(const httplib::Request& req, const httplib::ContentReader& reader, std::string& body,
                            std::size_t largest = 0);
  /// The connection is closed after this answer (its unread body would be taken for a request),
  /// which says so to the client.
  static void CloseAfterAnswer(httplib::Response& res);

  /// Runs on every request once its head is read, before it is routed.
  std::function<void(httplib::Request&)> requestSetup;

  const Limits& limits() const { return limits_; }
  bool stopping() const { return stopping_.load(); }
  /// When the bodies still read after a stop are cut off.
  std::chrono::steady_clock::time_point stopDeadline() const { return stopDeadline_; }
  /// Readable once Shutdown has begun (-1 when it could not be made: waits then notice a stop
  /// at their next slice).
  int stopSignal() const { return stopSignal_[0]; }

 private:
  bool process_and_close_socket(socket_t sock) override;

  Limits limits_;
  std::chrono::steady_clock::time_point stopDeadline_{};  // written before stopping_
  std::atomic<bool> stopping_{false};
  int stopSignal_[2] = {-1, -1};
};

}  // namespace Dunmere::Backend
