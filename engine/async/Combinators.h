#pragma once
// Combining tasks. Each takes its tasks over: work that is still running when the combined task
// has ended goes on, and its later outcome is consumed (never reported as unhandled).
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/errors.h"

namespace engine {

namespace detail {

template <class T>
struct Outcome {
  std::exception_ptr error;
  std::optional<T> value;
};
template <>
struct Outcome<void> {
  std::exception_ptr error;
};

/// Awaits task and hands its outcome to done(Outcome<T>&); the outcome is consumed.
template <class T, class Done>
Task<> Observe(Task<T> task, Done done) {
  Outcome<T> outcome;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
    } else {
      outcome.value.emplace(co_await std::move(task));
    }
  } catch (...) {
    outcome.error = std::current_exception();
  }
  done(outcome);
}

template <class T>
bool Forward(CompletionSource<T>& source, Outcome<T>& outcome) {
  if (outcome.error) return source.TrySetException(outcome.error);
  if constexpr (std::is_void_v<T>) {
    return source.TrySetResult();
  } else {
    return source.TrySetResult(std::move(*outcome.value));
  }
}

template <class T>
Task<> AsVoid(Task<T> task) {
  co_await std::move(task);
}

}  // namespace detail

/// Ends when every task has ended, or fails at once with the first failure in completion order
/// (a cancellation counts) while the others run on.
inline Task<> WhenAll(std::vector<Task<>> tasks) {
  if (tasks.empty()) return Task<>::CompletedTask();
  struct Shared {
    CompletionSource<> source;
    std::size_t remaining = 0;
  };
  auto shared = std::make_shared<Shared>();
  shared->remaining = tasks.size();
  auto result = shared->source.Task();
  for (auto& task : tasks) {
    detail::Observe(std::move(task), [shared](detail::Outcome<void>& o) {
      if (o.error) {
        shared->source.TrySetException(o.error);
      } else if (--shared->remaining == 0) {
        shared->source.TrySetResult();
      }
    }).Forget();
  }
  return result;
}

/// WhenAll giving the results in the tasks' order.
template <class T>
  requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  if (tasks.empty()) return Task<std::vector<T>>::FromResult({});
  struct Shared {
    CompletionSource<std::vector<T>> source;
    std::vector<std::optional<T>> values;
    std::size_t remaining = 0;
  };
  auto shared = std::make_shared<Shared>();
  shared->values.resize(tasks.size());
  shared->remaining = tasks.size();
  auto result = shared->source.Task();
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    detail::Observe(std::move(tasks[i]), [shared, i](detail::Outcome<T>& o) {
      if (o.error) {
        shared->source.TrySetException(o.error);
        return;
      }
      shared->values[i] = std::move(o.value);
      if (--shared->remaining == 0 && !shared->source.IsCompleted()) {
        std::vector<T> out;
        out.reserve(shared->values.size());
        for (auto& v : shared->values) out.push_back(std::move(*v));
        shared->source.TrySetResult(std::move(out));
      }
    }).Forget();
  }
  return result;
}

namespace detail {
/// Tasks of any result types as result-less tasks, in the given order.
template <class... Ts>
std::vector<Task<>> ToVoidTasks(Task<Ts>&&... tasks) {
  std::vector<Task<>> all;
  all.reserve(sizeof...(Ts));
  auto add = [&all]<class T>(Task<T>&& t) {
    if constexpr (std::is_void_v<T>) {
      all.push_back(std::move(t));
    } else {
      all.push_back(AsVoid(std::move(t)));
    }
  };
  (add(std::move(tasks)), ...);
  return all;
}
}  // namespace detail

/// WhenAll over tasks of any result types (results dropped).
template <class... Ts>
  requires(sizeof...(Ts) > 0)
Task<> WhenAll(Task<Ts>... tasks) {
  return WhenAll(detail::ToVoidTasks(std::move(tasks)...));
}

/// Ends like the first task to end: its index, or its failure. The others run on.
inline Task<int> WhenAny(std::vector<Task<>> tasks) {
  if (tasks.empty()) return Task<int>::FromException(ArgumentException("WhenAny needs at least one task.", "tasks"));
  auto source = std::make_shared<CompletionSource<int>>();
  auto result = source->Task();
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    detail::Observe(std::move(tasks[i]), [source, i](detail::Outcome<void>& o) {
      if (o.error) {
        source->TrySetException(o.error);
      } else {
        source->TrySetResult(static_cast<int>(i));
      }
    }).Forget();
  }
  return result;
}

/// WhenAny giving the first task's index and result.
template <class T>
  requires(!std::is_void_v<T>)
Task<std::pair<int, T>> WhenAny(std::vector<Task<T>> tasks) {
  if (tasks.empty()) {
    return Task<std::pair<int, T>>::FromException(ArgumentException("WhenAny needs at least one task.", "tasks"));
  }
  auto source = std::make_shared<CompletionSource<std::pair<int, T>>>();
  auto result = source->Task();
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    detail::Observe(std::move(tasks[i]), [source, i](detail::Outcome<T>& o) {
      if (o.error) {
        source->TrySetException(o.error);
      } else if (!source->IsCompleted()) {
        source->TrySetResult(std::pair<int, T>(static_cast<int>(i), std::move(*o.value)));
      }
    }).Forget();
  }
  return result;
}

/// WhenAny over tasks of any result types: the index of the first to end.
template <class... Ts>
  requires(sizeof...(Ts) > 0)
Task<int> WhenAny(Task<Ts>... tasks) {
  return WhenAny(detail::ToVoidTasks(std::move(tasks)...));
}

/// Ends like task, or with TimeoutException once `seconds` of scaled time have passed first
/// (counted as Delay counts). The task runs on after a time-out.
template <class T>
Task<T> Timeout(Task<T> task, double seconds) {
  if (task.IsCompleted()) return task;
  struct Shared {
    CompletionSource<T> source;
    CancellationTokenSource timer;
  };
  auto shared = std::make_shared<Shared>();
  auto result = shared->source.Task();
  detail::Observe(std::move(task), [shared](detail::Outcome<T>& o) {
    detail::Forward(shared->source, o);
    shared->timer.Cancel();  // frees the timer's wait now rather than at its deadline
  }).Forget();
  if (!result.IsCompleted()) {
    detail::Observe(DelaySeconds(seconds, shared->timer.Token()), [shared](detail::Outcome<void>& o) {
      if (!o.error) shared->source.TrySetException(TimeoutException());
    }).Forget();
  }
  return result;
}

/// Ends like task, or canceled at once when token is cancelled (already, or inside Cancel()).
/// The task runs on after a cancel; its outcome is then consumed.
template <class T>
Task<T> AttachCancellation(Task<T> task, CancellationToken token) {
  if (!token.CanBeCanceled()) return task;
  if (token.IsCancellationRequested()) {
    detail::TaskAccess::Discard(task);
    return Task<T>::FromCanceled();
  }
  if (task.IsCompleted()) return task;
  struct Shared {
    CompletionSource<T> source;
    CancellationRegistration registration;
  };
  auto shared = std::make_shared<Shared>();
  auto result = shared->source.Task();
  std::weak_ptr<Shared> weak = shared;
  shared->registration = token.Register([weak] {
    if (auto s = weak.lock()) s->source.TrySetCanceled();
  });
  detail::Observe(std::move(task), [shared](detail::Outcome<T>& o) {
    shared->registration.Dispose();
    detail::Forward(shared->source, o);
  }).Forget();
  return result;
}

}  // namespace engine
