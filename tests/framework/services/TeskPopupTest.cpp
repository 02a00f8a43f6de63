/*
 * Drives popups through their handler: shown from a template, animated over frames, hidden, and
 * shown again on the same instance. Each test first adds the templates it needs, then calls Show,
 * which returns the popup or null, and steps the engine to let the scale and the background's fade
 * advance. Scale and alpha are read between steps to see where the animation stands. The remaining
 * tests cover the template lookup, the close signal on the bus and the single initialisation.
 */
#include "framework/services/TeskPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "framework/services/FrameworkPopups.h"
#include "tests/support/framework/TeskLogCapture.h"
#include "tests/framework/services/PopupFixture.h"

namespace Corvane::Framework::Services {
namespace {

using engine::testing::FramesFor;

// Counts its first activations.
class CountingPopup : public InfoPopup {
 public:
  ENGINE_AUTHORED(CountingPopup, CORVANE_INFO_POPUP_FIELDS)
  int inits = 0;

 protected:
  // Counts without calling the base version, so the number tells how often this one instance was
  // initialised.
  void Init() override { ++inits; }
};

// The fixture base is built first, so the engine, the container and the handler exist when the
// constructor steps its frame. Each test gets its own handler with no templates listed.
class TeskPopupTest : public ::testing::Test, protected testing::PopupFixture {
 protected:
  // A frame first, so the opening step inside Show sees a frame's time.
  TeskPopupTest() { engine.Step(); }
  // Durations are turned into frame counts, so the tests follow the constants of the handler and
  // the popup when these change.
  const int kOpenFrames = FramesFor(TeskPopupHandler::kShowDuration);
  const int kFadeFrames = FramesFor(TeskPopup::kFadeDuration);
};

TEST_F(TeskPopupTest, APopupTypeGoesFromAbsentToShownToHiddenAndBackOnOneInstance) {
  AddTemplate<InfoPopup>("InfoTemplate");
  AddTemplate<ConfirmationPopup>("ConfirmationTemplate");
  ASSERT_EQ(handler->GetActivePopup<InfoPopup>(), nullptr);

  InfoPopup* info = handler->Show<InfoPopup>(0.0f);
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->gameObject().activeSelf());
  EXPECT_EQ(&info->transform().parent()->gameObject(), &handler->gameObject());
  EXPECT_EQ(handler->GetActivePopup<InfoPopup>(), info);
  ConfirmationPopup* confirmation = handler->Show<ConfirmationPopup>(0.0f);
  EXPECT_EQ(handler->GetAllActivePopups(), (std::vector<TeskPopup*>{info, confirmation}));

  handler->Hide<InfoPopup>();
  EXPECT_FALSE(info->gameObject().activeSelf());
  EXPECT_EQ(handler->GetActivePopup<InfoPopup>(), nullptr);
  EXPECT_EQ(handler->GetAllActivePopups(), (std::vector<TeskPopup*>{confirmation}));

  EXPECT_EQ(handler->Show<InfoPopup>(0.0f), info);
  EXPECT_TRUE(info->gameObject().activeSelf());
  handler->CloseAllPopups();
  EXPECT_TRUE(handler->GetAllActivePopups().empty());
  // One copy per type, whatever the number of shows.
  EXPECT_EQ(handler->transform().childCount(), 2);
}

TEST_F(TeskPopupTest, AMissingTemplateIsLoggedWithTheTypesShortNameAtEveryRequest) {
  AddTemplate<InfoPopup>("InfoTemplate");
  Framework::testing::TeskLogCapture log;
  // Only an InfoPopup template is listed. Both requests return null and both are logged, so the
  // message is not limited to the first failure.
  EXPECT_EQ(handler->Show<ConfirmationPopup>(0.0f), nullptr);
  EXPECT_EQ(handler->Show<ConfirmationPopup>(0.0f), nullptr);
  const std::string line = "Popup of type ConfirmationPopup not found in the popup templates list.";
  EXPECT_EQ(log.MessagesTagged(TeskPopupHandler::kLogTag), (std::vector<std::string>{line, line}));
}

TEST_F(TeskPopupTest, ABaseTypeTakesTheFirstTemplateDerivedFromItAndIsStoredApartFromIt) {
  // The order matters: the derived template is listed first, so the request for InfoPopup takes it
  // ahead of the exact match behind it. With the two lines swapped, the cast below would give
  // null.
  AddTemplate<AuthenticationStatusPopup>("StatusTemplate");
  AddTemplate<InfoPopup>("InfoTemplate");
  InfoPopup* asBase = handler->Show<InfoPopup>(0.0f);
  ASSERT_NE(asBase, nullptr);
  EXPECT_NE(dynamic_cast<AuthenticationStatusPopup*>(asBase), nullptr);
  AuthenticationStatusPopup* asItself = handler->Show<AuthenticationStatusPopup>(0.0f);
  ASSERT_NE(asItself, nullptr);
  EXPECT_NE(static_cast<InfoPopup*>(asItself), asBase);
}

TEST_F(TeskPopupTest, OpeningOvershootsAndSettlesWhileTheBackgroundFadesBackToItsAlpha) {
  AddTemplate<InfoPopup>("InfoTemplate");
  // The requested delay changes nothing.
  InfoPopup& popup = *handler->Show<InfoPopup>(5.0f);
  // Show already takes one animation step, so the scale on return is the easing's value after one
  // frame and not 0.
  const float firstStep = TeskPopup::EaseOutBack(0.0f, 1.0f, engine::Time::deltaTime() / TeskPopupHandler::kShowDuration);
  EXPECT_FLOAT_EQ(Scale(popup), firstStep);
  // The fade starts from nothing; the first activation puts it back there before its next step.
  EXPECT_LT(Alpha(popup), kBackgroundAlpha / 2);
  engine.Step();
  EXPECT_LT(Alpha(popup), kBackgroundAlpha / 2);

  float largest = 0.0f;
  // Samples the scale up to just before the opening ends, to catch the peak: it must rise above 1
  // but stay under 1.11 before settling.
  for (int frame = 1; frame < kOpenFrames - 1; ++frame) {
    engine.Step();
    largest = std::max(largest, Scale(popup));
  }
  EXPECT_GT(largest, 1.0f);
  EXPECT_LT(largest, 1.11f);
  // Runs one frame more than the longer of the two animations, so both have ended and the final
  // values can be compared exactly.
  engine.RunFrames(std::max(kOpenFrames, kFadeFrames) + 1);
  EXPECT_EQ(Scale(popup), 1.0f);
  EXPECT_EQ(Alpha(popup), kBackgroundAlpha);

  // Shown again while visible: the same popup, not reopened.
  EXPECT_EQ(handler->Show<InfoPopup>(0.0f), &popup);
  // A reopening would have put the scale back to the small value of a first step.
  EXPECT_EQ(Scale(popup), 1.0f);
}

TEST_F(TeskPopupTest, AClosedPopupStopsWhereItWasAndReopensFromNothingTowardsThatAlpha) {
  AddTemplate<InfoPopup>("InfoTemplate");
  InfoPopup& popup = *handler->Show<InfoPopup>(0.0f);
  engine.RunFrames(kFadeFrames / 2);
  popup.Close();
  const float scaleAtClose = Scale(popup);
  const float alphaAtClose = Alpha(popup);
  // The close has to fall within the fade; at the full alpha the last check could not tell the
  // kept value from the authored one.
  ASSERT_GT(alphaAtClose, 0.0f);
  ASSERT_LT(alphaAtClose, kBackgroundAlpha);
  engine.RunFrames(kOpenFrames);
  EXPECT_EQ(Scale(popup), scaleAtClose);

  handler->Show<InfoPopup>(0.0f);
  EXPECT_LT(Scale(popup), scaleAtClose);
  engine.RunFrames(std::max(kOpenFrames, kFadeFrames) + 1);
  // The alpha at the moment of closing becomes the next target: closed at 0.3, the popup would
  // fade up to 0.3 again and not to 0.7.
  EXPECT_FLOAT_EQ(Alpha(popup), alphaAtClose);
}

TEST_F(TeskPopupTest, WithTimeStoppedTheOpeningDoesNotAdvance) {
  AddTemplate<InfoPopup>("InfoTemplate");
  InfoPopup& popup = *handler->Show<InfoPopup>(0.0f);
  // One step before time stops, so the opening is under way and a frozen value can be told from
  // one that never started.
  engine.Step();
  const float scale = Scale(popup);
  engine.SetTimeScale(0.0f);
  engine.RunFrames(kOpenFrames * 2);
  EXPECT_EQ(Scale(popup), scale);
  EXPECT_LT(Alpha(popup), kBackgroundAlpha);
}

TEST_F(TeskPopupTest, CloseAnnouncesThePopupWhileItIsStillUpAndAgainWhenHidden) {
  AddTemplate<InfoPopup>("InfoTemplate");
  engine::testing::SignalWatcher<TeskPopupOnCloseSignal> closes(Bus());
  std::vector<bool> upWhenAnnounced;
  Bus().Subscribe<TeskPopupOnCloseSignal>([&](const TeskPopupOnCloseSignal& signal) {
    upWhenAnnounced.push_back(signal.TeskPopup->gameObject().activeSelf());
  });
  InfoPopup& popup = *handler->Show<InfoPopup>(0.0f);
  popup.Close();
  // Closing a popup that is already hidden still sends the signal, which accounts for the second
  // announcement with the object inactive.
  popup.Close();
  ASSERT_EQ(closes.Count(), 2u);
  EXPECT_EQ(closes.Arg<0>(0).TeskPopup, &popup);
  EXPECT_EQ(upWhenAnnounced, (std::vector<bool>{true, false}));
}

TEST_F(TeskPopupTest, InitRunsOnceAtTheFirstActivation) {
  AddTemplate<CountingPopup>("CountingTemplate");
  CountingPopup& popup = *handler->Show<CountingPopup>(0.0f);
  // Show does not initialise the popup itself; that happens in the next frame. The second show
  // reuses the instance, so the count stays at 1.
  EXPECT_EQ(popup.inits, 0);
  engine.Step();
  EXPECT_EQ(popup.inits, 1);
  popup.Close();
  handler->Show<CountingPopup>(0.0f);
  engine.Step();
  EXPECT_EQ(popup.inits, 1);
}

}  // namespace
}  // namespace Corvane::Framework::Services
