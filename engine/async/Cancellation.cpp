#include "engine/async/Cancellation.h"

#include "engine/core/errors.h"

namespace engine {
namespace detail {
struct CancellationState {
  struct Entry {
    std::uint64_t id;
    std::function<void()> cb;
    bool alive;
  };
  bool cancelled = false;
  std::uint64_t lastId = 0;
  std::vector<std::shared_ptr<Entry>> entries;

  void Cancel() {
    if (cancelled) return;
    cancelled = true;
    auto snapshot = std::move(entries);
    entries.clear();
    for (auto& e : snapshot) {
      if (!e->alive) continue;
      e->alive = false;
      auto cb = std::move(e->cb);
      cb();
    }
  }
  void Remove(std::uint64_t id) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->alive = false;
        entries.erase(it);
        return;
      }
    }
  }
};
}  // namespace detail

bool CancellationToken::IsCancellationRequested() const { return state_ && state_->cancelled; }

CancellationRegistration CancellationToken::Register(std::function<void()> cb) const {
  if (!state_ || !cb) return {};
  if (state_->cancelled) {
    cb();
    return {};
  }
  auto id = ++state_->lastId;
  state_->entries.push_back(std::make_shared<detail::CancellationState::Entry>(
      detail::CancellationState::Entry{id, std::move(cb), true}));
  return CancellationRegistration(state_, id);
}

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state_(std::move(other.state_)), id_(other.id_) {
  other.id_ = 0;
}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
  if (this != &other) {
    Dispose();
    state_ = std::move(other.state_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

void CancellationRegistration::Dispose() {
  if (auto s = state_.lock()) s->Remove(id_);
  state_.reset();
  id_ = 0;
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource::~CancellationTokenSource() { links_.clear(); }

std::unique_ptr<CancellationTokenSource> CancellationTokenSource::CreateLinkedTokenSource(
    std::vector<CancellationToken> tokens) {
  auto source = std::make_unique<CancellationTokenSource>();
  auto weak = std::weak_ptr<detail::CancellationState>(source->state_);
  for (auto& t : tokens) {
    if (source->state_->cancelled) break;
    source->links_.push_back(t.Register([weak] {
      if (auto s = weak.lock()) s->Cancel();
    }));
  }
  return source;
}

bool CancellationTokenSource::IsCancellationRequested() const { return state_->cancelled; }

void CancellationTokenSource::Cancel() {
  if (disposed_) return;
  auto keep = state_;  // a callback may destroy this source
  keep->Cancel();
}

void CancellationTokenSource::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  links_.clear();
  for (auto& e : state_->entries) e->alive = false;
  state_->entries.clear();
}

}  // namespace engine
