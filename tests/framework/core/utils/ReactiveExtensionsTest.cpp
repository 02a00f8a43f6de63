/*
 * Checks that a stream of streams passes on values from the most recently chosen inner stream, and
 * none after disposal.
 */
#include "framework/core/utils/ReactiveExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Reactive.h"

namespace Corvane::Framework {
namespace {

TEST(ReactiveExtensions, SelectObservableFollowsOnlyTheLatestInnerStream) {
  engine::Subject<int> outer;
  engine::Subject<std::string> left;
  engine::Subject<std::string> right;
  std::vector<std::string> seen;
  // The outer value picks the inner stream: 0 gives left, anything else right.
  auto subscription = ReactiveExtensions::SelectObservable(outer.AsObservable(), [&](const int& which) {
                        return which == 0 ? left.AsObservable() : right.AsObservable();
                      }).Subscribe([&](const std::string& value) { seen.push_back(value); });
  left.OnNext("before any inner");
  outer.OnNext(0);
  left.OnNext("left 1");
  outer.OnNext(1);
  // The outer 1 has already switched to right, so left no longer has a listener here.
  left.OnNext("left dropped");
  right.OnNext("right 1");
  subscription.Dispose();
  right.OnNext("after dispose");
  EXPECT_EQ(seen, (std::vector<std::string>{"left 1", "right 1"}));
}

}  // namespace
}  // namespace Corvane::Framework
