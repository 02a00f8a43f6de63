/*
 * Runs tweens and sequences frame by frame on a local Engine and checks values, callbacks,
 * awaiters and lifetimes, mostly at exact frame numbers. A test builds the engine, then objects,
 * then tweens through Tweens, and advances time with RunFrames or Step; values are written and
 * callbacks called during those steps. Callbacks and the Await coroutine note the frame they ran
 * in, so a log shows both order and timing. Parameterised tables cover the kinds of tween, the
 * loops and the wobbles, and later tests cover sequences and targets that are destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/async/CompletionSource.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogRecorder.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// dt 1/60 s is 16667 us: a tween of d seconds finishes at the first frame n with
// n * 16667 >= d * 1e6 (the creation frame not counted).

Task<> Await(Tween tween, std::vector<std::string>& log, CancellationToken token = {}) {
  // The coroutine keeps a reference to the log and may still be waiting after the call returns, so
  // the caller's vector has to live until the wait ends or its frame is destroyed.
  try {
    co_await tween.AwaitCompletion(token);
    log.push_back("completed@" + std::to_string(Time::frameCount()));
  } catch (const OperationCanceledException&) {
    log.push_back("cancelled@" + std::to_string(Time::frameCount()));
  }
}

// One row of the table: how to start a tween, how to read its value back, and where and at which
// frame it must end. The readers return a vec3 even for a single float, so one test body can
// compare them all.
struct KindCase {
  const char* name;
  // Starts the tween on `t` (or on `value`) and returns it.
  std::function<Tween(Transform& t, float& value)> start;
  // Reads the tweened value back as a comparable vector.
  std::function<glm::vec3(const Transform& t, float value)> read;
  glm::vec3 end;
  float duration;
  // The first frame whose total time covers the duration: 0.25 s needs 15 frames (250005 us), 0.5
  // s needs 30 and 1 s needs 60. A zero duration still takes one frame.
  int finishFrame;
  // GoogleTest finds this friend by argument-dependent lookup and prints the row's name instead of
  // its raw bytes.
  friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
};

class TweenKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(TweenKinds, ReachTheirExactEndValueAtTheFinishingFrame) {
  const KindCase& c = GetParam();
  Engine engine;
  auto& go = GameObject::Create("Target");
  Transform& t = go.transform();
  t.SetLocalPosition({1, 2, 3});
  t.SetLocalScale(glm::vec3(1));
  // The 10 degree start gives the rotation rows their ends: the absolute turn to -15 reads back as
  // 345, and the relative turn by 90 ends at 100.
  t.SetLocalEulerAngles({0, 0, 10});
  float value = 0.25f;
  Tween tween = c.start(t, value);
  int completedAt = -1;
  tween.OnComplete([&] { completedAt = static_cast<int>(Time::frameCount()); });

  // Stops one frame short, which pins the finishing frame from both sides. For the zero duration
  // row this runs no frame at all, so it also shows that creating the tween writes nothing yet.
  engine.RunFrames(c.finishFrame - 1);
  EXPECT_FALSE(tween.IsComplete());
  EXPECT_NE(c.read(t, value), c.end);
  engine.Step();
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_EQ(completedAt, c.finishFrame);
  const glm::vec3 got = c.read(t, value);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.end[i], 1e-4f) << c.name << " axis " << i;
  engine.RunFrames(5);
  // Compared exactly with the value just read, not with the table, so even a tiny later write
  // would fail.
  EXPECT_EQ(c.read(t, value), got) << "a finished tween writes nothing more";
}

// The unused float gives these three readers the signature that both case tables expect, one
// through std::function and the other through a plain function pointer.
glm::vec3 LocalPos(const Transform& t, float) { return t.localPosition(); }
glm::vec3 Scale(const Transform& t, float) { return t.localScale(); }
glm::vec3 Euler(const Transform& t, float) { return t.localEulerAngles(); }

// The Move row can be read through the local position because the target has no parent, which
// makes the two positions the same.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenKinds,
    ::testing::Values(
        KindCase{"Scale", [](Transform& t, float&) { return Tweens::Scale(t, glm::vec3(2, 3, 4), 0.5f); }, Scale,
                 {2, 3, 4}, 0.5f, 30},
        KindCase{"UniformScale", [](Transform& t, float&) { return Tweens::Scale(t, 0.5f, 0.25f); }, Scale,
                 glm::vec3(0.5f), 0.25f, 15},
        KindCase{"LocalMove", [](Transform& t, float&) { return Tweens::LocalMove(t, {10, 20, 30}, 1.0f); }, LocalPos,
                 {10, 20, 30}, 1.0f, 60},
        KindCase{"LocalMoveY", [](Transform& t, float&) { return Tweens::LocalMoveY(t, 25, 0.5f); }, LocalPos,
                 {1, 25, 3}, 0.5f, 30},
        KindCase{"Move", [](Transform& t, float&) { return Tweens::Move(t, {-4, 0, 4}, 0.5f); }, LocalPos,
                 {-4, 0, 4}, 0.5f, 30},
        KindCase{"RotateShortest", [](Transform& t, float&) { return Tweens::LocalRotate(t, {0, 0, -15}, 1.0f); },
                 Euler, {0, 0, 345}, 1.0f, 60},
        KindCase{"RotateRelative",
                 [](Transform& t, float&) { return Tweens::LocalRotate(t, {0, 0, 90}, 0.5f, RotateMode::Relative); },
                 Euler, {0, 0, 100}, 0.5f, 30},
        KindCase{"Value",
                 [](Transform&, float& v) {
                   // v refers to the test's own variable, and capturing it by reference binds to
                   // that variable, so both lambdas stay valid after this starter returns.
                   return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 7.5f, 0.5f);
                 },
                 [](const Transform&, float v) { return glm::vec3(v, 0, 0); }, {7.5f, 0, 0}, 0.5f, 30},
        KindCase{"ZeroDuration", [](Transform& t, float&) { return Tweens::Scale(t, 3.0f, 0.0f); }, Scale,
                 glm::vec3(3), 0.0f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tween, ACreationFrameDoesNotCountWhereverInTheFrameItIsMade) {
  Engine engine;
  auto& go = GameObject::Create("Target");
  std::vector<std::string> finished;
  auto make = [&](const std::string& name) {
    // The handlers run in every frame, so this check limits the creation to frame 5.
    if (Time::frameCount() != 5) return;
    // The name is captured by value because the parameter is gone long before the completion
    // callback runs.
    Tweens::LocalMoveX(go.transform(), 2.0f, 0.5f).SetId(name).OnComplete([&finished, name] {
      finished.push_back(name + "@" + std::to_string(Time::frameCount()));
    });
  };
  // In frame 5: before the tween stage (Update), and in the tween stage ahead of the runner
  // (this handler is added before the runner exists); and one made between frames 4 and 5.
  engine.AddStageHandler(FrameStage::Tweens, [&] { make("inTweenStage"); });
  engine.AddStageHandler(FrameStage::Update, [&] { make("inUpdate"); });
  engine.RunFrames(4);
  Tweens::Scale(go.transform(), 2.0f, 0.5f).OnComplete([&] {
    finished.push_back("betweenFrames@" + std::to_string(Time::frameCount()));
  });
  engine.RunFrames(40);
  // 0.5 s takes 30 frames after the creation frame. Made after frame 4, the first ends at 34; the
  // two made during frame 5 end at 35, in the order they were created.
  EXPECT_EQ(finished, std::vector<std::string>({"betweenFrames@34", "inUpdate@35", "inTweenStage@35"}));
}

TEST(Tween, ADelayedTweenReadsItsStartWhenTheDelayRunsOut) {
  Engine engine;
  auto& go = GameObject::Create("Target");
  Transform& t = go.transform();
  int startedAt = -1;
  glm::vec3 startScale{0};
  Tween tween = Tweens::Scale(t, 3.0f, 0.25f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] {
    startedAt = static_cast<int>(Time::frameCount());
  });
  engine.RunFrames(10);
  EXPECT_EQ(t.localScale(), glm::vec3(1)) << "nothing moves during the delay";
  t.SetLocalScale(glm::vec3(2));  // the tween must start from here
  engine.RunFrames(19);
  EXPECT_FALSE(tween.IsStarted());
  engine.Step();  // frame 30: 500010 us >= 500000
  EXPECT_EQ(startedAt, 30);
  startScale = t.localScale();
  // The start falls 10 us into the quarter second of movement, so the scale has already moved from
  // 2 by about 0.00004, hence the tolerance.
  EXPECT_NEAR(startScale.x, 2.0f, 1e-3f);
  engine.RunFrames(14);
  EXPECT_FALSE(tween.IsComplete());
  // At frame 44 the movement is 93 % done: from 2 that gives about 2.93, but from the scale of 1
  // at creation only about 2.87, so this bound tells the two apart.
  EXPECT_GT(t.localScale().x, 2.9f);
  engine.Step();  // frame 45: 750015 us >= 750000
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_EQ(t.localScale(), glm::vec3(3));
}

TEST(Tween, KillStopsWhereItStandsWithoutCallbacksAndCancelsItsAwaiter) {
  Engine engine;
  auto& go = GameObject::Create("Target");
  Transform& t = go.transform();
  std::vector<std::string> log;
  Tween tween = Tweens::LocalMoveX(t, 100, 1.0f)
                    .OnUpdate([&] { log.push_back("update"); })
                    .OnComplete([&] { log.push_back("complete"); });
  // Both tweens share the target t, so without an id of its own this one would be killed along
  // with the first.
  Tween other = Tweens::LocalMoveY(t, 50, 1.0f).SetId(42);
  Await(tween, log).Forget();
  engine.RunFrames(20);
  const float x = t.localPosition().x;
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 100);
  // Drops the update entries of the first 20 frames, so what follows in the log comes from the
  // kill or after it.
  log.clear();

  EXPECT_EQ(Tweens::Kill(t), 1) << "the default id is the target; the other tween has its own id";
  EXPECT_EQ(log, std::vector<std::string>({"cancelled@20"})) << "the awaiter ends inside Kill";
  engine.RunFrames(60);
  EXPECT_EQ(t.localPosition().x, x);
  EXPECT_EQ(log.size(), 1u) << "no update or completion after a kill";
  EXPECT_FALSE(tween.IsActive());
  EXPECT_TRUE(other.IsComplete());
  EXPECT_EQ(t.localPosition().y, 50);
}

TEST(Tween, AKillFromItsOwnUpdateStopsTheCompletion) {
  Engine engine;
  float v = 0;
  bool completed = false;
  // With zero duration the only update and the completion fall due in the same frame, so the kill
  // has to take effect between the two callbacks.
  Tween tween = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.0f).SetId("self");
  tween.OnUpdate([] { Tweens::Kill("self"); }).OnComplete([&] { completed = true; });
  engine.RunFrames(3);
  EXPECT_EQ(v, 1.0f) << "the value was written before the update callback";
  EXPECT_FALSE(completed);
}

TEST(Tween, AwaitersResumeInlineAfterTheCompletionCallback) {
  Engine engine;
  auto& go = GameObject::Create("Target");
  std::vector<std::string> log;
  Tween tween = Tweens::Scale(go.transform(), 2.0f, 0.25f).OnComplete([&] { log.push_back("complete"); });
  Await(tween, log).Forget();
  engine.RunFrames(20);
  EXPECT_EQ(log, std::vector<std::string>({"complete", "completed@15"}));

  // Awaiting a finished tween goes on at once; a cancelled token ends the wait at once.
  log.clear();
  // The entry reads completed@20 and not @15, because it notes the frame in which the await was
  // made, not the one in which the tween finished.
  Await(tween, log).Forget();
  CancellationTokenSource cts;
  Tween running = Tweens::Scale(go.transform(), 1.0f, 1.0f);
  Await(running, log, cts.Token()).Forget();
  // Cancel resumes the waiting coroutine before it returns: the log is checked next without
  // another frame.
  cts.Cancel();
  EXPECT_EQ(log, std::vector<std::string>({"completed@20", "cancelled@20"}));
  EXPECT_TRUE(running.IsActive()) << "cancelling the wait leaves the tween running";
}

// An even number of yoyo passes ends back at the start, so two passes give x = 0 at frame 30.
// Three passes end at 10 at frame 45, since 45 * 16667 us covers 0.75 s.
struct LoopCase {
  int loops;
  LoopType type;
  float endX;
  int finishFrame;
  friend void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : " restart");
  }
};

class TweenLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoops, EndWhereTheirPassesLeaveThem) {
  const LoopCase& c = GetParam();
  Engine engine;
  auto& go = GameObject::Create("Target");
  Transform& t = go.transform();
  int completedAt = -1;
  Tweens::LocalMoveX(t, 10, 0.25f)
      .SetEase(Ease::Linear)
      .SetLoops(c.loops, c.type)
      .OnComplete([&] { completedAt = static_cast<int>(Time::frameCount()); });
  engine.RunFrames(c.finishFrame - 1);
  EXPECT_EQ(completedAt, -1);
  engine.Step();
  EXPECT_EQ(completedAt, c.finishFrame);
  // An exact comparison: the overshoot of the last frame, 15 us for three passes, must not leak
  // into the final value.
  EXPECT_EQ(t.localPosition().x, c.endX);
}

INSTANTIATE_TEST_SUITE_P(Table, TweenLoops,
                         ::testing::Values(LoopCase{3, LoopType::Yoyo, 10, 45}, LoopCase{2, LoopType::Yoyo, 0, 30},
                                           LoopCase{3, LoopType::Restart, 10, 45},
                                           LoopCase{1, LoopType::Yoyo, 10, 15}));

TEST(Tween, YoyoPlaysEveryOtherPassBackwards) {
  Engine engine;
  auto& go = GameObject::Create("Target");
  Transform& t = go.transform();
  Tweens::LocalMoveX(t, 100, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  std::vector<float> samples;
  for (int frame = 1; frame <= 150; ++frame) {
    engine.Step();
    if (frame == 30 || frame == 90 || frame == 150) samples.push_back(t.localPosition().x);
  }
  // 0.50001 s forward, 1.50003 s (half way back), 2.50005 s (half way forward again).
  ASSERT_EQ(samples.size(), 3u);
  EXPECT_NEAR(samples[0], 50.0f, 0.01f);
  EXPECT_NEAR(samples[1], 50.0f, 0.01f);
  EXPECT_NEAR(samples[2], 50.0f, 0.01f);
  // The three samples above are all 50 and do not show a direction. This step does: a forward pass
  // gives 75 here, a backward one would give 25.
  engine.Step(0.25);  // 2.75005 s: forward pass, 75 %
  EXPECT_NEAR(t.localPosition().x, 75.0f, 0.01f);
  // This single step crosses the turn at 3 s, going up the last quarter and then down about a
  // quarter, to roughly 74.995.
  engine.Step(0.5);   // 3.25005 s: backward pass, 75 % of the way
  EXPECT_NEAR(t.localPosition().x, 75.0f, 0.01f);
}

TEST(Tween, UnscaledTweensIgnoreTheTimeScale) {
  Engine engine;
  float scaled = 0, unscaled = 0;
  Tweens::To([&] { return scaled; }, [&](float x) { scaled = x; }, 1.0f, 0.5f);
  Tweens::To([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1.0f, 0.5f).SetUpdate(true);
  // Scaled time stands still from here on, while 30 unscaled frames make up the full 0.5 s of the
  // second tween.
  engine.SetTimeScale(0);
  engine.RunFrames(30);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(unscaled, 1.0f);
}

TEST(Tween, RotationGoesTheShortWayOrAddsTheTurn) {
  Engine engine;
  auto& a = GameObject::Create("A").transform();
  auto& b = GameObject::Create("B").transform();
  a.SetLocalEulerAngles({0, 0, 350});
  b.SetLocalEulerAngles({0, 0, 350});
  Tweens::LocalRotate(a, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
  Tweens::LocalRotate(b, {0, 0, 360}, 1.0f, RotateMode::Relative).SetEase(Ease::Linear);
  engine.RunFrames(30);  // half way
  // Thirty frames are 10 us more than half a second, so the angle lies just past the wrap at about
  // 0.0002. Slightly short of it, the value would read near 360 and fail.
  EXPECT_NEAR(a.localEulerAngles().z, 0.0f, 0.05f) << "350 -> 10 passes through 0, not 180";
  // 350 plus 180 wraps to 170. The end angle equals the start angle, so only this check half way
  // shows that b turns at all.
  EXPECT_NEAR(b.localEulerAngles().z, 170.0f, 0.05f) << "a full turn is half done";
  engine.RunFrames(30);
  EXPECT_NEAR(a.localEulerAngles().z, 10.0f, 1e-3f);
  EXPECT_NEAR(b.localEulerAngles().z, 350.0f, 1e-3f);
}

// The readers take a float they ignore, so the functions written for the kinds table fit here, and
// the test passes 0 for it.
struct WobbleCase {
  const char* name;
  std::function<Tween(Transform&)> start;
  glm::vec3 (*read)(const Transform&, float);
  friend void PrintTo(const WobbleCase& c, std::ostream* os) { *os << c.name; }
};

class Wobbles : public ::testing::TestWithParam<WobbleCase> {};

TEST_P(Wobbles, MoveAwayAndEndExactlyWhereTheyStarted) {
  const WobbleCase& c = GetParam();
  Engine engine;
  auto& t = GameObject::Create("Target").transform();
  t.SetLocalPosition({5, 6, 0});
  t.SetLocalScale(glm::vec3(2));
  t.SetLocalEulerAngles({0, 0, 30});
  const glm::vec3 before = c.read(t, 0);
  Tween tween = c.start(t);
  bool moved = false;
  // The flag is gathered during the updates because a wobble ends where it began, so the final
  // value alone could not show that anything moved.
  tween.OnUpdate([&] { moved = moved || glm::length(c.read(t, 0) - before) > 1e-3f; });
  // Thirty frames last 0.50001 s, which just covers the longest duration in the table, 0.5 s.
  engine.RunFrames(30);
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_TRUE(moved);
  const glm::vec3 after = c.read(t, 0);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(after[i], before[i], 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Wobbles,
    ::testing::Values(
        WobbleCase{"PunchScale", [](Transform& t) { return Tweens::PunchScale(t, t.localScale() * 0.1f, 0.1f, 10, 1); },
                   Scale},
        WobbleCase{"PunchPosition", [](Transform& t) { return Tweens::PunchPosition(t, {0, 20, 0}, 0.3f); }, LocalPos},
        WobbleCase{"PunchRotation", [](Transform& t) { return Tweens::PunchRotation(t, {0, 0, 15}, 0.3f); }, Euler},
        WobbleCase{"ShakeRotation",
                   [](Transform& t) { return Tweens::ShakeRotation(t, 0.5f, {0, 0, 30}, 4, 90, true); }, Euler},
        WobbleCase{"ShakePosition", [](Transform& t) { return Tweens::ShakePosition(t, 0.5f, {10, 10, 0}); },
                   LocalPos},
        WobbleCase{"ShakeScale", [](Transform& t) { return Tweens::ShakeScale(t, 0.5f, glm::vec3(0.2f)); }, Scale}),
    [](const auto& info) { return std::string(info.param.name); });

// Each run builds and destroys its own engine in the same process. The 30 positions must match
// exactly, so nothing that shapes a shake may carry over from one engine to the next.
TEST(Tween, ShakesRepeatInEveryRunOfAnEngine) {
  auto run = [] {
    Engine engine;
    auto& t = GameObject::Create("Target").transform();
    Tweens::ShakePosition(t, 1.0f, {10, 10, 0}, 8);
    std::vector<float> xs;
    for (int i = 0; i < 30; ++i) {
      engine.Step();
      xs.push_back(t.localPosition().x);
    }
    return xs;
  };
  EXPECT_EQ(run(), run());
}

// --- sequences --------------------------------------------------------------------------------

TEST(Sequence, PlacesChildrenAndCallbacksOnItsTimeline) {
  Engine engine;
  auto& t = GameObject::Create("Target").transform();
  std::vector<std::string> log;
  // The returned callback keeps its own copy of the text, since it outlives this call, and reads
  // the frame count when it fires and not when it is made.
  auto at = [&](const std::string& what) {
    return [&log, what] { log.push_back(what + "@" + std::to_string(Time::frameCount())); };
  };
  // 0..0.5 interval, 0.5..1.0 move, joined by a 0.25 s scale; a callback inserted at 0.25,
  // a scale inserted at 0.75 (in parallel with the move) and a closing callback.
  Sequence seq = Tweens::Sequence();
  // Join starts the scale together with the move before it, at 0.5. The insert at 0.75 lasts until
  // 1.25 and so lengthens the timeline past the end of the move, which is why the appended
  // callback lands at 1.25, in frame 75.
  seq.AppendInterval(0.5f)
      .Append(Tweens::LocalMoveX(t, 10, 0.5f).OnStart(at("move.start")).OnComplete(at("move.end")))
      .Join(Tweens::Scale(t, 2.0f, 0.25f).OnComplete(at("scale.end")))
      .InsertCallback(0.25f, at("cb0.25"))
      .Insert(0.75f, Tweens::LocalMoveY(t, 5, 0.5f).OnComplete(at("y.end")))
      .AppendCallback(at("last"))
      .OnComplete(at("seq.end"));
  EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
  engine.RunFrames(90);
  EXPECT_EQ(log, std::vector<std::string>({"cb0.25@15", "move.start@30", "scale.end@45", "move.end@60",
                                           "y.end@75", "last@75", "seq.end@75"}));
  EXPECT_EQ(t.localPosition(), glm::vec3(10, 5, 0));
  EXPECT_EQ(t.localScale(), glm::vec3(2));
}

TEST(Sequence, ItsEaseReshapesTheWholeTimeline) {
  Engine engine;
  // Both sequences write to the same list, and the eased one adds 100 to its frame so that the
  // entries can be told apart.
  std::vector<int> frames;
  Sequence linear = Tweens::Sequence();
  linear.AppendInterval(1.0f).InsertCallback(0.5f, [&] { frames.push_back(static_cast<int>(Time::frameCount())); });
  Sequence eased = Tweens::Sequence();
  eased.AppendInterval(1.0f).SetEase(Ease::InQuad).InsertCallback(0.5f, [&] {
    frames.push_back(100 + static_cast<int>(Time::frameCount()));
  });
  engine.RunFrames(70);
  // InQuad reaches half its timeline at sqrt(0.5) of the time: frame 43 of 60.
  EXPECT_EQ(frames, std::vector<int>({30, 143}));
}

TEST(Sequence, YoyoLoopsReplayTheTimelineBackwards) {
  Engine engine;
  auto& t = GameObject::Create("Target").transform();
  int callbacks = 0;
  Sequence seq = Tweens::Sequence();
  seq.Append(Tweens::LocalMoveX(t, 10, 0.25f).SetEase(Ease::Linear))
      .Append(Tweens::LocalMoveY(t, 10, 0.25f).SetEase(Ease::Linear))
      .InsertCallback(0.1f, [&] { ++callbacks; })
      .SetLoops(2, LoopType::Yoyo);
  engine.RunFrames(30);  // 10 us into the backward pass
  EXPECT_EQ(t.localPosition().x, 10.0f);
  EXPECT_NEAR(t.localPosition().y, 10.0f, 0.01f);
  // At 750015 us the backward pass has undone the whole y move and 15 us of the x move, so x is
  // about 9.9994 and needs the tolerance.
  engine.RunFrames(15);  // back through the second child
  EXPECT_NEAR(t.localPosition().y, 0.0f, 0.01f);
  EXPECT_NEAR(t.localPosition().x, 10.0f, 0.01f);
  engine.RunFrames(15);
  EXPECT_TRUE(seq.IsComplete());
  // Frame 60 passes the total of 1 s by 20 us, and the first child must land on its start value
  // exactly.
  EXPECT_EQ(t.localPosition(), glm::vec3(0, 0, 0));
  EXPECT_EQ(callbacks, 1) << "callbacks fire on forward passes only";
}

TEST(Sequence, RestartLoopsRewindTheChildren) {
  Engine engine;
  auto& t = GameObject::Create("Target").transform();
  std::vector<float> ends;
  Sequence seq = Tweens::Sequence();
  seq.Append(Tweens::LocalMoveX(t, 10, 0.25f).SetEase(Ease::Linear))
      .AppendCallback([&] { ends.push_back(t.localPosition().x); })
      .SetLoops(3, LoopType::Restart);
  // Sixteen frames are 266672 us, so the second pass is 16672 us old and x is about 0.67.
  engine.RunFrames(16);  // just into the second pass
  EXPECT_LT(t.localPosition().x, 1.0f);
  engine.RunFrames(40);
  EXPECT_TRUE(seq.IsComplete());
  // Frame 15 already reaches 5 us past the end of the first pass. The callback still sees 10, so
  // the end of a pass is applied and its callback run before the children are rewound.
  EXPECT_EQ(ends, std::vector<float>({10, 10, 10}));
}

TEST(Sequence, RefusesTweensThatAlreadyRun) {
  Engine engine;
  auto& t = GameObject::Create("Target").transform();
  Tween running = Tweens::Scale(t, 2.0f, 1.0f);
  // One frame is enough to make the tween count as running, which is what the first refusal rests
  // on.
  engine.Step();
  Sequence seq = Tweens::Sequence();
  EXPECT_THROW(seq.Append(running), InvalidOperationException);
  Tween fresh = Tweens::Scale(t, 3.0f, 1.0f);
  seq.Append(fresh);
  // This tween has not run yet, but it already belongs to seq, and a tween can be in one sequence
  // at most.
  EXPECT_THROW(Tweens::Sequence().Append(fresh), InvalidOperationException);
}

TEST(Sequence, KillingItCancelsTheAwaitersOfItAndItsChildren) {
  Engine engine;
  auto& t = GameObject::Create("Target").transform();
  std::vector<std::string> log;
  Tween child = Tweens::Scale(t, 2.0f, 1.0f);
  Sequence seq = Tweens::Sequence().SetId(7);
  seq.Append(child).AppendCallback([&] { log.push_back("end step"); });
  Await(seq, log).Forget();
  Await(child, log).Forget();
  engine.RunFrames(10);
  // The id belongs to the sequence alone, yet the child's awaiter is cancelled in the same frame
  // as the sequence's own.
  Tweens::Kill(7);
  engine.RunFrames(60);
  EXPECT_EQ(log, std::vector<std::string>({"cancelled@10", "cancelled@10"}));
}

// --- targets that go away --------------------------------------------------------------------

TEST(Tween, ATweenOfADestroyedTargetDiesSilently) {
  Engine engine;
  testing::LogRecorder logs(engine);
  auto& now = GameObject::Create("Now");
  auto& later = GameObject::Create("Later");
  std::vector<std::string> log;
  int updates = 0;
  Tween a = Tweens::Scale(now.transform(), 2.0f, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] {
    log.push_back("a.complete");
  });
  Tween b = Tweens::LocalMoveX(later.transform(), 5, 1.0f).OnComplete([&] { log.push_back("b.complete"); });
  Await(a, log).Forget();
  Await(b, log).Forget();
  engine.RunFrames(10);
  const int updatesBefore = updates;
  Object::DestroyImmediate(now);
  Object::Destroy(later);  // at this frame's Destroy stage
  engine.RunFrames(70);
  EXPECT_EQ(updates, updatesBefore);
  // The object destroyed between frames ends its tween in frame 11. The other is removed at the
  // Destroy stage of frame 11, after that frame's tweens, so its awaiter is cancelled one frame
  // later.
  EXPECT_EQ(log, std::vector<std::string>({"cancelled@11", "cancelled@12"}));
  EXPECT_FALSE(a.IsActive());
  EXPECT_EQ(logs.CountErrors(), 0u);
}

TEST(Tween, ASequenceDiesWithAnyOfItsTargets) {
  Engine engine;
  auto& menu = GameObject::Create("Menu");
  // The ring is a child of the menu, so destroying the menu takes the ring along, although the
  // sequence only has a tween on the ring.
  auto& ring = GameObject::Create("Ring", &menu.transform());
  bool endStep = false;
  Sequence seq = Tweens::Sequence();
  seq.AppendInterval(0.5f).Append(Tweens::Scale(ring.transform(), 0.0f, 1.0f)).AppendCallback([&] {
    endStep = true;
  });
  engine.RunFrames(40);
  Object::Destroy(menu);
  // Long enough for the 1.5 s timeline to have ended, so the closing step would have run had the
  // sequence lived on.
  engine.RunFrames(120);
  EXPECT_FALSE(endStep) << "the closing step of a sequence must not run for a destroyed menu";
  EXPECT_FALSE(seq.IsActive());
}

TEST(Tween, ALinkedValueTweenDiesWithItsObject) {
  Engine engine;
  auto& owner = GameObject::Create("Owner");
  float volume = 1;
  bool completed = false;
  // A value tween sees only a getter and a setter and has no target to follow, so the link is what
  // ties it to the object.
  Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 1.0f)
      .SetLink(Ref<GameObject>(owner))
      .OnComplete([&] { completed = true; });
  engine.RunFrames(30);
  const float mid = volume;
  Object::DestroyImmediate(owner);
  engine.RunFrames(60);
  EXPECT_EQ(volume, mid);
  EXPECT_FALSE(completed);
}

TEST(Tween, EngineShutdownEndsTweensWithoutRunningAnything) {
  // Declared outside the block so that it outlives the engine: the waiting coroutine and the
  // completion callback both refer to it.
  std::vector<std::string> log;
  {
    Engine engine;
    auto& t = GameObject::Create("Target").transform();
    Tween tween = Tweens::Scale(t, 2.0f, 5.0f).OnComplete([&] { log.push_back("complete"); });
    Await(tween, log).Forget();
    engine.RunFrames(3);
  }
  // The waiting frame is destroyed unresumed, as every frame waiting at shutdown is.
  EXPECT_TRUE(log.empty());
}

TEST(Sequence, TakesNoStepsOnceStarted) {
  Engine engine;
  Sequence seq = Tweens::Sequence();
  seq.AppendInterval(1.0f);
  engine.Step();
  // The single frame above has started the sequence, and from then on its timeline is fixed, for
  // callbacks and intervals alike.
  EXPECT_THROW(seq.AppendCallback([] {}), InvalidOperationException);
  EXPECT_THROW(seq.AppendInterval(1.0f), InvalidOperationException);
}

TEST(Tween, IsTweeningAndCountSeeOnlyLiveTopLevelTweens) {
  Engine engine;
  auto& t = GameObject::Create("Target").transform();
  Sequence seq = Tweens::Sequence().SetId("seq");
  seq.Append(Tweens::Scale(t, 2.0f, 0.25f));
  EXPECT_FALSE(Tweens::IsTweening(t)) << "a child belongs to its sequence";
  EXPECT_TRUE(Tweens::IsTweening("seq"));
  // The scale's default id is its target, but as a child it is not matched by that id, so the kill
  // finds nothing and the sequence lives on.
  EXPECT_EQ(Tweens::Kill(t), 0);
  // Counts the sequence as one entry; its child adds none.
  EXPECT_EQ(engine.Get<TweenRunner>().Count(), 1u);
  engine.RunFrames(15);
  EXPECT_FALSE(Tweens::IsTweening("seq"));
  // Frame 15 covers the 0.25 s, and the finished sequence is already out of the count when that
  // frame is over.
  EXPECT_EQ(engine.Get<TweenRunner>().Count(), 0u);
}

}  // namespace
}  // namespace engine
