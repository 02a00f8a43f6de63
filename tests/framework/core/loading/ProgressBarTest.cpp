#include "framework/core/loading/ProgressBar.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Corvane::Framework {
namespace progress_bar_test {

// 1/16 s is exact in binary: fill and sweep fractions come out exact.
constexpr double kDt = 1.0 / 16.0;

class ProgressBarTest : public ::testing::Test {
 protected:
  /// What `read` gives at the end of each of the next `frames` frames.
  template <class Read>
  std::vector<float> Frames(int frames, Read read) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
      engine.Step(kDt);
      out.push_back(read());
    }
    return out;
  }

  engine::Engine engine;
};

TEST_F(ProgressBarTest, EachChangeFillsFromTheBarsOwnValueOverTheFillDuration) {
  auto& object = engine::GameObject::Create("Bar");
  object.SetActive(false);
  auto& filler = object.AddComponent<engine::Image>();
  filler.fillAmount = 0.7f;
  auto& bar = object.AddComponent<ProgressBar>();
  bar.filler = engine::Ref<engine::Image>(filler);
  object.SetActive(true);
  EXPECT_EQ(filler.fillAmount, 0.0f);  // the bar wakes empty

  const auto fill = [&] { return filler.fillAmount; };
  bar.UpdateProgress(1.0f, 0.0f, 0.8f);
  EXPECT_EQ(bar.CurrentFillAmount(), 0.8f);
  // 0.2 s: the timer reads 1/16, 2/16, 3/16 of a second, then passes the duration.
  EXPECT_EQ(Frames(5, fill), (std::vector<float>{0.8f * 0.3125f, 0.8f * 0.625f, 0.8f * 0.9375f, 0.8f, 0.8f}));

  // A new target halfway through starts over from where the bar stands.
  bar.UpdateProgress(0.5f, 0.8f, 1.0f);
  engine.Step(kDt);
  bar.UpdateProgress(1.0f, 0.8f, 1.0f);
  const float from = filler.fillAmount;
  EXPECT_FLOAT_EQ(from, 0.8f + 0.1f * 0.3125f);
  EXPECT_EQ(Frames(1, fill)[0], from + (1.0f - from) * 0.3125f);
  EXPECT_EQ(Frames(4, fill).back(), 1.0f);
}

TEST_F(ProgressBarTest, TheShineSweepsAcrossPausesAndStartsOver) {
  auto& object = engine::GameObject::Create("Shine");
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchoredPosition({-500.0f, 7.0f});
  auto& shine = object.AddComponent<ProgressBarShineEffect>();
  shine.traverseDuration = 0.5f;  // 8 frames
  shine.loopDelay = 0.125f;       // 2 frames

  const auto x = [&] { return rect.anchoredPosition().x; };
  const std::vector<float> sweep = {-240, -160, -80, 0, 80, 160, 240, 320};
  std::vector<float> expected = sweep;
  expected.insert(expected.end(), {320, 320});  // the pause at the end
  expected.insert(expected.end(), sweep.begin(), sweep.begin() + 4);
  EXPECT_EQ(Frames(14, x), expected);
  EXPECT_EQ(rect.anchoredPosition().y, 7.0f);
}

TEST_F(ProgressBarTest, TheShineStopsWhenItsRectangleIsReplaced) {
  auto& object = engine::GameObject::Create("Shine");
  auto& rect = object.AddComponent<engine::RectTransform>();
  auto& shine = object.AddComponent<ProgressBarShineEffect>();
  engine.Step(kDt);
  const engine::Ref<engine::RectTransform> swept(rect);
  // A rectangle added in its place destroys the first one alone; the sweep has nothing left.
  auto& successor = object.AddComponent<engine::RectTransform>();
  successor.SetAnchoredPosition({-500.0f, 7.0f});
  engine.RunFrames(20, kDt);
  EXPECT_FALSE(swept);
  EXPECT_EQ(successor.anchoredPosition(), glm::vec2(-500.0f, 7.0f));
  EXPECT_TRUE(shine.isActiveAndEnabled());
}

}  // namespace progress_bar_test
}  // namespace Corvane::Framework
