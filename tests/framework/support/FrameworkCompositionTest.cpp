#include "tests/support/framework/FrameworkComposition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"

namespace Corvane::Framework::testing {
namespace {

using Strings = std::vector<std::string>;

// A service with a wait pending on the engine, as the framework's services have: it notes when
// it is disposed, when its wait's frame goes and whether the engine is still there when it goes.
class Sentinel : public engine::IDisposable {
 public:
  explicit Sentinel(std::shared_ptr<Strings> notes) : notes_(std::move(notes)) { Wait(notes_).Forget(); }
  ~Sentinel() override {
    notes_->push_back(engine::Engine::TryCurrent() ? "freed, engine alive" : "freed after the engine");
  }
  void Dispose() override { notes_->push_back("disposed"); }

 private:
  static engine::Task<> Wait(std::shared_ptr<Strings> notes) {
    struct OnEnd {
      std::shared_ptr<Strings> notes;
      ~OnEnd() { notes->push_back("wait dropped"); }
    } onEnd{std::move(notes)};
    co_await engine::DelaySeconds(60.0);
  }
  std::shared_ptr<Strings> notes_;
};

TEST(FrameworkComposition, TheContainerGoesDownBeforeTheWaitsAndIsFreedBeforeTheEngine) {
  auto notes = std::make_shared<Strings>();
  {
    FrameworkComposition fw;
    fw.Compose([&](engine::di::Container& c) {
      c.Bind<Sentinel, engine::IDisposable>().FromMethod([notes](engine::di::Container&) { return std::make_shared<Sentinel>(notes); });
    });
    fw.Start();
    fw.container.Resolve<Sentinel>();
    fw.engine.RunFrames(3);
    EXPECT_TRUE(notes->empty());
  }
  // A container that outlived the engine would free its services with no engine left, after
  // their waits; one freed first would leave the waits' frames pointing at freed services.
  EXPECT_EQ(*notes, (Strings{"disposed", "wait dropped", "freed, engine alive"}));
}

// A stand-in that takes the ad service's place under its contracts.
class ScriptedAds : public Ads::PlaceholderAdService {
 public:
  using PlaceholderAdService::PlaceholderAdService;
  std::string GetClassName() const override { return "ScriptedAds"; }
};

TEST(FrameworkComposition, ASeamReplacesOneServiceWhereTheInstallerPutIt) {
  FrameworkComposition fw;
  fw.Compose([](engine::di::Container& c) {
    c.Rebind<Ads::IAdProvider, Ads::IAdServiceInitializer, ITeskFrameworkAddonInitializable, ITeskFrameworkDisposable>()
        .To<ScriptedAds>()
        .AsSingle();
  });
  fw.Start();
  ASSERT_TRUE(fw.Gateway()->IsReady());
  EXPECT_NE(std::dynamic_pointer_cast<ScriptedAds>(fw.container.Resolve<Ads::IAdProvider>()), nullptr);
  // Its step runs where the replaced service's ran: between the live-ops calendar and the wrapper.
  Strings started;
  for (const auto& entry : fw.With(" PreLoad@")) {
    if (entry.rfind("start ", 0) == 0) started.push_back(entry);
  }
  ASSERT_EQ(started.size(), 15u);
  EXPECT_EQ(Strings(started.end() - 3, started.end()),
            (Strings{"start addon:PylonLiveOpsCalendar PreLoad@0", "start addon:ScriptedAds PreLoad@0",
                     "start addon:AnalyticsAppWrapper PreLoad@0"}));
}

}  // namespace
}  // namespace Corvane::Framework::testing
