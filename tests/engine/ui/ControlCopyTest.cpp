/*
 * Copies an object that carries a Button and a ScrollRect, then checks that plain settings and the
 * content reference arrive in the copy while the event listeners stay behind.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

TEST(ControlCopy, ACopiedControlKeepsItsSettingsButNotItsListeners) {
  Engine e;
  auto& panel = GameObject::Create("Panel");
  auto& content = GameObject::Create("Content", &panel.transform()).AddComponent<RectTransform>();
  int clicks = 0;
  panel.AddComponent<Button>([&clicks](Button& b) {
    // Settings are changed from what the copy would otherwise start with, so that a match can only
    // come from copying.
    b.interactable = false;
    b.onClick += [&clicks] { ++clicks; };
  });
  panel.AddComponent<ScrollRect>([&content](ScrollRect& s) {
    s.content = &content;
    s.horizontal = false;
    s.onValueChanged += [](glm::vec2) {};
  });

  GameObject* copy = Object::Instantiate(panel);
  ASSERT_NE(copy, nullptr);
  auto* button = copy->GetComponent<Button>();
  auto* scroll = copy->GetComponent<ScrollRect>();
  ASSERT_TRUE(button && scroll);
  EXPECT_FALSE(button->interactable);
  EXPECT_TRUE(button->onClick.Empty());
  // The reference pointed inside the copied hierarchy, so it must now name the copy's own Content
  // child and not the original's.
  EXPECT_EQ(scroll->content.Get(), copy->transform().GetChild(0).gameObject().GetComponent<RectTransform>());
  EXPECT_FALSE(scroll->horizontal);
  EXPECT_TRUE(scroll->vertical);
  EXPECT_TRUE(scroll->onValueChanged.Empty());
  // Copying must not raise the original's click event either.
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine
