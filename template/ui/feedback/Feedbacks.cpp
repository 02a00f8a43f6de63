/*
 * Fills in each feedback's word, colour or emoji after the base class has started the show, and
 * for coloured text animates the letter spacing once the panel has appeared.
 */
#include "template/ui/feedback/Feedbacks.h"

#include <functional>

#include "engine/tween/Tweens.h"

namespace Corvane::FeedbackSystem {

void TextFeedback::PreAppear() {
  BaseFeedback::PreAppear();
  if (engine::Text* mesh = textMesh.Get()) mesh->text = text;
}

void EmojiFeedback::PreAppear() {
  BaseFeedback::PreAppear();
  engine::Image* shown = image.Get();
  if (!shown) return;
  // Cleared first, so a type missing from emojiSprites shows no sprite instead of the previous
  // one. With duplicate entries the first match wins.
  shown->sprite = {};
  for (const EmojiDetail& detail : emojiSprites) {
    if (detail.type == emojiType) {
      shown->sprite = detail.emojiSprite;
      break;
    }
  }
}

}  // namespace Corvane::FeedbackSystem

namespace Corvane {

void ColoredTextFeedback::PreAppear() {
  TextFeedback::PreAppear();
  if (engine::Text* mesh = textMesh.Get()) mesh->color = color;
}

void ColoredTextFeedback::PostAppear() {
  TextFeedback::PostAppear();
  engine::Text* mesh = textMesh.Get();
  if (!mesh) return;
  engine::Ref<engine::Text> target(*mesh);
  std::function<float()> get = [target] { return target ? target->characterSpacing : 0.0f; };
  std::function<void(float)> set = [target](float value) {
    if (engine::Text* live = target.Get()) live->characterSpacing = value;
  };
  // Sharing the content's id lets KillContentTweens stop this tween along with the show.
  engine::Tweens::To(std::move(get), std::move(set), characterSpacing, duration).SetId(content.Get()).SetLink(target);
}

void ColoredTextFeedback::PostDisappear() {
  TextFeedback::PostDisappear();
  if (engine::Text* mesh = textMesh.Get()) mesh->characterSpacing = 0.0f;
}

}  // namespace Corvane
