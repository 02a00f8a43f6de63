/*
 * Builds tweens for UI properties: alpha, colour, anchored position, size, fill, button scale and
 * typed text. Most functions pair a target with a small Get/Set accessor and hand both to Make,
 * which launches a property tween. Text needs its own node, because its intermediate values are
 * mixtures of two strings cut at character boundaries. Targets are held through Ref, so a tween
 * can notice that its target is gone.
 */
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The accessors below are stateless types passed as template arguments: Get reads the value a
// tween works on, Set writes it back.
struct GroupAlpha {
  static float Get(const CanvasGroup& g) { return g.alpha; }
  static void Set(CanvasGroup& g, float v) { g.alpha = v; }
};
struct GraphicAlpha {
  static float Get(const Graphic& g) { return g.color.a; }
  static void Set(Graphic& g, float v) { g.color.a = v; }
};
struct GraphicColor {
  static engine::Color Get(const Graphic& g) { return g.color; }
  static void Set(Graphic& g, const engine::Color& v) { g.color = v; }
};
struct Anchored {
  static glm::vec2 Get(const RectTransform& r) { return r.anchoredPosition(); }
  static void Set(RectTransform& r, const glm::vec2& v) { r.SetAnchoredPosition(v); }
};
template <int Axis>
struct AnchoredAxis {
  static float Get(const RectTransform& r) { return r.anchoredPosition()[Axis]; }
  static void Set(RectTransform& r, float v) {
    // The other axis is read afresh on every write, so an X tween and a Y tween can run on one
    // rectangle without overwriting each other.
    glm::vec2 p = r.anchoredPosition();
    p[Axis] = v;
    r.SetAnchoredPosition(p);
  }
};
struct Size {
  static glm::vec2 Get(const RectTransform& r) { return r.sizeDelta(); }
  static void Set(RectTransform& r, const glm::vec2& v) { r.SetSizeDelta(v); }
};
struct Fill {
  static float Get(const Image& i) { return i.fillAmount; }
  static void Set(Image& i, float v) { i.fillAmount = v; }
};

template <class T, class C, class Prop>
Tween Make(C& target, T to, float duration, bool snapping = false) {
  // The Ref made here is what the tween keeps, not the reference passed in, so the caller need not
  // keep the target alive for the tween's whole run.
  return detail::LaunchProperty<T>(detail::RefAccess<C, Prop>{Ref<C>(target)}, to, duration,
                                   detail::EndMode::Absolute, snapping);
}

/// Byte ends of each character of `text`: ends[k] is where the k-th character (from 1) ends,
/// ends[0] = 0. Tags take no character of their own: they end with the character after them.
std::vector<std::size_t> CharacterEnds(const std::string& text, bool richText) {
  std::vector<std::size_t> ends{0};
  std::size_t at = 0;
  // The pieces joined give the text back, so the running sum is a byte offset. With rich text on,
  // "a<b>b" gives {0, 1, 5}: the tag's three bytes are counted with the second character. Newlines
  // count as characters, and tags after the last character get no entry.
  for (const engine::Text::Piece& piece : engine::Text::Split(text, richText)) {
    at += piece.text.size();
    if (!piece.isTag) ends.push_back(at);
  }
  return ends;
}

/// Types a text over the one the target had when the tween started.
class TextTypeNode final : public detail::TweenNode {
 public:
  // toEnds_ is computed from to_, not from the moved-from parameter, so to_ must stay declared
  // before toEnds_.
  TextTypeNode(engine::Text& target, std::string to, bool richText)
      : target_(target), to_(std::move(to)), richText_(richText), toEnds_(CharacterEnds(to_, richText)) {
    ease = Ease::Linear;
  }
  // One less than the entries, because ends[0] = 0 is no character; an empty text gives 0.
  int characters() const { return static_cast<int>(toEnds_.size()) - 1; }

  // Passing *this gives the base class's code the concrete type; the friend declaration below lets
  // that code reach the protected overrides.
  bool Goto(std::int64_t t, bool callbacks) override { return GotoImpl(*this, t, callbacks); }
  bool Advance(std::int64_t t) override { return AdvanceImpl(*this, t); }

 protected:
  friend class detail::TweenNode;
  bool TargetAlive() const override { return static_cast<bool>(target_); }
  std::int64_t TargetInstance() const override {
    const engine::Text* t = target_.Get();
    return t ? t->GetInstanceID() : 0;
  }
  void Capture() override {
    // The old text is copied because Render overwrites the target's text, which therefore cannot
    // serve as the source of the remaining tail.
    if (const engine::Text* t = target_.Get()) from_ = t->text;
    fromEnds_ = CharacterEnds(from_, richText_);
  }
  void Render(int, std::int64_t posUs, bool) override {
    engine::Text* t = target_.Get();
    if (!t) return;
    const std::int64_t total = characters();
    std::int64_t shown = total;
    // A duration of 0 never enters this branch, so there is no division by zero and the full text
    // is shown at once. Otherwise the division rounds down: 10 characters over 1000000
    // microseconds show 2 at 250000.
    if (posUs < durationUs) {
      // Linear in whole microseconds, so the count per frame is exact.
      shown = ease == Ease::Linear ? posUs * total / durationUs
                                   : static_cast<std::int64_t>(std::floor(Progress(posUs) * static_cast<float>(total)));
      // Eases that overshoot can give a progress below 0 or above 1; at 1.1, 10 characters would
      // become 11 and index past toEnds_.
      shown = std::clamp<std::int64_t>(shown, 0, total);
    }
    // Assigning the whole string also brings in tags after the last character, which toEnds_ does
    // not cover, and drops what is left of a longer old text.
    if (shown == total) {
      t->text = to_;
      return;
    }
    std::string text = to_.substr(0, toEnds_[static_cast<std::size_t>(shown)]);
    // New characters replace old ones position by position: typing "Bye" over "Hello" shows
    // "Byllo" after two characters and "Bye" after three. When the old text has no characters
    // beyond this point, nothing is appended.
    if (static_cast<std::size_t>(shown) < fromEnds_.size() - 1) text += from_.substr(fromEnds_[static_cast<std::size_t>(shown)]);
    t->text = std::move(text);
  }

 private:
  Ref<engine::Text> target_;
  std::string to_;
  bool richText_;
  std::vector<std::size_t> toEnds_;
  std::string from_;
  std::vector<std::size_t> fromEnds_;
};

}  // namespace

namespace Tweens {

Tween Fade(CanvasGroup& target, float to, float duration) {
  return Make<float, CanvasGroup, GroupAlpha>(target, to, duration);
}
Tween Fade(Graphic& target, float to, float duration) {
  return Make<float, Graphic, GraphicAlpha>(target, to, duration);
}
// Inside this namespace the function names Color and Text hide the types of the same name, so the
// types are written with engine:: in front.
Tween Color(Graphic& target, engine::Color to, float duration) {
  return Make<engine::Color, Graphic, GraphicColor>(target, to, duration);
}
Tween AnchorPos(RectTransform& target, glm::vec2 to, float duration, bool snapping) {
  return Make<glm::vec2, RectTransform, Anchored>(target, to, duration, snapping);
}
Tween AnchorPosX(RectTransform& target, float to, float duration, bool snapping) {
  return Make<float, RectTransform, AnchoredAxis<0>>(target, to, duration, snapping);
}
Tween AnchorPosY(RectTransform& target, float to, float duration, bool snapping) {
  return Make<float, RectTransform, AnchoredAxis<1>>(target, to, duration, snapping);
}
Tween SizeDelta(RectTransform& target, glm::vec2 to, float duration, bool snapping) {
  return Make<glm::vec2, RectTransform, Size>(target, to, duration, snapping);
}
Tween FillAmount(Image& target, float to, float duration) { return Make<float, Image, Fill>(target, to, duration); }

Tween Pulse(Button& button, float scale, float duration, Ease ease, LoopType loopType) {
  Transform& shape = button.transform();
  // Reset first, so a pulse begins at scale 1 whatever an earlier tween left behind.
  shape.SetLocalScale(glm::vec3(1.0f));
  // The callback may run after the button was destroyed, so it captures a Ref and checks it
  // instead of holding a reference to the button.
  const Ref<Button> pulsing(button);
  return Scale(shape, scale, duration).SetEase(ease).SetLoops(-1, loopType).OnStart([pulsing] {
    if (Button* b = pulsing.Get()) b->interactable = true;
  });
}

Tween Text(engine::Text& target, std::string to, float duration, bool richText) {
  auto node = std::make_shared<TextTypeNode>(target, std::move(to), richText);
  // The duration covers the whole text, so a longer text types faster; TextAtSpeed fixes the rate
  // instead.
  node->durationUs = detail::SecondsToUs(duration);
  return Launch(std::move(node));
}

Tween TextAtSpeed(engine::Text& target, std::string to, float charactersPerSecond, bool richText) {
  auto node = std::make_shared<TextTypeNode>(target, std::move(to), richText);
  if (charactersPerSecond > 0) {
    // 30 characters at 20 per second give 1500000 microseconds. The count is that of the new text
    // with newlines included and, when rich text is on, tags left out. The node's linear ease
    // keeps the rate even.
    node->durationUs = std::llround(static_cast<double>(node->characters()) * 1e6 / charactersPerSecond);
  } else {
    // Zero, negative and NaN speeds all end here, since none of them compares above 0; the tween
    // is still launched, so the caller gets one back in every case.
    Debug::LogWarning("A text tween on '" + target.gameObject().name() + "' needs a speed above 0, not " +
                      fmt::format("{}", charactersPerSecond) + "; the text is set whole.");
  }
  return Launch(std::move(node));
}

}  // namespace Tweens
}  // namespace engine
