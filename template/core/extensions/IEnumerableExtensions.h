#pragma once
// Picks, shuffles and stepping over sequences. Every random draw is one Range(min, max) of the
// engine's shared generator, so a caller that seeds it and restores its state afterwards gets
// the same result on every run; how many draws each operation makes is part of its contract.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Corvane {

class IEnumerableExtensions {
 public:
  template <class R>
  using Element = std::remove_cvref_t<std::ranges::range_value_t<R>>;
  /// An empty function is an absent predicate.
  template <class R>
  using Predicate = std::type_identity_t<std::function<bool(const Element<R>&)>>;
  template <class R>
  using Weight = std::type_identity_t<std::function<int(const Element<R>&)>>;

  /// One draw over the whole sequence; the default value without a draw when it is empty.
  template <std::ranges::input_range R>
  static Element<R> GetRandom(const R& list) {
    return GetRandom(list, Predicate<R>{});
  }

  /// One draw over the elements that satisfy `predicate` (all when absent), in sequence order;
  /// the default value without a draw when none does.
  template <std::ranges::input_range R>
  static Element<R> GetRandom(const R& list, Predicate<R> predicate) {
    std::vector<Element<R>> counted;
    for (const auto& item : list) {
      if (!predicate || predicate(item)) counted.push_back(item);
    }
    if (counted.empty()) return Element<R>{};
    const int k = engine::Random::Range(0, static_cast<int>(counted.size()));
    return counted[static_cast<std::size_t>(k)];
  }

  /// Up to `trials` picks, stopping at the first one not in `selectedList`; when every pick is
  /// in it, the last pick. Empty `list` or trials below 1: the default value, no draw.
  template <std::ranges::input_range R, std::ranges::input_range S>
  static Element<R> GetRandomDistinct(const R& list, const S& selectedList, int trials = 50) {
    if (std::ranges::empty(list) || trials < 1) return Element<R>{};
    Element<R> pick{};
    for (int i = 0; i < trials; ++i) {
      pick = GetRandom(list);
      if (std::ranges::find(selectedList, pick) == std::ranges::end(selectedList)) return pick;
    }
    return pick;
  }

  /// The position of the first element equal to a uniform pick among the satisfying ones;
  /// -1 without a draw when none satisfies, -1 for an absent list.
  template <std::ranges::input_range R>
  static int GetRandomIndex(const R& list, Predicate<R> predicate) {
    std::vector<Element<R>> counted;
    for (const auto& item : list) {
      if (!predicate || predicate(item)) counted.push_back(item);
    }
    if (counted.empty()) return -1;
    const int k = engine::Random::Range(0, static_cast<int>(counted.size()));
    const Element<R>& pick = counted[static_cast<std::size_t>(k)];
    int index = 0;
    for (const auto& item : list) {
      if (item == pick) return index;
      ++index;
    }
    return -1;
  }
  template <std::ranges::input_range R>
  static int GetRandomIndex(const R* list, Predicate<R> predicate) {
    return list ? GetRandomIndex(*list, std::move(predicate)) : -1;
  }

  /// A position chosen by weight with one draw r = Range(0, S + 1) over the sum S: the first
  /// position whose running sum reaches r. So the first element also wins the draw 0. -1
  /// without a draw for no weights; -1 when none qualifies (only with negative weights).
  template <std::ranges::input_range R>
    requires std::is_convertible_v<std::ranges::range_value_t<R>, int>
  static int GetPriorityRandomIndex(const R& args) {
    if (std::ranges::empty(args)) return -1;
    std::int64_t sum = 0;
    for (const auto& weight : args) sum += static_cast<int>(weight);
    // The shared generator draws ints; a sum past its range is capped rather than wrapped.
    const auto bound = std::clamp<std::int64_t>(sum + 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    const int r = engine::Random::Range(0, static_cast<int>(bound));
    std::int64_t running = 0;
    int index = 0;
    for (const auto& weight : args) {
      running += static_cast<int>(weight);
      if (running >= r) return index;
      ++index;
    }
    return -1;
  }
  template <std::ranges::input_range R>
  static int GetPriorityRandomIndex(const R* args) {
    return args ? GetPriorityRandomIndex(*args) : -1;
  }

  /// Weighted pick: the weights are `priorityPredicate` of each element, in order.
  template <std::ranges::input_range R>
  static Element<R> GetRandomPriority(const R& list, Weight<R> priorityPredicate) {
    std::vector<Element<R>> items;
    std::vector<int> weights;
    for (const auto& item : list) {
      items.push_back(item);
      weights.push_back(priorityPredicate(item));
    }
    const int i = GetPriorityRandomIndex(weights);
    if (i >= 0 && i < static_cast<int>(items.size())) return items[static_cast<std::size_t>(i)];
    return Element<R>{};
  }

  /// Weighted pick among the elements that satisfy `selectPredicate`.
  template <std::ranges::input_range R>
  static Element<R> GetRandomPriority(const R& list, Predicate<R> selectPredicate, Weight<R> priorityPredicate) {
    std::vector<Element<R>> filtered;
    for (const auto& item : list) {
      if (selectPredicate(item)) filtered.push_back(item);
    }
    return GetRandomPriority(filtered, std::move(priorityPredicate));
  }

  /// In-place Fisher-Yates from the top: c elements cost exactly c - 1 draws, Range(0, n) for
  /// n = c down to 2, each swapping its pick with position n - 1.
  template <std::ranges::random_access_range L>
  static void Shuffle(L& list) {
    auto n = static_cast<int>(std::ranges::size(list));
    auto first = std::ranges::begin(list);
    while (n > 1) {
      const int k = engine::Random::Range(0, n);
      --n;
      std::ranges::iter_swap(first + k, first + n);
    }
  }

  /// The last N elements in order; all of them when N reaches the count, none for N <= 0.
  template <std::ranges::input_range R>
  static std::vector<Element<R>> TakeLast(const R& source, int N) {
    std::vector<Element<R>> all(std::ranges::begin(source), std::ranges::end(source));
    if (N <= 0) return {};
    const auto skip = all.size() > static_cast<std::size_t>(N) ? all.size() - static_cast<std::size_t>(N) : 0;
    return std::vector<Element<R>>(all.begin() + static_cast<std::ptrdiff_t>(skip), all.end());
  }

  /// The element after the first occurrence of `current`; with `loop`, the first element after
  /// the last one. The default value when there is none.
  template <std::ranges::input_range R>
  static Element<R> GetNext(const R& source, const Element<R>& current, bool loop = false) {
    try {
      const std::vector<Element<R>> all(std::ranges::begin(source), std::ranges::end(source));
      const auto at = std::ranges::find(all, current);
      if (all.empty()) return Element<R>{};
      if (loop && at == all.end() - 1) return all.front();
      if (at == all.end() || at + 1 == all.end()) return Element<R>{};
      return *(at + 1);
    } catch (...) {
      return Element<R>{};
    }
  }

  /// The element before the first occurrence of `current` (the last element when it does not
  /// occur); with `loop`, the last element before the first one. The default value when there
  /// is none.
  template <std::ranges::input_range R>
  static Element<R> GetPrevious(const R& source, const Element<R>& current, bool loop = false) {
    try {
      const std::vector<Element<R>> all(std::ranges::begin(source), std::ranges::end(source));
      if (all.empty()) return Element<R>{};
      const auto at = std::ranges::find(all, current);
      if (loop && at == all.begin()) return all.back();
      if (at == all.begin()) return Element<R>{};
      return *(at - 1);
    } catch (...) {
      return Element<R>{};
    }
  }
};

}  // namespace Corvane
