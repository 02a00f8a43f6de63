/*
 * Drives the initializer through whole start-ups: pre-load, load, the post-load set off by a scene
 * signal, retries, cancellation and repeated starts. Scripted steps, the analytics and the
 * recording record all write to one trace, whose entries end in "@" and the frame number, so order
 * and timing are compared as text. Time moves only when a test calls RunFrames; whatever needs no
 * waiting finishes inside Init itself. The tests fill the provider first, then call Make and Init,
 * and release held steps by hand.
 */
#include "framework/core/startup/TeskFrameworkInitializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/di/SignalBus.h"
#include "engine/json/JsonRecord.h"
#include "framework/backend/PylonAssets.h"
#include "framework/core/config/TeskFrameworkConfigs.h"
#include "framework/core/save/TeskFrameworkData.h"
#include "tests/support/framework/StartupTrace.h"

namespace Corvane::Framework {
namespace tesk_framework_initializer_test {

using testing::FakeStep;
using testing::StartupTrace;
using Strings = std::vector<std::string>;

// A power of two, so sums of frames are exact in binary and durations can be compared for
// equality: 5 frames are 0.3125 s, or 312.5 ms.
constexpr double kDt = 1.0 / 16.0;

// Hands out a copy of a list that the tests edit directly, including entries without a step.
class ListProvider : public ILoadingStepProvider {
 public:
  std::vector<LoadingStep> GetLoadingSteps() override { return steps; }
  std::vector<LoadingStep> steps;
};

// Stands for the records that the initializer must set up before it runs its first step.
class RecordingRecord : public ITeskInitializable {
 public:
  explicit RecordingRecord(StartupTrace& trace) : trace_(&trace) {}
  void Init() override { trace_->Add("record Init"); }

 private:
  StartupTrace* trace_;
};

// Member order matters here: the trace is built before the analytics that receives it, and the
// engine, declared first, is destroyed last. The provider, bus and assets are shared with the
// initializer, so a test can reach into a running start-up through them.
class TeskFrameworkInitializerTest : public ::testing::Test {
 protected:
  TeskFrameworkInitializerTest() { bus->DeclareSignal<SceneLoadSignal>(); }

  // Adds the step to the provider and returns the same object, so that a test can script a hold or
  // a failure on it and count its calls later. The order of these calls is the order in which the
  // steps run.
  std::shared_ptr<FakeStep> Step(const std::string& name) {
    auto step = std::make_shared<FakeStep>(name, trace);
    provider->steps.push_back({name, step});
    return step;
  }
  std::unique_ptr<TeskFrameworkInitializer> Make(TeskFrameworkConfigs::TeskFrameworkConfigData authored = {}) {
    auto made = std::make_unique<TeskFrameworkInitializer>(
        provider, std::make_shared<testing::ForwardingDebugAdapter>(), analytics, assets,
        std::vector<std::shared_ptr<ITeskInitializable>>{std::make_shared<RecordingRecord>(trace)},
        std::make_shared<TeskFrameworkConfigs>(authored), bus);
    // Subscribes before Init, so the first published value is caught. Subscribing itself delivers
    // nothing: the first entry a test sees is that of the first finished run. A further call to
    // Make replaces the subscription.
    progressSubscription = made->Progress().Subscribe([this](const float& p) { progress.push_back(p); });
    return made;
  }
  std::size_t Count(const std::string& prefix) const { return trace.Starting(prefix).size(); }

  engine::Engine engine;
  StartupTrace trace;
  std::shared_ptr<testing::TracingAnalytics> analytics = std::make_shared<testing::TracingAnalytics>(trace);
  std::shared_ptr<TeskPylon::PylonAssets> assets = std::make_shared<TeskPylon::PylonAssets>();
  std::shared_ptr<ListProvider> provider = std::make_shared<ListProvider>();
  std::shared_ptr<engine::di::SignalBus> bus = std::make_shared<engine::di::SignalBus>();
  std::vector<float> progress;
  // Declared after the progress vector and so destroyed before it, as its callback writes there.
  engine::Disposable progressSubscription;
};

TEST_F(TeskFrameworkInitializerTest, RunsBothPhasesPublishesItsProgressAndReportsReady) {
  // Keeps A's load pending until the test sets the result, which leaves the start-up unfinished
  // for as many frames as the test wants.
  auto holdA = Step("A")->Script().HoldNext(InitializationPhase::Load);
  Step("B");
  Step("C");
  auto initializer = Make();

  auto init = initializer->Init();
  EXPECT_EQ(trace.entries.front(), "record Init@0");
  EXPECT_EQ(TeskFrameworkData::SessionCount(), 1);
  EXPECT_FALSE(initializer->IsReady());
  engine.RunFrames(5, kDt);
  EXPECT_FALSE(initializer->IsReady());
  // Everything that is left runs inside this call, with no further frame, which is why the checks
  // follow at once and the last trace entry is still tagged @5.
  holdA->TrySetResult();

  ASSERT_TRUE(init.IsCompletedSuccessfully());
  EXPECT_TRUE(initializer->IsReady());
  // Every finished run, then the phase's end; the value is 1 after the pre-load and 2 after the load.
  EXPECT_EQ(progress, (std::vector<float>{1.0f / 3, 2.0f / 3, 1.0f, 4.0f / 3, 5.0f / 3, 2.0f}));
  EXPECT_FALSE(TeskFrameworkData::IsNewUser());
  const auto done = analytics->EventsNamed("sdk_loading_event");
  ASSERT_EQ(done.size(), 1u);
  // The five frames of 1/16 s spent waiting for A make up the whole duration. The step count is
  // the number of steps, 3, not the 6 runs of the two phases.
  EXPECT_EQ(done[0].Parameters,
            (Analytics::AnalyticsParameters{{"duration", 312.5}, {"steps", std::int32_t{3}}}));
  EXPECT_EQ(trace.entries.back(),
            "log TeskFrameworkInitialization: Tesk Framework has initialized! Total Loading Duration: 312.5 ms@5");
}

// An empty list is a valid start-up: it ends as ready with progress 1 rather than 2, sends no
// event and leaves the user marked as new.
TEST_F(TeskFrameworkInitializerTest, WithoutStepsIsReadyAtOnceWithoutAnEvent) {
  provider->steps.clear();
  auto initializer = Make();
  auto init = initializer->Init();
  ASSERT_TRUE(init.IsCompletedSuccessfully());
  EXPECT_TRUE(initializer->IsReady());
  EXPECT_EQ(initializer->Progress().Value(), 1.0f);
  EXPECT_TRUE(analytics->Events().empty());
  EXPECT_TRUE(TeskFrameworkData::IsNewUser());
  EXPECT_EQ(trace.Starting("log TeskFrameworkInitializer:"), (Strings{"log TeskFrameworkInitializer: No loading steps found@0"}));

  // Calling Init once ready only logs. The session count stays at 1, so the repeated call doesn't
  // count as another session.
  auto again = initializer->Init();
  EXPECT_EQ(trace.Starting("log TeskFrameworkInitializer: TeskFrameworkInitializer already").size(), 1u);
  EXPECT_EQ(TeskFrameworkData::SessionCount(), 1);
}

TEST_F(TeskFrameworkInitializerTest, DisposeDuringTheStartUpCancelsItAndDetachesItsListeners) {
  auto a = Step("A");
  a->Script().HoldNext(InitializationPhase::Load);
  Step("B");
  auto initializer = Make();
  auto first = initializer->Init();
  engine.RunFrames(2, kDt);
  // Shows that the listener really was attached, without which the checks for empty lists further
  // down would prove nothing.
  EXPECT_FALSE(assets->OnProgress().Empty());

  // Cancels the held load on the spot: the entry "end A Load@2" carries the current frame, and the
  // first task is already canceled without another frame being run.
  initializer->OnDispose();
  EXPECT_TRUE(first.IsCanceled());
  EXPECT_FALSE(initializer->IsReady());
  EXPECT_EQ(trace.Starting("end A Load"), (Strings{"end A Load@2"}));
  EXPECT_TRUE(assets->OnProgress().Empty());
  EXPECT_TRUE(assets->OnMetadataLoaded().Empty());
  EXPECT_TRUE(initializer->Steps().StepCompleted.Empty());
  EXPECT_TRUE(analytics->EventsNamed("sdk_loading_event").empty());

  // A second start-up hooks its listeners once, and the step runner counts on from where it stood.
  progress.clear();
  auto second = initializer->Init();
  ASSERT_TRUE(second.IsCompletedSuccessfully());
  // The count stood at 4 when this start-up began, the two loads cut short by the cancellation
  // included. Its own four runs, two steps in two phases, therefore publish 5/2 up to 8/2. Code
  // that reads the progress can't take 2 as its upper limit after a restart.
  EXPECT_EQ(progress.front(), 5.0f / 2);
  EXPECT_EQ(initializer->Progress().Value(), 8.0f / 2);
  EXPECT_EQ(TeskFrameworkData::SessionCount(), 2);
  // The listeners are also detached when a start-up ends normally, not just on disposal.
  EXPECT_TRUE(assets->OnProgress().Empty());
}

// Two start-ups overlap on one initializer: the first is disposed while A waits for its retry, and
// the second starts before that wait is over. When the first wakes up it has to end as canceled
// without calling a service or removing the listeners that now belong to the second.
TEST_F(TeskFrameworkInitializerTest, AStaleStartUpStopsAfterItsRetryAndLeavesTheNewOneAlone) {
  auto a = Step("A");
  // Fails one call only. The first start-up uses the failure up, so A's pre-load succeeds at once
  // for the second.
  a->Script().FailNext(InitializationPhase::PreLoad, std::make_exception_ptr(engine::IOException("x")));
  auto b = Step("B");
  auto holdB = b->Script().HoldNext(InitializationPhase::Load);
  auto initializer = Make();
  auto first = initializer->Init();
  engine.RunFrames(2, kDt);
  initializer->OnDispose();
  // The first start-up's retry waits on; the new start-up runs past it to B's load.
  auto second = initializer->Init();
  EXPECT_FALSE(second.IsCompleted());
  // 20 frames are 1.25 s, enough to outlast the retry's wait of one second.
  engine.RunFrames(20, kDt);
  ASSERT_TRUE(first.IsCanceled());

  // The stale start-up called no service after its retry, and the new one's listeners stay.
  EXPECT_EQ(a->Script().Calls(InitializationPhase::PreLoad), 2);
  EXPECT_EQ(a->Script().Calls(InitializationPhase::Load), 1);
  EXPECT_EQ(b->Script().Calls(InitializationPhase::PreLoad), 1);
  // The total comes before the downloaded amount, both in bytes: 3 * 1048576 and 1.5 * 1048576 are
  // logged as 3.00 MB and 1.50 MB. Exactly one line must appear; two would mean that the listeners
  // were hooked twice, none that the stale start-up had removed them. The tag @22 is the sum of
  // the 2 and 20 frames run.
  assets->OnProgress().Invoke({}, {}, 3.0 * 1048576, 1.5 * 1048576);
  EXPECT_EQ(trace.Starting("log TeskFrameworkInitializer: Downloaded"),
            (Strings{"log TeskFrameworkInitializer: Downloaded: 1.50 MB / 3.00 MB@22"}));

  holdB->TrySetResult();
  ASSERT_TRUE(second.IsCompletedSuccessfully());
  // The canceled start-up sends no loading event, so the one found here is the second's.
  EXPECT_EQ(analytics->EventsNamed("sdk_loading_event").size(), 1u);
  EXPECT_TRUE(assets->OnProgress().Empty());
}

// A retry waiting its second is not cut short by the cancellation, and its last run then ends
// normally; the start-up must stop there all the same, in either phase.
TEST_F(TeskFrameworkInitializerTest, AStartUpCancelledDuringARetryGoesNoFurther) {
  const struct {
    InitializationPhase phase;
    bool rotatorMade;  // it is made between the phases
  } cases[] = {{InitializationPhase::PreLoad, false}, {InitializationPhase::Load, true}};
  TeskFrameworkConfigs::TeskFrameworkConfigData authored;
  ASSERT_TRUE(engine::TryReadRecord(
      R"({"loadingMessageIntervalSeconds": 0, "loadingScreenTextEnabled": true, "loadingMessages": ["one", "two"]})",
      authored));
  for (const auto& c : cases) {
    SCOPED_TRACE(ToString(c.phase));
    // Both cases use the same fixture, so the steps and the trace are emptied for each. The
    // engine's frame count runs on, which is why the checks below match prefixes without a frame
    // tag.
    provider->steps.clear();
    trace.Clear();
    Step("A")->Script().FailNext(c.phase, std::make_exception_ptr(engine::IOException("x")));
    Step("B");
    auto initializer = Make(authored);
    auto init = initializer->Init();
    engine.RunFrames(2, kDt);
    initializer->OnDispose();
    // Taken after the disposal, so that a call made by the waiting retry would show up as a
    // difference.
    const std::size_t calls = Count("call");
    // Unlike a held step, which ends as soon as it is canceled, a step waiting for its retry keeps
    // the task open after OnDispose.
    EXPECT_FALSE(init.IsCompleted());

    engine.RunFrames(20, kDt);
    ASSERT_TRUE(init.IsCanceled());
    // The retry's run met the cancellation without calling A, and nothing ran after it.
    EXPECT_EQ(Count("call"), calls);
    // Two starts, the failed run and its retry. The second start has no matching call, since the
    // cancellation is met first.
    EXPECT_EQ(trace.Starting("start A " + std::string(ToString(c.phase))).size(), 2u);
    EXPECT_FALSE(initializer->IsReady());
    EXPECT_TRUE(analytics->EventsNamed("sdk_loading_event").empty());
    EXPECT_TRUE(TeskFrameworkData::IsNewUser());
    // The message set when the rotator was made is still there after disposal; a start-up canceled
    // in the pre-load phase has none, as it didn't get that far.
    EXPECT_EQ(initializer->CurrentLoadingInfo().Value().has_value(), c.rotatorMade);
    EXPECT_TRUE(assets->OnProgress().Empty());
    EXPECT_TRUE(initializer->Steps().StepCompleted.Empty());
  }
}

// Messages and a zero interval are authored as usual and only the text switch is off, so the
// switch alone must keep the value empty, through both phases and a completed scene load.
TEST_F(TeskFrameworkInitializerTest, WithoutTheLoadingTextNoMessageIsEverShown) {
  Step("A");
  Step("B");
  TeskFrameworkConfigs::TeskFrameworkConfigData authored;
  ASSERT_TRUE(engine::TryReadRecord(
      R"({"loadingMessageIntervalSeconds": 0, "loadingScreenTextEnabled": false, "loadingMessages": ["one", "two"]})",
      authored));
  auto initializer = Make(authored);
  int changes = 0;
  auto sub = initializer->CurrentLoadingInfo().Subscribe([&](const std::optional<std::string>&) { ++changes; });
  auto init = initializer->Init();
  ASSERT_TRUE(init.IsCompletedSuccessfully());
  bus->Fire(SceneLoadSignal{"Main", LoadingStatus::LoadComplete});
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(initializer->CurrentLoadingInfo().Value(), std::nullopt);
}

TEST_F(TeskFrameworkInitializerTest, ACompletedSceneLoadRunsThePostLoadPhase) {
  auto a = Step("A");
  // An entry without a step must be passed over in each phase without an error.
  provider->steps.push_back({"empty", nullptr});
  auto b = Step("B");
  auto initializer = Make();
  auto init = initializer->Init();
  ASSERT_TRUE(initializer->IsReady());

  // The start of a scene load sets off no post-load run; only the completed load does.
  bus->Fire(SceneLoadSignal{"Main", LoadingStatus::LoadStart});
  EXPECT_EQ(Count("start A PostLoad"), 0u);
  // Drops the entries of the start-up, so that the comparison below covers exactly what the next
  // signal causes.
  trace.Clear();
  bus->Fire(SceneLoadSignal{"Main", LoadingStatus::LoadComplete});
  EXPECT_EQ(trace.entries,
            (Strings{"log TeskFrameworkInitialization: Scene loading started@0", "start A PostLoad@0",
                     "call A PostLoad@0", "end A PostLoad@0", "start B PostLoad@0", "call B PostLoad@0",
                     "end B PostLoad@0", "event sdk_post_loading_event@0",
                     "log TeskFrameworkInitialization: Tesk Framework post-load has completed! Total "
                     "Post-Loading Duration: 0 ms@0"}));
  // Only the two real steps are counted here, and no frame passes during the phase, so the
  // duration is 0.
  EXPECT_EQ(analytics->EventsNamed("sdk_post_loading_event")[0].Parameters,
            (Analytics::AnalyticsParameters{{"duration", 0.0}, {"steps", std::int32_t{2}}}));
  // Two steps in three phases make six finished runs. They are divided by the three provided
  // entries, so the one without a step counts in the divisor though it adds no run.
  EXPECT_EQ(initializer->Progress().Value(), 6.0f / 3);
  // Nothing guards against a second one.
  bus->Fire(SceneLoadSignal{"Main", LoadingStatus::LoadComplete});
  EXPECT_EQ(analytics->EventsNamed("sdk_post_loading_event").size(), 2u);
  // After OnDispose no signal reaches it.
  initializer->OnDispose();
  bus->Fire(SceneLoadSignal{"Main", LoadingStatus::LoadComplete});
  EXPECT_EQ(analytics->EventsNamed("sdk_post_loading_event").size(), 2u);
}

TEST_F(TeskFrameworkInitializerTest, LogsTheAssetDownloadAndMetadataWhileItRuns) {
  // Keeps the start-up running, because the download listeners are detached once it ends.
  Step("A")->Script().HoldNext(InitializationPhase::Load);
  auto initializer = Make();
  auto init = initializer->Init();
  TeskPylon::AssetMetadataMap metadata;
  metadata["a"].Size = 1048576;
  metadata["b"].Size = 2 * 1048576;
  // The sizes of all entries are added up before the conversion: 1048576 + 2097152 bytes are 3 MB.
  assets->OnMetadataLoaded().Invoke(metadata);
  EXPECT_EQ(trace.Starting("log TeskFrameworkInitializer: Total"),
            (Strings{"log TeskFrameworkInitializer: Total size of assets: 3 MB@0"}));
}

TEST_F(TeskFrameworkInitializerTest, StepCompletionsAdvanceTheLoadingMessageWhenTheAuthoredIntervalIsZero) {
  Step("A");
  Step("B");
  TeskFrameworkConfigs::TeskFrameworkConfigData authored;
  ASSERT_TRUE(engine::TryReadRecord(
      R"({"loadingMessageIntervalSeconds": 0, "loadingScreenTextEnabled": true, "loadingMessages": ["one", "two", "three"]})",
      authored));
  auto initializer = Make(authored);
  Strings shown;
  auto sub = initializer->CurrentLoadingInfo().Subscribe(
      [&](const std::optional<std::string>& text) { shown.push_back(text.value_or("<none>")); });
  // No frame is run, so time can't be what advances the messages; the finished steps do it.
  auto init = initializer->Init();
  // The rotator is made after the pre-load phase; the two load runs advance it.
  EXPECT_EQ(shown, (Strings{"one", "two", "three"}));
}

}  // namespace tesk_framework_initializer_test
}  // namespace Corvane::Framework
