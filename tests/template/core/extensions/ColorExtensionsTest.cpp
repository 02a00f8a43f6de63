/*
 * Checks colour helpers that replace one part of a colour, first as pure functions on a colour
 * value and then through the wrappers that write to a component. The HSV helpers return a
 * ColorHSV, which becomes an RGB Color when it is handed to ExpectColor. Alpha survives each
 * change of hue, saturation or value, and out-of-range input is kept instead of being clamped. The
 * component test needs a live Engine before it creates its object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "template/core/extensions/ColorExtensions.h"
#include "template/core/extensions/GraphicExtensions.h"

namespace Corvane {
namespace color_extensions_test {

using engine::Color;
using Utilities::ColorHSV;

constexpr float kEps = 1e-5f;

void ExpectColor(const Color& got, const Color& want) {
  EXPECT_NEAR(got.r, want.r, kEps);
  EXPECT_NEAR(got.g, want.g, kEps);
  EXPECT_NEAR(got.b, want.b, kEps);
  EXPECT_NEAR(got.a, want.a, kEps);
}

TEST(ColorExtensions, ChannelChanges) {
  const Color halfRed{1, 0, 0, 0.5f};
  ExpectColor(ColorExtensions::ChangeColor(halfRed, {0, 1, 0, 1}), {0, 1, 0, 0.5f});
  ExpectColor(ColorExtensions::ChangeAlpha(halfRed, 0.25f), {1, 0, 0, 0.25f});
  ExpectColor(ColorExtensions::ChangeAlpha(halfRed, 3.0f), {1, 0, 0, 3.0f});

  // halfRed is hue 0, saturation 1, value 1. A hue of 1.5 wraps to 0.5 when converted, which is
  // cyan, while a value of 2 carries through to a red channel of 2.
  const struct {
    const char* label;
    ColorHSV got;
    Color asColor;
  } cases[] = {
      {"hue to green", ColorExtensions::H(halfRed, 1.0f / 3), {0, 1, 0, 0.5f}},
      {"saturation halved", ColorExtensions::S(halfRed, 0.5f), {1, 0.5f, 0.5f, 0.5f}},
      {"value halved", ColorExtensions::V(halfRed, 0.5f), {0.5f, 0, 0, 0.5f}},
      {"value above 1 kept", ColorExtensions::V(halfRed, 2.0f), {2, 0, 0, 0.5f}},
      {"hue past the circle kept", ColorExtensions::H(halfRed, 1.5f), {0, 1, 1, 0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ExpectColor(c.got, c.asColor);
  }
  // These read the HSV fields before any conversion, so they prove that the helpers store the raw
  // number and that wrapping happens later.
  EXPECT_FLOAT_EQ(ColorExtensions::H(halfRed, 1.5f).h, 1.5f);
  EXPECT_FLOAT_EQ(ColorExtensions::S(halfRed, -1.0f).s, -1.0f);
  EXPECT_FLOAT_EQ(ColorExtensions::V(halfRed, 2.0f).v, 2.0f);
}

// One table for both components: each case is run on a UI image and on a sprite renderer.
TEST(GraphicExtensions, ChangeTheComponentsColour) {
  engine::Engine engine;
  auto& object = engine::GameObject::Create("Tinted");
  auto& image = object.AddComponent<engine::Image>();
  auto& sprite = object.AddComponent<engine::SpriteRenderer>();

  // Value is the largest channel, so going from 1 to 0.5 halves each channel: {1, 0.5, 0} becomes
  // {0.5, 0.25, 0}. Saturation 0 lifts the channels to that largest one, which turns the same
  // orange white.
  const struct {
    const char* label;
    std::function<void(engine::Graphic&)> onGraphic;
    std::function<void(engine::SpriteRenderer&)> onSprite;
    Color start;
    Color want;
  } cases[] = {
      {"alpha", [](engine::Graphic& g) { GraphicExtensions::SetAlpha(g, 0.0f); },
       [](engine::SpriteRenderer& s) { SpriteRendererExtensions::SetAlpha(s, 0.0f); }, {0.2f, 0.4f, 0.6f, 1},
       {0.2f, 0.4f, 0.6f, 0}},
      {"value, alpha kept", [](engine::Graphic& g) { GraphicExtensions::SetColorV(g, 0.5f); },
       [](engine::SpriteRenderer& s) { SpriteRendererExtensions::SetColorV(s, 0.5f); }, {1, 0.5f, 0, 0.25f},
       {0.5f, 0.25f, 0, 0.25f}},
      {"saturation, alpha kept", [](engine::Graphic& g) { GraphicExtensions::SetColorS(g, 0.0f); },
       [](engine::SpriteRenderer& s) { SpriteRendererExtensions::SetColorS(s, 0.0f); }, {1, 0.5f, 0, 0.75f},
       {1, 1, 1, 0.75f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The components are shared by the cases, so both need a fresh start colour here or a case
    // would build on the previous result.
    image.color = c.start;
    sprite.color = c.start;
    c.onGraphic(image);
    c.onSprite(sprite);
    ExpectColor(image.color, c.want);
    ExpectColor(sprite.color, c.want);
  }
}

}  // namespace color_extensions_test
}  // namespace Corvane
