/*
 * Checks that the debug options for the hand hold no values of their own and pass everything to
 * the FingerController. While a hand exists, writes reach it and reads return its state. Without
 * one, reads give fixed defaults, and writes are dropped without creating a hand or changing the
 * save store.
 */
#include "template/core/debug/DebugOptionsFingerController.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/SceneBuilder.h"
#include "template/core/finger/FingerController.h"
#include "template/core/save/SaveService.h"

namespace Corvane {
namespace {

using SaveSystem::SaveService;

FingerController& MakeHand() {
  engine::testing::SceneBuilder scene;
  auto& hand = scene.Object("FingerController").Add<FingerController>([](FingerController& c) {
    c.handSprites = {{"a", {10, 10}, {5, 5}}, {"b", {10, 10}, {5, 5}}, {"c", {10, 10}, {5, 5}}};
  });
  scene.Wake();
  return hand;
}

TEST(DebugOptionsFingerController, ForwardsToTheHandWhileItExists) {
  engine::Engine engine;
  auto& hand = MakeHand();
  auto& options = DebugOptionsFingerController::Instance();
  options.SetIsHandAlwaysActive(true);
  options.SetScale(2.5f);
  // The index wraps around the three sprites made in MakeHand: 4 modulo 3 is 1. Clamping would
  // have given 2.
  options.SetImageIndex(4);
  options.SetHandRotation(30.0f);
  EXPECT_TRUE(hand.IsAlwaysActive());
  EXPECT_EQ(hand.Scale(), 2.5f);
  EXPECT_EQ(hand.ImageIndex(), 1);
  EXPECT_EQ(hand.Rotation(), 30.0f);
  EXPECT_TRUE(options.IsHandAlwaysActive());
  EXPECT_EQ(options.Scale(), 2.5f);
  EXPECT_EQ(options.ImageIndex(), 1);
  EXPECT_EQ(options.HandRotation(), 30.0f);
  EXPECT_FALSE(options.IsHandActive());
  options.SetIsHandActive(true);
  EXPECT_TRUE(hand.IsActive());
}

TEST(DebugOptionsFingerController, AfterTheHandIsDestroyedReadsDefaultsAndIgnoresWrites) {
  engine::Engine engine;
  // The saved scale and index differ from the defaults 1 and 0, so the reads below would reveal
  // options that fall back to the store once the hand is gone.
  SaveService::SetFloat("Tesk.FingerController.Scale", 3.0f);
  SaveService::SetInt("Tesk.FingerController.ImageIndex", 2);
  MakeHand().SetIsActive(true);
  engine.Step();  // the hand starts and destroys itself
  ASSERT_FALSE(FingerController::HasInstance());
  auto& options = DebugOptionsFingerController::Instance();
  EXPECT_FALSE(options.IsHandActive());
  EXPECT_FALSE(options.IsHandAlwaysActive());
  EXPECT_EQ(options.Scale(), 1.0f);
  EXPECT_EQ(options.ImageIndex(), 0);
  EXPECT_EQ(options.HandRotation(), 0.0f);
  // The three values written here differ from the saved 3, 2 and true, so a write that slipped
  // through to the store would show.
  options.SetScale(4.0f);
  options.SetImageIndex(1);
  options.SetIsHandActive(false);
  EXPECT_EQ(SaveService::GetFloat("Tesk.FingerController.Scale", 0), 3.0f);
  EXPECT_EQ(SaveService::GetInt("Tesk.FingerController.ImageIndex", 0), 2);
  EXPECT_TRUE(SaveService::GetBool("Tesk.FingerController.IsActive", false));
  // No hand is made on demand either.
  EXPECT_FALSE(FingerController::HasInstance());
}

TEST(DebugOptionsFingerController, WithNoHandInTheSceneNoneIsMade) {
  engine::Engine engine;
  auto& options = DebugOptionsFingerController::Instance();
  EXPECT_EQ(options.Scale(), 1.0f);
  // Must leave no trace: a flag saved here would be found by a hand that appears later under the
  // same save.
  options.SetIsHandActive(true);
  EXPECT_EQ(engine::Object::FindFirstObjectByType<FingerController>(), nullptr);
  EXPECT_FALSE(SaveService::Has("Tesk.FingerController.IsActive"));
}

}  // namespace
}  // namespace Corvane
