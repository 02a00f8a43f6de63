/*
 * Checks how PopupService creates, lists, shows, hides and destroys popups made from registered
 * templates. Each template carries a label that its copies inherit, so a test can tell which
 * template a popup came from. The popups report their end and destruction to a shared trace, and
 * the tests compare the frames recorded there with the engine clock. The fixture puts the service
 * on its own canvas and gives it four templates in a fixed order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/Touches.h"
#include "engine/testing/Trace.h"
#include "engine/testing/UiObject.h"
#include "template/ui/popups/PopupService.h"
#include "tests/template/ui/panels/PanelSupport.h"

namespace Corvane::PopupSystem {
namespace popup_test {

using engine::testing::UiObject;
using PanelSystem::testing::FramesToReach;
using PanelSystem::testing::kDt;

// Copies made from a prefab have no link to the fixture, so they find its trace here. While it is
// null, Say() does nothing.
engine::testing::Trace* g_trace = nullptr;

class TracedPopup : public BasePopup {
 public:
  // The label is listed among the authored fields, and so a copy takes it over from its template.
  ENGINE_AUTHORED(TracedPopup, CORVANE_BASE_POPUP_FIELDS, label)
  std::string label;

 protected:
  void Say(const std::string& what) {
    if (g_trace) g_trace->Add(label + "." + what);
  }
  void PostDisappear() override {
    BasePopup::PostDisappear();
    Say("PostDisappear");
  }
  void OnDestroy() override {
    Say("OnDestroy");
    BasePopup::OnDestroy();
  }
};

// Derives from TracedPopup, so the cast in Label() works for both kinds, while a plain TracedPopup
// does not pass for an OtherPopup.
class OtherPopup : public TracedPopup {
 public:
  ENGINE_AUTHORED(OtherPopup, CORVANE_BASE_POPUP_FIELDS, label)
};

constexpr glm::vec2 kPopupSize{400, 300};

// A popup template as a designer authors one: its own canvas (off while hidden), a canvas
// group, and a full-size background that closes it unless `closable` is false.
template <class T>
void BuildPopup(engine::GameObject& root, const std::string& label, bool closable) {
  UiObject ui = UiObject::Of(root);
  ui.Size(kPopupSize).With<engine::Canvas>().With<engine::CanvasGroup>().With<engine::GraphicRaycaster>();
  ui.Get<engine::Canvas>().SetEnabled(false);
  UiObject back("Background", root);
  back.Size(kPopupSize).AddImage().AddButton();
  auto& popup = root.AddComponent<T>();
  popup.label = label;
  popup.background = engine::Ref<engine::Image>(back.Get<engine::Image>());
  // Without this reference the button component is still on the background, but the popup does not
  // know it and a tap closes nothing.
  if (closable) popup.backgroundButton = engine::Ref<engine::Button>(back.Get<engine::Button>());
}

template <class T>
T* Template(const std::string& name, const std::string& label, bool closable = true) {
  // Captures name, label and closable by copy, because the registered function may run after the
  // arguments of this call are gone.
  engine::PrefabRegistry::Register(name, [=](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    BuildPopup<T>(root, label, closable);
  });
  return engine::PrefabRegistry::Prototype(name)->GetComponent<T>();
}

class PopupTest : public ::testing::Test {
 protected:
  PopupTest() : popupCanvas(UiObject::MakeCanvas("PopupCanvas", 10)) {
    g_trace = &trace;
    popups = &popupCanvas.gameObject().AddComponent<PopupService>([&](PopupService& s) {
      // The tests depend on this order: Create takes the first template of a type, so A wins over
      // B; index 2 is B, and index 3 is the one that a background tap does not close.
      s.popupPrefabs = {engine::Ref<BasePopup>(Template<TracedPopup>("First", "A")),
                        engine::Ref<BasePopup>(Template<OtherPopup>("Other", "O")),
                        engine::Ref<BasePopup>(Template<TracedPopup>("Second", "B")),
                        engine::Ref<BasePopup>(Template<OtherPopup>("Fixed", "F", false))};
    });
  }
  // Runs before the members are destroyed, so popups that go down with the engine no longer write
  // to the trace.
  ~PopupTest() override { g_trace = nullptr; }

  void Step(int frames = 1) { engine.RunFrames(frames, kDt); }
  // Waits for at most 5 seconds of engine time. A failed ASSERT here returns only from this
  // helper, and the calling test goes on.
  void UntilVisible(const PanelSystem::IPanel& popup, bool visible) {
    ASSERT_TRUE(engine.RunUntil([&] { return popup.IsVisible() == visible; }, 5, kDt));
  }
  static std::string Label(const PanelSystem::IPanel* popup) {
    const auto* traced = dynamic_cast<const TracedPopup*>(popup);
    return traced ? traced->label : "?";
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (const auto* p : popups->Popups()) labels.push_back(Label(p));
    return labels;
  }

  engine::testing::Trace trace;
  // Must stand before popupCanvas: members are initialised in the order of declaration, and the
  // canvas is made in the constructor's initialiser list.
  engine::Engine engine;
  PanelSystem::testing::PanelScene panels;
  engine::Canvas& popupCanvas;
  PopupService* popups = nullptr;
};

TEST_F(PopupTest, CreateCopiesTheFirstTemplateOfTheTypeUnderThePopupCanvasUnshown) {
  // A child that is there already gives the last-place check its meaning, since the copy has to
  // come after it.
  UiObject("Earlier", popupCanvas);
  auto* popup = popups->Create<TracedPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->label, "A");
  EXPECT_EQ(popup->transform().parent(), &popupCanvas.transform());
  EXPECT_EQ(popup->transform().GetSiblingIndex(), popupCanvas.transform().childCount() - 1);
  EXPECT_TRUE(popup->IsInitialized());
  EXPECT_FALSE(popup->IsVisible());
  EXPECT_FALSE(popup->IsAppearing());
  EXPECT_FALSE(popup->Canvas()->enabled());
  EXPECT_EQ(Labels(), std::vector<std::string>{"A"});
  // A popup is a panel too, and the panel list is the only list.
  EXPECT_EQ(panels.service->Get<TracedPopup>(), popup);

  // The first template that is the type, passing over those of other types.
  EXPECT_EQ(popups->Create<OtherPopup>()->label, "O");

  auto& elsewhere = UiObject::MakeCanvas("Elsewhere");
  // An explicit parent and template override the defaults: B is made although A comes first in the
  // list.
  auto* given = popups->Create<TracedPopup>(&elsewhere, popups->PopupPrefabs()[2].Get());
  ASSERT_NE(given, nullptr);
  EXPECT_EQ(given->label, "B");
  EXPECT_EQ(given->transform().parent(), &elsewhere.transform());
}

TEST_F(PopupTest, WithoutATemplateCreateLogsTheErrorAndShowShowsNothing) {
  // Only plain TracedPopup templates are left, and a TracedPopup is no OtherPopup.
  popups->popupPrefabs = {popups->popupPrefabs[0], popups->popupPrefabs[2]};
  engine::testing::LogRecorder log(engine);
  EXPECT_EQ(popups->Create<OtherPopup>(), nullptr);
  popups->Show<OtherPopup>();
  const std::string error =
      "Popup prefab can not be found on popupPrefabs List. Please add prefab to list on PopupService!";
  // Create and Show each log the error once, hence the same text twice.
  EXPECT_EQ(log.Messages(engine::LogLevel::Error), (std::vector<std::string>{error, error}));
  EXPECT_TRUE(popups->Popups().empty());
  popups->Hide<OtherPopup>();
  EXPECT_FALSE(popups->IsVisible<OtherPopup>());
}

TEST_F(PopupTest, ShowTwiceStacksTwoPopupsAndHideClosesOnlyTheNewest) {
  popups->Show<TracedPopup>();
  popups->Show<TracedPopup>();
  const auto list = popups->Popups();
  ASSERT_EQ(list.size(), 2u);
  auto* first = dynamic_cast<TracedPopup*>(list[0]);
  auto* second = dynamic_cast<TracedPopup*>(list[1]);
  EXPECT_GT(second->transform().GetSiblingIndex(), first->transform().GetSiblingIndex());
  EXPECT_EQ(popups->Get<TracedPopup>(), second);
  EXPECT_FALSE(popups->IsAnyVisible()) << "both are still appearing";
  // Both popups began to appear in the same frame, so waiting for the second is enough for the
  // first.
  UntilVisible(*second, true);
  EXPECT_TRUE(first->IsVisible());
  EXPECT_TRUE(popups->IsVisible<TracedPopup>());

  popups->Hide<TracedPopup>();
  EXPECT_TRUE(second->IsDisappearing());
  EXPECT_FALSE(first->IsDisappearing());
  UntilVisible(*second, false);
  EXPECT_TRUE(first->IsVisible());
  popups->Hide<OtherPopup>();  // none live: nothing happens
  EXPECT_FALSE(first->IsDisappearing());
}

TEST_F(PopupTest, HideAllClosesEveryPopupAlsoThoseMadeWithoutTheService) {
  popups->Show<TracedPopup>();
  popups->Show<OtherPopup>();
  // Copied straight from template B without Create, yet it has to be listed and closed like the
  // others.
  auto* direct = engine::Instantiate(*popups->PopupPrefabs()[2]->gameObject().GetComponent<TracedPopup>(),
                                     &popupCanvas.transform());
  direct->Appear();
  UntilVisible(*direct, true);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "O", "B"}));
  popups->HideAll();
  // HideAll only starts the disappear. The popups stay listed until they are destroyed, which the
  // wait below covers.
  for (auto* popup : popups->Popups()) EXPECT_TRUE(popup->IsDisappearing()) << Label(popup);
  EXPECT_TRUE(engine.RunUntil([&] { return popups->Popups().empty(); }, 5, kDt));
}

TEST_F(PopupTest, ATapOnTheBackgroundClosesThePopupWhichIsDestroyedATenthOfASecondAfter) {
  popups->Show<TracedPopup>();
  auto* popup = popups->Get<TracedPopup>();
  UntilVisible(*popup, true);
  engine::testing::Tap(engine, popup->background->gameObject(), kDt);
  EXPECT_TRUE(popup->IsDisappearing());
  UntilVisible(*popup, false);
  const auto ended = trace.FrameOf("A.PostDisappear");
  // Shows that stepping stopped in the very frame in which the routine ended, so that frame can
  // serve as the start of the destroy delay.
  ASSERT_EQ(ended, engine.GetClock().frameCount);
  // Between the end of the routine and the destruction: listed, not visible.
  EXPECT_EQ(Labels(), std::vector<std::string>{"A"});
  EXPECT_FALSE(popups->IsAnyVisible());
  // After this wait the popup pointer dangles, so the remaining checks use only the trace and the
  // lists.
  ASSERT_TRUE(engine.RunUntil([&] { return trace.Contains("A.OnDestroy"); }, 5, kDt));
  EXPECT_EQ(trace.FrameOf("A.OnDestroy") - ended, FramesToReach(BasePopup::kDestroyDelay));
  EXPECT_TRUE(popups->Popups().empty());
  EXPECT_EQ(panels.service->Get<TracedPopup>(), nullptr);
}

TEST_F(PopupTest, ATapOnTheTopPopupReachesOnlyItAndAPopupWithoutBackgroundButtonStaysOpen) {
  auto* unclosable = popups->Create<OtherPopup>(nullptr, popups->PopupPrefabs()[3].Get());
  unclosable->Appear();
  popups->Show<TracedPopup>();
  auto* top = popups->Get<TracedPopup>();
  UntilVisible(*top, true);
  UntilVisible(*unclosable, true);

  // Both popups measure 400 by 300 and neither is moved, so the tap lies over the lower one as
  // well; only the upper may react.
  engine::testing::Tap(engine, top->background->gameObject(), kDt);
  UntilVisible(*top, false);
  EXPECT_TRUE(unclosable->IsVisible());
  engine::testing::Tap(engine, unclosable->background->gameObject(), kDt);
  // Ten frames give a disappear started by mistake the time to show.
  Step(10);
  EXPECT_TRUE(unclosable->IsVisible());
  EXPECT_FALSE(unclosable->IsDisappearing());
}

}  // namespace popup_test
}  // namespace Corvane::PopupSystem
