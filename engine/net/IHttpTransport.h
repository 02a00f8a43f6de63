#pragma once
// The seam every backend request goes through: a real client over sockets in the app, a scripted
// one in unit tests. Requests run asynchronously; their callbacks run only inside Poll, on the
// thread that calls it (the main thread, once a frame), never inside Send.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method;  ///< "GET", "POST", "PUT", "DELETE"
  std::string url;     ///< absolute: "http(s)://host[:port]/path[?query]"
  HttpHeaders headers;
  std::string body;
};

struct HttpResponse {
  int status = 0;
  std::string body;
  HttpHeaders headers;
};

struct HttpResult {
  /// False when no answer came at all (refused, unreachable, timed out, bad URL): a network
  /// failure, kept apart from every HTTP status. `response` is then empty and `error` says why.
  bool answered = false;
  HttpResponse response;
  std::string error;
};

/// Where a download's body goes.
struct DownloadTarget {
  std::filesystem::path file;
  /// Appended to what the file holds; otherwise the file is replaced.
  bool append = false;
};

/// 0 is never a request's id.
using RequestId = std::uint64_t;
using HttpCallback = std::function<void(const HttpResult&)>;

class IHttpTransport {
 public:
  virtual ~IHttpTransport() = default;
  /// Starts the request; its callback runs once, in a later Poll. Even an immediate failure
  /// (an unusable URL) is delivered by the next Poll, never inside Send.
  virtual RequestId Send(HttpRequest request, HttpCallback callback) = 0;
  /// As Send, but a 2xx answer's body goes into the target file as it arrives and the response's
  /// body stays empty; the bytes that arrived before a transfer broke off stay in the file. Any
  /// other status leaves the file alone and keeps its body in the response. The file is written
  /// on the transport's own thread, so nobody else writes it meanwhile.
  virtual RequestId Download(HttpRequest request, DownloadTarget target, HttpCallback callback) = 0;
  /// Its callback never runs; unknown or finished ids are ignored.
  virtual void Cancel(RequestId id) = 0;
  /// Runs the callbacks of finished requests in the order they were sent. Requests sent by
  /// those callbacks are delivered by a later Poll.
  virtual void Poll() = 0;
  /// Requests sent whose callbacks have neither run nor been cancelled.
  virtual std::size_t InFlight() const = 0;
};

/// The header's value by case-insensitive name, or "" when absent.
std::string FindHeader(const HttpHeaders& headers, std::string_view name);

}  // namespace engine::net
