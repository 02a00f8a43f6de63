/*
 * Presses the screen centre over a canvas image and expects down, up and click in that order,
 * whether the engine makes the UI system or the event system first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

class UiRaycasterBoot : public ::testing::TestWithParam<bool> {};

TEST_P(UiRaycasterBoot, TheUiTakesHitsWhicheverFacilityIsMadeFirst) {
  const bool uiFirst = GetParam();
  Engine engine;
  if (uiFirst) {
    engine.Get<UiSystem>();
    engine.Get<EventSystem>();
  } else {
    engine.Get<EventSystem>();
    engine.Get<UiSystem>();
  }
  // The trace is a function-local static shared across tests, so entries from an earlier case must
  // go first.
  uitest::Events().Clear();
  auto& canvas = uitest::MakeCanvas("C");
  uitest::MakeImage("Img", canvas.transform());
  Input::PressAt(uitest::kCx, uitest::kCy);
  engine.Step();
  EXPECT_EQ(uitest::Events().Texts(), std::vector<std::string>({"Img.Down", "Img.Up", "Img.Click"}));
}

INSTANTIATE_TEST_SUITE_P(Order, UiRaycasterBoot, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "UiFirst" : "EventsFirst"); });

}  // namespace
}  // namespace engine
