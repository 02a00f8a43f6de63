/*
 * Drives the loading, multiple-choice and notification panels on an engine that is stepped by
 * hand, and checks their place among siblings, their sizes, their timing and the callbacks they
 * raise. A test builds its objects under the shared canvas, hands them to the panel through an
 * init callback, and then runs frames of length kDt, so a duration can be checked to the frame.
 * The derived fixtures add a builder for one panel kind each and share the engine and scene of the
 * base fixture. Screen size, registered prefabs and haptic pulses are reached through static
 * calls, outside the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/Touches.h"
#include "engine/ui/LayoutGroup.h"
#include "template/ui/panels/LoadingPanel.h"
#include "template/ui/panels/MaskFadePanelExtension.h"
#include "template/ui/panels/MultiChoicePanel.h"
#include "template/ui/panels/TextNotification.h"
#include "tests/template/ui/panels/PanelSupport.h"

namespace Corvane::PanelSystem {
namespace {

using engine::testing::UiObject;
using testing::Frames;
using testing::FramesToReach;
using testing::kDt;

class StandardPanelsTest : public ::testing::Test {
 protected:
  void Step(int frames = 1) { engine.RunFrames(frames, kDt); }
  // The SceneBuilder is opened before the component is added and woken after init has run, so the
  // references that init sets are in place when Wake() is called.
  template <class T>
  T& MakePanel(UiObject& ui, std::function<void(T&)> init = {}) {
    engine::testing::SceneBuilder builder;
    T& panel = ui.object().AddComponent<T>();
    if (init) init(panel);
    builder.Wake();
    return panel;
  }

  // Declared before the scene, so it is constructed first and destroyed last.
  engine::Engine engine;
  testing::PanelScene scene;
};

// The panel is created before TempCamera and Later, so the creation order would leave it beneath
// them; Appear() has to move it to the last place, childCount - 1.
TEST_F(StandardPanelsTest, TheLoadingPanelIsDrawnAboveEverySiblingEachTimeItAppears) {
  UiObject ui("Loading", scene.canvas);
  ui.With<engine::Canvas>().With<engine::CanvasGroup>();
  UiObject camera("TempCamera", scene.canvas);
  camera.Active(false);
  auto& panel = MakePanel<LoadingPanel>(ui, [&](LoadingPanel& p) { p.tempCamera = &camera.rect(); });
  UiObject("Later", scene.canvas);
  panel.Appear();
  EXPECT_EQ(panel.transform().GetSiblingIndex(), scene.canvas.transform().childCount() - 1);
  EXPECT_TRUE(camera.object().activeSelf());
  engine.RunUntil([&] { return panel.IsVisible(); }, 5, kDt);
  // This object takes the last place while the panel is up, so the check after the hide holds only
  // if disappearing brings the panel to the end again.
  UiObject("AddedMeanwhile", scene.canvas);
  panel.Disappear();
  engine.RunUntil([&] { return !panel.IsDisappearing(); }, 5, kDt);
  EXPECT_FALSE(camera.object().activeSelf());
  EXPECT_EQ(panel.transform().GetSiblingIndex(), scene.canvas.transform().childCount() - 1);
  UiObject("AddedLater", scene.canvas);
  panel.Appear();
  EXPECT_EQ(panel.transform().GetSiblingIndex(), scene.canvas.transform().childCount() - 1);
}

TEST_F(StandardPanelsTest, TheMaskAnimationKeepsItsOwnTimesWhateverTheDurationGiven) {
  UiObject ui("Loading", scene.canvas);
  ui.With<engine::Canvas>().With<engine::CanvasGroup>();
  UiObject background("Background", ui.object());
  background.AddImage();
  UiObject picture("Picture", ui.object());
  picture.AddImage();
  UiObject colored("Colored", ui.object());
  colored.AddImage();
  // The two images that the appear fades in start at alpha 0, so the later checks for 1 cannot
  // pass on the starting value.
  background.Get<engine::Image>().SetAlpha(0.0f);
  colored.Get<engine::Image>().SetAlpha(0.0f);
  // Filled from inside the panel's init, because the extension has to be on the object, with its
  // images set, before the panel is woken.
  MaskFadePanelExtension* mask = nullptr;
  auto& panel = MakePanel<LoadingPanel>(ui, [&](LoadingPanel& p) {
    mask = &p.gameObject().AddComponent<MaskFadePanelExtension>([&](MaskFadePanelExtension& m) {
      m.loadingImage = &picture.Get<engine::Image>();
      m.coloredLoadingImage = &colored.Get<engine::Image>();
      m.backgroundImage = &background.Get<engine::Image>();
    });
  });
  panel.Appear(1.0f);
  // Stops one frame short: if the end takes N frames, the animation must still run after N - 1 and
  // be over after N, although Appear was given 1 second.
  Step(FramesToReach(MaskFadePanelExtension::kAppearEnd) - 1);
  EXPECT_TRUE(mask->IsAppearing());
  Step();
  EXPECT_FALSE(mask->IsAppearing());
  // These comparisons are exact, so the last frame of the animation has to set the end values
  // themselves and not merely come near them.
  EXPECT_EQ(colored.Get<engine::Image>().alpha(), 1.0f);
  EXPECT_EQ(background.Get<engine::Image>().alpha(), 1.0f);

  panel.Disappear(0.1f);
  // The same frame count for the way out, where the 0.1 seconds given must not shorten the
  // animation either.
  Step(FramesToReach(MaskFadePanelExtension::kDisappearEnd) - 1);
  EXPECT_TRUE(mask->IsDisappearing());
  Step();
  EXPECT_FALSE(mask->IsDisappearing());
  EXPECT_EQ(picture.transform().localScale(), glm::vec3(MaskFadePanelExtension::kDisappearScale));
  EXPECT_EQ(background.Get<engine::Image>().alpha(), 0.0f);
}

class MultiChoiceTest : public StandardPanelsTest {
 protected:
  // The button area fills the box less these insets, so a height check can be written as 40 + 30 +
  // 12 = 82 plus the buttons.
  static constexpr float kBottomInset = 40.0f;
  static constexpr float kTopInset = 30.0f;
  static constexpr float kSpacing = 12.0f;

  // Builds a question panel whose popupContainer and popupRT are the same box. The "Answer" prefab
  // is registered first because its prototype is dereferenced below to get the button template.
  MultiChoicePanel& MakeQuestion() {
    engine::PrefabRegistry::Register("Answer", [](engine::GameObject& root) {
      UiObject ui = UiObject::Of(root.AddComponent<engine::RectTransform>().gameObject());
      ui.Size({300, 100}).AddImage().AddButton();
      UiObject text("Label", root);
      text.AddText("");
      root.AddComponent<MultiChoiceButton>([&](MultiChoiceButton& b) {
        b.button = &ui.Get<engine::Button>();
        b.label = &text.Get<engine::Text>();
      });
    });
    UiObject ui("Question", scene.canvas);
    ui.With<engine::Canvas>().With<engine::CanvasGroup>();
    UiObject box("Box", ui.object());
    box.Size({600, 100});
    UiObject buttons("Buttons", box.object());
    // Anchored to all four corners of the box, so the area grows with it. The upper offset is
    // measured from the top edge, which is why that inset is negated.
    buttons.Anchors({0, 0}, {1, 1});
    buttons.rect().SetOffsetMin({0, kBottomInset});
    buttons.rect().SetOffsetMax({0, -kTopInset});
    buttons.With<engine::VerticalLayoutGroup>();
    buttons.Get<engine::VerticalLayoutGroup>().spacing = kSpacing;
    UiObject question("Label", box.object());
    question.AddText("");
    return MakePanel<MultiChoicePanel>(ui, [&](MultiChoicePanel& p) {
      p.popupContainer = &box.rect();
      p.popupRT = &box.rect();
      p.label = &question.Get<engine::Text>();
      p.buttonPF = engine::PrefabRegistry::Prototype("Answer")->GetComponent<MultiChoiceButton>();
      p.graphicRaycaster = scene.canvas.GetComponent<engine::GraphicRaycaster>();
      p.buttonContainer = &buttons.Get<engine::VerticalLayoutGroup>();
    });
  }
};

TEST_F(MultiChoiceTest, ThreeOptionsFitTheBoxAndATapRunsItsActionBeforeTheDisappear) {
  MultiChoicePanel& panel = MakeQuestion();
  std::vector<std::string> heard;
  panel.OnPreDisappear() += [&] { heard.push_back("disappear"); };
  std::vector<MultiChoicePanel::MultichoiceOption> options;
  for (const char* answer : {"Butler", "Gardener", "Cook"}) {
    // The answer pointer is captured by value; a reference to the loop variable would dangle by
    // the time the button is tapped.
    options.push_back({[&heard, answer] { heard.push_back(answer); }, answer, std::nullopt});
  }
  // Only the third option has a colour, so the other two show what happens to a button without
  // one.
  options[2].Color = engine::Color{1, 0, 0, 1};
  UiObject holder("Holder", scene.canvas);
  holder.Size({1000, 1800});
  panel.InitializePopup("Who did it?", holder.rect(), options);

  EXPECT_EQ(panel.label->text, "Who did it?");
  // The spacing is counted once, not once per gap: three options need 82 + 3 *
  // preferredButtonSize.
  EXPECT_EQ(panel.popupRT->rect().height, kBottomInset + kTopInset + kSpacing + 3 * panel.preferredButtonSize);
  auto* container = panel.buttonContainer->GetComponent<engine::RectTransform>();
  ASSERT_EQ(container->childCount(), 3);
  auto* cook = container->GetChild(2).gameObject().GetComponent<MultiChoiceButton>();
  EXPECT_EQ(cook->Label(), "Cook");
  const engine::Image& cookImage = *cook->button->GetComponent<engine::Image>();
  // A copy of the colour taken before the tap, so the check after the choice compares with the
  // earlier value.
  const engine::Color authored = container->GetChild(1).gameObject().GetComponent<engine::Image>()->color;
  EXPECT_EQ(cookImage.color, authored) << "an option's colour shows before the choice";
  EXPECT_TRUE(panel.IsAppearing());
  engine.RunUntil([&] { return panel.IsVisible(); }, 5, kDt);

  // Turns false once the panel is destroyed, which the raw reference could not tell.
  engine::Ref<MultiChoicePanel> alive(&panel);
  engine::testing::Tap(engine, container->GetChild(1).gameObject(), kDt);
  // The tap alone must produce both entries, with the answer's action ahead of the pre-disappear
  // event.
  EXPECT_EQ(heard, (std::vector<std::string>{"Gardener", "disappear"}));
  EXPECT_EQ(cookImage.color, (engine::Color{1, 0, 0, 1})) << "every option takes its colour at the choice";
  EXPECT_EQ(container->GetChild(1).gameObject().GetComponent<engine::Image>()->color, authored)
      << "an option without a colour keeps its own";
  engine::testing::Tap(engine, container->GetChild(0).gameObject(), kDt);
  EXPECT_EQ(heard.size(), 2u) << "the second tap reached an answer";
  engine.RunUntil([&] { return !alive; }, 5, kDt);
  EXPECT_FALSE(alive);
}

TEST_F(MultiChoiceTest, TheBoxIsNeverTallerThanTheScreen) {
  MultiChoicePanel& panel = MakeQuestion();
  engine::Screen::SetResolution(1080, 600);
  UiObject holder("Holder", scene.canvas);
  std::vector<MultiChoicePanel::MultichoiceOption> options(5, {[] {}, "x", std::nullopt});
  // Five options would ask for 82 + 5 * preferredButtonSize; the box stops at the screen height of
  // 600. With no options the content is still 82.
  panel.InitializePopup("?", holder.rect(), options);
  EXPECT_EQ(panel.popupRT->rect().height, 600.0f);
  EXPECT_EQ(panel.CalculateContentSize(0), kBottomInset + kTopInset + kSpacing);
}

class NotificationTest : public StandardPanelsTest {
 protected:
  // The box has a canvas group of its own, and that is the one whose alpha the tests read. Passing
  // false for autoDismiss keeps the toast from closing while its size is examined.
  TextNotification& MakeToast(bool autoDismiss) {
    UiObject ui("Toast", scene.canvas);
    ui.With<engine::Canvas>().With<engine::CanvasGroup>();
    UiObject box("Box", ui.object());
    box.With<engine::CanvasGroup>();
    UiObject text("Label", box.object());
    text.AddText("", 40.0f);
    return MakePanel<TextNotification>(ui, [&](TextNotification& n) {
      n.popupContainer = &box.rect();
      n.label = &text.Get<engine::Text>();
      n.autoDismiss = autoDismiss;
    });
  }
  // The returned wrapper is a temporary, but the rect taken from it belongs to an object in the
  // scene and outlasts the statement.
  UiObject Holder() { return UiObject("Holder", scene.canvas); }
};

TEST_F(NotificationTest, AShortTextGetsTheMinimumSizeAndALongOneItsOwnPlusPadding) {
  auto& shortOne = MakeToast(false);
  shortOne.InitializeNotification("Hi", Holder().rect(), glm::vec2(10, 20));
  // The box stays at alpha 0 until the next frame, when it has its fitted size, so no wrongly
  // sized box is seen.
  EXPECT_EQ(shortOne.popupContainer->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
  EXPECT_EQ(shortOne.popupContainer->anchoredPosition(), glm::vec2(10, 20));
  Step();
  EXPECT_EQ(shortOne.popupContainer->sizeDelta(), shortOne.minimumSize);
  EXPECT_EQ(shortOne.popupContainer->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
  EXPECT_TRUE(shortOne.IsAppearing());

  auto& longOne = MakeToast(false);
  longOne.InitializeNotification("The butler was in the garden all night", Holder().rect());
  Step();
  const glm::vec2 text = longOne.label->GetPreferredValues();
  // The width is expected without the minimum, so the text must be long enough to exceed
  // minimumSize.x; the height of a single line may fall below minimumSize.y, hence the max.
  EXPECT_EQ(longOne.popupContainer->sizeDelta().x, text.x + 2 * longOne.padding.x);
  EXPECT_EQ(longOne.popupContainer->sizeDelta().y, std::max(longOne.minimumSize.y, text.y + 2 * longOne.padding.y));
}

TEST_F(NotificationTest, AutoDismissFollowsTheAppearByItsTimeWithOnePulse) {
  auto& toast = MakeToast(true);
  engine::Ref<TextNotification> alive(&toast);
  toast.InitializeNotification("Saved", Holder().rect());
  engine.RunUntil([&] { return toast.IsVisible(); }, 5, kDt);
  // Counting starts when the toast is fully visible, so the time spent appearing is not part of
  // autoDismissTime.
  const auto shownAt = engine.GetClock().frameCount;
  engine.RunUntil([&] { return toast.IsDisappearing(); }, 10, kDt);
  EXPECT_EQ(engine.GetClock().frameCount - shownAt, Frames(toast.autoDismissTime));
  engine.RunUntil([&] { return !alive; }, 5, kDt);
  // Read only after the toast is gone, so a second pulse during the disappear would be counted
  // too.
  ASSERT_EQ(engine::Haptics::Pulses().size(), 1u);
  EXPECT_EQ(engine::Haptics::Pulses()[0].preset, engine::HapticPreset::MediumImpact);
}

TEST_F(NotificationTest, ATouchAnywhereDismissesItAtOnceAndTheTimerNoLonger) {
  auto& toast = MakeToast(true);
  engine::Ref<TextNotification> alive(&toast);
  toast.InitializeNotification("Saved", Holder().rect());
  engine.RunUntil([&] { return toast.IsVisible(); }, 5, kDt);
  // The point is not taken from the toast's own rectangle: the touch counts wherever it lands.
  engine::testing::Tap(engine, glm::vec2(5, 5), kDt);
  EXPECT_TRUE(toast.IsDisappearing());
  EXPECT_EQ(engine::Haptics::Pulses().size(), 1u);
  engine::testing::Tap(engine, glm::vec2(5, 5), kDt);
  // Runs a second past autoDismissTime, so a timer still active after the touch would have fired
  // and added a pulse.
  engine.RunFor(toast.autoDismissTime + 1.0, kDt);
  EXPECT_FALSE(alive);
  EXPECT_EQ(engine::Haptics::Pulses().size(), 1u);
}

}  // namespace
}  // namespace Corvane::PanelSystem
