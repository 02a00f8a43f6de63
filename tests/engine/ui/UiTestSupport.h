#pragma once
// Builders for UI test scenes: canvases, rectangles with images, and a component that
// records the pointer events it receives.
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::uitest {

inline std::vector<std::string>& Events() {
  static std::vector<std::string> lines;
  return lines;
}

/// Writes "<name>.<event>" for every pointer event it gets.
class Recorder : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  ENGINE_CLONEABLE(Recorder)
  std::string suffix;
  void OnPointerDown(PointerEventData&) override { Write("Down"); }
  void OnPointerUp(PointerEventData&) override { Write("Up"); }
  void OnPointerClick(PointerEventData&) override { Write("Click"); }

 private:
  void Write(const std::string& what) { Events().push_back(name() + suffix + "." + what); }
};

inline GameObject& UiObject(const std::string& name, Transform* parent = nullptr) {
  auto& go = GameObject::Create(name, parent);
  go.AddComponent<RectTransform>();
  return go;
}

inline Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0, bool raycaster = true) {
  auto& go = UiObject(name);
  auto& canvas = go.AddComponent<Canvas>();
  canvas.sortingOrder = sortingOrder;
  if (raycaster) go.AddComponent<GraphicRaycaster>();
  return canvas;
}

/// A centre-anchored image of `size` at `pos` (canvas units from the parent's centre).
inline GameObject& MakeImage(const std::string& name, Transform& parent, glm::vec2 pos = {0, 0},
                             glm::vec2 size = {200, 200}, bool record = true) {
  auto& go = UiObject(name, &parent);
  auto& rt = static_cast<RectTransform&>(go.transform());
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(pos);
  go.AddComponent<Image>();
  if (record) go.AddComponent<Recorder>();
  return go;
}

inline RectTransform& Rect(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }

/// Screen centre of the default 1080 x 1920 profile.
constexpr float kCx = 540, kCy = 960;

}  // namespace engine::uitest
