// Task library costs: a frame's price with many pending timers, and the price of resuming a task
// against a bare coroutine awaiting the same kind of wait.
//
// The resume claims are read off one run, each against a bare coroutine that awaits the same
// kind of wait done the least possible way, so both sides pay for registering the wait and
// finding the coroutine again, and the ratio is the library's share alone. (A bare handle
// resumed with no wait at all, BM_ResumeBareHandle, is the floor under both; against it a
// ratio would count the wait's own bookkeeping as the library's.)
// - BM_FrameResumingEveryTask/10000 against BM_FrameResumingEveryBareCoroutine/10000: tasks
//   awaiting NextFrame, resumed by the engine's frames, against coroutines whose awaiter queues
//   them and a loop that resumes the queue of the frame before.
// - BM_ResumeTaskFromCompletionSource_Prebuilt against BM_ResumeBareFromSlot: a task awaiting
//   a CompletionSource<int> is resumed inside TrySetResult; it adds the result, takes the next
//   source's task and awaits it again. The sources are made before the timed part, a batch at a
//   time, and the ended ones are freed after it; only the rounds are timed, by hand
//   (UseManualTime; its CPU column counts the untimed setup too, so ignore it). The bare side
//   leaves its handle in a slot that completing empties and resumes.
// - BM_ResumeTaskFromCompletionSource: the same loop, but each round also makes the next source
//   and frees the ended one, as callers do: the resume plus a source's life.
// BM_NewCompletionSource shows a source's life alone.
//
// The frame's price with many waiting tasks: BM_FrameWithWaitingTasks keeps N tasks waiting on
// frame counts in a rotation that ends kDuePerFrame of them each frame, so its Args differ in the
// waits pending only; BM_FrameResumingEveryTask resumes all N every frame.
//
// The program checks its bounds after the run (bench/Bounds.h). A hundred times the waits
// pending may cost three times the frame, for the timers' heap (log n) and the caches: a cost
// that grew with every pending wait would be a hundred times.
#include <benchmark/benchmark.h>

#include <chrono>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>
#include <vector>

#include "bench/Bounds.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"

namespace {

using engine::CompletionSource;
using engine::Engine;
using engine::Task;

Task<> FarDelay() { co_await engine::Delay(1'000'000'000); }  // about 11 days: never due here

// One frame with N delays pending far in the future; compare the Args to read the ratio.
void BM_FrameWithPendingDelays(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) FarDelay().Forget();
  engine.Step();
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameWithPendingDelays)->Arg(100)->Arg(10000);

constexpr int kDuePerFrame = 10;

Task<> EveryFrames(int first, int period, long& resumes) {
  co_await engine::DelayFrames(first);
  for (;;) {
    ++resumes;
    co_await engine::DelayFrames(period);
  }
}

// N tasks waiting, kDuePerFrame of them ending (and waiting again) in every frame.
void BM_FrameWithWaitingTasks(benchmark::State& state) {
  Engine engine;
  const int waiting = static_cast<int>(state.range(0));
  const int period = waiting / kDuePerFrame;
  long resumes = 0;
  for (int i = 0; i < waiting; ++i) EveryFrames(1 + i % period, period, resumes).Forget();
  engine.RunFrames(period);  // every task in its rotation
  resumes = 0;
  for (auto _ : state) engine.Step();
  if (resumes != static_cast<long>(state.iterations()) * kDuePerFrame) state.SkipWithError("not every due task ended");
}
// Medians of a few runs: the ratio is read off a loaded machine.
BENCHMARK(BM_FrameWithWaitingTasks)->Arg(100)->Arg(10000)->Repetitions(5)->ReportAggregatesOnly(true);

Task<> NextFrames(long& resumes) {
  for (;;) {
    co_await engine::NextFrame();
    ++resumes;
  }
}

// N tasks, every one resumed in every frame.
void BM_FrameResumingEveryTask(benchmark::State& state) {
  Engine engine;
  long resumes = 0;
  for (int i = 0; i < state.range(0); ++i) NextFrames(resumes).Forget();
  engine.Step();
  resumes = 0;
  for (auto _ : state) engine.Step();
  if (resumes != static_cast<long>(state.iterations()) * state.range(0)) state.SkipWithError("a task missed a frame");
  state.SetItemsProcessed(resumes);
}
BENCHMARK(BM_FrameResumingEveryTask)->Arg(1000)->Arg(10000)->Repetitions(5)->ReportAggregatesOnly(true);

// The baseline: a coroutine with no library around it.
struct Bare {
  struct promise_type {
    Bare get_return_object() { return Bare{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  std::coroutine_handle<promise_type> handle;
};

Bare BareLoop(long& sum) {
  for (;;) {
    co_await std::suspend_always{};
    ++sum;
  }
}

// A resume with no wait at all: nothing queues the coroutine and nothing finds it again.
void BM_ResumeBareHandle(benchmark::State& state) {
  long sum = 0;
  auto bare = BareLoop(sum);
  bare.handle.resume();  // to its first suspension
  for (auto _ : state) bare.handle.resume();
  benchmark::DoNotOptimize(sum);
  bare.handle.destroy();
}
BENCHMARK(BM_ResumeBareHandle);

// The least a next-frame wait can be: the awaiter queues its coroutine, and a frame resumes the
// queue of the frame before in order. This is what a task's next-frame wait is held against, so
// both sides pay for a wait being registered and found again, not only for the resume.
struct BareFrames {
  std::vector<std::coroutine_handle<>> waiting;
  std::vector<std::coroutine_handle<>> running;
  void Step() {
    running.swap(waiting);
    for (auto h : running) h.resume();
    running.clear();
  }
};

struct BareNextFrame {
  BareFrames& frames;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) { frames.waiting.push_back(h); }
  void await_resume() const noexcept {}
};

Bare BareNextFrames(BareFrames& frames, long& resumes) {
  for (;;) {
    co_await BareNextFrame{frames};
    ++resumes;
  }
}

// N bare coroutines, every one resumed in every frame: BM_FrameResumingEveryTask without the
// library. Its frames also run the engine's other stages, a fixed cost spread over the N.
void BM_FrameResumingEveryBareCoroutine(benchmark::State& state) {
  BareFrames frames;
  long resumes = 0;
  std::vector<Bare> loops;
  for (int i = 0; i < state.range(0); ++i) loops.push_back(BareNextFrames(frames, resumes));
  for (auto& loop : loops) loop.handle.resume();  // each to its first wait
  resumes = 0;
  for (auto _ : state) frames.Step();
  if (resumes != static_cast<long>(state.iterations()) * state.range(0)) state.SkipWithError("a coroutine missed a frame");
  state.SetItemsProcessed(resumes);
  for (auto& loop : loops) loop.handle.destroy();
}
BENCHMARK(BM_FrameResumingEveryBareCoroutine)->Arg(10000)->Repetitions(5)->ReportAggregatesOnly(true);

// The least a one-shot completion can be: the awaiter leaves its coroutine in a slot, and
// completing takes it out and resumes it. What a task awaiting a CompletionSource is held against.
struct BareSlot {
  std::coroutine_handle<> waiter;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) noexcept { waiter = h; }
  int await_resume() const noexcept { return 1; }
  void Complete() { std::exchange(waiter, {}).resume(); }
};

Bare BareSlotLoop(BareSlot& slot, long& sum) {
  for (;;) sum += co_await slot;
}

void BM_ResumeBareFromSlot(benchmark::State& state) {
  long sum = 0;
  BareSlot slot;
  auto bare = BareSlotLoop(slot, sum);
  bare.handle.resume();  // to its first wait
  for (auto _ : state) slot.Complete();
  if (sum != static_cast<long>(state.iterations())) state.SkipWithError("a resume was lost");
  bare.handle.destroy();
}
BENCHMARK(BM_ResumeBareFromSlot);

Task<> SourceLoop(CompletionSource<int>& next, long& sum) {
  for (;;) sum += co_await next.Task();
}

// A task awaiting a completion source, resumed inside TrySetResult; each round makes the next
// source and frees the ended one, as callers do.
void BM_ResumeTaskFromCompletionSource(benchmark::State& state) {
  Engine engine;
  long sum = 0;
  CompletionSource<int> next;
  auto loop = SourceLoop(next, sum);
  for (auto _ : state) {
    CompletionSource<int> current = std::move(next);
    next = CompletionSource<int>();
    current.TrySetResult(1);
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ResumeTaskFromCompletionSource);

// The resume alone: the same loop, but the sources are made before the timed part, a batch at a
// time, and the ended ones are freed after it. Each round swaps a fresh source into `next` (a
// few pointer moves, counted against the task) and ends the one the task awaits. The two clock
// reads per batch add up to about 0.2 ns a round.
void BM_ResumeTaskFromCompletionSource_Prebuilt(benchmark::State& state) {
  constexpr std::size_t kBatch = 256;
  Engine engine;
  long sum = 0;
  CompletionSource<int> next;
  auto loop = SourceLoop(next, sum);
  std::vector<CompletionSource<int>> batch;
  while (state.KeepRunningBatch(kBatch)) {
    batch.clear();  // frees the states ended in the previous batch
    batch.resize(kBatch);
    const auto start = std::chrono::steady_clock::now();
    for (auto& fresh : batch) {
      std::swap(next, fresh);
      fresh.TrySetResult(1);
    }
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  if (sum != static_cast<long>(state.iterations())) state.SkipWithError("a resume was lost");
}
BENCHMARK(BM_ResumeTaskFromCompletionSource_Prebuilt)->UseManualTime();

// What a new source costs by itself (one heap state), to read the resume's own share above.
void BM_NewCompletionSource(benchmark::State& state) {
  for (auto _ : state) {
    CompletionSource<int> source;
    benchmark::DoNotOptimize(&source);
  }
}
BENCHMARK(BM_NewCompletionSource);

// Awaiting a task that has already ended goes on without suspending.
Task<> AwaitCompleted(benchmark::State& state) {
  long sum = 0;
  for (auto _ : state) sum += co_await Task<int>::FromResult(1);
  benchmark::DoNotOptimize(sum);
}

void BM_AwaitCompletedTask(benchmark::State& state) {
  Engine engine;
  auto run = AwaitCompleted(state);
}
BENCHMARK(BM_AwaitCompletedTask);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithBounds(
      argc, argv,
      {{"task resume from a next-frame wait / bare", "BM_FrameResumingEveryTask/10000/repeats:5",
        "BM_FrameResumingEveryBareCoroutine/10000/repeats:5", 3.0},
       {"task resume from a completion source / bare", "BM_ResumeTaskFromCompletionSource_Prebuilt/manual_time",
        "BM_ResumeBareFromSlot", 3.0},
       {"frame with 10,000 waiting tasks / with 100 (10 due in each)", "BM_FrameWithWaitingTasks/10000/repeats:5",
        "BM_FrameWithWaitingTasks/100/repeats:5", 3.0},
       {"frame resuming 10,000 tasks / 10 x one resuming 1,000", "BM_FrameResumingEveryTask/10000/repeats:5",
        "BM_FrameResumingEveryTask/1000/repeats:5", 1.5, 10.0}});
}
