#pragma once
// UI test scenes: the harness's UI builder, and a component that traces the pointer events
// it receives.
#include <string>

#include "engine/input/EventSystem.h"
#include "engine/testing/Trace.h"
#include "engine/testing/UiObject.h"

namespace engine::uitest {

using testing::UiObject;

/// The pointer events every Recorder received, in order.
inline testing::Trace& Events() {
  static testing::Trace trace;
  return trace;
}

/// Traces "<name><suffix>.<event>" for every pointer event it gets.
class Recorder : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  ENGINE_CLONEABLE(Recorder)
  std::string suffix;
  void OnPointerDown(PointerEventData&) override { Write("Down"); }
  void OnPointerUp(PointerEventData&) override { Write("Up"); }
  void OnPointerClick(PointerEventData&) override { Write("Click"); }

 private:
  void Write(const std::string& what) { Events().Add(name() + suffix + "." + what); }
};

inline Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0, bool raycaster = true) {
  return UiObject::MakeCanvas(name, sortingOrder, raycaster);
}

/// A centre-anchored image of `size` at `pos` (canvas units from the parent's centre), with a
/// Recorder unless told otherwise.
inline GameObject& MakeImage(const std::string& name, Transform& parent, glm::vec2 pos = {0, 0},
                             glm::vec2 size = {200, 200}, bool record = true) {
  auto image = UiObject(name, &parent).At(pos).Size(size).AddImage();
  if (record) image.With<Recorder>();
  return image;
}

inline RectTransform& Rect(GameObject& go) { return testing::RectOf(go); }

/// Screen centre of the default 1080 x 1920 profile.
constexpr float kCx = 540, kCy = 960;

}  // namespace engine::uitest
