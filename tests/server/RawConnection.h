#pragma once
// A bare TCP connection to 127.0.0.1 for the backend's hostile-client tests: sends exactly the
// bytes it is given (partial headers, chunked bodies) and reads the answer with a time limit.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>

namespace Dunmere::Backend::Testing {

class RawConnection {
 public:
  explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return connected_; }

  /// False once the peer no longer takes bytes (closed, reset, or not reading within `wait`).
  bool Send(std::string_view bytes, std::chrono::milliseconds wait = std::chrono::seconds(2)) {
    while (!bytes.empty()) {
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, int(wait.count())) <= 0 || (p.revents & (POLLERR | POLLHUP)) != 0) return false;
      const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      bytes.remove_prefix(std::size_t(n));
    }
    return true;
  }

  /// Everything the peer sends until it closes or `wait` passes.
  std::string ReadAll(std::chrono::milliseconds wait) {
    std::string out;
    const auto until = std::chrono::steady_clock::now() + wait;
    char buffer[4096];
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, int(left.count())) <= 0) break;
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) {
        closedByPeer_ = true;
        break;
      }
      out.append(buffer, std::size_t(n));
    }
    return out;
  }

  /// True when the peer closed the connection within `wait` (bytes it sent first are dropped).
  bool ClosedWithin(std::chrono::milliseconds wait) {
    ReadAll(wait);
    return closedByPeer_;
  }

  /// The status code of an HTTP answer ("HTTP/1.1 413 ..."), 0 when there is none.
  static int Status(const std::string& answer) {
    if (answer.rfind("HTTP/1.", 0) != 0 || answer.size() < 12) return 0;
    return std::stoi(answer.substr(9, 3));
  }

 private:
  int fd_;
  bool connected_ = false;
  bool closedByPeer_ = false;
};

}  // namespace Dunmere::Backend::Testing
