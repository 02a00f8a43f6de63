#include "framework/backend/pylon/ServiceBase.h"

#include <map>

#include "engine/async/CompletionSource.h"
#include "engine/core/errors.h"
#include "framework/backend/pylon/MainThreadQueue.h"
#include "framework/backend/pylon/SdkSettings.h"
#include "framework/backend/pylon/detail/SdkState.h"

namespace Pylon {

namespace detail {

struct HttpClientState {
  struct Running {
    engine::net::RequestId id = 0;
    std::weak_ptr<engine::net::IHttpTransport> transport;
    engine::CompletionSource<engine::net::HttpResult> source;
    engine::CancellationRegistration registration;
  };
  std::map<engine::net::RequestId, std::shared_ptr<Running>> running;

  void Cancel(engine::net::RequestId id) {
    auto it = running.find(id);
    if (it == running.end()) return;
    auto entry = it->second;
    running.erase(it);
    if (auto transport = entry->transport.lock()) transport->Cancel(id);
    // The registration may be the one running now: it goes with the entry, after the call.
    MainThreadQueue::Post([entry] {});
    entry->source.TrySetCanceled();
  }
  void CancelAll() {
    std::vector<engine::net::RequestId> ids;
    for (const auto& [id, entry] : running) ids.push_back(id);
    for (auto id : ids) Cancel(id);
  }
};

void CancelAllClients(SdkState& sdk) {
  auto clients = std::move(sdk.clients);
  for (auto& weak : clients) {
    if (auto client = weak.lock()) client->CancelAll();
  }
}

}  // namespace detail

HttpClient::HttpClient() : state_(std::make_shared<detail::HttpClientState>()) {
  auto& clients = detail::State().clients;
  std::erase_if(clients, [](const auto& weak) { return weak.expired(); });
  clients.push_back(state_);
}

HttpClient::~HttpClient() {
  // Whoever still waits learns it; the transport drops the callbacks.
  state_->CancelAll();
}

engine::Task<engine::net::HttpResult> HttpClient::SendAsync(engine::net::HttpRequest request,
                                                            engine::CancellationToken token) {
  return Start(std::move(request), std::nullopt, std::move(token));
}

engine::Task<engine::net::HttpResult> HttpClient::DownloadAsync(engine::net::HttpRequest request,
                                                                engine::net::DownloadTarget target,
                                                                engine::CancellationToken token) {
  return Start(std::move(request), std::move(target), std::move(token));
}

engine::Task<engine::net::HttpResult> HttpClient::Start(engine::net::HttpRequest request,
                                                        std::optional<engine::net::DownloadTarget> target,
                                                        engine::CancellationToken token) {
  if (token.IsCancellationRequested()) return engine::Task<engine::net::HttpResult>::FromCanceled();
  auto transport = SdkSettings::Transport();
  engine::CompletionSource<engine::net::HttpResult> source;
  auto task = source.Task();
  if (!transport) {
    MainThreadQueue::Post([source]() mutable {
      engine::net::HttpResult result;
      result.error = "No HTTP transport";
      source.TrySetResult(std::move(result));
    });
    return task;
  }
  auto entry = std::make_shared<detail::HttpClientState::Running>();
  entry->transport = transport;
  entry->source = source;
  std::weak_ptr<detail::HttpClientState> weak = state_;
  std::weak_ptr<detail::HttpClientState::Running> weakEntry = entry;
  // Callbacks never run inside Send, so the entry knows its id by the time one does.
  engine::net::HttpCallback delivered = [weak, weakEntry](const engine::net::HttpResult& result) {
    auto held = weakEntry.lock();
    if (!held) return;
    if (auto state = weak.lock()) state->running.erase(held->id);
    held->source.TrySetResult(engine::net::HttpResult(result));
  };
  const auto id = target ? transport->Download(std::move(request), std::move(*target), std::move(delivered))
                         : transport->Send(std::move(request), std::move(delivered));
  entry->id = id;
  state_->running[id] = entry;
  if (token.CanBeCanceled()) {
    entry->registration = token.Register([weak, id] {
      if (auto state = weak.lock()) state->Cancel(id);
    });
  }
  return task;
}

void HttpClient::CancelAll() { state_->CancelAll(); }

ServiceBase::ServiceBase(std::string name, std::shared_ptr<Session> session)
    : name_(std::move(name)), session_(std::move(session)) {}

ServiceBase::~ServiceBase() = default;

void ServiceBase::Dispose() {
  if (disposed_) return;
  Dispose(true);
}

void ServiceBase::Dispose(bool disposing) {
  if (disposing) {
    cancellation_.Cancel();
    http_.CancelAll();
  }
  disposed_ = true;
}

void ServiceBase::ThrowIfDisposed() const {
  if (disposed_) throw engine::ObjectDisposedException(name_, "Can't accomplish request - session was disposed!");
}

}  // namespace Pylon
