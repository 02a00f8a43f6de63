#pragma once
// The UI's frame work: the Layout stage. In order: root canvases are placed over the
// screen; texts that size to their content take their measured size; then every object
// with a vertical layout group or a content-size fitter is laid out, deepest objects
// first (so a group sees its child groups' final sizes), ties in the order they were
// enabled. Only enabled components on active objects take part.
//
// Created, it registers the UI's hit test with the EventSystem (creating that first when
// needed), so pointer events see the UI whichever of the two the engine makes first.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

class Canvas;
class EventSystem;
class Text;
class Component;
class RectTransform;
class Transform;

class UiSystem : public Facility {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;
  static UiSystem& Current();
  /// Null when the engine has none (yet, or any more): for unregistering.
  static UiSystem* TryCurrent();

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void Register(Text& text);
  void Unregister(Text& text);
  /// Layout groups and size fitters.
  void RegisterLayout(Component& element);
  void UnregisterLayout(Component& element);

  /// The Layout stage.
  void RunLayout();
  /// Lays out `root` and everything under it now (texts, groups, fitters).
  void RebuildNow(RectTransform& root);

 private:
  void Layout(const Transform* under);

  Engine& engine_;
  // Made before this facility, so it outlives it.
  EventSystem& events_;
  UiRaycaster raycaster_;
  SubscriptionId raycasterId_ = 0;
  SubscriptionId stage_ = 0;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<Text>> texts_;
  std::vector<Ref<Component>> layouts_;
};

}  // namespace engine
