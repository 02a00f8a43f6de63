/*
 * Steps tweens on UI components frame by frame and checks where they stand just before and at
 * their finishing frame. A table drives the main test: a row starts one tween on a shared set of
 * widgets, reads the animated value back as a vector and names the end value and frame. Two
 * further tests cover sizes snapped to whole units and a tween whose target is destroyed midway.
 */
#include <gtest/gtest.h>

#include <functional>
#include <cmath>
#include <ostream>
#include <string>

#include "UiTestSupport.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace engine {
namespace {

struct Widgets {
  CanvasGroup* group;
  Image* image;
  Text* text;
  RectTransform* rect;
};

struct UiKindCase {
  const char* name;
  std::function<Tween(Widgets&)> start;
  std::function<glm::vec4(const Widgets&)> read;
  glm::vec4 end;
  float duration;
  // The duration counted at 60 frames a second: 0.25 s ends on frame 15, 10 s on frame 600.
  int finishFrame;
  // GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
  // struct's raw bytes.
  friend void PrintTo(const UiKindCase& c, std::ostream* os) { *os << c.name; }
};

class UiTweenKinds : public ::testing::TestWithParam<UiKindCase> {};

TEST_P(UiTweenKinds, ReachTheirExactEndValueAtTheFinishingFrame) {
  const UiKindCase& c = GetParam();
  Engine engine;
  auto& canvas = uitest::MakeCanvas("C");
  // The start position matters to the AnchoredY row, which moves y from 20 to 25 and expects x to
  // stay 10.
  auto& go = uitest::MakeImage("W", canvas.transform(), {10, 20}, {100, 50}, false);
  Widgets w{&go.AddComponent<CanvasGroup>(), go.GetComponent<Image>(), nullptr, &uitest::Rect(go)};
  w.text = &uitest::UiObject("Label", &go.transform()).object().AddComponent<Text>();
  // The fill must start away from the FillAmount row's end of 0, or the inequality check below
  // would fail.
  w.image->fillAmount = 1;
  Tween tween = c.start(w);
  // Stays -1 if the completion callback does not run, which no finishing frame can equal.
  int completedAt = -1;
  tween.OnComplete([&] { completedAt = static_cast<int>(Time::frameCount()); });
  // Stops one frame short, where the value must still differ from the end. The linear fill is then
  // at about 1/600, clearly apart from 0.
  engine.RunFrames(c.finishFrame - 1);
  EXPECT_NE(c.read(w), c.end);
  engine.Step();
  EXPECT_EQ(completedAt, c.finishFrame);
  EXPECT_EQ(c.read(w), c.end) << c.name;
}

// Pads unused components with 0, so scalars, 2D vectors and colours share one exact comparison.
glm::vec4 V(float x, float y = 0, float z = 0, float a = 0) { return {x, y, z, a}; }

INSTANTIATE_TEST_SUITE_P(
    Table, UiTweenKinds,
    ::testing::Values(
        UiKindCase{"CanvasGroupAlpha", [](Widgets& w) { return Tweens::Fade(*w.group, 0, 0.5f); },
                   [](const Widgets& w) { return V(w.group->alpha); }, V(0), 0.5f, 30},
        UiKindCase{"ImageAlpha", [](Widgets& w) { return Tweens::Fade(*w.image, 0.25f, 0.25f); },
                   [](const Widgets& w) { return V(w.image->color.a); }, V(0.25f), 0.25f, 15},
        UiKindCase{"TextAlpha", [](Widgets& w) { return Tweens::Fade(*w.text, 0, 1.0f); },
                   [](const Widgets& w) { return V(w.text->color.a); }, V(0), 1.0f, 60},
        UiKindCase{"ImageColor", [](Widgets& w) { return Tweens::Color(*w.image, Color(1, 0, 0.5f, 0.5f), 0.5f); },
                   [](const Widgets& w) {
                     auto c = w.image->color;
                     return V(c.r, c.g, c.b, c.a);
                   },
                   V(1, 0, 0.5f, 0.5f), 0.5f, 30},
        UiKindCase{"TextColor", [](Widgets& w) { return Tweens::Color(*w.text, Color::Black(), 0.25f); },
                   [](const Widgets& w) {
                     auto c = w.text->color;
                     return V(c.r, c.g, c.b, c.a);
                   },
                   V(0, 0, 0, 1), 0.25f, 15},
        UiKindCase{"AnchoredPosition", [](Widgets& w) { return Tweens::AnchorPos(*w.rect, {-100, 250}, 0.5f); },
                   [](const Widgets& w) { return V(w.rect->anchoredPosition().x, w.rect->anchoredPosition().y); },
                   V(-100, 250), 0.5f, 30},
        UiKindCase{"AnchoredY", [](Widgets& w) { return Tweens::AnchorPosY(*w.rect, 25, 0.5f); },
                   [](const Widgets& w) { return V(w.rect->anchoredPosition().x, w.rect->anchoredPosition().y); },
                   V(10, 25), 0.5f, 30},
        UiKindCase{"SizeDelta", [](Widgets& w) { return Tweens::SizeDelta(*w.rect, {60, 60}, 0.25f); },
                   [](const Widgets& w) { return V(w.rect->sizeDelta().x, w.rect->sizeDelta().y); }, V(60, 60),
                   0.25f, 15},
        UiKindCase{"FillAmount",
                   [](Widgets& w) { return Tweens::FillAmount(*w.image, 0, 10.0f).SetEase(Ease::Linear); },
                   [](const Widgets& w) { return V(w.image->fillAmount); }, V(0), 10.0f, 600}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiTween, SnappedSizesMoveInWholeUnits) {
  Engine engine;
  auto& canvas = uitest::MakeCanvas("C");
  auto& rt = uitest::Rect(uitest::MakeImage("W", canvas.transform(), {0, 0}, {0, 0}, false));
  Tweens::SizeDelta(rt, {60, 60}, 1.0f, true);
  for (int i = 0; i < 59; ++i) {
    engine.Step();
    // A whole number equals its own rounding: 12 passes, 12.4 fails. The loop covers the 59 frames
    // before the last.
    EXPECT_EQ(rt.sizeDelta().x, std::round(rt.sizeDelta().x));
  }
  engine.Step();
  EXPECT_EQ(rt.sizeDelta(), glm::vec2(60, 60));
}

TEST(UiTween, AFadeOfADestroyedGroupDiesSilently) {
  Engine engine;
  auto& canvas = uitest::MakeCanvas("C");
  auto& panel = uitest::UiObject("Panel", &canvas.transform()).object();
  auto& group = panel.AddComponent<CanvasGroup>();
  bool completed = false;
  // Taken while the group is alive, so the tween can still be asked about without touching the
  // destroyed component.
  const TweenId id(group);
  Tweens::Fade(group, 0, 0.5f).OnComplete([&] { completed = true; });
  engine.RunFrames(10);
  Object::Destroy(panel);
  // The fade had 20 of its 30 frames left at the destroy, so 60 more would have shown a late
  // completion.
  engine.RunFrames(60);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(Tweens::IsTweening(id));
}

}  // namespace
}  // namespace engine
