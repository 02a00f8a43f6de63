/*
 * Lets a source tell its tokens' holders, once, that work should stop. Source and tokens share one
 * CancellationState, while a registration refers to it weakly by id. Cancel runs the registered
 * callbacks in order of registration, and Remove takes one out, before or during that run. Nothing
 * here locks, so all of it must stay on one thread.
 */
#include "engine/async/Cancellation.h"

#include <algorithm>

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
  std::size_t dead = 0;  // removed entries not yet erased from `entries`
  // The snapshot Cancel() is running: a registration disposed before its turn must not run.
  std::vector<std::shared_ptr<Entry>>* firing = nullptr;

  void Cancel() {
    if (cancelled) return;
    cancelled = true;
    // The callbacks run from a local list, because they may register or dispose others. New
    // registrations find `cancelled` set and run at once, so `entries` stays empty from here on.
    auto snapshot = std::move(entries);
    entries.clear();
    dead = 0;
    firing = &snapshot;
    // Clears the pointer to the local snapshot even when a callback throws.
    struct Done {
      CancellationState* s;
      ~Done() { s->firing = nullptr; }
    } done{this};
    for (auto& e : snapshot) {
      if (!e->alive) continue;
      // Marked before the call, so a callback that disposes its own registration finds nothing to
      // remove.
      e->alive = false;
      auto cb = std::move(e->cb);
      cb();
    }
  }

  // Ids grow with each registration and erasing keeps their order, so an entry is found by
  // bisection and erased lazily: thousands of waits on one token ending one by one stay linear.
  static Entry* Find(std::vector<std::shared_ptr<Entry>>& list, std::uint64_t id) {
    auto it = std::lower_bound(list.begin(), list.end(), id,
                               [](const std::shared_ptr<Entry>& e, std::uint64_t v) { return e->id < v; });
    return it != list.end() && (*it)->id == id && (*it)->alive ? it->get() : nullptr;
  }
  void Remove(std::uint64_t id) {
    bool pending = true;
    Entry* e = Find(entries, id);
    // During Cancel the entry sits in the snapshot. It is only marked there, not erased, since the
    // loop is still walking that list.
    if (!e && firing) {
      e = Find(*firing, id);
      pending = false;
    }
    if (!e) return;
    e->alive = false;
    auto cb = std::move(e->cb);  // its captures go when this returns
    // Sweeps once more than half are dead: of 4 entries, the third removal (6 > 4) erases three
    // and leaves one.
    if (pending && ++dead * 2 > entries.size()) {
      std::erase_if(entries, [](const std::shared_ptr<Entry>& x) { return !x->alive; });
      dead = 0;
    }
  }
};
}  // namespace detail

bool CancellationToken::IsCancellationRequested() const { return state_ && state_->cancelled; }

CancellationRegistration CancellationToken::Register(std::function<void()> cb) const {
  if (!state_ || !cb) return {};
  // Too late to wait, so the callback runs inside this call and there is nothing to dispose.
  if (state_->cancelled) {
    cb();
    return {};
  }
  // Ids start at 1; 0 marks a registration that holds nothing.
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
    // The registration held so far is removed first, or its callback would stay in the list with
    // no handle to it.
    Dispose();
    state_ = std::move(other.state_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

void CancellationRegistration::DisposeRegistered() {
  // If the state is already gone, so is the callback, and only the handle is cleared.
  if (auto s = state_.lock()) s->Remove(id_);
  state_.reset();
  id_ = 0;
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource::~CancellationTokenSource() { links_.clear(); }

std::unique_ptr<CancellationTokenSource> CancellationTokenSource::CreateLinkedTokenSource(
    std::vector<CancellationToken> tokens) {
  auto source = std::make_unique<CancellationTokenSource>();
  // The parents' callbacks hold the linked state weakly, so a long-lived parent token does not
  // keep it alive.
  auto weak = std::weak_ptr<detail::CancellationState>(source->state_);
  for (auto& t : tokens) {
    // A token already cancelled runs the callback inside Register, which makes linking the rest
    // pointless.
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

// Drops waiting callbacks without running them, and later Cancel calls do nothing.
// IsCancellationRequested keeps its answer.
void CancellationTokenSource::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  links_.clear();
  for (auto& e : state_->entries) e->alive = false;
  state_->entries.clear();
  state_->dead = 0;
}

}  // namespace engine
