// The feedback templates, and the feedback canvas whose service makes feedbacks from them.
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "template/ui/feedback/FeedbackService.h"
#include "template/ui/feedback/Feedbacks.h"

namespace Corvane::Content {
namespace {

using namespace FeedbackSystem;

// Makes the feedback templates for plain text, coloured text and emoji, and a canvas whose service
// holds a reference to each of them. The template builders share BuildPanel, which lays down a
// hidden root with a content child, and then add their own graphic and feedback component.
// RegisterFeedbacks must come before BuildFeedbackCanvas, because the canvas looks the prototypes
// up by name.
constexpr glm::vec2 kFeedbackSize{400.0f, 160.0f};
constexpr glm::vec2 kEmojiSize{160.0f, 160.0f};
constexpr float kFeedbackFontSize = 72.0f;

// Gives the second half of the sprite's name, so HeartEyes becomes "EmojiHeartEyes". There is no
// default case, which lets a compiler that warns about unhandled enum values point out a new emoji
// without a name.
const char* EmojiName(EmojiType type) {
  switch (type) {
    case EmojiType::BeamingFace: return "BeamingFace";
    case EmojiType::HeartEyes: return "HeartEyes";
    case EmojiType::NerdFace: return "NerdFace";
    case EmojiType::PartyFace: return "PartyFace";
    case EmojiType::SmilingFace: return "SmilingFace";
    case EmojiType::CryingFace: return "CryingFace";
    case EmojiType::RollingEyes: return "RollingEyes";
    case EmojiType::LoudlyCrying: return "LoudlyCrying";
    case EmojiType::WearyFace: return "WearyFace";
  }
  return "";
}

// A hidden canvas and group at the root; the content child is what pops, turns and floats.
engine::RectTransform& BuildPanel(engine::GameObject& root, glm::vec2 size) {
  root.AddComponent<engine::RectTransform>().SetSizeDelta(size);
  root.AddComponent<engine::Canvas>().SetEnabled(false);
  // Feedbacks show; they never take a tap.
  root.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
  // Callers hang their graphic under this child, so it can be moved and scaled while the root
  // keeps its own place.
  auto& content = engine::GameObject::Create("Content", &root.transform()).AddComponent<engine::RectTransform>();
  content.SetSizeDelta(size);
  return content;
}

// Works for any component with `content` and `textMesh` members of these types; the text templates
// differ only in the component added to the root.
template <class T>
void BuildTextFeedback(engine::GameObject& root) {
  engine::RectTransform& content = BuildPanel(root, kFeedbackSize);
  auto& text = engine::GameObject::Create("Text", &content.transform()).AddComponent<engine::Text>();
  text.fontSize = kFeedbackFontSize;
  text.raycastTarget = false;
  auto& feedback = root.AddComponent<T>();
  feedback.content = engine::Ref<engine::RectTransform>(content);
  feedback.textMesh = engine::Ref<engine::Text>(text);
}

void BuildEmojiFeedback(engine::GameObject& root) {
  engine::RectTransform& content = BuildPanel(root, kEmojiSize);
  auto& image = engine::GameObject::Create("Emoji", &content.transform()).AddComponent<engine::Image>();
  image.raycastTarget = false;
  auto& feedback = root.AddComponent<EmojiFeedback>();
  feedback.content = engine::Ref<engine::RectTransform>(content);
  feedback.image = engine::Ref<engine::Image>(image);
  // Relies on BeamingFace being the first value and WearyFace the last, with no gaps between. An
  // emoji declared after WearyFace gets no sprite until this bound is moved.
  for (int type = static_cast<int>(EmojiType::BeamingFace); type <= static_cast<int>(EmojiType::WearyFace); ++type) {
    const auto emoji = static_cast<EmojiType>(type);
    feedback.emojiSprites.push_back({{std::string("Emoji") + EmojiName(emoji), kEmojiSize, kEmojiSize * 0.5f}, emoji});
  }
}

}  // namespace

// The canvas fills its list from these names in this order. A new template has to be added here
// and in RegisterFeedbacks; registering it alone does not bring it to the service.
std::vector<const char*> FeedbackTemplates() {
  return {TextFeedbackPrefab, ColoredTextFeedbackPrefab, EmojiFeedbackPrefab};
}

void RegisterFeedbacks() {
  engine::PrefabRegistry::Register(TextFeedbackPrefab, BuildTextFeedback<TextFeedback>);
  engine::PrefabRegistry::Register(ColoredTextFeedbackPrefab, BuildTextFeedback<ColoredTextFeedback>);
  engine::PrefabRegistry::Register(EmojiFeedbackPrefab, BuildEmojiFeedback);
}

void BuildFeedbackCanvas() {
  auto& root = engine::GameObject::Create("FeedbackCanvas");
  root.AddComponent<engine::RectTransform>();
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kFeedbackCanvasOrder;
  auto& service = root.AddComponent<FeedbackService>();
  service.canvas = engine::Ref<engine::Canvas>(canvas);
  for (const char* name : FeedbackTemplates()) {
    engine::GameObject* prototype = engine::PrefabRegistry::Prototype(name);
    // Looks for the base class, so one lookup finds the text and the emoji components alike. The
    // service gets the prototype's component and not a copy placed in the scene.
    auto* feedback = prototype ? prototype->GetComponent<BaseFeedback>() : nullptr;
    // Added even when null, so the service's list keeps one entry per name and the positions still
    // match FeedbackTemplates.
    service.feedbackPrefabs.emplace_back(feedback);
  }
}

}  // namespace Corvane::Content
