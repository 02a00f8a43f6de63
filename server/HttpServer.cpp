#include "server/HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace Dunmere::Backend {
namespace {

using Clock = std::chrono::steady_clock;
// Waits are cut into slices this long so a stop is noticed.
constexpr std::chrono::milliseconds kSlice{50};
// Head and chunk framing a request may carry beyond its body before it is cut off.
constexpr std::size_t kFramingAllowance = 64 * 1024;

// One accepted socket, read through a buffer with a deadline and a byte budget per request.
class Connection final : public httplib::Stream {
 public:
  Connection(socket_t sock, const HttpServer& server) : sock_(sock), server_(server) {}

  /// True when the next request has started within the idle time (false as well while stopping
  /// with nothing sent).
  bool WaitForRequest() {
    if (begin_ < end_) return true;
    return WaitReadable(Clock::now() + server_.limits().idle, false);
  }

  void BeginRequest() {
    deadline_ = Clock::now() + server_.limits().head;
    budget_ = 2 * server_.limits().largestBody + kFramingAllowance;
    inHandler_ = false;
  }

  /// The handler reads the body from now on, with its own deadline, and finishes even while
  /// stopping.
  void EnterHandler() {
    deadline_ = Clock::now() + server_.limits().body;
    inHandler_ = true;
  }

  void CloseAfterAnswer() { linger_ = true; }
  bool MustClose() const { return mustClose_ || linger_; }
  bool Lingers() const { return linger_; }
  std::size_t LargestBody() const { return server_.limits().largestBody; }

  /// After a refused body: the answer is sent, so stop writing and drain what the client still
  /// sends for a moment, so the kernel does not reset the connection before the answer is read.
  void LingerAndClose() {
    ::shutdown(sock_, SHUT_WR);
    char sink[16 * 1024];
    const auto until = Clock::now() + std::chrono::seconds(1);
    while (!server_.stopping() && WaitReadable(until, false) && ::recv(sock_, sink, sizeof sink, 0) > 0) {
      begin_ = end_ = 0;
    }
  }

  bool is_readable() const override { return begin_ < end_ || WaitReadable(deadline_, inHandler_); }

  bool is_writable() const override {
    pollfd p{sock_, POLLOUT, 0};
    return ::poll(&p, 1, int(server_.limits().write.count())) > 0 && (p.revents & POLLOUT) != 0;
  }

  ssize_t read(char* ptr, size_t size) override {
    if (begin_ == end_) {
      if (budget_ == 0) {
        mustClose_ = true;
        return -1;
      }
      if (!WaitReadable(deadline_, inHandler_)) {
        mustClose_ = true;
        return -1;
      }
      const ssize_t n = ::recv(sock_, buffer_, std::min(sizeof buffer_, budget_), 0);
      if (n <= 0) {
        mustClose_ = true;
        return n;
      }
      budget_ -= std::size_t(n);
      begin_ = 0;
      end_ = std::size_t(n);
    }
    const std::size_t n = std::min(size, end_ - begin_);
    std::memcpy(ptr, buffer_ + begin_, n);
    begin_ += n;
    return ssize_t(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    return ::send(sock_, ptr, size, MSG_NOSIGNAL);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(::getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Address(::getsockname, ip, port); }
  socket_t socket() const override { return sock_; }

 private:
  // Waits for bytes until `until`; while the server stops, only a handler may wait.
  bool WaitReadable(Clock::time_point until, bool mayWaitWhileStopping) const {
    for (;;) {
      if (server_.stopping()) until = std::min(until, server_.stopDeadline());
      const bool stopping = server_.stopping() && !mayWaitWhileStopping;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
      const int wait = stopping || left.count() <= 0 ? 0 : int(std::min(left, kSlice).count());
      // A wait that a stop ends watches the server's stop signal too, so an idle kept connection
      // is let go at once.
      pollfd p[2] = {{sock_, POLLIN, 0}, {server_.stopSignal(), POLLIN, 0}};
      const int ready = ::poll(p, mayWaitWhileStopping ? 1 : 2, wait);
      if (ready > 0 && p[0].revents != 0) return true;
      if (ready < 0) {
        if (errno != EINTR) return false;
        continue;
      }
      if (stopping || Clock::now() >= until) return false;
    }
  }

  template <typename Query>
  void Address(Query query, std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ip.clear();
    port = 0;
    if (query(sock_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
      const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
      ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
      port = ntohs(in->sin_port);
    } else if (address.ss_family == AF_INET6) {
      const auto* in = reinterpret_cast<const sockaddr_in6*>(&address);
      ::inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
      port = ntohs(in->sin6_port);
    }
    ip = text;
  }

  socket_t sock_;
  const HttpServer& server_;
  char buffer_[4096];
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  Clock::time_point deadline_{};
  std::size_t budget_ = 0;
  bool inHandler_ = false;
  bool mustClose_ = false;
  bool linger_ = false;
};

// The connection the calling worker serves: handlers run on the thread that reads their request.
thread_local Connection* current = nullptr;

// The library's pool starts all its threads at once; this one starts a thread only when a
// connection arrives with every thread busy, so a server with one client keeps one worker.
class GrowingPool final : public httplib::TaskQueue {
 public:
  explicit GrowingPool(std::size_t most) : most_(most) {}
  ~GrowingPool() override = default;

  void enqueue(std::function<void()> fn) override {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(fn));
    if (jobs_.size() > idle_ && threads_.size() < most_) {
      try {
        threads_.emplace_back([this] { Work(); });
        ++idle_;
      } catch (const std::system_error&) {
        // No thread to be had now: the connection waits for a busy worker.
      }
    }
    wake_.notify_one();
  }

  void shutdown() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      std::function<void()> fn = std::move(jobs_.front());
      jobs_.pop_front();
      --idle_;
      lock.unlock();
      fn();
      lock.lock();
      ++idle_;
    }
  }

  const std::size_t most_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  std::size_t idle_ = 0;  // started threads not running a connection
  bool stopping_ = false;
};

}  // namespace

HttpServer::HttpServer(Limits limits) : limits_(limits) {
  if (::pipe2(stopSignal_, O_CLOEXEC | O_NONBLOCK) != 0) stopSignal_[0] = stopSignal_[1] = -1;
  const std::size_t workers = limits_.workers;
  new_task_queue = [workers] { return new GrowingPool(workers); };
  // The library refuses a declared length over it before reading; ReadBody holds chunked ones.
  set_payload_max_length(limits_.largestBody);
  // An answer's head and body go out as two writes: on a kept connection, without this the body
  // waits for the client's delayed acknowledgement of the head.
  set_tcp_nodelay(true);
}

bool HttpServer::Bind(const std::string& host, int& port) {
  if (port == 0) {
    port = bind_to_any_port(host);
    if (port <= 0) return false;
  } else if (!bind_to_port(host, port)) {
    return false;
  }
  // The library listens with a queue of 5; listening again on the bound socket enlarges it.
  return ::listen(svr_sock_, limits_.backlog) == 0;
}

HttpServer::~HttpServer() {
  for (int fd : stopSignal_) {
    if (fd >= 0) ::close(fd);
  }
}

void HttpServer::Shutdown() {
  stopDeadline_ = Clock::now() + limits_.stopGrace;
  stopping_ = true;
  // Left unread: readable from now on, for every wait that watches it.
  if (stopSignal_[1] >= 0) {
    const char stop = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopSignal_[1], &stop, 1);
  }
  stop();
}

HttpServer::BodyFault HttpServer::ReadBody(const httplib::Request& req, const httplib::ContentReader& reader,
                                           std::string& body, std::size_t largest) {
  std::size_t limit = Limits{}.largestBody;
  if (current != nullptr) {
    current->EnterHandler();
    limit = current->LargestBody();
  }
  if (largest > 0) limit = largest;
  bool tooLarge = false;
  const bool read = reader([&](const char* data, std::size_t length) {
    if (length > limit - body.size()) {
      tooLarge = true;
      return false;
    }
    body.append(data, length);
    return true;
  });
  if (read) return BodyFault::None;
  if (current != nullptr) current->CloseAfterAnswer();
  // The library refuses a declared length over the limit before reading any of it.
  const auto declared = req.get_header_value<std::uint64_t>("Content-Length");
  return tooLarge || declared > limit ? BodyFault::TooLarge : BodyFault::Unreadable;
}

void HttpServer::CloseAfterAnswer(httplib::Response& res) {
  res.set_header("Connection", "close");
  if (current != nullptr) current->CloseAfterAnswer();
}

bool HttpServer::process_and_close_socket(socket_t sock) {
  Connection connection(sock, *this);
  current = &connection;
  for (std::size_t served = 0; served < limits_.requestsPerConnection; ++served) {
    if (!connection.WaitForRequest()) break;
    connection.BeginRequest();
    const bool last = served + 1 == limits_.requestsPerConnection || stopping();
    bool closed = false;
    const bool answered = process_request(connection, last, closed, [this](httplib::Request& req) {
      if (requestSetup) requestSetup(req);
    });
    if (!answered || closed || connection.MustClose() || stopping()) break;
  }
  if (connection.Lingers()) connection.LingerAndClose();
  current = nullptr;
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return true;
}

}  // namespace Dunmere::Backend
