// The fingernail level played on its level alone: the swipes along each listed nail, the dirt
// they free falling under the weak gravity into the dish, the dropper's held squeezes and the
// third drop's win, the gravity given back when the handler goes.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Touches.h"
#include "minigames/FingernailScrape/FingernailScrapeContent.h"
#include "minigames/FingernailScrape/FingernailScrapeMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::FingernailScrape {
namespace {

using Content::Testing::LevelSession;
namespace touch = engine::testing;

// Long enough for the first nail step (its wait and the camera's blend) or a dish trip.
constexpr double kStepSeconds = 30.0;
// Long enough for freed dirt to sink to the dish's floor under the weak gravity.
constexpr double kSinkSeconds = 10.0;
// Spreads each swipe over several frames, so the scraper sees a moving finger and not one jump.
constexpr int kSwipeFrames = 10;
// A hold's frames: more than a squeeze takes, and well short of it.
const int kFramesPerSecond = static_cast<int>(std::lround(1.0 / engine::kDefaultDelta));
// At 60 frames per second this is 65 frames: the one-second squeeze, plus five for the touch to
// register and the release to start.
const int kDropHoldFrames = kFramesPerSecond + 5;
// 30 frames at 60 per second, half of a squeeze.
const int kShortHoldFrames = kFramesPerSecond / 2;
// Past a drop's release.
const int kReleaseFrames = static_cast<int>(std::ceil(DropperController::kReleaseSeconds * kFramesPerSecond)) + 2;

// Returns null when the level never reaches play, so callers assert on the pointer before using
// it.
FingernailScrapeMiniGameHandler* Playing(LevelSession& session) {
  if (!session.RunUntilPlaying()) return nullptr;
  return session.Handler<FingernailScrapeMiniGameHandler>();
}

// The scraper may not exist yet while the level is starting, hence the null test ahead of the
// question whether it is scraping.
bool WaitForScraping(LevelSession& session, FingernailScrapeMiniGameHandler& handler) {
  return session.RunUntil([&] { return handler.Scraper() && handler.Scraper()->Scraping(); }, kStepSeconds);
}

// A swipe across `fraction` of the screen's width, to the left when positive.
void Swipe(LevelSession& session, float fraction) {
  const float w = static_cast<float>(engine::Screen::width());
  const float y = static_cast<float>(engine::Screen::height()) * 0.5f;
  // The start side follows the sign so the finger has room to travel: 0.8 runs from 0.9 to 0.1 of
  // the width, and -0.5 runs from 0.1 to 0.6. Fractions up to 0.9 either way stay on the screen.
  const float from = fraction > 0 ? w * 0.9f : w * 0.1f;
  touch::Drag(session.engine, {{from, y}, {from - fraction * w, y}}, kSwipeFrames);
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, and the
// calling test carries on with its next statement.
void ScrapeEveryNail(LevelSession& session, FingernailScrapeMiniGameHandler& handler) {
  const std::vector<Finger>& fingers = handler.CurrentLevel()->fingers;
  for (std::size_t i = 0; i < fingers.size(); ++i) {
    // After one nail is done the scraper is not scraping until the next one is ready, so each
    // round waits again before it swipes.
    ASSERT_TRUE(WaitForScraping(session, handler)) << "nail " << i;
    // In the level's order, not the hand's.
    EXPECT_EQ(handler.Scraper()->dollyCart()->Path(), handler.characterController->GetNail(fingers[i])->NailPath())
        << "nail " << i;
    while (handler.Scraper()->Scraping()) Swipe(session, 0.8f);
  }
}

void HoldDropper(LevelSession& session, int frames) {
  const glm::vec2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
  touch::Hold(session.engine, centre, frames);
}

TEST(FingernailScrapePlayTest, SwipesAlongEveryNailThenThreeDropsWinOnceWithEachStepReported) {
  LevelSession session(FingernailScrapeLevelAsset);
  auto* handler = Playing(session);
  ASSERT_NE(handler, nullptr);
  // Watching starts before the first swipe, so a completion raised too early would be counted as
  // well.
  engine::testing::EventWatcher<std::int32_t, bool> completed(handler->OnLevelComplete());
  ScrapeEveryNail(session, *handler);
  ASSERT_TRUE(session.RunUntil([&] { return handler->Dropper() && handler->Dropper()->TakingTouches(); }, kStepSeconds));
  for (int drop = 0; drop < DropperController::kDropsToFinish; ++drop) {
    HoldDropper(session, kDropHoldFrames);
    // Runs out the release, so that the next hold begins a new squeeze.
    session.Step(kReleaseFrames);
  }
  ASSERT_TRUE(session.RunUntil([&] { return session.Result() != "unfinished"; }, kStepSeconds));
  EXPECT_EQ(session.Result(), "won");
  ASSERT_EQ(completed.Count(), 1u);
  // The second argument is false for a win.
  EXPECT_FALSE(std::get<1>(completed.ArgsAt(0)));
  // Of the three drops only the last leaves a report, while each nail leaves its own.
  EXPECT_EQ(session.Reports(),
            (std::vector<std::string>{"nail scraped 1 of 2", "nail scraped 2 of 2", "drop released 3 of 3"}));
}

TEST(FingernailScrapePlayTest, OnlyLeftSwipesAdvanceTheCartAndASixthOfTheScreenTakesItAlongTheNail) {
  LevelSession session(FingernailScrapeLevelAsset);
  auto* handler = Playing(session);
  ASSERT_NE(handler, nullptr);
  ASSERT_TRUE(WaitForScraping(session, *handler));
  engine::DollyCart* cart = handler->Scraper()->dollyCart();
  ASSERT_NE(cart, nullptr);
  // Negative, so to the right: the cart must not move, nor may the nail count as done.
  Swipe(session, -0.5f);
  EXPECT_EQ(cart->Position(), 0.0f);
  EXPECT_TRUE(handler->Scraper()->Scraping());
  // A twentieth of the width is less than the sixth that a whole nail takes, so the cart has to
  // stop between the ends, 0 and 1.
  Swipe(session, 0.05f);
  const float partway = cart->Position();
  EXPECT_GT(partway, 0.0f);
  EXPECT_LT(partway, 1.0f);
  Swipe(session, 0.5f);
  // The swipe is longer than the rest of the nail, so the position is only required to reach the
  // end.
  EXPECT_GE(cart->Position(), 1.0f);
  EXPECT_FALSE(handler->Scraper()->Scraping());
}

TEST(FingernailScrapePlayTest, TheSweepFreesTheNailsDirtWhichSinksIntoTheDishAndStaysThere) {
  LevelSession session(FingernailScrapeLevelAsset);
  auto* handler = Playing(session);
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(engine::Physics::gravity(), glm::vec3(0.0f, handler->CurrentLevel()->gravity, 0.0f));
  ASSERT_TRUE(WaitForScraping(session, *handler));
  NailController* nail = handler->characterController->GetNail(handler->CurrentLevel()->fingers.front());
  ASSERT_NE(nail, nullptr);
  ASSERT_NE(nail->Dirt(), nullptr);
  // Collected before the sweep, because freed pieces are given a new parent when they land in the
  // dish and would then no longer be found under the nail.
  const std::vector<DirtPiece*> pieces = nail->Dirt()->gameObject().GetComponentsInChildren<DirtPiece>();
  ASSERT_FALSE(pieces.empty());
  while (handler->Scraper()->Scraping()) Swipe(session, 0.8f);
  // A kinematic body ignores gravity, so this is what lets the pieces fall.
  for (DirtPiece* piece : pieces) EXPECT_FALSE(piece->Body()->isKinematic()) << piece->gameObject().name();
  // A Ref turns empty if the piece is destroyed, which lets the condition below test it on each
  // frame instead of following a dangling pointer.
  const engine::Ref<DirtPiece> first(*pieces.front());
  ASSERT_TRUE(session.RunUntil(
      [&] {
        engine::Transform* parent = first ? first->transform().parent() : nullptr;
        return parent && parent->gameObject().CompareTag(kDirtHolderTag);
      },
      kSinkSeconds));
  // Landing changes the parent first; the body turns kinematic a little later. From then on
  // physics no longer moves the piece and it can follow its parent.
  ASSERT_TRUE(session.RunUntil([&] { return first->Body()->isKinematic(); }, DirtPiece::kCloseSeconds * 2));
  // It travels with the dish to the next nail.
  engine::Transform& holder = *first->transform().parent();
  // Measured only once the piece is at rest, since it could still shift inside the dish before
  // that.
  const glm::vec3 offset = first->transform().position() - holder.position();
  const glm::vec3 dishBefore = holder.position();
  // The condition is never true, so this simply lets the time pass: the wait for the next nail,
  // the dish's trip and a small margin.
  session.RunUntil([] { return false; },
                   FingernailScrapeMiniGameHandler::kNextNailSeconds + FingernailScrapeMiniGameHandler::kDishFollowSeconds + 0.2);
  // Proves that the dish has travelled; otherwise the drift check would pass with nothing having
  // moved.
  EXPECT_NE(holder.position(), dishBefore);
  const glm::vec3 drift = first->transform().position() - holder.position() - offset;
  EXPECT_LT(glm::length(drift), 1e-4f);
}

TEST(FingernailScrapePlayTest, AHoldShorterThanASecondDropsNothingAndAFullOneDropsOnce) {
  LevelSession session(FingernailScrapeLevelAsset);
  auto* handler = Playing(session);
  ASSERT_NE(handler, nullptr);
  ScrapeEveryNail(session, *handler);
  ASSERT_TRUE(session.RunUntil([&] { return handler->Dropper() && handler->Dropper()->TakingTouches(); }, kStepSeconds));
  DropperController& dropper = *handler->Dropper();
  HoldDropper(session, kShortHoldFrames);
  EXPECT_EQ(dropper.DropCount(), 0);
  // Lifting the finger early clears the timer, so short holds do not add up to a squeeze.
  EXPECT_EQ(dropper.Timer(), 0.0f);
  // Held down: the release starts on the first update after the squeeze has reached its second.
  const glm::vec2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
  // Down without an up keeps the finger pressed while the loop steps one frame at a time.
  touch::Inject(session.engine, {{touch::TouchInjection::Kind::Down, 0, centre}});
  session.Step();
  // Starts at one because the step above has already counted towards the squeeze.
  int frames = 1;
  // The cap of two seconds' worth of frames ends the loop if the timer never gets there.
  while (dropper.Timer() < DropperController::kSqueezeSeconds && frames < 2 * kFramesPerSecond) {
    session.Step();
    ++frames;
  }
  // Summing frame lengths in floating point can cross the second one frame early or late.
  EXPECT_NEAR(frames, kFramesPerSecond, 1);
  session.Step();
  // During the release the timer holds this marker value instead of a running time.
  EXPECT_EQ(dropper.Timer(), DropperController::kReleasing);
  // The finger goes up after the release has begun, and the drop must still be counted.
  touch::Inject(session.engine, {{touch::TouchInjection::Kind::Up, 0, centre}});
  session.Step(kReleaseFrames);
  EXPECT_EQ(dropper.DropCount(), 1);
  EXPECT_FLOAT_EQ(dropper.CurrentLiquidOffset(), DropperController::kFullOffset - DropperController::kOffsetPerDrop);
  EXPECT_EQ(session.Result(), "unfinished");
}

// Every entry of a drop into a holder counts, the same drop's again too.
TEST(FingernailScrapePlayTest, EachLandingOfADropLowersTheDishLiquidAgain) {
  LevelSession session(FingernailScrapeLevelAsset);
  auto* handler = Playing(session);
  ASSERT_NE(handler, nullptr);
  ASSERT_TRUE(WaitForScraping(session, *handler));
  PetriDishController* dish = handler->Dish();
  ASSERT_NE(dish, nullptr);
  engine::Transform* holder = dish->transform().Find("Visual/Holder");
  ASSERT_NE(holder, nullptr);
  engine::GameObject* drop = engine::Object::Instantiate(FingernailScrapeDropletPrefab);
  ASSERT_NE(drop, nullptr);
  const float before = dish->liquidMesh->GetBlendShapeWeight(0);
  for (int i = 0; i < DropperController::kDropsToFinish; ++i) {
    // Calling the trigger handler directly stands in for a fall, so the same drop can land three
    // times without any physics.
    drop->GetComponent<Droplet>()->OnTriggerEnter(*holder->gameObject().GetComponent<engine::Collider>());
    // Lets each landing's change of the liquid finish before the next one starts.
    session.RunUntil([] { return false; }, PetriDishController::kLiquidSeconds + 0.1);
  }
  // Three landings take off 99 in all, which is 33 apiece when they are equal.
  EXPECT_FLOAT_EQ(dish->liquidMesh->GetBlendShapeWeight(0), before - 99.0f);
}

TEST(FingernailScrapePlayTest, AVariantPickedWhileScrapingReplacesTheModelOnTheScraperAtOnce) {
  LevelSession session(FingernailScrapeLevelAsset);
  auto* handler = Playing(session);
  ASSERT_NE(handler, nullptr);
  ASSERT_TRUE(WaitForScraping(session, *handler));
  // Held as a Ref so the test can see the old model being destroyed.
  const engine::Ref<engine::GameObject> before(handler->ScrapeModel());
  ASSERT_TRUE(before);
  EXPECT_EQ(before->transform().parent(), handler->Scraper()->Visual());
  auto& scrapers = *handler->CurrentInGameShopDataSet().at(0);
  // Raises the shop set's change event by hand, as a pick would, with no shop screen involved.
  scrapers.OnDataChanged.Invoke(scrapers.buyableObjects.at(0));
  // Read without stepping a frame, so the swap has to happen inside the event call.
  engine::GameObject* after = handler->ScrapeModel();
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before.Get());
  EXPECT_EQ(after->transform().parent(), handler->Scraper()->Visual());
  EXPECT_EQ(after->transform().localScale(), glm::vec3(1.0f));
  // The old model is checked only after a frame has run, by which time its destruction must have
  // taken effect.
  session.Step();
  EXPECT_FALSE(before);
}

TEST(FingernailScrapePlayTest, DisablingTheHandlerGivesBackTheGravityFromBeforeTheLevel) {
  LevelSession session(FingernailScrapeLevelAsset);
  auto* handler = Playing(session);
  ASSERT_NE(handler, nullptr);
  // The handler's own record of the earlier gravity, copied before the disabling that has to
  // restore it.
  const glm::vec3 before = handler->InitialGravity();
  handler->SetEnabled(false);
  EXPECT_EQ(engine::Physics::gravity(), before);
}

}  // namespace
}  // namespace Corvane::MiniGames::FingernailScrape
