/*
 * Records dialogs and their listeners in two parallel vectors, where one slot number names the
 * same dialog in both. Show adds to both and may close the dialog at once with a prepared answer;
 * otherwise it stays open until Answer picks it. Both paths go through Close, which defers the
 * listener by a frame.
 */
#include "engine/core/NativeDialog.h"

#include <deque>
#include <memory>

#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/errors.h"

namespace engine {
namespace {

struct NativeDialogState : Facility {
  explicit NativeDialogState(Engine&) {}
  std::vector<NativeDialogRecord> shown;
  std::vector<NativeDialog::Listener> listeners;
  std::deque<int> queued;
  std::optional<int> defaultAnswer;
};

NativeDialogState& State() { return Engine::Current().Get<NativeDialogState>(); }

// The listener is taken by value so that it lives in the coroutine until the wait ends.
Task<> DeliverNextFrame(NativeDialog::Listener listener, int index) {
  co_await NextFrame();
  listener(index);
}

// Marks dialog `slot` answered and delivers the answer at the next update.
void Close(std::size_t slot, int index) {
  auto& state = State();
  state.shown[slot].answer = index;
  // Moved out and nulled so that the slot cannot deliver twice.
  NativeDialog::Listener listener = std::move(state.listeners[slot]);
  state.listeners[slot] = nullptr;
  if (listener) DeliverNextFrame(std::move(listener), index).Forget();
}

}  // namespace

void NativeDialog::Show(std::string title, std::string message, std::vector<std::string> buttons,
                        Listener onDismissed) {
  // Checked before anything changes, so a refused dialog is not recorded and uses up no queued
  // answer.
  if (buttons.size() > MaxButtons) {
    throw ArgumentException("The dialog doesn't support more than three action buttons!");
  }
  auto& state = State();
  state.shown.push_back(NativeDialogRecord{std::move(title), std::move(message), std::move(buttons), std::nullopt});
  state.listeners.push_back(std::move(onDismissed));
  // A queued answer wins over the default: with default 0 and 2, 1 queued, three dialogs get 2, 1,
  // 0.
  std::optional<int> answer = state.defaultAnswer;
  if (!state.queued.empty()) {
    answer = state.queued.front();
    state.queued.pop_front();
  }
  if (answer) Close(state.shown.size() - 1, *answer);
}

void NativeDialog::QueueAnswers(std::vector<int> answers) {
  auto& queued = State().queued;
  queued.insert(queued.end(), answers.begin(), answers.end());
}

void NativeDialog::SetDefaultAnswer(std::optional<int> answer) { State().defaultAnswer = answer; }

bool NativeDialog::Answer(int index) {
  auto& state = State();
  for (std::size_t i = 0; i < state.shown.size(); ++i) {
    if (!state.shown[i].answer) {
      Close(i, index);
      return true;
    }
  }
  return false;
}

const NativeDialogRecord* NativeDialog::Open() {
  for (const auto& record : State().shown) {
    // Points into the vector, so a later Show may invalidate it.
    if (!record.answer) return &record;
  }
  return nullptr;
}

const std::vector<NativeDialogRecord>& NativeDialog::Shown() { return State().shown; }

}  // namespace engine
