#pragma once
// The UI's frame work: the Layout stage. In order: root canvases are placed over the
// screen; texts that size to their content take their measured size; then every object
// with a vertical layout group or a content-size fitter is laid out, deepest objects
// first (so a group sees its child groups' final sizes), ties in the order they were
// enabled. Only enabled components on active objects take part.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/Ref.h"

namespace engine {

class Canvas;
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
  SubscriptionId stage_ = 0;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<Text>> texts_;
  std::vector<Ref<Component>> layouts_;
};

}  // namespace engine
