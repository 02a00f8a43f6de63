#pragma once
// The concrete feedbacks: a word, a coloured word whose letters spread once it is shown, and an
// emoji.
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "template/ui/feedback/BaseFeedback.h"

namespace Corvane::FeedbackSystem {

class TextFeedback : public BaseFeedback {
 public:
  ENGINE_AUTHORED(TextFeedback, CORVANE_BASE_FEEDBACK_FIELDS, textMesh)
  static constexpr const char* kDefaultText = "Feedback";

  engine::Ref<engine::Text> textMesh;

  const std::string& Text() const { return text; }
  /// Shown by the next Appear.
  void SetText(const std::string& value) { text = value; }

 protected:
  void PreAppear() override;

  std::string text = kDefaultText;
};

enum class EmojiType {
  BeamingFace = 0,
  HeartEyes = 1,
  NerdFace = 2,
  PartyFace = 3,
  SmilingFace = 4,
  CryingFace = 5,
  RollingEyes = 6,
  LoudlyCrying = 7,
  WearyFace = 8,
};

class EmojiFeedback : public BaseFeedback {
 public:
  ENGINE_AUTHORED(EmojiFeedback, CORVANE_BASE_FEEDBACK_FIELDS, image, emojiSprites)

  struct EmojiDetail {
    engine::Sprite emojiSprite;
    EmojiType type = EmojiType::BeamingFace;
  };

  engine::Ref<engine::Image> image;
  std::vector<EmojiDetail> emojiSprites;

  const std::vector<EmojiDetail>& EmojiSprites() const { return emojiSprites; }
  EmojiType Emoji() const { return emojiType; }
  /// Shown by the next Appear; a type without a sprite shows none.
  void SetEmoji(EmojiType type) { emojiType = type; }

 protected:
  void PreAppear() override;

  EmojiType emojiType = EmojiType::CryingFace;
};

}  // namespace Corvane::FeedbackSystem

namespace Corvane {

class ColoredTextFeedback : public FeedbackSystem::TextFeedback {
 public:
  ENGINE_AUTHORED(ColoredTextFeedback, CORVANE_BASE_FEEDBACK_FIELDS, textMesh)

  /// Hundredths of an em the letters spread to once the feedback is shown.
  float CharacterSpacing() const { return characterSpacing; }
  void SetCharacterSpacing(float value) { characterSpacing = value; }
  engine::Color Color() const { return color; }
  void SetColor(engine::Color value) { color = value; }

 protected:
  void PreAppear() override;
  void PostAppear() override;
  void PostDisappear() override;

  float characterSpacing = 0.0f;
  engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace Corvane
