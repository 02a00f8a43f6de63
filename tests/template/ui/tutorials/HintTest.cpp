/*
 * Runs the tutorial hints from creation to removal, with templates built in code and registered as
 * prefabs. The fixture hands the templates to a tutorial service on its own canvas; Create picks
 * one by type, and the new hint is also known to the panel service. One parameterised test takes
 * each hint type through the same life: create, place, appear, loop, hide, gone. The other tests
 * cover what is special to a type, the caption, or a missing template. Expected times are turned
 * into whole frames with FramesToReach, so timing can be compared frame by frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/UiObject.h"
#include "engine/tween/Tween.h"
#include "template/ui/tutorials/HandTutorials.h"
#include "template/ui/tutorials/TutorialService.h"
#include "tests/template/ui/panels/PanelSupport.h"

namespace Corvane::TutorialSystem {
namespace hint_test {

using engine::testing::UiObject;
using PanelSystem::testing::FramesToReach;
using PanelSystem::testing::kDt;

// The pivot is in pixels of the sprite: 20/80 and 30/120 make 0.25 on both axes, which a centred
// pivot of 0.5 cannot be mistaken for.
const engine::Sprite kHandSprite{"Hand", {80.0f, 120.0f}, {20.0f, 30.0f}};
// At a length of one second, the speed that fits one round into a hint's duration is simply 1 /
// duration.
constexpr float kEightLength = 1.0f;

// A hint template as authored: a hidden canvas and group, a hand container with hand and
// shadow, a caption area with its text; the circle and the animator for the hints that use them.
template <class T>
void BuildHint(engine::GameObject& root) {
  UiObject ui = UiObject::Of(root);
  ui.Size({200, 200}).With<engine::Canvas>().With<engine::CanvasGroup>();
  ui.Get<engine::Canvas>().SetEnabled(false);
  // Hand hints fade their group in; the caption hint scales in instead.
  if constexpr (!std::is_same_v<T, TextTutorial>) ui.Get<engine::CanvasGroup>().alpha = 0.0f;
  UiObject container("HandContainer", root);
  UiObject hand("Hand", container.object());
  hand.AddImage(false).Get<engine::Image>().sprite = kHandSprite;
  UiObject shadow("Shadow", container.object());
  shadow.AddImage(false).Get<engine::Image>().sprite = kHandSprite;
  UiObject area("TextArea", root);
  area.AddImage(false);
  UiObject caption("Caption", area.object());
  caption.AddText("");
  auto& hint = root.AddComponent<T>();
  hint.handContainer = engine::Ref<engine::RectTransform>(container.rect());
  hint.handImage = engine::Ref<engine::Image>(hand.Get<engine::Image>());
  hint.shadowImage = engine::Ref<engine::Image>(shadow.Get<engine::Image>());
  hint.textArea = engine::Ref<engine::Image>(area.Get<engine::Image>());
  hint.textMesh = engine::Ref<engine::Text>(caption.Get<engine::Text>());
  // The circle is wired at compile time for this one type, so the template also builds for hints
  // that have no such member.
  if constexpr (std::is_same_v<T, TapAndHoldHandTutorial>) {
    UiObject circle("Circle", container.object());
    circle.AddImage(false);
    hint.circleImage = engine::Ref<engine::Image>(circle.Get<engine::Image>());
  }
  if constexpr (std::is_same_v<T, EightSlideHandTutorial>) {
    // The animator sits on the hand container and not on the root, so the figure moves the hand
    // while the hint keeps its position.
    container.object().AddComponent<engine::Animator>([](engine::Animator& a) {
      a.states = {{"Eight", kEightLength, {{0, 0}, {50, 50}, {0, 0}, {-50, 50}}}};
    });
  }
}

// Registers a builder under the name and returns the hint on its prototype. The reference is to
// the base type, so one list can hold templates of different hints.
template <class T>
engine::Ref<BaseHandTutorial> Template(const std::string& name) {
  engine::PrefabRegistry::Register(name, [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    BuildHint<T>(root);
  });
  return engine::Ref<BaseHandTutorial>(engine::PrefabRegistry::Prototype(name)->GetComponent<T>());
}

class HintTest : public ::testing::Test {
 protected:
  HintTest() : hintCanvas(UiObject::MakeCanvas("HintCanvas", 5)) {
    service = &hintCanvas.gameObject().AddComponent<TutorialService>([](TutorialService& s) {
      // The tap template has to stay first: the missing-template test erases the first entry and
      // then asks for a tap hint.
      s.handTutorialPrefabs = {Template<TapHandTutorial>("Tap"), Template<TapAndHoldHandTutorial>("TapAndHold"),
                               Template<SlideHandTutorial>("Slide"), Template<EightSlideHandTutorial>("Eight"),
                               Template<TextTutorial>("Text")};
    });
  }
  void Step(int frames = 1) { engine.RunFrames(frames, kDt); }
  // Rounds to frames through the same helper as the expected values, so both sides agree on when a
  // time is reached.
  void RunSeconds(double seconds) { Step(FramesToReach(seconds)); }
  static engine::RectTransform& RectOf(const engine::Component& c) {
    return *c.GetComponent<engine::RectTransform>();
  }

  // Order matters: members are built as declared, so the engine and the panel scene exist before
  // the hint canvas is made, and all three before the service is added.
  engine::Engine engine;
  PanelSystem::testing::PanelScene panels;
  engine::Canvas& hintCanvas;
  TutorialService* service = nullptr;
};

// What one hint type is expected to report when new, and how long it takes to hide. The type is
// fixed inside the create call, as Create takes it as a template argument.
struct HintCase {
  const char* name;
  std::function<BaseHandTutorial*(TutorialService&)> create;
  float duration;
  glm::vec2 textOffset;
  /// Seconds the hint takes to go once hidden.
  float hideSeconds;
  // GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
  friend void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }
};

class EveryHint : public HintTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(EveryHint, IsCreatedWithItsDefaultsShownAtItsPositionLoopedAndRemovedWhenHidden) {
  const HintCase& c = GetParam();
  BaseHandTutorial* hint = c.create(*service);
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->transform().parent(), &hintCanvas.transform());
  EXPECT_EQ(panels.service->Get<BaseHandTutorial>(), hint);
  EXPECT_FALSE(hint->IsVisible());
  EXPECT_FLOAT_EQ(hint->Duration(), c.duration);
  EXPECT_EQ(hint->TextOffset(), c.textOffset);

  constexpr glm::vec2 kAt{120.0f, -340.0f};
  hint->SetAppearPosition(kAt);
  hint->Appear();
  EXPECT_EQ(RectOf(*hint).anchoredPosition(), kAt);
  constexpr double kLongRun = 10.0;
  // Ten seconds is several rounds of even the longest hint, 2 s, so a gesture that plays once and
  // stops would be caught.
  RunSeconds(kLongRun);
  EXPECT_TRUE(hint->IsVisible());
  EXPECT_EQ(hint->CanvasGroup()->alpha, 1.0f);
  EXPECT_EQ(RectOf(*hint).anchoredPosition(), kAt);
  // Each kind shows that it is alive in its own way: the figure hint by its animator, the text
  // hint by resting at full scale, the others by a tween on the hand container. For the figure,
  // ten seconds at 1.5 s a round is up to 6.7 rounds, well past 1.
  if (auto* eight = dynamic_cast<EightSlideHandTutorial*>(hint)) {
    EXPECT_FLOAT_EQ(eight->FigureAnimator()->speed, 1.0f / c.duration);
    EXPECT_GT(eight->FigureAnimator()->normalizedTime(), 1.0f);
  } else if (dynamic_cast<TextTutorial*>(hint)) {
    EXPECT_EQ(RectOf(*hint).localScale(), glm::vec3(1.0f));
  } else {
    EXPECT_TRUE(engine::Tweens::IsTweening(hint->handContainer.Get())) << "the gesture keeps looping";
  }

  // The raw pointer must not be used once the hint is destroyed. This reference turns false at
  // that point, and the container is copied now because it cannot be read from the hint later.
  engine::Ref<BaseHandTutorial> alive(*hint);
  engine::Ref<engine::RectTransform> container = hint->handContainer;
  const auto hidden = engine.GetClock().frameCount;
  hint->Disappear();
  ASSERT_TRUE(engine.RunUntil([&] { return !alive; }, 5, kDt));
  // Exact to the frame: removal may come neither before the hide has finished nor a frame after
  // it.
  EXPECT_EQ(engine.GetClock().frameCount - hidden, FramesToReach(c.hideSeconds));
  EXPECT_EQ(panels.service->Get<BaseHandTutorial>(), nullptr);
  EXPECT_FALSE(engine::Tweens::IsTweening(container.Get()));
}

// Hand hints leave with the shared fade, while the text hint takes 0.15 s, the same as its
// duration. The last argument names the tests, so case names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Hints, EveryHint,
    ::testing::Values(
        HintCase{"Tap", [](TutorialService& s) { return s.Create<TapHandTutorial>(); }, 0.3f, {0, -150},
                 BaseHandTutorial::kFadeDuration},
        HintCase{"TapAndHold", [](TutorialService& s) { return s.Create<TapAndHoldHandTutorial>(); }, 2.0f,
                 {0, -150}, BaseHandTutorial::kFadeDuration},
        HintCase{"Slide", [](TutorialService& s) { return s.Create<SlideHandTutorial>(); }, 0.5f, {0, -150},
                 BaseHandTutorial::kFadeDuration},
        HintCase{"Eight", [](TutorialService& s) { return s.Create<EightSlideHandTutorial>(); }, 1.5f, {0, -250},
                 BaseHandTutorial::kFadeDuration},
        HintCase{"Text", [](TutorialService& s) { return s.Create<TextTutorial>(); }, 0.15f, {0, 0}, 0.15f}),
    [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

TEST_F(HintTest, ATapHintInOrderAppearsAtTheSecondPositionThenMovesAmongThemBetweenPresses) {
  auto* hint = service->Create<TapHandTutorial>();
  const std::vector<glm::vec2> positions{{-200, 0}, {0, 300}, {200, 0}};
  hint->SetAppearPositions(positions);
  hint->Appear();
  // The list starts at index 1, so the hint first stands at (0, 300) and not at the first entry.
  EXPECT_EQ(RectOf(*hint).anchoredPosition(), positions[1]);
  float smallest = 1.0f;
  std::vector<glm::vec2> visited;
  for (int frame = 0; frame < FramesToReach(5.0); ++frame) {
    Step();
    smallest = std::min(smallest, hint->handContainer->localScale().x);
    const glm::vec2 at = RectOf(*hint).anchoredPosition();
    // Only exact matches are kept, which drops the frames in which the hint is on its way between
    // two positions.
    if (std::find(positions.begin(), positions.end(), at) != positions.end()) visited.push_back(at);
  }
  // Frames sample the press: its last one lands within a frame of its end.
  EXPECT_NEAR(smallest, TapHandTutorial::kPressScale, 1e-3f);
  EXPECT_GE(std::count_if(visited.begin(), visited.end(), [&](glm::vec2 p) { return p != positions[1]; }), 1)
      << "it moved to another position of the list";
}

TEST_F(HintTest, ATapAndHoldHintHoldsForTheCircleGrowthWhateverItsDuration) {
  auto* hint = service->Create<TapAndHoldHandTutorial>();
  ASSERT_FLOAT_EQ(hint->Duration(), 2.0f);
  hint->Appear();
  engine::RectTransform& circle = *hint->circleImage->rectTransform();
  // The cycle starts when the fade-in ends, so those frames are passed before counting begins.
  Step(FramesToReach(BaseHandTutorial::kFadeDuration));
  const auto started = engine.GetClock().frameCount;
  // Minus one means the circle has not been seen at full size yet; the first frame that shows it
  // is kept.
  std::int64_t full = -1;
  ASSERT_TRUE(engine.RunUntil(
      [&] {
        if (full < 0 && circle.sizeDelta() == TapAndHoldHandTutorial::kCircleSize) full = engine.GetClock().frameCount;
        return full >= 0;
      },
      10, kDt));
  // Frames counted from the start of the cycle: the press, then the whole growth.
  EXPECT_EQ(full - started, FramesToReach(TapAndHoldHandTutorial::kPressDuration + TapAndHoldHandTutorial::kCircleGrowth));
}

TEST_F(HintTest, ASlideHintSlidesItsHandToTheTargetAndCentresItsCaptionOverTheSlide) {
  auto* hint = service->Create<SlideHandTutorial>();
  hint->SetAppearPosition({100, 0});
  // The target is given in the same space as the appear position, while the hand moves inside the
  // hint: from 100 to 300 is 200 for the hand container.
  hint->SetTo({300, 0});
  hint->SetText("Swipe");
  hint->Appear();
  float furthest = 0.0f;
  for (int frame = 0; frame < FramesToReach(3.0); ++frame) {
    Step();
    // The slide loops and the hand goes back, so the furthest point is kept over the whole run.
    // Equality with 200 also rules out overshoot.
    furthest = std::max(furthest, hint->handContainer->anchoredPosition().x);
  }
  EXPECT_FLOAT_EQ(furthest, 200.0f);
  EXPECT_EQ(RectOf(*hint).anchoredPosition(), glm::vec2(100, 0)) << "the hint itself stays";
  // Half of the 200 slide puts the caption at x = 100; y is the default offset of -150.
  EXPECT_EQ(hint->textArea->rectTransform()->anchoredPosition(), glm::vec2(100, -150));
}

TEST_F(HintTest, ABlankCaptionShowsNoAreaAndSetTextShowsOneSizedToItsTextAndPunchesItOnce) {
  auto* hint = service->Create<TapHandTutorial>();
  // Spaces and a tab count as blank, so the area stays inactive even once the hint is fully
  // visible.
  hint->SetText(" \t");
  hint->Appear();
  ASSERT_TRUE(engine.RunUntil([&] { return hint->IsVisible(); }, 5, kDt));
  EXPECT_FALSE(hint->textArea->gameObject().activeSelf());

  hint->SetText("Tap here", true);
  EXPECT_TRUE(hint->textArea->gameObject().activeSelf());
  EXPECT_EQ(hint->textMesh->text, "Tap here");
  EXPECT_EQ(hint->Text(), "Tap here");
  engine::RectTransform& area = *hint->textArea->rectTransform();
  EXPECT_EQ(area.anchoredPosition(), hint->TextOffset());
  // The area's size is read a frame after SetText, once the text has been laid out and the area
  // fitted to it.
  Step();
  EXPECT_EQ(area.sizeDelta(), hint->textMesh->rectTransform()->rect().size() * BaseHandTutorial::kTextAreaScale);
  // Without this, an empty layout would pass the check above as zero equal to zero.
  EXPECT_NE(hint->textMesh->rectTransform()->rect().size(), glm::vec2(0.0f));
  bool punched = false;
  // The punch must leave scale 1 in at least one frame and be back at exactly 1 after 0.1 s; the
  // extra frame leaves room for its end.
  for (int frame = 0; frame < FramesToReach(0.1) + 1; ++frame) {
    Step();
    punched = punched || area.localScale() != glm::vec3(1.0f);
  }
  EXPECT_TRUE(punched);
  EXPECT_EQ(area.localScale(), glm::vec3(1.0f));
}

TEST_F(HintTest, ATextHintWithABlankTextSaysSoAndShowsNoCaption) {
  auto* hint = service->Create<TextTutorial>();
  // Recording starts after creation, so the message is tied to Appear. A missing text is reported
  // but does not stop the call.
  engine::testing::LogRecorder log(engine);
  hint->Appear();
  EXPECT_TRUE(log.Contains("Text is null!"));
  EXPECT_FALSE(hint->textArea->gameObject().activeSelf());
}

TEST_F(HintTest, ATextHintTakesItsPlaceFromItsAnchor) {
  auto* hint = service->Create<TextTutorial>();
  // The marker lies directly on the hint canvas, the hint's own parent, so the two anchored
  // positions can be compared as they are.
  UiObject anchor("Marker", hintCanvas);
  anchor.At({40, 80});
  hint->SetAnchor(&anchor.rect());
  hint->SetText("Find the knife");
  hint->Appear();
  EXPECT_EQ(RectOf(*hint).anchoredPosition(), glm::vec2(40, 80));
  anchor.At({-60, 10});
  // Reads the anchor again; the test relies on this call, not on the hint following the marker by
  // itself.
  hint->Reposition();
  EXPECT_EQ(RectOf(*hint).anchoredPosition(), glm::vec2(-60, 10));
}

TEST_F(HintTest, WithoutATemplateOfTheTypeCreateLogsTheErrorAndGivesNone) {
  // Four templates of other types remain, so the lookup has to fail on the type and not on an
  // empty list.
  service->handTutorialPrefabs.erase(service->handTutorialPrefabs.begin());
  engine::testing::LogRecorder log(engine);
  EXPECT_EQ(service->Create<TapHandTutorial>(), nullptr);
  EXPECT_TRUE(log.Contains("Hand tutorial prefab can not be found on handTutorialPrefabs List. Please add prefab "
                           "to list on TutorialService!"));
}

TEST_F(HintTest, TheHandAndShadowTakeTheirSpritesSizeAndTheHandSpritesPivot) {
  auto* hint = service->Create<TapHandTutorial>();
  // The template sets no size on either image, so 80 by 120 can only have come from the sprite.
  for (auto* image : {hint->handImage.Get(), hint->shadowImage.Get()}) {
    EXPECT_EQ(image->rectTransform()->rect().size(), kHandSprite.size);
    EXPECT_EQ(image->rectTransform()->pivot(), kHandSprite.pivot / kHandSprite.size);
  }
}

}  // namespace hint_test
}  // namespace Corvane::TutorialSystem
