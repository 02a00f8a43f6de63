/*
 * Drives panels through appearing and disappearing on a simulated engine and checks on which frame
 * each state changes and in which order hooks and events fire. The fixture joins a shared trace,
 * an engine and a scene whose canvas carries the panel service; panels made in that scene write
 * their hooks to the trace, and Watch() adds their events. The first tests cover a single panel,
 * then come extensions, child panels and interrupted transitions, and the last ones cover lookup
 * and creation through the service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/LogRecorder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "template/ui/panels/FadePanelExtension.h"
#include "template/ui/panels/ScalePanelExtension.h"
#include "tests/template/ui/panels/PanelSupport.h"

namespace Corvane::PanelSystem {
namespace {

using testing::Frames;
using testing::kDt;
using testing::OtherPanel;
using testing::TracedPanel;

// The tests never set this duration on the extension, so the constant has to follow the
// extension's default.
constexpr float kFade = 0.25f;  // the fade extension's default durations

class PanelTest : public ::testing::Test {
 protected:
  PanelTest() { testing::g_trace = &trace; }
  // Runs before the members are destroyed, so a panel hook that fires while the scene goes down
  // finds null and does not write to the trace.
  ~PanelTest() override { testing::g_trace = nullptr; }

  void Step(int frames = 1) { engine.RunFrames(frames, kDt); }
  /// Steps until the panel is visible (or hidden); the frame it happened on.
  std::int64_t FrameWhen(const IPanel& panel, bool visible, int maxFrames = 400) {
    // Does not step at all if the panel is already in the wanted state. After `maxFrames` without
    // a change it still returns the current frame, so callers have to compare the result or check
    // the state themselves.
    for (int i = 0; i < maxFrames && panel.IsVisible() != visible; ++i) Step();
    return engine.GetClock().frameCount;
  }
  // Events are recorded with an "on" prefix, which keeps them apart from the virtual hooks that
  // TracedPanel records. The label is captured by copy because the handlers outlive this call.
  static void Watch(IPanel& panel, const std::string& label) {
    panel.OnPreAppear() += [label] { testing::g_trace->Add(label + ".onPreAppear"); };
    panel.OnPostAppear() += [label] { testing::g_trace->Add(label + ".onPostAppear"); };
    panel.OnPreDisappear() += [label] { testing::g_trace->Add(label + ".onPreDisappear"); };
    panel.OnPostDisappear() += [label] { testing::g_trace->Add(label + ".onPostDisappear"); };
  }

  // The order of these members matters: the scene creates its canvas in its constructor and needs
  // the engine by then, and destruction runs the other way round.
  engine::testing::Trace trace;
  engine::Engine engine;
  testing::PanelScene scene;
};

// The canvas starts disabled to show that Appear() enables it at once, while visibility waits for
// frame 2. The hook comes before the event on the way in and after it at the end. Hiding takes two
// frames more, to frame 4.
TEST_F(PanelTest, ABarePanelBecomesVisibleOnItsSecondFrameWithHooksInOrder) {
  auto& panel = scene.Make("P", [](auto& ui, auto&) { ui.template Get<engine::Canvas>().SetEnabled(false); });
  Watch(panel, "P");
  panel.Appear();
  EXPECT_TRUE(panel.Canvas()->enabled());
  EXPECT_TRUE(panel.IsAppearing());
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"P.PreAppear", "P.onPreAppear"}));
  Step();
  EXPECT_FALSE(panel.IsVisible());
  // One frame's wait, then the default progress routine's frame.
  EXPECT_EQ(FrameWhen(panel, true), 2);
  EXPECT_FALSE(panel.IsAppearing());
  EXPECT_TRUE(panel.CanvasGroup()->blocksRaycasts);
  EXPECT_EQ(trace.TextsInFrame(2), (std::vector<std::string>{"P.onPostAppear", "P.PostAppear"}));

  trace.Clear();
  panel.Disappear();
  // Raycasts stop blocking as soon as hiding begins, while the canvas stays enabled until the end
  // so the transition can still be seen.
  EXPECT_FALSE(panel.CanvasGroup()->blocksRaycasts);
  EXPECT_TRUE(panel.Canvas()->enabled());
  EXPECT_TRUE(panel.IsVisible());
  EXPECT_EQ(FrameWhen(panel, false), 4);
  EXPECT_FALSE(panel.Canvas()->enabled());
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"P.PreDisappear", "P.onPreDisappear", "P.onPostDisappear",
                                                     "P.PostDisappear"}));
}

TEST_F(PanelTest, TwoCallsInOneFrameStartOneRoutine) {
  auto& panel = scene.Make("P");
  Watch(panel, "P");
  panel.Appear();
  // The first call's routine is still running, so this one is ignored; a second routine would
  // raise the counts below to two.
  panel.Appear(1.0f);
  FrameWhen(panel, true);
  panel.Disappear();
  panel.DisappearDelayed(0.5f);
  FrameWhen(panel, false);
  EXPECT_EQ(trace.Count("P.onPreAppear"), 1u);
  EXPECT_EQ(trace.Count("P.onPostAppear"), 1u);
  EXPECT_EQ(trace.Count("P.onPreDisappear"), 1u);
  EXPECT_EQ(trace.Count("P.onPostDisappear"), 1u);
}

TEST_F(PanelTest, AFadeExtensionHidesAtStartAndTheDurationGivenReplacesItsOwn) {
  FadePanelExtension* fade = nullptr;
  auto& panel = scene.Make("P", [&](auto& ui, auto&) { fade = &ui.object().template AddComponent<FadePanelExtension>(); });
  ASSERT_EQ(panel.Extensions().size(), 1u);
  EXPECT_EQ(panel.CanvasGroup()->alpha, 0.0f);
  // Without a call to Appear() the panel has to stay hidden, however many frames pass.
  Step(3);
  EXPECT_EQ(panel.CanvasGroup()->alpha, 0.0f);

  const auto start = engine.GetClock().frameCount;
  panel.Appear();
  // Stops one frame short of the full fade, so the next step must bring alpha to exactly 1.
  Step(Frames(kFade) - 1);
  EXPECT_LT(panel.CanvasGroup()->alpha, 1.0f);
  Step();
  EXPECT_EQ(panel.CanvasGroup()->alpha, 1.0f);
  EXPECT_FALSE(fade->IsAppearing());
  // The panel sees the extension done at its next check.
  EXPECT_EQ(FrameWhen(panel, true) - start, Frames(kFade) + 1);

  const auto hideStart = engine.GetClock().frameCount;
  constexpr float kLonger = 0.5f;
  panel.Disappear(kLonger);
  Step(Frames(kLonger / 2));
  // Half of 0.5 s has passed. With the extension's own 0.25 s the alpha would already be 0 here,
  // so 0.5 proves that the given duration was used.
  EXPECT_NEAR(panel.CanvasGroup()->alpha, 0.5f, 1e-4f);
  EXPECT_EQ(FrameWhen(panel, false) - hideStart, Frames(kLonger) + 1);
  EXPECT_EQ(panel.CanvasGroup()->alpha, 0.0f);
}

TEST_F(PanelTest, DelayAndDurationGoToTheChildrenAndTheParentEndsAfterThem) {
  // Created before the parent, whose initialiser puts it in the parent's list before the parent
  // wakes.
  auto& child = scene.Make("C", [&](auto& ui, auto& p) {
    ui.object().template AddComponent<ScalePanelExtension>();
    Watch(p, "C");
  });
  auto& parent = scene.Make("P", [&](auto&, auto& p) {
    p.panels.emplace_back(&child);
    Watch(p, "P");
  });
  ASSERT_EQ(parent.Panels().size(), 1u);
  EXPECT_EQ(child.RectTransform()->localScale(), glm::vec3(0.0f));

  constexpr float kDelay = 0.5f;
  constexpr float kDuration = 0.25f;
  const auto start = engine.GetClock().frameCount;
  parent.Appear(kDelay, kDuration);
  // The child's routine starts together with the parent's, but its scale stays 0 until the delay
  // has passed. It is halfway at 0.625 s and done at 0.75 s, and the child becomes visible one
  // frame after that.
  EXPECT_TRUE(child.IsAppearing());
  Step(Frames(kDelay));
  EXPECT_EQ(child.RectTransform()->localScale(), glm::vec3(0.0f));
  Step(Frames(kDuration / 2));
  EXPECT_NEAR(child.RectTransform()->localScale().x, 0.5f, 1e-4f);
  EXPECT_EQ(FrameWhen(child, true) - start, Frames(kDelay + kDuration) + 1);
  EXPECT_FALSE(parent.IsVisible()) << "the parent ends only after its child";
  FrameWhen(parent, true);
  EXPECT_LT(trace.FrameOf("C.onPostAppear"), trace.FrameOf("P.onPostAppear"));

  parent.DisappearDelayed(kDelay);
  EXPECT_TRUE(child.IsDisappearing());
  FrameWhen(parent, false);
  EXPECT_EQ(child.RectTransform()->localScale(), glm::vec3(0.0f));
  EXPECT_FALSE(child.IsVisible());
  EXPECT_LT(trace.FrameOf("C.onPostDisappear"), trace.FrameOf("P.onPostDisappear"));
}

TEST_F(PanelTest, AnInterruptedExtensionLetsThePanelAppearAndDisappearAgain) {
  FadePanelExtension* fade = nullptr;
  auto& panel = scene.Make("P", [&](auto& ui, auto&) { fade = &ui.object().template AddComponent<FadePanelExtension>(); });
  Watch(panel, "P");
  panel.Appear();
  Step(Frames(kFade) / 2);
  // Reverses the fade halfway. The extension may be in one transition at a time, so the appearing
  // flag has to drop as the disappearing one rises; a flag left set would keep the panel waiting
  // for an appear that never ends.
  panel.Disappear();
  EXPECT_FALSE(fade->IsAppearing()) << "the stopped appear sequence left its flag set";
  EXPECT_TRUE(fade->IsDisappearing());
  Step(Frames(kFade) + 2);
  // The interrupted appear still raises its closing event, so each side counts one.
  EXPECT_EQ(trace.Count("P.onPostAppear"), 1u);
  EXPECT_EQ(trace.Count("P.onPostDisappear"), 1u);
  EXPECT_FALSE(panel.IsAppearing());
  EXPECT_FALSE(panel.IsDisappearing());

  // And the other way round.
  panel.Appear();
  Step(Frames(kFade) + 2);
  ASSERT_TRUE(panel.IsVisible());
  panel.Disappear();
  Step(Frames(kFade) / 2);
  panel.Appear();
  EXPECT_FALSE(fade->IsDisappearing());
  Step(Frames(kFade) + 2);
  EXPECT_TRUE(panel.IsVisible());
  EXPECT_EQ(panel.CanvasGroup()->alpha, 1.0f);
  panel.Disappear();
  FrameWhen(panel, false);
  EXPECT_FALSE(panel.IsVisible());
  EXPECT_EQ(panel.CanvasGroup()->alpha, 0.0f);
  // One from the first round, one from the disappear interrupted halfway, and one from the last,
  // complete one.
  EXPECT_EQ(trace.Count("P.onPostDisappear"), 3u);
}

TEST_F(PanelTest, AnExtensionOnTheObjectAndListedIsHeldTwiceAndInitialisedOnce) {
  auto& panel = scene.Make("P", [&](auto& ui, auto& p) {
    // Visible at start, so alpha begins at 1 and the panel can fade out without appearing first.
    auto& fade = ui.object().template AddComponent<FadePanelExtension>([](FadePanelExtension& f) { f.isVisibleAtStart = true; });
    p.extensions.emplace_back(&fade);
  });
  ASSERT_EQ(panel.Extensions().size(), 2u);
  EXPECT_EQ(panel.Extensions()[0].Get(), panel.Extensions()[1].Get());
  EXPECT_EQ(panel.CanvasGroup()->alpha, 1.0f);
  panel.Disappear();
  while (panel.IsDisappearing() && engine.GetClock().frameCount < 100) Step();
  // Counted from frame 0: a single fade plus the panel's closing check. Holding the extension
  // twice must not run the fade twice in a row.
  EXPECT_EQ(engine.GetClock().frameCount, Frames(kFade) + 1);
  EXPECT_EQ(panel.CanvasGroup()->alpha, 0.0f);
}

// Lookup goes from the newest registration back and accepts derived types. With A, B and C
// registered in that order, TracedPanel yields C; once C is destroyed it yields B, an OtherPanel,
// and not the older A.
TEST_F(PanelTest, TheServiceFindsTheLastRegisteredPanelOfAType) {
  auto& first = scene.Make("A");
  auto& other = scene.Make<OtherPanel>("B");
  auto& last = scene.Make("C");
  EXPECT_EQ(scene.service->Panels().size(), 3u);
  EXPECT_EQ(scene.service->Get<TracedPanel>(), &last);
  EXPECT_EQ(scene.service->Get<OtherPanel>(), &other);

  scene.service->Show<TracedPanel>();
  EXPECT_TRUE(last.IsAppearing());
  EXPECT_FALSE(first.IsAppearing());
  FrameWhen(last, true);
  EXPECT_TRUE(scene.service->IsVisible<TracedPanel>());
  EXPECT_FALSE(scene.service->IsVisible<OtherPanel>());
  EXPECT_TRUE(scene.service->IsAnyVisible());

  // The panel leaves the service immediately, without a frame in between, and takes its visibility
  // with it.
  engine::DestroyImmediate(last.gameObject());
  EXPECT_EQ(scene.service->Panels().size(), 2u);
  EXPECT_EQ(scene.service->Get<TracedPanel>(), &other) << "an OtherPanel is a TracedPanel too";
  EXPECT_FALSE(scene.service->IsAnyVisible());
}

// A type that gets neither an instance nor a template, for the calls that have to come back
// empty-handed.
class LonePanel : public BasePanel {
 public:
  ENGINE_AUTHORED(LonePanel, CORVANE_BASE_PANEL_FIELDS)
};

TEST_F(PanelTest, CreateCopiesTheFirstTemplateOfTheTypeOnTopOfTheCanvasRegisteredAndHidden) {
  engine::testing::LogRecorder log(engine);
  engine::PrefabRegistry::Register("Toast", [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<OtherPanel>([](OtherPanel& p) { p.label = "Toast"; });
  });
  auto* prototype = engine::PrefabRegistry::Prototype("Toast");
  // The template is the component on the prototype object. The prototype is not registered as a
  // live panel, so Get() below finds the copy.
  scene.service->panelPrefabs.emplace_back(prototype->GetComponent<OtherPanel>());
  // Gives the canvas another child; without it, being the last sibling would prove nothing.
  engine::testing::UiObject("Sibling", scene.canvas);

  OtherPanel* made = scene.service->Create<OtherPanel>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().parent(), &scene.canvas.transform());
  EXPECT_EQ(made->transform().GetSiblingIndex(), scene.canvas.transform().childCount() - 1);
  EXPECT_EQ(scene.service->Get<OtherPanel>(), made);
  EXPECT_TRUE(made->IsInitialized());
  EXPECT_FALSE(made->IsAppearing());
  EXPECT_FALSE(made->IsVisible());

  // With no template of the type, Create() returns null and Show() has no effect, and neither logs
  // an error.
  EXPECT_EQ(scene.service->Create<LonePanel>(), nullptr);
  scene.service->Show<LonePanel>();
  EXPECT_FALSE(scene.service->IsVisible<LonePanel>());
  EXPECT_EQ(log.CountErrors(), 0u);
}

}  // namespace
}  // namespace Corvane::PanelSystem
