// A text's drawn style: strikethrough is state a copy keeps, and it changes no measure.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

namespace engine {
namespace {

TEST(FontStyleTest, StrikethroughChangesNoMeasureAndACopyKeepsIt) {
  Engine engine;
  auto& text = UiObject("Task", nullptr).AddText("Tie the knife to its owner", 40.0f).Get<Text>();
  const glm::vec2 plain = text.GetPreferredValues();
  text.fontStyle = FontStyles::Strikethrough;
  EXPECT_EQ(text.GetPreferredValues(), plain);
  EXPECT_TRUE(HasStyle(text.fontStyle, FontStyles::Strikethrough));
  GameObject* copy = Object::Instantiate(text.gameObject(), nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(HasStyle(copy->GetComponent<Text>()->fontStyle, FontStyles::Strikethrough));
  EXPECT_FALSE(HasStyle(FontStyles::Normal, FontStyles::Strikethrough));
}

}  // namespace
}  // namespace engine
