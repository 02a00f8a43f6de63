#include "engine/ui/UiTweens.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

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
  return detail::LaunchProperty<T>(detail::RefAccess<C, Prop>{Ref<C>(target)}, to, duration,
                                   detail::EndMode::Absolute, snapping);
}

}  // namespace

namespace Tweens {

Tween Fade(CanvasGroup& target, float to, float duration) {
  return Make<float, CanvasGroup, GroupAlpha>(target, to, duration);
}
Tween Fade(Graphic& target, float to, float duration) {
  return Make<float, Graphic, GraphicAlpha>(target, to, duration);
}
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

}  // namespace Tweens
}  // namespace engine
