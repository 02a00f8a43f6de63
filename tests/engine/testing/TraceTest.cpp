/*
 * Checks the recording tools the engine's tests rely on: a trace that stamps lines with frame and
 * stage, and watchers that keep the arguments of every raise of an event or signal. Stamps come
 * from the running engine, so most tests create an Engine first and add lines or raise events both
 * between frames and inside stage handlers. The later tests cover lifetime: a watcher unsubscribes
 * when it ends, and one made through a sink may outlive its event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/di/SignalBus.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Trace.h"

namespace engine::testing {
namespace {

TEST(Trace, StampsEachLineWithTheFrameAndStageItWasAddedIn) {
  Engine engine;
  Trace trace;
  trace.Add("before");
  engine.AddStageHandler(FrameStage::Update, [&] { trace.Add("update"); });
  engine.AddStageHandler(FrameStage::EndOfFrame, [&] { trace.Add("end"); });
  engine.RunFrames(2);
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"before", "update", "end", "update", "end"}));
  // A line added outside a frame takes the number of the last finished frame, which is 0 before
  // the first step.
  EXPECT_EQ(trace.Stamped(), (std::vector<std::string>{"before@0 between frames", "update@1 Update", "end@1 EndOfFrame",
                                                       "update@2 Update", "end@2 EndOfFrame"}));
  EXPECT_EQ(trace.TextsInFrame(2), (std::vector<std::string>{"update", "end"}));
  // Both frames hold an "end"; the first one counts. A text that was never added gives -1, which
  // no frame has.
  EXPECT_EQ(trace.FrameOf("end"), 1);
  EXPECT_EQ(trace.FrameOf("never"), -1);
  EXPECT_EQ(trace.Count("update"), 2u);
  trace.Clear();
  trace.Add("one");
  engine.Step();
  // Clearing drops the lines but not the clock: two frames have run, so "one" is stamped 2 and the
  // next step is frame 3.
  EXPECT_EQ(trace.Dump(), "  [2 between frames] one\n  [3 Update] update\n  [3 EndOfFrame] end\n");
}

TEST(Trace, WithoutAnEngineLinesAreStampedAsSuch) {
  Trace trace;
  trace.Add("alone");
  EXPECT_EQ(trace.Entries().front().frame, -1);
  EXPECT_EQ(trace.Stamped(), (std::vector<std::string>{"alone@no engine"}));
  trace.Clear();
  EXPECT_EQ(trace.Dump(), "(trace is empty)\n");
}

TEST(EventWatcher, RecordsEveryRaiseWithFrameAndArguments) {
  Engine engine;
  Event<int, const std::string&> event;
  {
    EventWatcher watcher(event);
    EXPECT_EQ(watcher.Dump(), "(never raised)\n");
    // The literal becomes a temporary string that ends with this call, yet the checks afterwards
    // still read it, so the watcher has to keep a copy of its own.
    event.Invoke(7, "seven");
    EXPECT_TRUE(watcher.RaisedOnceWith(7, "seven")) << watcher.Dump();
    EXPECT_FALSE(watcher.RaisedOnceWith(7, "eight"));
    engine.AddStageHandler(FrameStage::Tweens, [&] { event.Invoke(8, "eight"); });
    engine.Step();
    EXPECT_FALSE(watcher.RaisedOnce());
    ASSERT_EQ(watcher.Count(), 2u);
    EXPECT_EQ(watcher.Arg<1>(1), "eight");
    EXPECT_EQ(watcher.ArgsAt(1), std::make_tuple(8, std::string("eight")));
    EXPECT_EQ(watcher.Frames(), (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(watcher.Raises()[1].stage, FrameStage::Tweens);
    EXPECT_EQ(watcher.Dump(), "  [0 between frames] (7, \"seven\")\n  [1 Tweens] (8, \"eight\")\n");
    // Two raises have the indices 0 and 1, so 2 is the first one out of range.
    EXPECT_THROW(watcher.ArgsAt(2), ArgumentOutOfRangeException);
    EXPECT_EQ(event.Count(), 1u);
  }
  EXPECT_TRUE(event.Empty()) << "the watcher leaves with its subscription";
}

// An argument passed by non-const reference is kept as its address. Matching is therefore by
// identity, and a later change to the object shows through the record, as the new id does below.
TEST(EventWatcher, KeepsObjectsPassedByReferenceAsPointers) {
  struct Thing {
    int id;
  };
  Event<Thing&, bool> event;
  EventWatcher watcher(event);
  Thing a{1};
  Thing b{2};
  event.Invoke(a, true);
  EXPECT_TRUE(watcher.RaisedOnceWith(&a, true));
  EXPECT_FALSE(watcher.RaisedOnceWith(&b, true)) << "the very object, not an equal one";
  a.id = 5;
  EXPECT_EQ(watcher.Arg<0>(0)->id, 5);
}

TEST(EventWatcher, MayOutliveTheEventItWatchesThroughASink) {
  // A level's handler goes when its level ends, while the test still reads the result.
  auto event = std::make_unique<Event<int>>();
  // The type is spelled out and the event wrapped in a Sink, the form that allows the event to go
  // first.
  EventWatcher<int> watcher{Sink<int>(*event)};
  event->Invoke(3);
  // Frees the event while the watcher is still subscribed; the record must stay readable after
  // that.
  event.reset();
  EXPECT_TRUE(watcher.RaisedOnceWith(3));
}  // the watcher's end must not reach into the freed event

struct Scored {
  int points = 0;
  // RaisedOnceWith compares the recorded signal with an expected one, which needs this operator.
  bool operator==(const Scored&) const = default;
};

TEST(SignalWatcher, RecordsEachFireOfOneSignalType) {
  di::SignalBus bus;
  bus.DeclareSignal<Scored>();
  {
    SignalWatcher<Scored> watcher(bus);
    bus.Fire(Scored{3});
    EXPECT_TRUE(watcher.RaisedOnceWith(Scored{3}));
    bus.Fire(Scored{4});
    EXPECT_EQ(watcher.Arg<0>(1).points, 4);
    EXPECT_EQ(bus.SubscriberCount<Scored>(), 1u);
  }
  EXPECT_EQ(bus.SubscriberCount<Scored>(), 0u);
}

}  // namespace
}  // namespace engine::testing
