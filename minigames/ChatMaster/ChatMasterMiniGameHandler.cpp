/*
 * Plays a scripted chat as a chain of timed callbacks in which a shown message sets up the next
 * step. LevelStarted sends entry 0 to DisplayMessage; an owner's bubble leads after a delay to its
 * response or the win, a partner's leads through the typing indicator to the reply buttons or,
 * after a pause, to the list's last entry. A tapped button returns through Select to
 * DisplayMessage. Bubbles and handler share one cursor: a bubble is placed at it on spawn and
 * lowers it once its text is laid out, which has to happen before the next bubble spawns.
 */
#include "minigames/ChatMaster/ChatMasterMiniGameHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/minigame/MiniGameKit.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::ChatMaster {
namespace {

constexpr const char* kOwner = "ChatMaster";

// Swaps the picture but carries over the size and pivot the image already has; a null image is
// skipped.
void SetPortrait(engine::Image* image, const std::string& portrait) {
  if (image) image->sprite = {portrait, image->sprite.size, image->sprite.pivot};
}

// Null when the component sits on a plain transform rather than a RectTransform.
engine::RectTransform* RectOf(engine::Component& component) {
  return dynamic_cast<engine::RectTransform*>(&component.transform());
}

}  // namespace

void MessageController::InitializeMessage(const std::string& portrait, engine::Color textColor,
                                          engine::Color backgroundColor, const std::string& text) {
  transform().SetLocalScale(glm::vec3(0.0f));
  engine::Tweens::Scale(transform(), 1.0f, kGrowSeconds);
  SetPortrait(portraitImage.Get(), portrait);
  if (engine::Image* background = backgroundImage.Get()) background->color = backgroundColor;
  if (engine::Text* label = messageText.Get()) {
    label->color = textColor;
    label->text = text;
  }
  // Started last, so the label already holds the new text when the routine measures it.
  StartRoutine(SetBackground());
}

// Waits for the end of the frame because the label's rect has to reflect the text set in this
// frame. The height comes from that rect, the width from preferredWidth, so a short line gets a
// narrow background. A text 300 wide and 100 high gives a background of 342 by 143.
engine::Routine MessageController::SetBackground() {
  co_await engine::routine::EndOfFrame();
  engine::Text* label = messageText.Get();
  engine::Image* background = backgroundImage.Get();
  if (!label || !background) co_return;
  const float textHeight = RectOf(*label)->rect().height;
  if (engine::RectTransform* rect = RectOf(*background)) {
    rect->SetSizeDelta({label->preferredWidth() + kPadding.x, textHeight + kPadding.y});
  }
  if (ChatMasterMiniGameHandler* handler = Handler.Get()) {
    // A text 100 high lowers the cursor by 175, which is 32 more than the background's 143.
    // SlideMessages reads the cursor, so it has to follow the update.
    handler->SetCurrentHeight(handler->CurrentHeight() - (textHeight + kGap));
    handler->SlideMessages();
  }
}

void TypingMessage::InitializeMessage(const std::string& portrait, engine::Color backgroundColor) {
  SetPortrait(portraitImage.Get(), portrait);
  if (engine::Image* background = backgroundImage.Get()) background->color = backgroundColor;
}

// Lowers the cursor just long enough for SlideMessages to compute its target, then restores it,
// since the real bubble stands at the same spot and lowers the cursor itself. With the cursor at
// -1000 and a background 90 high, the room is 120: the holder slides for -1120, then the cursor is
// -1000 again.
void TypingMessage::SetBackground() {
  ChatMasterMiniGameHandler* handler = Handler.Get();
  engine::Image* background = backgroundImage.Get();
  if (!handler || !background) return;
  const float room = RectOf(*background)->rect().height + kGap;
  handler->SetCurrentHeight(handler->CurrentHeight() - room);
  handler->SlideMessages();
  handler->SetCurrentHeight(handler->CurrentHeight() + room);
}

void BottomBarController::Start() {
  for (engine::Button* button : {ButtonTop(), ButtonBottom()}) {
    // Zero scale keeps the buttons out of sight until ShowOptions grows them.
    if (button) button->transform().SetLocalScale(glm::vec3(0.0f));
  }
}

// The pointers are stored as given, even null; a null reply leaves its button's label as it was.
// The messages belong to the conversation, not to the bar.
void BottomBarController::SetOptions(const VovudiMessage* top, const VovudiMessage* bottom) {
  response0 = top;
  response1 = bottom;
  if (engine::Text* label = buttonTopText.Get(); label && top) label->text = top->headerString;
  if (engine::Text* label = buttonBottomText.Get(); label && bottom) label->text = bottom->headerString;
}

// Needs both buttons: with one missing, neither grows. Join runs the second tween alongside the
// first, so the callback that enables the buttons comes after 0.25 s, not 0.5 s.
void BottomBarController::ShowOptions() {
  engine::Button* top = ButtonTop();
  engine::Button* bottom = ButtonBottom();
  if (!top || !bottom) return;
  // The callback holds a Ref instead of `this` and resolves it when it runs, as the bar may be
  // gone by then.
  const engine::Ref<BottomBarController> self(*this);
  engine::Tweens::Sequence()
      .Append(engine::Tweens::Scale(top->transform(), 1.0f, kTweenSeconds))
      .Join(engine::Tweens::Scale(bottom->transform(), 1.0f, kTweenSeconds))
      .AppendCallback([self] {
        if (BottomBarController* bar = self.Get()) bar->SetButtonsStatus(true);
      });
}

void BottomBarController::HideOptions() {
  for (engine::Button* button : {ButtonTop(), ButtonBottom()}) {
    if (button) engine::Tweens::Scale(button->transform(), 0.0f, kTweenSeconds);
  }
}

void BottomBarController::SetButtonsStatus(bool on) {
  for (engine::Button* button : {ButtonTop(), ButtonBottom()}) {
    if (button) button->SetEnabled(on);
  }
}

void BottomBarController::SelectTopOption() { Select(response0); }
void BottomBarController::SelectBottomOption() { Select(response1); }

void BottomBarController::Select(const VovudiMessage* reply) {
  // Switched off before the shrinking starts, so a second tap during those 0.25 s can't send
  // another reply and start a second chain of messages.
  SetButtonsStatus(false);
  HideOptions();
  engine::Haptics::PlayPreset(engine::HapticPreset::Selection);
  if (ChatMasterMiniGameHandler* chat = handler.Get()) chat->DisplayMessage(reply);
}

void ChatMasterMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<ChatMasterMiniGame>::LevelStarted();
  engine::Debug::Log("Test mini game started");
  currentHeight_ = initialHeight;
  const ResponseMessage* partner = nullptr;
  // Stops at the first partner's message in the list, whose portrait and background dress the one
  // indicator used for the whole chat; partner stays null when there is none.
  for (const Message* message : messages) {
    if ((partner = AsResponse(message))) break;
  }
  auto* typing = LevelSystem::SpawnAs<TypingMessage>(kOwner, Level().get(), typingMessagePrefab, messageHolder.Get());
  if (typing) {
    typingMessage = engine::Ref<TypingMessage>(*typing);
    typing->Handler = engine::Ref<ChatMasterMiniGameHandler>(*this);
    if (partner) typing->InitializeMessage(partner->portrait, partner->backgroundColor);
    // The indicator is spawned once and then switched on and off; it stays inactive until a
    // partner's message is about to appear.
    typing->gameObject().SetActive(false);
  }
  // A null result, with no entry 0 to show, starts nothing.
  const Message* const* first = LevelSystem::CheckedAt(messages, 0, kOwner, Level().get(), "message");
  if (first) DisplayMessage(*first);
}

void ChatMasterMiniGameHandler::LevelCompleted(bool isFail) {
  BaseSceneLevelHandler<ChatMasterMiniGame>::LevelCompleted(isFail);
  engine::Debug::Log("Test mini game completed");
}

void ChatMasterMiniGameHandler::DisplayMessage(const Message* message) {
  // Replies are on offer while the hint is up, so the next message to come through here is the
  // chosen one, and the hint goes away with it.
  if (tutorialShown && !tutorialHidden) HideTutorial();
  // A null message or a plain Message matches neither branch and shows nothing, which also ends
  // the chain.
  if (const VovudiMessage* owner = AsVovudi(message)) {
    DisplayVovudiMessage(*owner);
  } else if (const ResponseMessage* partner = AsResponse(message)) {
    DisplayResponseMessage(*partner);
  }
}

// Remembers the new bubble as the latest one and gives it its Handler, without which its
// SetBackground would leave the cursor in place and the next bubble would land on top of it.
MessageController* ChatMasterMiniGameHandler::Spawn(const std::string& prefab) {
  auto* bubble = LevelSystem::SpawnAs<MessageController>(kOwner, Level().get(), prefab, messageHolder.Get());
  if (!bubble) return nullptr;
  messageController = engine::Ref<MessageController>(*bubble);
  bubble->Handler = engine::Ref<ChatMasterMiniGameHandler>(*this);
  return bubble;
}

void ChatMasterMiniGameHandler::DisplayVovudiMessage(const VovudiMessage& message) {
  MessageController* bubble = Spawn(vovudiMessagePrefab);
  if (!bubble) return;
  Report(kReportKind, "owner " + message.name);
  if (engine::RectTransform* rect = RectOf(*bubble)) rect->SetAnchoredPosition({kOwnerX, currentHeight_});
  const engine::Ref<ChatMasterMiniGameHandler> self(*this);
  const ResponseMessage* next = message.response;
  // The delay of 1 s, or 1.5 s before the win, leaves time for this bubble's end-of-frame layout
  // to lower the cursor before the next one reads it.
  engine::Tweens::Sequence()
      .AppendInterval(next ? kResponseDelay : kWinDelay)
      .AppendCallback([self, next] {
        ChatMasterMiniGameHandler* chat = self.Get();
        // Checked before next is used: the handler holds the conversation that owns the message.
        if (!chat) return;
        if (next) {
          chat->DisplayMessage(next);
        } else {
          chat->WinGame();
        }
      });
  bubble->InitializeMessage(message.portrait, message.textColor, message.backgroundColor, message.messageString);
}

void ChatMasterMiniGameHandler::DisplayResponseMessage(const ResponseMessage& message) {
  MessageController* bubble = Spawn(responseMessagePrefab);
  if (!bubble) return;
  Report(kReportKind, "partner " + message.name);
  // The bubble takes its place at the cursor now but stays invisible until the typing is over; the
  // indicator is put at the same spot to stand in for it.
  bubble->transform().SetLocalScale(glm::vec3(0.0f));
  if (engine::Image* portrait = bubble->portraitImage.Get()) portrait->transform().SetLocalScale(glm::vec3(0.0f));
  const glm::vec2 at{kPartnerX, currentHeight_};
  if (TypingMessage* typing = typingMessage.Get()) {
    if (engine::RectTransform* rect = RectOf(*typing)) rect->SetAnchoredPosition(at);
  }
  if (engine::RectTransform* rect = RectOf(*bubble)) rect->SetAnchoredPosition(at);
  DisplayTypingMessage(message, message);
}

void ChatMasterMiniGameHandler::DisplayTypingMessage(const Message& message, const ResponseMessage& response) {
  const engine::Ref<ChatMasterMiniGameHandler> self(*this);
  // Copied because the next Spawn replaces messageController, while these callbacks have to keep
  // addressing this bubble.
  const engine::Ref<MessageController> bubble = messageController;
  const Message* shown = &message;
  const ResponseMessage* partner = &response;
  const float before = engine::Random::Range(kTypingDelayMin, kTypingDelayMax);
  const float typingFor = engine::Random::Range(kTypingMin, kTypingMax);
  // The grow tween starts inside a callback and is not part of the sequence, so the typing
  // interval runs alongside it. With before at 0.05 and typingFor at 1.2, the indicator shows at
  // 0.05 s and the message at 1.25 s.
  engine::Tweens::Sequence()
      .AppendInterval(before)
      .AppendCallback([self, bubble, shown] {
        ChatMasterMiniGameHandler* chat = self.Get();
        TypingMessage* typing = chat ? chat->typingMessage.Get() : nullptr;
        if (!typing) return;
        typing->SetBackground();
        typing->gameObject().SetActive(true);
        typing->transform().SetLocalScale(glm::vec3(0.0f));
        // Copied into the nested callback, which then needs no access to the message itself.
        const std::string portrait = shown->portrait;
        engine::Tweens::Scale(typing->transform(), 1.0f, kTypingGrowSeconds).OnComplete([self, bubble, portrait] {
          ChatMasterMiniGameHandler* owner = self.Get();
          MessageController* target = bubble.Get();
          engine::Image* image = target ? target->portraitImage.Get() : nullptr;
          if (!owner || !image) return;
          // The portrait moves out of the bubble because the bubble's zero scale would hide it;
          // this way it shows beside the indicator and is not scaled when the bubble grows. The
          // grow time of 0.23 s is below the shortest typing of 1 s, so the move comes first.
          image->transform().SetParent(owner->messageHolder.Get(), true);
          image->transform().SetLocalScale(glm::vec3(1.0f));
          SetPortrait(image, portrait);
        });
      })
      .AppendInterval(typingFor)
      .AppendCallback([self, bubble, shown, partner] {
        ChatMasterMiniGameHandler* chat = self.Get();
        if (!chat) return;
        if (TypingMessage* typing = chat->typingMessage.Get()) {
          typing->transform().SetLocalScale(glm::vec3(0.0f));
          typing->gameObject().SetActive(false);
        }
        // One answer alone counts as none: the bar stays hidden and the chat continues by itself.
        if (partner->answer0 && partner->answer1) {
          if (BottomBarController* bar = chat->bottomBarController.Get()) {
            bar->SetOptions(partner->answer0, partner->answer1);
            bar->ShowOptions();
          }
          if (!chat->tutorialShown) chat->ShowTutorial();
        } else {
          engine::Tweens::Sequence().AppendInterval(kContinueDelay).AppendCallback([self] {
            ChatMasterMiniGameHandler* later = self.Get();
            if (!later || later->messages.empty()) return;
            // Looked up when the pause ends; the list is checked for being empty first, since
            // back() needs an entry.
            later->DisplayMessage(later->messages.back());
          });
        }
        engine::Haptics::PlayPreset(engine::HapticPreset::MediumImpact);
        if (MessageController* target = bubble.Get()) {
          target->InitializeMessage(shown->portrait, shown->textColor, shown->backgroundColor, shown->messageString);
        }
      });
}

// The target is absolute, computed from the cursor and not added to the holder's position, so
// repeated calls don't accumulate. At a cursor of -1200 the holder goes to y = 113; above -1087 it
// isn't moved.
void ChatMasterMiniGameHandler::SlideMessages() {
  engine::RectTransform* holder = messageHolder.Get();
  if (!holder || currentHeight_ > kScrollFloor) return;
  engine::Tweens::LocalMove(*holder, glm::vec3(0.0f, -(currentHeight_ - kScrollFloor), 0.0f), kScrollSeconds);
}

void ChatMasterMiniGameHandler::ShowTutorial() {
  auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
  BottomBarController* bar = bottomBarController.Get();
  TutorialSystem::SlideHandTutorial* hint = service ? service->Create<TutorialSystem::SlideHandTutorial>() : nullptr;
  // Returns before tutorialShown is set, so the next offer of replies tries again.
  if (!hint) return;
  chatMasterTutorial = engine::Ref<TutorialSystem::SlideHandTutorial>(*hint);
  // A missing marker leaves that end of the hint's path unset here; the hint still appears.
  if (engine::Transform* top = bar ? bar->TopButtonPosition() : nullptr) {
    hint->SetAppearPosition(glm::vec2(top->localPosition()));
  }
  hint->SetRotation(kTutorialRotation);
  hint->SetRepeatType(TutorialSystem::RepeatType::PingPong);
  if (engine::Transform* bottom = bar ? bar->BottomButtonPosition() : nullptr) {
    hint->SetTo(glm::vec2(bottom->localPosition()));
  }
  hint->SetHasTapAnimation(true);
  hint->Appear();
  tutorialShown = true;
}

void ChatMasterMiniGameHandler::HideTutorial() {
  // Set even when the hint is already gone, so DisplayMessage asks for this once.
  tutorialHidden = true;
  if (TutorialSystem::SlideHandTutorial* hint = chatMasterTutorial.Get()) hint->Disappear();
}

void ChatMasterMiniGameHandler::WinGame() {
  engine::Haptics::PlayPreset(engine::HapticPreset::Success);
  // False reports a success, not a fail.
  CompleteLevel(false);
}

}  // namespace Corvane::MiniGames::ChatMaster
