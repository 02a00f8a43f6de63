// The five hint templates and the tutorial canvas of the game scene that makes hints from them.
#include <cmath>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>

#include "content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "template/ui/tutorials/HandTutorials.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::Content {
namespace {

using namespace TutorialSystem;

const engine::Sprite kHandSprite{"TutorialHand", {128.0f, 160.0f}, {40.0f, 150.0f}};
const engine::Sprite kCircleSprite{"TutorialCircle", {64.0f, 64.0f}, {32.0f, 32.0f}};
// One pass of the figure eight; the hint sets the speed from its duration.
constexpr float kEightLength = 1.0f;
// Samples are 15 degrees apart and stop at 345, so the path does not repeat its first point.
constexpr int kEightPoints = 24;
// Half the figure's width in canvas units: the path reaches x = 160 at t = 0 and x = -160 at half
// a turn.
constexpr float kEightWidth = 160.0f;

engine::GameObject& UiChild(const char* name, engine::Transform& parent) {
  auto& object = engine::GameObject::Create(name, &parent);
  object.AddComponent<engine::RectTransform>();
  return object;
}

engine::Image& Picture(engine::GameObject& object, const engine::Sprite& sprite) {
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = sprite;
  // Hints show what to tap; they never take the tap.
  image.raycastTarget = false;
  return image;
}

// A lemniscate through the centre, as the hand draws it.
std::vector<glm::vec2> FigureEight() {
  // Dividing both coordinates by 1 + sin² pulls a plain oscillation into the eight. At i = 0 the
  // point is (160, 0); at i = 3, 45 degrees, d is 1.5 and the point about (75, 53); at i = 6 it
  // crosses the centre, and again at i = 18.
  std::vector<glm::vec2> path;
  for (int i = 0; i < kEightPoints; ++i) {
    const float t = 2.0f * 3.14159265f * static_cast<float>(i) / kEightPoints;
    const float d = 1.0f + std::sin(t) * std::sin(t);
    path.push_back({kEightWidth * std::cos(t) / d, kEightWidth * std::sin(t) * std::cos(t) / d});
  }
  return path;
}

// Shared builder for the hint classes: the common hierarchy is the same for each, and the
// compile-time branches add what a single class needs. T must have the five reference fields
// filled below.
template <class T>
void BuildHint(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>().SetSizeDelta({200.0f, 200.0f});
  // The canvas starts disabled, so a newly built hint stays hidden until its canvas is enabled.
  root.AddComponent<engine::Canvas>().SetEnabled(false);
  auto& group = root.AddComponent<engine::CanvasGroup>();
  group.blocksRaycasts = false;
  // Hand hints fade their group in; the caption scales in from nothing.
  if constexpr (!std::is_same_v<T, TextTutorial>) group.alpha = 0.0f;
  auto& container = UiChild("HandContainer", root.transform());
  // Shadow and hand share one sprite and one parent, so moving the container moves both together.
  // The shadow is created first to lie behind the hand.
  auto& shadow = Picture(UiChild("Shadow", container.transform()), kHandSprite);
  shadow.color = engine::Color(0.0f, 0.0f, 0.0f, BaseHandTutorial::kShadowAlpha);
  auto& hand = Picture(UiChild("Hand", container.transform()), kHandSprite);
  auto& area = UiChild("TextArea", root.transform());
  auto& areaImage = Picture(area, {});
  areaImage.color = engine::Color(0.0f, 0.0f, 0.0f, 0.6f);
  auto& caption = UiChild("Caption", area.transform()).AddComponent<engine::Text>();
  caption.raycastTarget = false;
  // The component is added before its references are filled, so its constructor cannot count on
  // them.
  auto& hint = root.AddComponent<T>();
  hint.handContainer = engine::Ref<engine::RectTransform>(*container.GetComponent<engine::RectTransform>());
  hint.handImage = engine::Ref<engine::Image>(hand);
  hint.shadowImage = engine::Ref<engine::Image>(shadow);
  hint.textArea = engine::Ref<engine::Image>(areaImage);
  hint.textMesh = engine::Ref<engine::Text>(caption);
  if constexpr (std::is_same_v<T, TapAndHoldHandTutorial>) {
    auto& circle = UiChild("Circle", container.transform());
    // The circle is created after shadow and hand, so it has to be moved to the front of the
    // sibling list to lie behind them.
    circle.transform().SetAsFirstSibling();
    hint.circleImage = engine::Ref<engine::Image>(Picture(circle, kCircleSprite));
  }
  if constexpr (std::is_same_v<T, EightSlideHandTutorial>) {
    // The animator sits on the container, not on the hand, so the shadow follows the same path.
    container.AddComponent<engine::Animator>().states = {{"FigureEight", kEightLength, FigureEight()}};
  }
}

}  // namespace

// Names must match those in RegisterHints; BuildTutorialCanvas looks up prototypes by this list
// and keeps its order.
std::vector<const char*> HintTemplates() {
  return {TapHintPrefab, TapAndHoldHintPrefab, SlideHintPrefab, EightSlideHintPrefab, TextHintPrefab};
}

// Has to run before BuildTutorialCanvas, which asks the registry for these prototypes.
void RegisterHints() {
  engine::PrefabRegistry::Register(TapHintPrefab, BuildHint<TapHandTutorial>);
  engine::PrefabRegistry::Register(TapAndHoldHintPrefab, BuildHint<TapAndHoldHandTutorial>);
  engine::PrefabRegistry::Register(SlideHintPrefab, BuildHint<SlideHandTutorial>);
  engine::PrefabRegistry::Register(EightSlideHintPrefab, BuildHint<EightSlideHandTutorial>);
  engine::PrefabRegistry::Register(TextHintPrefab, BuildHint<TextTutorial>);
}

void BuildTutorialCanvas() {
  auto& root = engine::GameObject::Create("TutorialCanvas");
  root.AddComponent<engine::RectTransform>();
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kTutorialCanvasOrder;
  auto& service = root.AddComponent<TutorialService>();
  service.canvas = engine::Ref<engine::Canvas>(canvas);
  for (const char* name : HintTemplates()) {
    engine::GameObject* prototype = engine::PrefabRegistry::Prototype(name);
    // The lookup goes through the base class, so one list can hold the different hint types. A
    // missing prototype or component still adds an entry, an empty reference, so the list keeps
    // its length and positions.
    auto* hint = prototype ? prototype->GetComponent<BaseHandTutorial>() : nullptr;
    service.handTutorialPrefabs.emplace_back(hint);
  }
}

}  // namespace Corvane::Content
