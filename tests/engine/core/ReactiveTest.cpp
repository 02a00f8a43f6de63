/*
 * Checks how values travel from sources to observers and how subscriptions end. A ReactiveProperty
 * holds a value and notifies when it changes, a Subject passes on whatever OnNext is given, and
 * Select and Switch build further streams on top. Subscribe returns a Disposable that ends the
 * subscription when it is disposed, destroyed or overwritten, so a handle has to be kept for as
 * long as delivery is wanted.
 */
#include "engine/core/Reactive.h"
#include "engine/testing/Trace.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(ReactiveProperty, SubscribeDoesNotReplayAndEqualValuesDoNotNotify) {
  ReactiveProperty<float> progress(0.0f);
  std::vector<float> seen;
  auto sub = progress.Subscribe([&](const float& v) { seen.push_back(v); });
  EXPECT_TRUE(seen.empty());

  // Six sets give three notifications: 0.0 equals the starting value, and the second 0.5 and
  // second 1.0 repeat the value before them. The last 0.5 counts, because the comparison is with
  // the current value and not with all values seen.
  for (float v : {0.0f, 0.5f, 0.5f, 1.0f, 1.0f, 0.5f}) progress.SetValue(v);
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.5f}));
  EXPECT_EQ(progress.Value(), 0.5f);

  sub.Dispose();
  progress.SetValue(2.0f);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(progress.ObserverCount(), 0u);
}

TEST(ReactiveProperty, ReadOnlyViewSeesChangesOfOptionalText) {
  ReactiveProperty<std::optional<std::string>> info;
  const ReadOnlyReactiveProperty<std::optional<std::string>>& view = info;
  std::vector<std::optional<std::string>> seen;
  auto sub = view.Subscribe([&](const auto& v) { seen.push_back(v); });
  info.SetValue(std::nullopt);  // equal to the initial none
  info.SetValue("Loading");
  info.SetValue(std::nullopt);
  EXPECT_EQ(seen, (std::vector<std::optional<std::string>>{"Loading", std::nullopt}));
  EXPECT_EQ(view.Value(), std::nullopt);
}

TEST(ReactiveProperty, DisposingInsideANotificationIsSafe) {
  ReactiveProperty<int> value(0);
  testing::Trace calls;
  // Declared ahead of the subscriptions because the first callback captures two of them by
  // reference and disposes them.
  Disposable first, second, third;
  first = value.Subscribe([&](const int& v) {
    calls.Add("first " + std::to_string(v));
    first.Dispose();   // itself, while running
    second.Dispose();  // a later observer of the same delivery
  });
  second = value.Subscribe([&](const int& v) { calls.Add("second " + std::to_string(v)); });
  third = value.Subscribe([&](const int& v) { calls.Add("third " + std::to_string(v)); });

  // While 1 is delivered, the first observer removes itself and the second, which then gets
  // nothing although it was subscribed when the delivery began. The third still gets 1, and 2
  // reaches it alone.
  value.SetValue(1);
  value.SetValue(2);
  EXPECT_EQ(calls.Texts(), (std::vector<std::string>{"first 1", "third 1", "third 2"}));
}

TEST(ReactiveProperty, ObserverSettingTheValueAgainGivesEveryoneAConsistentOrder) {
  ReactiveProperty<int> value(0);
  testing::Trace calls;
  auto a = value.Subscribe([&](const int& v) {
    calls.Add("a" + std::to_string(v));
    // Runs a whole delivery of 2 inside a's callback. The test for 1 ends the recursion, and the
    // last argument b receives is therefore older than the property's current value.
    if (v == 1) value.SetValue(2);
  });
  auto b = value.Subscribe([&](const int& v) { calls.Add("b" + std::to_string(v)); });
  value.SetValue(1);
  // b still receives 1 (its copy of the delivered value), after the nested delivery of 2.
  EXPECT_EQ(calls.Texts(), (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST(ReactiveProperty, HandleMayOutliveItsProperty) {
  Disposable sub;
  // Declared outside the block so that both the handle and the stream outlive the property.
  Observable<int> stream;
  {
    ReactiveProperty<int> value(0);
    sub = value.Subscribe([](const int&) {});
    stream = value.AsObservable();
  }
  sub.Dispose();  // no source any more: nothing to do, nothing touched
  auto late = stream.Subscribe([](const int&) {});
  // Subscribing to a stream whose source is gone gives a handle that is already disposed, which
  // lets the caller notice.
  EXPECT_TRUE(late.IsDisposed());
}

TEST(Subject, DeliversInSubscriptionOrderAndSelectMaps) {
  Subject<int> subject;
  testing::Trace seen;
  auto a = subject.Subscribe([&](const int& v) { seen.Add("a" + std::to_string(v)); });
  // The intermediate streams are temporaries that end with this statement; the subscription must
  // go on working without them.
  auto b = subject.AsObservable()
               .Select([](const int& v) { return std::to_string(v * 10); })
               .Subscribe([&](const std::string& v) { seen.Add("b" + v); });
  subject.OnNext(1);
  subject.OnNext(1);  // a stream is not distinct
  EXPECT_EQ(seen.Texts(), (std::vector<std::string>{"a1", "b10", "a1", "b10"}));
}

TEST(Switch, FollowsOnlyTheLatestInnerStream) {
  Subject<int> selector;
  Subject<std::string> left, right;
  auto mapped = Switch(selector.AsObservable().Select([&](const int& which) {
    return which == 0 ? left.AsObservable() : right.AsObservable();
  }));
  testing::Trace seen;
  auto sub = mapped.Subscribe([&](const std::string& v) { seen.Add(v); });

  left.OnNext("ignored: nothing selected yet");
  selector.OnNext(0);
  left.OnNext("L1");
  selector.OnNext(1);
  // The old inner stream is left at the moment of switching, so L2 has no observer to reach.
  EXPECT_EQ(left.ObserverCount(), 0u);
  left.OnNext("L2");
  right.OnNext("R1");
  selector.OnNext(1);  // the same stream again: resubscribed, still one observer
  EXPECT_EQ(right.ObserverCount(), 1u);
  right.OnNext("R2");
  EXPECT_EQ(seen.Texts(), (std::vector<std::string>{"L1", "R1", "R2"}));

  // One handle stands for two subscriptions, the one on the selector and the one on the current
  // inner stream, and both must go.
  sub.Dispose();
  EXPECT_EQ(selector.ObserverCount(), 0u);
  EXPECT_EQ(right.ObserverCount(), 0u);
}

TEST(Disposable, RunsOnceOnDisposeDestructionOrReassignment) {
  int runs = 0;
  {
    Disposable d([&] { ++runs; });
    d.Dispose();
    d.Dispose();
    EXPECT_TRUE(d.IsDisposed());
  }
  EXPECT_EQ(runs, 1);
  {
    Disposable d([&] { ++runs; });
    // Moving hands over the pending action without running it. The assignment below runs the first
    // action (1 to 2), the end of the block runs the second (2 to 12), and the emptied d adds
    // nothing.
    Disposable moved = std::move(d);
    EXPECT_EQ(runs, 1);
    moved = Disposable([&] { runs += 10; });  // releases the first
    EXPECT_EQ(runs, 2);
  }
  EXPECT_EQ(runs, 12);
}

TEST(CompositeDisposable, DisposesAllOnceInOrderAndLateAdditionsAtOnce) {
  std::vector<int> order;
  {
    CompositeDisposable set;
    for (int i = 1; i <= 3; ++i) set.Add(Disposable([&order, i] { order.push_back(i); }));
    set.Dispose();
    set.Dispose();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // A disposed set stays disposed: it runs a late addition at once instead of holding it, so a
    // subscription added too late does not linger.
    set.Add(Disposable([&] { order.push_back(4); }));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  }
  EXPECT_EQ(order.size(), 4u);  // destruction after Dispose adds nothing

  ReactiveProperty<int> value(0);
  int calls = 0;
  {
    CompositeDisposable set;
    set.Add(value.Subscribe([&](const int&) { ++calls; }));
    // Runs when the block ends and the set is destroyed, so Dispose is called again in the middle
    // of the set's own disposal.
    set.Add(Disposable([&] { set.Dispose(); }));  // reentrant dispose is harmless
    value.SetValue(1);
  }
  value.SetValue(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(value.ObserverCount(), 0u);
}

}  // namespace
}  // namespace engine
