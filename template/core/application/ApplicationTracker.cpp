/*
 * Gathers the engine's quitting signal, the end of play and the tracker's own removal into one
 * quit event. Subscribers and the quitting flag live in a function-local static, so they can be
 * reached without a tracker instance.
 */
#include "template/core/application/ApplicationTracker.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "template/core/locator/EngineStatics.h"

namespace Corvane {
namespace {

struct TrackerState {
  engine::Event<> onPause;
  engine::Event<> onQuit;
  bool isQuitting = false;
  bool resetHooked = false;
};

TrackerState& State() {
  static TrackerState state;
  // Without the reset, subscribers and a raised quitting flag would carry over from one engine to
  // the next.
  detail::ResetWithEngine(state.resetHooked, [] {
    state.onPause.Clear();
    state.onQuit.Clear();
    state.isQuitting = false;
  });
  return state;
}

}  // namespace

engine::Event<>& ApplicationTracker::OnPause() { return State().onPause; }
engine::Event<>& ApplicationTracker::OnQuit() { return State().onQuit; }
bool ApplicationTracker::IsQuitting() { return State().isQuitting; }
bool ApplicationTracker::IsPlaying() { return engine::Application::isPlaying(); }

void ApplicationTracker::Initialize() { Instantiate(true); }

void ApplicationTracker::Init() {
  SingletonMonobehavior::Init();
  quitting_ = engine::Connect(engine::Engine::Current().Quitting, [] { RaiseOnQuit(); });
}

void ApplicationTracker::DeInit() {
  SingletonMonobehavior::DeInit();
  RaiseOnQuit();
  quitting_.Reset();
}

void ApplicationTracker::Update() {
  if (!IsPlaying() && !IsQuitting()) RaiseOnQuit();
}

void ApplicationTracker::OnApplicationPause(bool paused) {
  if (paused) OnPause().Invoke();
}

void ApplicationTracker::RaiseOnQuit() {
  auto& state = State();
  // Set before the handlers run, so they already see IsQuitting as true.
  state.isQuitting = true;
  state.onQuit.Invoke();
  // Several paths can lead here in one shutdown; with the list emptied, a later call does not
  // notify the same subscribers again.
  state.onQuit.Clear();
}

}  // namespace Corvane
