// One frame of an endless carousel being dragged by a finger (the Input stage's drag, the wrap
// that carries children from one end of the row to the other, the rest of the frame) against an
// empty frame in the same run. The row holds 10 or 100 children of which about four are visible;
// the drag moves it 37 units a frame, so a child wraps every few frames. The wrap touches only
// the children at the row's ends, so 100 children cost what 10 do: the bounds are the 100-child
// frame at most kMaxVsEmpty empty frames, and at most kMaxVsSmall 10-child frames.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Bounds.h"
#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/UiObject.h"
#include "framework/services/infinitescroll/InfiniteScroll.h"

namespace {

constexpr float kChild = 100.0f;
constexpr float kView = 400.0f;
constexpr float kStep = 37.0f;
constexpr double kMaxVsEmpty = 8.0;
constexpr double kMaxVsSmall = 1.5;

void BM_EmptyFrame(benchmark::State& state) {
  engine::Engine engine;
  engine::UiObject::MakeCanvas("Canvas");
  engine.Step();
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_DraggedCarousel(benchmark::State& state) {
  engine::Engine engine;
  auto& canvas = engine::UiObject::MakeCanvas("Canvas");
  engine::UiObject view("View", canvas);
  view.Size({kView, kChild}).AddImage();
  engine::UiObject content("Content", view.object());
  content.Anchors({0, 0}, {1, 1}).Size({0, 0});
  for (long i = 0; i < state.range(0); ++i) {
    engine::UiObject(std::to_string(i), content.object()).Size({kChild, kChild}).AddImage();
  }
  auto& scroll = view.object().AddComponent<Corvane::Framework::InfiniteScroll::InfiniteScroll>(
      [&](Corvane::Framework::InfiniteScroll::InfiniteScroll& s) {
        s.content = &content.rect();
        s.viewport = &view.rect();
        s.horizontal = true;
        s.vertical = false;
      });
  engine.RunFrames(2);
  const glm::vec3 centre = view.transform().position();
  glm::vec2 finger(centre.x, centre.y);
  engine::Input::TouchDown(0, finger);
  engine.Step();
  // A finger that goes on and on to the left, far past the screen.
  for (auto _ : state) {
    finger.x -= kStep;
    engine::Input::TouchMove(0, finger);
    engine.Step();
  }
  if (!scroll.dragging()) state.SkipWithError("the finger never dragged the carousel");
  // The wrap kept the row's far end at or past the viewport's right edge all the way.
  const auto& last = dynamic_cast<const engine::RectTransform&>(content.transform().GetChild(content.transform().childCount() - 1));
  const float right = view.rect().rect().xMax();
  if (view.transform().InverseTransformPoint(last.position()).x + kChild / 2.0f < right) {
    state.SkipWithError("the row ran out before the viewport's edge");
  }
}
BENCHMARK(BM_DraggedCarousel)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithBounds(
      argc, argv,
      {{"dragged 100-child carousel frame / empty frame", "BM_DraggedCarousel/100", "BM_EmptyFrame", kMaxVsEmpty},
       {"dragged 100-child carousel frame / 10-child one", "BM_DraggedCarousel/100", "BM_DraggedCarousel/10",
        kMaxVsSmall}});
}
