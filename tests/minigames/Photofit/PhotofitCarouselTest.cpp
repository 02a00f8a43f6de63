// The carousel played in the shipped scene: the first suspect shown, Next and Prev round the ring
// in both modes, the buttons off while a step runs, and the tutorial hand.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/testing/LogRecorder.h"
#include "minigames/Photofit/PhotoFitCharacterHandler.h"
#include "tests/minigames/Photofit/PhotofitGame.h"

namespace Corvane::MiniGames::Photofit {
namespace {

using Testing::Game;

// Shared by the level's character entries and the suspects' object names; NameOf strips it so that
// the expectations can use the short names.
constexpr const char* kPrefix = "Photofit/Suspect/";

// Turns "Photofit/Suspect/Cole" into "Cole". A null suspect gives "none", and a name without the
// prefix comes back whole.
std::string NameOf(const PhotoFitCharacterHandler* suspect) {
  if (!suspect) return "none";
  const std::string& name = suspect->gameObject().name();
  return name.rfind(kPrefix, 0) == 0 ? name.substr(std::string(kPrefix).size()) : name;
}

// Counts in the scene instead of the handler's list, so a replaced suspect that was dropped from
// the list but not destroyed would still be noticed.
std::size_t SuspectsInScene() { return engine::Object::FindObjectsByType<PhotoFitCharacterHandler>().size(); }

TEST(PhotofitCarouselTest, TheFirstSuspectShownIsEntryOneOfTheCharactersAndEveryTemplateIsInitialised) {
  Game game;
  // Created before the start, because the messages counted below are logged while the game starts
  // up.
  engine::testing::LogRecorder log(game.session.engine);
  ASSERT_TRUE(game.Start());
  const auto& characters = game.handler->characters;
  // Entry one is read below, so at least two characters are needed.
  ASSERT_GE(characters.size(), 2u);
  EXPECT_EQ(kPrefix + NameOf(game.handler->ActiveCharacter()), characters[1]);
  EXPECT_EQ(game.session.Reports().front(), "photofit suspect Brook shown");
  // Position 1 is the centre, where the other tests expect the active suspect too.
  EXPECT_EQ(game.handler->ActiveCharacter()->transform().position(),
            game.handler->characterPositions[1]->position());
  ASSERT_EQ(game.handler->InstantiatedCharacters().size(), 1u);
  std::size_t initialised = 0;
  for (const std::string& line : log.Messages()) {
    // The comparison adds 1 for each line that holds the message. The total must match all the
    // characters, although only one of them has been instantiated.
    initialised += line.find("Characters are initialized...") != std::string::npos;
  }
  EXPECT_EQ(initialised, characters.size());
}

// One of the two ways a suspect is replaced. PrintTo is found by the test library and makes
// failures show the name instead of raw bytes.
struct ModeCase {
  const char* name;
  bool grow;
  friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }
};

class PhotofitModeTest : public ::testing::TestWithParam<ModeCase> {};

// Goes once round the ring in each direction, with each step starting from the suspect the last
// one left. From Brook, entry 1, Next reaches Cole, Dane, then wraps to Alder and returns to
// Brook; Prev takes the same ring backwards.
TEST_P(PhotofitModeTest, NextAndPrevGoRoundTheRingWithOneSuspectLeftInTheCentre) {
  const bool grow = GetParam().grow;
  Game game([grow](engine::ordered_json& level) { level["miniGameSettings"]["createCharacterWithScale"] = grow; });
  ASSERT_TRUE(game.Start());
  PhotofitMiniGameHandler& h = *game.handler;
  const PhotoFitGameSettingsScriptable& tuning = h.Tuning();
  const glm::vec3 centre = h.characterPositions[1]->position();
  struct Step {
    bool next;
    const char* arrives;
  };
  const std::vector<Step> steps = {{true, "Cole"},  {true, "Dane"},  {true, "Alder"}, {true, "Brook"},
                                   {false, "Alder"}, {false, "Dane"}, {false, "Cole"}, {false, "Brook"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.next ? "Next to " : "Prev to ") + step.arrives);
    PhotoFitCharacterHandler* old = h.ActiveCharacter();
    // The reference turns false once its object is destroyed, which the raw pointer cannot tell;
    // that one is used only to compare addresses.
    const engine::Ref<PhotoFitCharacterHandler> leaving(*old);
    game.Tap(step.next ? game.Next() : game.Prev());
    PhotoFitCharacterHandler* arriving = h.ActiveCharacter();
    ASSERT_NE(arriving, old);
    EXPECT_EQ(NameOf(arriving), step.arrives);
    if (grow) {
      // The replaced suspect vanished at once and is gone; the new one grows in the centre.
      EXPECT_FALSE(leaving);
      EXPECT_EQ(arriving->transform().position(), centre);
      // Still below its full size on the frame after the tap, which shows that it grows and does
      // not just pop up.
      EXPECT_LT(arriving->transform().localScale().x, tuning.scaleAmount);
    } else {
      // Next brings the new suspect in from the negative x side, Prev from the positive side. The
      // tolerance allows for movement already made: with a centre of 0 and a moveAmount of 4, Next
      // accepts x from -8 to 0.
      const float entry = step.next ? -tuning.moveAmount : tuning.moveAmount;
      EXPECT_NEAR(arriving->transform().position().x, centre.x + entry, tuning.moveAmount);
      // When sliding, the old suspect must outlive the tap, since it still has to move out of
      // view.
      ASSERT_TRUE(leaving);
    }
    // One frame beyond the step's length, so that its end, with the clean-up and the buttons, has
    // been handled.
    game.session.Step(game.StepFrames() + 1);
    EXPECT_TRUE(arriving->IsButtonActive());
    EXPECT_EQ(arriving->transform().position(), centre);
    EXPECT_FLOAT_EQ(arriving->transform().localScale().x, grow ? tuning.scaleAmount : 1.0f);
    // The suspect that left, slid on by the same amount out of sight, is gone too.
    EXPECT_FALSE(leaving);
    EXPECT_EQ(SuspectsInScene(), 1u);
  }
}

// Taps all three buttons in the middle of a step. Neither the active suspect nor the guilty
// decision may change, and the buttons must come back when the step ends.
TEST_P(PhotofitModeTest, TapsWhileAStepRunsAreIgnored) {
  const bool grow = GetParam().grow;
  Game game([grow](engine::ordered_json& level) { level["miniGameSettings"]["createCharacterWithScale"] = grow; });
  ASSERT_TRUE(game.Start());
  PhotofitMiniGameHandler& h = *game.handler;
  game.Tap(game.Next());
  const std::int64_t stepped = game.session.Frame();
  PhotoFitCharacterHandler* arriving = h.ActiveCharacter();
  for (engine::Button* button : {&game.Next(), &game.Prev(), &game.Guilty()}) {
    EXPECT_FALSE(button->enabled());
    // Tapped although disabled, to show that the tap has no effect and not just that the flag is
    // off.
    game.Tap(*button);
  }
  EXPECT_EQ(h.ActiveCharacter(), arriving);
  EXPECT_FALSE(h.IsGuiltyDecided());
  game.session.RunUntil([&] { return game.Next().enabled(); }, 5.0);
  // The buttons' return is timed from the tap, with two frames of leeway either way.
  EXPECT_NEAR(static_cast<double>(game.session.Frame() - stepped), game.StepFrames(), 2.0);
  EXPECT_TRUE(game.Prev().enabled() && game.Guilty().enabled());
  // Cole is the only arrival after the start, so no ignored tap was queued and played later.
  EXPECT_EQ(game.session.Reports(),
            (std::vector<std::string>{"photofit suspect Brook shown", "photofit suspect Cole shown"}));
}

INSTANTIATE_TEST_SUITE_P(Modes, PhotofitModeTest, ::testing::Values(ModeCase{"Slide", false}, ModeCase{"Grow", true}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST(PhotofitCarouselTest, TheTutorialHandSlidesAfterTheButtonsAppearAndHidesOnTheFirstTap) {
  Game game;
  ASSERT_TRUE(game.Start());
  PhotofitMiniGameHandler& h = *game.handler;
  const float delay = h.UIHandler()->uIScriptable->showTutorialAppearDelay;
  // The hand does not exist until its delay has passed; one more second is allowed for it to come.
  ASSERT_TRUE(game.session.RunUntil([&] { return h.SlideHandTutorial() != nullptr; }, delay + 1.0f));
  TutorialSystem::SlideHandTutorial& hand = *h.SlideHandTutorial();
  const float y = h.MiniGameSettings()->tutorialHandYPosition;
  // A single appear position: x is the handler's constant, y comes from the level's settings.
  EXPECT_EQ(hand.AppearPositions(), std::vector<glm::vec2>{glm::vec2(PhotofitMiniGameHandler::kTutorialFromX, y)});
  EXPECT_TRUE(hand.HasTapAnimation());
  EXPECT_EQ(hand.Rotation(), PhotofitMiniGameHandler::kTutorialHandRotation);
  EXPECT_TRUE(hand.gameObject().activeInHierarchy());
  game.Tap(game.Next());
  game.session.Step(engine::testing::FramesFor(1.0));
  // After the tap the hand may be either destroyed or just inactive; both count as hidden.
  EXPECT_TRUE(!h.SlideHandTutorial() || !h.SlideHandTutorial()->gameObject().activeInHierarchy());
}

TEST(PhotofitCarouselTest, AHandThatWouldComeAfterAnEarlyTapIsNotShown) {
  Game game;
  ASSERT_TRUE(game.Start());
  PhotofitMiniGameHandler& h = *game.handler;
  // The tap must come before the hand exists, otherwise this would repeat the test above.
  ASSERT_EQ(h.SlideHandTutorial(), nullptr);
  game.Tap(game.Next());
  // Waits the delay plus one second, the same span within which the hand does appear when nothing
  // is tapped.
  game.session.Step(engine::testing::FramesFor(h.UIHandler()->uIScriptable->showTutorialAppearDelay + 1.0));
  EXPECT_EQ(h.SlideHandTutorial(), nullptr);
}

TEST(PhotofitCarouselTest, TheWitnessPortraitIsOnTheClipboardsSecondMaterial) {
  Game game;
  ASSERT_TRUE(game.Start());
  engine::MeshRenderer* portrait = game.handler->UIHandler()->portraitMeshRenderer.Get();
  ASSERT_NE(portrait, nullptr);
  // Materials count from zero, so index 1 is the second. The texture is compared by name with the
  // one the level's settings give for the guilty character.
  EXPECT_EQ(portrait->material(1)->GetTexture(PhotofitUIHandler::kPortraitProperty).name,
            game.handler->MiniGameSettings()->guiltyCharacterTexture);
  EXPECT_FLOAT_EQ(game.handler->UIHandler()->clippad->transform().localScale().x,
                  game.handler->UIHandler()->uIScriptable->clippadScaleAmount);
}

}  // namespace
}  // namespace Corvane::MiniGames::Photofit
