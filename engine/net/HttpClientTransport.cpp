#include "engine/net/HttpClientTransport.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/Url.h"

namespace engine::net {
namespace {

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
    HttpCallback callback;  // touched on the polling thread only
    bool done = false;
    bool cancelled = false;
    HttpResult result;
    httplib::Client* client = nullptr;  // set while the request is on the wire, for Cancel
    std::thread worker;
  };

  Options options;
  mutable std::mutex mutex;
  std::condition_variable finished;
  std::map<RequestId, std::shared_ptr<Job>> jobs;  // sent, not yet delivered or reaped
  RequestId nextId = 1;
  bool closing = false;

  void Run(const std::shared_ptr<Job>& job) {
    HttpResult result = Perform(*job);
    std::lock_guard lock(mutex);
    job->result = std::move(result);
    job->done = true;
    finished.notify_all();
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
    auto client = std::make_unique<httplib::Client>(url->scheme + "://" + hostPart + ":" + std::to_string(url->port));
    if (!client->is_valid()) {
      out.error = "Unsupported or malformed URL";
      return out;
    }
    SetTimeout(*client, options.connectTimeoutSeconds, true);
    SetTimeout(*client, options.readTimeoutSeconds, false);
    client->set_keep_alive(false);
    if (url->scheme == "https") client->enable_server_certificate_verification(VerifiesTlsPeer(url->host));

    httplib::Request req;
    req.method = job.request.method;
    req.path = url->target;
    for (const auto& [key, value] : job.request.headers) req.headers.emplace(key, value);
    req.body = job.request.body;
    {
      std::lock_guard lock(mutex);
      if (job.cancelled || closing) {
        out.error = "Cancelled";
        return out;
      }
      job.client = client.get();
    }
    httplib::Result res = client->send(req);
    {
      std::lock_guard lock(mutex);
      job.client = nullptr;
    }
    if (!res) {
      out.error = httplib::to_string(res.error()) + " (" + hostPart + ":" + std::to_string(url->port) + ")";
      return out;
    }
    out.answered = true;
    out.response.status = res->status;
    out.response.body = std::move(res->body);
    for (const auto& [key, value] : res->headers) out.response.headers.emplace_back(key, value);
    return out;
  }
};

HttpClientTransport::HttpClientTransport() : HttpClientTransport(Options{}) {}

HttpClientTransport::HttpClientTransport(Options options) : state_(std::make_shared<State>()) {
  state_->options = options;
}

HttpClientTransport::~HttpClientTransport() {
  std::vector<std::shared_ptr<State::Job>> jobs;
  {
    std::unique_lock lock(state_->mutex);
    state_->closing = true;
    for (auto& [id, job] : state_->jobs) {
      job->cancelled = true;
      jobs.push_back(job);
    }
    // Stop again until each is done: a request may be between taking its client and opening
    // its socket when the first stop comes.
    for (auto& job : jobs) {
      while (!job->done) {
        if (job->client != nullptr) job->client->stop();
        state_->finished.wait_for(lock, std::chrono::milliseconds(20));
      }
    }
  }
  for (auto& job : jobs) {
    if (job->worker.joinable()) job->worker.join();
  }
}

const HttpClientTransport::Options& HttpClientTransport::options() const { return state_->options; }

RequestId HttpClientTransport::Send(HttpRequest request, HttpCallback callback) {
  auto job = std::make_shared<State::Job>();
  job->request = std::move(request);
  job->callback = std::move(callback);
  {
    std::lock_guard lock(state_->mutex);
    job->id = state_->nextId++;
    state_->jobs.emplace(job->id, job);
  }
  State* state = state_.get();
  try {
    job->worker = std::thread([state, job] { state->Run(job); });
  } catch (const std::system_error&) {
    // No thread to be had: the request fails like any other that got no answer.
    std::lock_guard lock(state_->mutex);
    job->result.error = "Could not start the request";
    job->done = true;
  }
  return job->id;
}

void HttpClientTransport::Cancel(RequestId id) {
  HttpCallback dropped;
  {
    std::lock_guard lock(state_->mutex);
    auto it = state_->jobs.find(id);
    if (it == state_->jobs.end() || it->second->cancelled) return;
    it->second->cancelled = true;
    if (it->second->client != nullptr) it->second->client->stop();
    dropped = std::move(it->second->callback);
  }
}

void HttpClientTransport::Poll() {
  std::vector<RequestId> due;
  std::vector<std::shared_ptr<State::Job>> reaped;
  {
    std::unique_lock lock(state_->mutex);
    const RequestId sentBefore = state_->nextId;
    if (state_->options.lockstep) {
      const auto limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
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
        reaped.push_back(it->second);
        it = state_->jobs.erase(it);
        continue;
      }
      if (it->second->done) due.push_back(it->first);
      ++it;
    }
  }
  for (auto& job : reaped) {
    if (job->worker.joinable()) job->worker.join();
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
    if (job->worker.joinable()) job->worker.join();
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
