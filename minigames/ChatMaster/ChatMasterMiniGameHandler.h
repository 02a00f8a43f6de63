#pragma once
// The phone chat: the handler places the bubbles one under another on a cursor that only goes
// down, types the partner's messages after an indicator, offers the replies on the bottom bar and
// wins once an owner's message without a follow-up is shown. There is no fail.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/ChatMaster/ChatMasterMiniGame.h"
#include "minigames/ChatMaster/Messages.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::ChatMaster {

class ChatMasterMiniGameHandler;

/// A chat bubble: portrait, background and text.
class MessageController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(MessageController, portraitImage, backgroundImage, messageText)
  /// The background is the text's bounds plus this; the cursor drops by the text's height plus
  /// kGap.
  static constexpr glm::vec2 kPadding{42.0f, 43.0f};
  static constexpr float kGap = 75.0f;
  static constexpr float kGrowSeconds = 0.23f;

  engine::Ref<engine::Image> portraitImage;
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Text> messageText;
  engine::Ref<ChatMasterMiniGameHandler> Handler;

  /// Grows in from nothing with the sender's portrait, the colours and the text; the layout
  /// follows at the end of the frame.
  void InitializeMessage(const std::string& portrait, engine::Color textColor, engine::Color backgroundColor,
                         const std::string& text);
  /// At the end of the frame: the background fits the text and the cursor drops below it.
  engine::Routine SetBackground();
};

/// The partner's typing indicator.
class TypingMessage : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(TypingMessage, portraitImage, backgroundImage)
  static constexpr float kGap = 30.0f;

  engine::Ref<engine::Image> portraitImage;
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<ChatMasterMiniGameHandler> Handler;

  void InitializeMessage(const std::string& portrait, engine::Color backgroundColor);
  /// Scrolls the chat as if the indicator took room, leaving the cursor where it was.
  void SetBackground();
};

/// The two reply buttons.
class BottomBarController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(BottomBarController, handler, buttonTop, buttonBottom, buttonTopText, buttonBottomText,
                  topButtonPosition, bottomButtonPosition)
  static constexpr float kTweenSeconds = 0.25f;

  engine::Ref<ChatMasterMiniGameHandler> handler;
  engine::Ref<engine::Button> buttonTop;
  engine::Ref<engine::Button> buttonBottom;
  engine::Ref<engine::Text> buttonTopText;
  engine::Ref<engine::Text> buttonBottomText;
  engine::Ref<engine::Transform> topButtonPosition;
  engine::Ref<engine::Transform> bottomButtonPosition;
  const VovudiMessage* response0 = nullptr;
  const VovudiMessage* response1 = nullptr;

  engine::Button* ButtonTop() const { return buttonTop.Get(); }
  engine::Button* ButtonBottom() const { return buttonBottom.Get(); }
  engine::Transform* TopButtonPosition() const { return topButtonPosition.Get(); }
  engine::Transform* BottomButtonPosition() const { return bottomButtonPosition.Get(); }

  /// Bound to the buttons: the buttons go off and away, then the chosen reply is shown.
  void SelectTopOption();
  void SelectBottomOption();
  void SetOptions(const VovudiMessage* top, const VovudiMessage* bottom);
  /// Both grow in together, then take taps.
  void ShowOptions();
  void HideOptions();
  /// Switches both buttons' components on or off: off, they take no taps.
  void SetButtonsStatus(bool on);

 protected:
  void Start() override;

 private:
  void Select(const VovudiMessage* reply);
};

/// The chat's header; filled in the scene.
class TopBarController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(TopBarController, portraitImage, nameText)
  engine::Ref<engine::Image> portraitImage;
  engine::Ref<engine::Text> nameText;
};

class ChatMasterMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<ChatMasterMiniGame> {
 public:
  ENGINE_AUTHORED(ChatMasterMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition,
                  bottomBarController, messageHolder, vovudiMessagePrefab, responseMessagePrefab, typingMessagePrefab,
                  conversation, messages, initialHeight)

  /// The kind of its progress reports: "owner <message>" and "partner <message>" as each shows.
  static constexpr const char* kReportKind = "chat";
  /// Where the owner's bubbles (right) and the partner's (left) stand across the holder.
  static constexpr float kOwnerX = 686.0f;
  static constexpr float kPartnerX = 42.0f;
  /// The cursor may go this far below the holder's parent before the holder scrolls up.
  static constexpr float kScrollFloor = -1087.0f;
  static constexpr float kScrollSeconds = 0.5f;
  /// After an owner's message: the partner's next one, or the win.
  static constexpr float kResponseDelay = 1.0f;
  static constexpr float kWinDelay = 1.5f;
  /// The typing indicator: shown after [0, 0.1] s, for [1, 1.5] s.
  static constexpr float kTypingDelayMin = 0.0f;
  static constexpr float kTypingDelayMax = 0.1f;
  static constexpr float kTypingMin = 1.0f;
  static constexpr float kTypingMax = 1.5f;
  static constexpr float kTypingGrowSeconds = 0.23f;
  /// A partner's message without two replies goes on with the list's last entry after this.
  static constexpr float kContinueDelay = 1.0f;
  static constexpr float kTutorialRotation = 40.0f;

  engine::Ref<BottomBarController> bottomBarController;
  engine::Ref<engine::RectTransform> messageHolder;
  std::string vovudiMessagePrefab;
  std::string responseMessagePrefab;
  std::string typingMessagePrefab;
  /// Owns the messages the list points at.
  std::shared_ptr<const Conversation> conversation;
  /// Entry 0 opens the chat; the last entry continues it after a partner's message without two
  /// replies.
  std::vector<const Message*> messages;
  /// Canvas units: where the first bubble stands.
  float initialHeight = 0.0f;

  float CurrentHeight() const { return currentHeight_; }
  void SetCurrentHeight(float value) { currentHeight_ = value; }
  MessageController* LatestMessage() const { return messageController.Get(); }
  TypingMessage* Typing() const { return typingMessage.Get(); }
  TutorialSystem::SlideHandTutorial* Tutorial() const { return chatMasterTutorial.Get(); }

  void LevelStarted() override;
  void LevelCompleted(bool isFail) override;

  void DisplayMessage(const Message* message);
  void DisplayVovudiMessage(const VovudiMessage& message);
  void DisplayResponseMessage(const ResponseMessage& message);
  void DisplayTypingMessage(const Message& message, const ResponseMessage& response);
  void SlideMessages();
  void ShowTutorial();
  void HideTutorial();
  void WinGame();

 private:
  MessageController* Spawn(const std::string& prefab);

  float currentHeight_ = 0.0f;
  engine::Ref<MessageController> messageController;
  engine::Ref<TypingMessage> typingMessage;
  engine::Ref<TutorialSystem::SlideHandTutorial> chatMasterTutorial;
  bool tutorialShown = false;
  bool tutorialHidden = false;
};

}  // namespace Corvane::MiniGames::ChatMaster
