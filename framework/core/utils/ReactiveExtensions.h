#pragma once
// Projections of observable streams.
#include <type_traits>
#include <utility>

#include "engine/core/Reactive.h"

namespace Corvane::Framework {

class ReactiveExtensions {
 public:
  /// Maps every value of `source` to a stream and follows only the latest of them: a new inner
  /// stream unsubscribes the previous one, and the current one's values are passed on.
  template <class TSource, class F>
  static auto SelectObservable(const engine::Observable<TSource>& source, F func) {
    return engine::Switch(source.Select(std::move(func)));
  }
};

}  // namespace Corvane::Framework
