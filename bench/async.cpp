// Task library costs: a frame's price with many pending timers, and the price of resuming a task
// against a bare coroutine handle.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <exception>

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

// The baseline: a coroutine with no library around it, resumed by its handle.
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

void BM_ResumeBareHandle(benchmark::State& state) {
  long sum = 0;
  auto bare = BareLoop(sum);
  bare.handle.resume();  // to its first suspension
  for (auto _ : state) bare.handle.resume();
  benchmark::DoNotOptimize(sum);
  bare.handle.destroy();
}
BENCHMARK(BM_ResumeBareHandle);

Task<> SourceLoop(CompletionSource<int>& next, long& sum) {
  for (;;) sum += co_await next.Task();
}

// A task awaiting a completion source, resumed inside TrySetResult; each round takes a new
// source, as callers do.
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

BENCHMARK_MAIN();
