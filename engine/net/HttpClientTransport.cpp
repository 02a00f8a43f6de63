#include "engine/net/HttpClientTransport.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/Url.h"

namespace engine::net {
namespace {

using Clock = std::chrono::steady_clock;

void SetTimeout(httplib::Client& client, double seconds, bool connect) {
  const auto total = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(seconds));
  const time_t sec = time_t(total.count() / 1000000);
  const time_t usec = time_t(total.count() % 1000000);
  if (connect) {
    client.set_connection_timeout(sec, usec);
  } else {
    client.set_read_timeout(sec, usec);
    client.set_write_timeout(sec, usec);
  }
}

}  // namespace

struct HttpClientTransport::State {
  struct Job {
    RequestId id = 0;
    HttpRequest request;
    std::optional<DownloadTarget> target;
    HttpCallback callback;  // touched on the polling thread only
    bool done = false;
    bool cancelled = false;
    HttpResult result;
  };

  Options options;
  mutable std::mutex mutex;
  std::condition_variable finished;  // a job is done, or the worker went idle
  std::condition_variable queued;    // a job waits for the worker, or the transport closes
  std::map<RequestId, std::shared_ptr<Job>> jobs;  // sent, not yet delivered or reaped
  std::deque<std::shared_ptr<Job>> waiting;        // not yet taken by the worker
  RequestId nextId = 1;
  bool closing = false;
  std::thread worker;
  RequestId onWire = 0;                // the job the worker performs, 0 when idle
  httplib::Client* sending = nullptr;  // set while a request is on the wire, for Cancel and closing

  // The worker's own: one connection, kept open between requests to the same origin.
  std::unique_ptr<httplib::Client> client;
  std::string clientOrigin;

  void Work() {
    std::unique_lock lock(mutex);
    for (;;) {
      queued.wait(lock, [this] { return closing || !waiting.empty(); });
      if (closing) return;
      std::shared_ptr<Job> job = std::move(waiting.front());
      waiting.pop_front();
      if (!job->cancelled) {
        onWire = job->id;
        lock.unlock();
        HttpResult result = Perform(*job);
        lock.lock();
        job->result = std::move(result);
        onWire = 0;
      }
      job->done = true;
      finished.notify_all();
    }
  }

  // The connection for the URL's origin: the open one when it matches, else a new one.
  httplib::Client* ClientFor(const ParsedUrl& url, const std::string& origin) {
    if (client && clientOrigin == origin) return client.get();
    client.reset();
    auto made = std::make_unique<httplib::Client>(origin);
    if (!made->is_valid()) return nullptr;
    SetTimeout(*made, options.connectTimeoutSeconds, true);
    SetTimeout(*made, options.readTimeoutSeconds, false);
    made->set_keep_alive(true);
    // A request's head and body are two writes: on a kept connection the body would otherwise
    // wait for the server's delayed acknowledgement.
    made->set_tcp_nodelay(true);
    if (url.scheme == "https") made->enable_server_certificate_verification(VerifiesTlsPeer(url.host));
    client = std::move(made);
    clientOrigin = origin;
    return client.get();
  }

  HttpResult Perform(Job& job) {
    HttpResult out;
    const auto url = ParseUrl(job.request.url);
    if (!url) {
      // The URL itself is left out: a query may carry a token.
      out.error = "Unsupported or malformed URL";
      return out;
    }
    const std::string hostPart = url->host.find(':') != std::string::npos ? "[" + url->host + "]" : url->host;
    const std::string address = hostPart + ":" + std::to_string(url->port);
    httplib::Client* connection = ClientFor(*url, url->scheme + "://" + address);
    if (connection == nullptr) {
      out.error = "Unsupported or malformed URL";
      return out;
    }
    httplib::Request req;
    req.method = job.request.method;
    req.path = url->target;
    for (const auto& [key, value] : job.request.headers) req.headers.emplace(key, value);
    req.body = job.request.body;
    // A download's body goes to its file from the first byte of a 2xx answer, so a transfer that
    // breaks off leaves what had arrived.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(nullptr, &std::fclose);
    bool toFile = false;
    bool fileFailed = false;
    std::string errorBody;
    if (job.target) {
      req.response_handler = [&](const httplib::Response& response) {
        toFile = response.status >= 200 && response.status < 300;
        if (toFile) {
          file.reset(std::fopen(job.target->file.c_str(), job.target->append ? "ab" : "wb"));
          if (!file) fileFailed = true;
        }
        return !fileFailed;
      };
      req.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
        if (!toFile) {
          errorBody.append(data, length);
          return true;
        }
        if (std::fwrite(data, 1, length, file.get()) != length) fileFailed = true;
        return !fileFailed;
      };
    }

    const auto readTimeout = std::chrono::duration<double>(options.readTimeoutSeconds);
    for (int attempt = 0;; ++attempt) {
      const bool reused = connection->is_socket_open() != 0;
      {
        std::lock_guard lock(mutex);
        if (job.cancelled || closing) {
          out.error = "Cancelled";
          return out;
        }
        sending = connection;
      }
      const auto start = Clock::now();
      httplib::Result res = connection->send(httplib::Request(req));
      {
        std::lock_guard lock(mutex);
        sending = nullptr;
      }
      if (file && std::fclose(file.release()) != 0) fileFailed = true;
      if (fileFailed) {
        out = HttpResult{};
        out.error = "Cannot write the downloaded file";
        return out;
      }
      if (res) {
        out.answered = true;
        out.response.status = res->status;
        out.response.body = job.target ? std::move(errorBody) : std::move(res->body);
        for (const auto& [key, value] : res->headers) out.response.headers.emplace_back(key, value);
        return out;
      }
      // A kept connection the server has closed fails at once, before any answer: once, the
      // request goes again on a new one. A read that ran out of time may have been served.
      const bool closedUnderfoot = res.error() == httplib::Error::Read || res.error() == httplib::Error::Write;
      if (attempt == 0 && reused && closedUnderfoot && !toFile && errorBody.empty() &&
          Clock::now() - start < readTimeout / 2) {
        connection->stop();
        continue;
      }
      out.error = httplib::to_string(res.error()) + " (" + address + ")";
      return out;
    }
  }
};

HttpClientTransport::HttpClientTransport() : HttpClientTransport(Options{}) {}

HttpClientTransport::HttpClientTransport(Options options) : state_(std::make_shared<State>()) {
  state_->options = options;
}

HttpClientTransport::~HttpClientTransport() {
  {
    std::unique_lock lock(state_->mutex);
    state_->closing = true;
    for (auto& [id, job] : state_->jobs) job->cancelled = true;
    state_->queued.notify_all();
    // Stop again until the worker is idle: the request may be between taking its connection and
    // opening its socket when the first stop comes.
    while (state_->onWire != 0) {
      if (state_->sending != nullptr) state_->sending->stop();
      state_->finished.wait_for(lock, std::chrono::milliseconds(20));
    }
  }
  if (state_->worker.joinable()) state_->worker.join();
}

const HttpClientTransport::Options& HttpClientTransport::options() const { return state_->options; }

RequestId HttpClientTransport::Send(HttpRequest request, HttpCallback callback) {
  return Enqueue(std::move(request), std::nullopt, std::move(callback));
}

RequestId HttpClientTransport::Download(HttpRequest request, DownloadTarget target, HttpCallback callback) {
  return Enqueue(std::move(request), std::move(target), std::move(callback));
}

RequestId HttpClientTransport::Enqueue(HttpRequest request, std::optional<DownloadTarget> target,
                                       HttpCallback callback) {
  auto job = std::make_shared<State::Job>();
  job->request = std::move(request);
  job->target = std::move(target);
  job->callback = std::move(callback);
  std::lock_guard lock(state_->mutex);
  job->id = state_->nextId++;
  state_->jobs.emplace(job->id, job);
  if (!state_->worker.joinable()) {
    State* state = state_.get();
    try {
      state_->worker = std::thread([state] { state->Work(); });
    } catch (const std::system_error&) {
      // No thread to be had: the request fails like any other that got no answer; a later one
      // tries again.
      job->result.error = "Could not start the request";
      job->done = true;
      return job->id;
    }
  }
  state_->waiting.push_back(job);
  state_->queued.notify_one();
  return job->id;
}

void HttpClientTransport::Cancel(RequestId id) {
  HttpCallback dropped;
  {
    std::lock_guard lock(state_->mutex);
    auto it = state_->jobs.find(id);
    if (it == state_->jobs.end() || it->second->cancelled) return;
    it->second->cancelled = true;
    if (state_->onWire == id && state_->sending != nullptr) state_->sending->stop();
    dropped = std::move(it->second->callback);
  }
}

void HttpClientTransport::Poll() {
  std::vector<RequestId> due;
  {
    std::unique_lock lock(state_->mutex);
    const RequestId sentBefore = state_->nextId;
    if (state_->options.lockstep) {
      const auto limit = std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(state_->options.lockstepWaitSeconds));
      state_->finished.wait_for(lock, limit, [&] {
        for (const auto& [id, job] : state_->jobs) {
          if (id < sentBefore && !job->done && !job->cancelled) return false;
        }
        return true;
      });
    }
    for (auto it = state_->jobs.begin(); it != state_->jobs.end() && it->first < sentBefore;) {
      if (it->second->done && it->second->cancelled) {
        it = state_->jobs.erase(it);
        continue;
      }
      if (it->second->done) due.push_back(it->first);
      ++it;
    }
  }
  // One at a time: a callback may cancel a request that is due later in this Poll.
  for (RequestId id : due) {
    std::shared_ptr<State::Job> job;
    {
      std::lock_guard lock(state_->mutex);
      auto it = state_->jobs.find(id);
      if (it == state_->jobs.end()) continue;
      job = it->second;
      state_->jobs.erase(it);
    }
    if (job->cancelled || !job->callback) continue;
    HttpCallback callback = std::move(job->callback);
    try {
      callback(job->result);
    } catch (...) {
      Debug::LogUnhandled(std::current_exception(), "HTTP callback");
    }
  }
}

std::size_t HttpClientTransport::InFlight() const {
  std::lock_guard lock(state_->mutex);
  std::size_t n = 0;
  for (const auto& [id, job] : state_->jobs) n += job->cancelled ? 0 : 1;
  return n;
}

}  // namespace engine::net
