// The chalk-outline level as it is played: the chalk moves only while a finger is held once play
// has begun, the bar follows it, the path's end or the win button leads to the photo and the win,
// the shop's chalks change the model and the line, and the hint goes at the first press.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/TouchScript.h"
#include "engine/testing/Touches.h"
#include "engine/ui/Button.h"
#include "template/core/currency/CurrencyService.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/shop/InGameShopButtonBase.h"
#include "template/ui/shop/InGameShopHandler.h"
#include "template/ui/shop/InGameShopService.h"
#include "tests/minigames/ChalkOutline/ChalkOutlineLevel.h"

namespace Corvane::MiniGames::ChalkOutline {
namespace {

using Testing::ChalkOutlineLevel;

// Every hold in these tests lasts this many frames, and the expected distances multiply one
// frame's step by the same constant, so the two sides change together.
constexpr int kHoldFrames = 30;
// The home menu fades out as the level starts, taking the touches meanwhile.
constexpr double kMenuGoneSeconds = 0.6;

TEST(ChalkOutlinePlayTest, TheChalkMovesOnlyWhileHeldOncePlayHasBegunAndTheBarFollowsIt) {
  ChalkOutlineLevel level;
  ASSERT_TRUE(level.Start());
  const float dt = static_cast<float>(level.session.dt);
  // Speed times frame time is the travel of one held frame. A speed of 1.5 with a dt of 0.02, for
  // instance, gives 0.03 a frame and 0.9 over a hold of 30 frames.
  const float step = level.chalk->chalkMoveSpeed * dt;

  // Before gameStartDelay has run, a hold moves nothing and the bar is not up.
  ASSERT_FALSE(level.chalk->CanMove);
  // The whole hold has to fit before play begins. If CanMove turned true during it, the chalk
  // would travel and the exact zero below would fail.
  engine::testing::Hold(level.session.engine, ChalkOutlineLevel::Room(), kHoldFrames);
  EXPECT_EQ(level.follower->Distance(), 0.0f);
  EXPECT_FALSE(level.ui->slider->gameObject().activeSelf());

  ASSERT_TRUE(level.RunUntilCanMove());
  EXPECT_TRUE(level.ui->slider->gameObject().activeSelf());
  // Each frame the finger is held moves the chalk one frame's worth of its speed.
  engine::testing::Hold(level.session.engine, ChalkOutlineLevel::Room(), kHoldFrames);
  // Thirty frames of float travel may round differently from one multiplication, so the distance
  // is compared within a tolerance.
  EXPECT_NEAR(level.follower->Distance(), kHoldFrames * step, 1e-4f);
  // Kept as the reference for three later checks: that the released chalk stays, what ratio the
  // handler holds, and where the second hold starts from.
  const float stopped = level.follower->Distance();
  level.session.Step(kHoldFrames);
  EXPECT_EQ(level.follower->Distance(), stopped) << "released, it stays";

  // The bar's fill is the ratio of the path behind the chalk, at the bar's height.
  level.session.Step(engine::testing::FramesFor(UIController::kFillSeconds, level.session.dt));
  const glm::vec2 fill = level.ui->sliderFill->sizeDelta();
  // The width is a plain proportion: at a Percent of 0.25 and a maximum width of 400 the fill
  // would be 100 wide.
  EXPECT_NEAR(fill.x, level.follower->Percent() * level.ui->sliderFillMaxWidth, 1e-3f);
  EXPECT_EQ(fill.y, UIController::kFillHeight);
  EXPECT_NEAR(level.handler->CurrentRatio, stopped / level.follower->spline->Length(), 1e-5f);

  // Pressed again, it goes on from where it stopped.
  engine::testing::Hold(level.session.engine, ChalkOutlineLevel::Room(), kHoldFrames);
  // The expected total is two holds' worth, 60 frames. A chalk that started over at the second
  // press would show only 30.
  EXPECT_NEAR(level.follower->Distance(), stopped + kHoldFrames * step, 1e-4f);
}

TEST(ChalkOutlinePlayTest, TheChalkPaintsItsLineOnTheFloorAsItGoes) {
  ChalkOutlineLevel level;
  ASSERT_TRUE(level.Start());
  ASSERT_TRUE(level.RunUntilCanMove());
  engine::PaintableTexture* floor = level.handler->texture.Get();
  ASSERT_NE(floor, nullptr);
  // Held by value on purpose of comparison: a reference to the floor's pixels would show the later
  // painting too, and nothing would seem to have changed.
  const engine::PixelGrid before = floor->Pixels();
  engine::testing::Hold(level.session.engine, ChalkOutlineLevel::Room(), kHoldFrames);
  int painted = 0;
  // Each comparison yields 0 or 1, so the sum is the number of pixels that differ from the copy
  // taken before the hold.
  for (std::size_t i = 0; i < before.pixels.size(); ++i) painted += floor->Pixels().pixels[i] != before.pixels[i];
  EXPECT_GT(painted, 0);
  // The line is in the chalk's colour: the default white chalk.
  const glm::vec3 at = level.follower->transform().position();
  const engine::PixelGrid& grid = floor->Pixels();
  // Maps the chalk's floor position to texture coordinates, for a floor 4 units wide centred on
  // the origin. An x of 1 gives 1 / 4 + 0.5 = 0.75, which is column 192 of a grid 256 wide. The
  // position has to stay inside the floor's edge, since an x of 2 gives 1.0 and a column one past
  // the last.
  const glm::vec2 uv = glm::vec2(at.x, at.z) / glm::vec2(4.0f) + 0.5f;
  EXPECT_EQ(grid.at(static_cast<int>(uv.x * grid.width), static_cast<int>(uv.y * grid.height)),
            engine::ToColor32(engine::Color::White()));
}

struct EndingCase {
  const char* name;
  // True taps the win button as soon as it can be tapped; false holds the finger down until the
  // path is finished. The expected delay before the photo and the expected reports both depend on
  // it.
  bool byButton;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EndingCase. Failures then print the case's name instead of its raw bytes.
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class ChalkOutlineEndingTest : public ::testing::TestWithParam<EndingCase> {};

TEST_P(ChalkOutlineEndingTest, TheChalkGoesThePhotoComesAndTheLevelIsWonTwoSecondsLater) {
  const EndingCase& c = GetParam();
  ChalkOutlineLevel level;
  ASSERT_TRUE(level.Start());
  // Attached before either ending can happen, so that the completion is recorded together with its
  // frame.
  engine::testing::EventWatcher<std::int32_t, bool> completed(level.handler->OnLevelComplete());
  ASSERT_TRUE(level.RunUntilCanMove());
  engine::RectTransform* photo = level.ui->photo.Get();
  ASSERT_NE(photo, nullptr);

  if (c.byButton) {
    // The button sits under the slider and takes its scale, so the tap waits until the slider has
    // grown to exactly 1.
    ASSERT_TRUE(level.session.RunUntil([&] { return level.ui->slider->localScale().x == 1.0f; }, 1.0));
    level.session.Tap(level.ui->slider->Find("WinButton")->gameObject());
  } else {
    // The finger stays down until the handler reports the win, since a released chalk would never
    // reach the end of the path.
    ASSERT_TRUE(level.HoldUntil([&] { return level.handler->GameWon(); }, Testing::kPathSeconds));
    EXPECT_EQ(level.follower->Percent(), 1.0f);
  }
  ASSERT_TRUE(level.handler->GameWon());
  // The frame the delay is counted from. On the path it is one frame before the one where the hold
  // returned: if that was frame 500, won is 499, and a delay of 60 frames puts the photo at 559. A
  // tap needs no such correction.
  const std::int64_t won = level.session.Frame() - (c.byButton ? 0 : 1);

  // The path's end waits a second first; the button does not.
  ASSERT_TRUE(level.session.RunUntil([&] { return photo->gameObject().activeSelf(); }, 2.0));
  const std::int64_t shown = level.session.Frame();
  // For the button the photo must already be active when the wait starts, because a single stepped
  // frame would make the difference 1 instead of 0.
  EXPECT_EQ(shown - won, c.byButton ? 0 : engine::testing::FramesFor(ChalkOutlineMiniGameHandler::kWinDelay, level.session.dt));
  // The photo is the photo camera's view, taken then.
  const engine::Texture2D& picture = level.ui->photoImage->texture;
  ASSERT_NE(picture.photo, nullptr);
  EXPECT_EQ(picture.photo->camera.Get(), level.ui->photoController->photoCamera.Get());
  // Ties the picture to the frame the photo appeared on, so a view captured earlier or later would
  // not pass.
  EXPECT_EQ(picture.photo->frame, shown);
  EXPECT_EQ(picture.width, level.ui->photoController->width);
  // The photo camera must be left without a render target once the picture is taken.
  EXPECT_EQ(level.ui->photoController->photoCamera->targetTexture, nullptr);
  // The chalk's component is switched off by now, whichever way the level ended.
  EXPECT_FALSE(level.chalk->enabled());

  // The extra frame is the one the completion is expected on, so the stepping stops exactly there.
  // With a photo time of 120 frames and the photo shown at 560, that is frame 681.
  level.session.Step(engine::testing::FramesFor(ChalkOutlineMiniGameHandler::kPhotoSeconds, level.session.dt) + 1);
  ASSERT_TRUE(completed.RaisedOnce()) << completed.Dump();
  // Index 1 is the event's bool argument, which is false for both endings.
  EXPECT_FALSE(completed.Arg<1>(0));
  EXPECT_EQ(completed.FrameAt(0),
            shown + engine::testing::FramesFor(ChalkOutlineMiniGameHandler::kPhotoSeconds, level.session.dt) + 1);
  EXPECT_EQ(photo->localScale(), glm::vec3(1.0f));
  // By the completion the chalk has shrunk to nothing, while the photo above stands at full size.
  EXPECT_EQ(level.handler->chalk->localScale(), glm::vec3(0.0f));
  EXPECT_FALSE(level.ui->slider->gameObject().activeSelf());
  EXPECT_EQ(level.session.Result(), "won");
  // Drawing the whole path passes each quarter in turn before the photo. The button case never
  // holds the finger, so no quarter is reported and only the photo remains.
  const std::vector<std::string> drawn{"outline drawn 25%", "outline drawn 50%", "outline drawn 75%",
                                       "outline drawn 100%", "photo shown"};
  EXPECT_EQ(level.session.Reports(), c.byButton ? std::vector<std::string>{"photo shown"} : drawn);
}

// The last argument turns each case's name into the test's suffix, as in
// Endings/ChalkOutlineEndingTest with /PathFinished, so the names must be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(Endings, ChalkOutlineEndingTest,
                         ::testing::Values(EndingCase{"PathFinished", false}, EndingCase{"WinButton", true}),
                         [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

TEST(ChalkOutlinePlayTest, AChalkChosenInTheShopReplacesTheModelAtOnceAndColoursTheLine) {
  ChalkOutlineLevel level;
  ASSERT_TRUE(level.Start());
  // Taken by reference, so the event raised below is the one the handler listens to and the picks
  // point at the shop's own variants.
  InGameShopData& chalks = *level.handler->CurrentInGameShopDataSet().at(0);
  // The level's start put the shop's white chalk in place of the default model.
  ASSERT_NE(level.handler->SpawnedObject(), nullptr);
  // When the chalk has no visual of its own the comparison falls back to null, which the assertion
  // above has already ruled out for the spawned model.
  EXPECT_NE(level.handler->SpawnedObject(), level.chalk->Visual() ? &level.chalk->Visual()->gameObject() : nullptr);

  struct Pick {
    // Points into chalks and does not own the variant, so the shop data must outlive the list of
    // picks.
    UpgradeableObject* variant;
    engine::Color line;
  };
  // The default comes last on purpose of coverage: the level starts on white, so each of the three
  // picks changes the line's colour, and the final one shows that going back works too.
  const std::vector<Pick> picks{{&chalks.buyableObjects.at(0), ChalkOutlineMiniGameHandler::kGreenLine},
                                {&chalks.rewardedObjects.at(0), ChalkOutlineMiniGameHandler::kGoldLine},
                                {&chalks.defaultObject, engine::Color::White()}};
  for (const Pick& pick : picks) {
    engine::GameObject* old = level.handler->SpawnedObject();
    // Raises the shop's change event directly, without a tap or a purchase. No frame is stepped
    // before the checks that follow, so the model, its parent and the colour must all change
    // within this call.
    chalks.OnDataChanged.Invoke(*pick.variant);
    engine::GameObject* model = level.handler->SpawnedObject();
    ASSERT_NE(model, nullptr) << pick.variant->objectID;
    // The old pointer is only compared here and never dereferenced, since its object may be on its
    // way out.
    EXPECT_NE(model, old);
    EXPECT_EQ(&model->transform().parent()->gameObject(), &level.handler->chalk->gameObject());
    EXPECT_EQ(level.handler->texture->color, pick.line) << pick.variant->objectID;
    // The count of renderers is taken a frame later, when the replaced model has had time to go. A
    // model left behind at any pick would make the count 3.
    level.session.Step();
    EXPECT_EQ(engine::Object::FindObjectsByType<engine::MeshRenderer>().size(), 2u) << "the body and one chalk";
  }
}

TEST(ChalkOutlinePlayTest, BuyingTheGreenChalkInTheShopStripSwapsTheChalkAndItsLine) {
  ChalkOutlineLevel level;
  ASSERT_TRUE(level.Start());
  ASSERT_TRUE(level.RunUntilCanMove());
  auto* shop = Tesk::GetService<InGameShopService>();
  ASSERT_NE(shop->SpawnedInGameShopHandler(), nullptr) << "play begins with the shop shown";
  // Waits twice the fade's length, so that the strip is fully in before its button is tapped.
  level.session.Step(engine::testing::FramesFor(InGameShopService::kFadeDuration * 2, level.session.dt));
  // Puts money in the first currency before the tap, so the purchase does not depend on what the
  // player starts with.
  Tesk::GetService<CurrencyService>()->GetCurrency(0)->AddCurrency(500, false);
  const auto materialOf = [](const engine::GameObject* model) {
    const auto* renderer = model ? model->GetComponent<engine::MeshRenderer>() : nullptr;
    return renderer && renderer->sharedMaterial() ? renderer->sharedMaterial()->name() : std::string("<none>");
  };
  EXPECT_EQ(materialOf(level.handler->SpawnedObject()), "ChalkWhite");
  // This goes through the real button, unlike the previous test, so the purchase and the event
  // that follows from it are covered as well.
  level.session.Tap(shop->SpawnedInGameShopHandler()->buttons[1]->gameObject());
  level.session.Step();
  EXPECT_EQ(materialOf(level.handler->SpawnedObject()), "ChalkGreen");
  EXPECT_EQ(level.handler->texture->color, ChalkOutlineMiniGameHandler::kGreenLine);
  // One child means that the white model was taken away and not just hidden under the green one.
  EXPECT_EQ(level.handler->chalk->childCount(), 1);
}

TEST(ChalkOutlinePlayTest, TheHintComesOnceTheBarHasGrownAndGoesAtTheFirstPress) {
  ChalkOutlineLevel level;
  ASSERT_TRUE(level.Start());
  ASSERT_TRUE(level.RunUntilCanMove());
  // The hint waits for the bar to finish growing, so that time is stepped through before it is
  // looked for.
  level.session.Step(engine::testing::FramesFor(UIController::kSliderScaleSeconds, level.session.dt));
  ASSERT_TRUE(level.ui->TutorialShown());
  TutorialSystem::TapAndHoldHandTutorial* hint = level.ui->Tutorial();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->Rotation(), UIController::kTutorialRotation);
  // One short tap on the room is enough; the hint does not need a hold or any travel of the chalk.
  engine::testing::Tap(level.session.engine, ChalkOutlineLevel::Room());
  EXPECT_TRUE(level.ui->TutorialHidden());
}

TEST(ChalkOutlinePlayTest, APressBeforeTheHintCameKeepsItFromComing) {
  ChalkOutlineLevel level;
  ASSERT_TRUE(level.Start());
  // Once the home menu has gone, before play begins.
  level.session.Step(engine::testing::FramesFor(kMenuGoneSeconds, level.session.dt));
  // Makes sure that waiting for the menu has not used up the start delay. Otherwise the press
  // would come during play and test a different case.
  ASSERT_FALSE(level.chalk->CanMove);
  engine::testing::Tap(level.session.engine, ChalkOutlineLevel::Room());
  ASSERT_TRUE(level.RunUntilCanMove());
  // Twice the bar's growing time goes well past the moment the hint would have appeared, so its
  // absence is not just a matter of looking too early.
  level.session.Step(2 * engine::testing::FramesFor(UIController::kSliderScaleSeconds, level.session.dt));
  EXPECT_FALSE(level.ui->TutorialShown());
  // The hint must not even exist, which is stricter than its not being shown.
  EXPECT_EQ(level.ui->Tutorial(), nullptr);
}

TEST(ChalkOutlinePlayTest, TheUnfinishedScriptNeverTapsTheWinButton) {
  ChalkOutlineLevel level;
  engine::testing::TouchScriptPlayer player(
      level.session.engine,
      engine::testing::TouchScript::Load(Content::Testing::ShippedScript("ChalkOutlineUnfinished.touch")));
  // Watches the button from the frame it shows (inactive before, it takes no tap).
  std::unique_ptr<engine::testing::EventWatcher<>> clicks;
  // Each turn feeds the script's touches for the coming frame and then steps it, until the script
  // has run out.
  while (player.BeforeFrame()) {
    level.session.Step();
    // The search by name stops once the watcher exists, so the button is watched once and its
    // count covers the rest of the script.
    engine::GameObject* win = clicks ? nullptr : engine::GameObject::Find("WinButton");
    if (engine::Button* button = win ? win->GetComponent<engine::Button>() : nullptr) {
      clicks = std::make_unique<engine::testing::EventWatcher<>>(button->onClick);
    }
  }
  level.session.Step(Content::Testing::kScriptResultFrames);
  // Without this the zero below would prove nothing: a level that never loaded has no clicks
  // either.
  ASSERT_NE(clicks, nullptr) << "the level never came up";
  EXPECT_EQ(clicks->Count(), 0u);
  // The handler and the follower are read only after this call; the script above has driven the
  // session without them.
  ASSERT_TRUE(level.Start());
  EXPECT_FALSE(level.handler->GameWon());
  EXPECT_EQ(level.session.Result(), "unfinished");
  // Some of the path must be drawn, so the result is unfinished because the script stopped partway
  // and not because its touches missed.
  EXPECT_GT(level.follower->Percent(), 0.0f);
}

}  // namespace
}  // namespace Corvane::MiniGames::ChalkOutline
