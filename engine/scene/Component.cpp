/*
 * Implements what components share: access to their object, cleanup on destruction, enabling,
 * routines and delayed calls. Routines and delayed calls live in lists held by the world, each
 * entry tagged with its owner, while the behaviour keeps only counts. Those counts let the stop
 * and cancel methods return early when nothing is pending, so they must change together with the
 * lists.
 */
#include "engine/scene/Component.h"

#include "engine/scene/detail/World.h"

namespace engine {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

CancellationToken Component::GetCancellationTokenOnDestroy() {
  if (!destroySource_) {
    destroySource_ = std::make_unique<CancellationTokenSource>();
    // The source is made on first request, so one made after destruction has to be cancelled here
    // to hand out a cancelled token.
    if (destroyCalled_ || !IsAlive()) destroySource_->Cancel();
  }
  return destroySource_->Token();
}

void Component::DisposeOnDestroy(Disposable handle) {
  if (handle.IsDisposed()) return;
  if (!disposables_) {
    // The set must exist before Register, as the callback uses it and may run during that very
    // call.
    disposables_ = std::make_unique<CompositeDisposable>();
    // Runs at once when the token is already cancelled, leaving the set disposed.
    GetCancellationTokenOnDestroy().Register([this] { disposables_->Dispose(); }).Release();
  }
  disposables_->Add(std::move(handle));
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // The flag is already changed by now; a dying or dead behaviour keeps the new value but the
  // world is not told.
  if (dying_ || destroyCalled_ || !IsAlive()) return;
  auto& world = World::Current();
  if (value) {
    world.EnableComponent(*this);
  } else {
    world.DisableComponent(*this);
  }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && enabledState_; }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!routine.Valid()) return {};
  // Only the object has to be active; a disabled behaviour may still start routines.
  if (!IsAlive() || dying_ || !gameObject().activeInHierarchy()) {
    Debug::LogError("Routine couldn't be started because the object '" + name() + "' is inactive.");
    return {};
  }
  auto& world = World::Current();
  auto state = std::make_shared<detail::RoutineState>();
  state->owner = this;
  state->root = routine.Release();
  state->root.promise().state = state.get();
  world.routines_.push_back(state);
  // Listed and counted before the first resume, because the routine's opening steps may call
  // StopAllRoutines, which does nothing while the count is 0.
  ++routineCount_;
  world.ResumeRoutine(state, state->root);
  return RoutineHandle(state);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  auto state = handle.state_.lock();
  if (!state || state->owner != this) return;
  World::Current().StopRoutine(*state);
}

void Behaviour::StopAllRoutines() {
  if (routineCount_ > 0) World::Current().StopRoutinesOf(*this);
}

std::uint64_t Behaviour::InvokeDelayed(std::function<void()> fn, float seconds) {
  if (!fn || !IsAlive() || destroyCalled_) return 0;
  auto& world = World::Current();
  const auto& clock = world.engine().GetClock();
  // Delays are kept in whole microseconds: 1.5 seconds becomes 1500000, and a negative delay
  // counts as 0.
  auto us = static_cast<std::int64_t>(std::llround(static_cast<double>(seconds < 0 ? 0.0f : seconds) * 1e6));
  auto id = ++world.lastInvokeId_;
  world.invokes_.push_back({id, this, std::string(), std::move(fn), clock.frameCount, us, 0, false});
  ++invokeCount_;
  return id;
}

std::uint64_t Behaviour::Invoke(std::string name, std::function<void()> operation, float seconds) {
  if (name.empty()) return 0;
  const std::uint64_t id = InvokeDelayed(std::move(operation), seconds);
  // InvokeDelayed appended the call just before, so it is still the last entry; on a 0 id nothing
  // was added and back() must not be touched.
  if (id != 0) World::Current().invokes_.back().name = std::move(name);
  return id;
}

void Behaviour::CancelInvoke(std::string_view name) {
  if (invokeCount_ == 0 || name.empty()) return;
  for (auto& call : World::Current().invokes_) {
    if (call.owner == this && !call.done && call.name == name) {
      // The entry is marked rather than erased, so the list keeps its shape for this loop.
      // Clearing `fn` frees what it captured, and the `done` test keeps a call from being counted
      // down twice.
      call.done = true;
      call.fn = nullptr;
      --invokeCount_;
    }
  }
}

bool Behaviour::IsInvoking(std::string_view name) const {
  if (invokeCount_ == 0 || name.empty()) return false;
  for (const auto& call : World::Current().invokes_) {
    if (call.owner == this && !call.done && call.name == name) return true;
  }
  return false;
}

void Behaviour::CancelInvoke(std::uint64_t id) {
  if (invokeCount_ == 0) return;
  for (auto& call : World::Current().invokes_) {
    // The owner is compared too, so an id from another behaviour cancels nothing.
    if (call.id == id && call.owner == this && !call.done) {
      call.done = true;
      call.fn = nullptr;
      --invokeCount_;
      return;
    }
  }
}

void Behaviour::CancelInvoke() {
  if (invokeCount_ > 0) World::Current().CancelInvokesOf(*this);
}

}  // namespace engine
