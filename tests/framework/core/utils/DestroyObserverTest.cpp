/*
 * Checks when the action of a destroyed object's observer runs, using the engine's frame stages as
 * a clock. Handlers destroy the object in frame 2 and look at the recorded calls later in that
 * frame.
 */
#include "framework/core/utils/DestroyObserver.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

namespace Corvane::Framework {
namespace {

TEST(DestroyObserver, RunsItsActionAtTheEndOfTheFrameItsObjectWasDestroyedIn) {
  engine::Engine e;
  auto& object = engine::GameObject::Create("Observed");
  std::vector<std::int64_t> calls;
  object.AddComponent<DestroyObserver>().Init([&] { calls.push_back(e.GetClock().frameCount); });
  // Starts at an impossible count, so the final check for 0 also proves that the Destroy handler
  // ran.
  std::size_t callsBeforeEnd = 99;
  e.AddStageHandler(engine::FrameStage::Update, [&] {
    if (e.GetClock().frameCount == 2) engine::Destroy(object);
  });
  // Destroyed in the Destroy stage; the action waits for the end of that frame.
  e.AddStageHandler(engine::FrameStage::Destroy, [&] {
    if (e.GetClock().frameCount == 2) callsBeforeEnd = calls.size();
  });
  // Runs two frames past the destruction, so a repeated action would be recorded too.
  e.RunFrames(4);
  EXPECT_EQ(calls, (std::vector<std::int64_t>{2}));
  EXPECT_EQ(callsBeforeEnd, 0u);
}

TEST(DestroyObserver, WithoutAnActionDoesNothing) {
  engine::Engine e;
  auto& object = engine::GameObject::Create("Observed");
  // Init is left out on purpose: the observer must cope with having no action when its object
  // goes.
  object.AddComponent<DestroyObserver>();
  engine::Destroy(object);
  e.RunFrames(2);
  EXPECT_TRUE(e.Console().UnhandledErrors().empty());
}

}  // namespace
}  // namespace Corvane::Framework
