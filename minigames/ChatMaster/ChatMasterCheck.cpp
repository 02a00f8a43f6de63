// The content check of a chat level: its conversation, its templates and its scene's handler.
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "minigames/ChatMaster/ChatMasterContent.h"
#include "minigames/ChatMaster/ChatMasterMiniGame.h"
#include "minigames/ChatMaster/ChatMasterMiniGameHandler.h"
#include "minigames/ChatMaster/Messages.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::ChatMaster {

// Gathers problems instead of stopping at the first; only an absent level ends the check early,
// since the later tests would have no scene name to read.
std::vector<std::string> CheckChatMasterLevel(std::string_view levelAsset) {
  LevelSystem::LevelCheck<ChatMasterMiniGame> check(levelAsset, "chat level");
  const auto& level = check.level();
  if (!level) return std::move(check).Problems();
  check.Require(level->scene == ChatMasterScenePath, "the level does not load the chat scene");
  const auto asset = engine::Resources::Load<ConversationAsset>(ChatMasterConversationAsset);
  // Require gives back its condition, so the conversation is built only from an asset that loaded.
  if (check.Require(asset != nullptr, std::string("no conversation '") + ChatMasterConversationAsset + "'")) {
    const Conversation conversation(*asset);
    for (const std::string& problem : conversation.Problems()) check.Require(false, problem);
    for (std::string& problem : CheckMessages(conversation.Messages())) check.Require(false, std::move(problem));
  }
  // A null bubble skips the field test, so it is not dereferenced.
  if (auto* bubble = check.Prefab<MessageController>(ChatMasterVovudiPrefab, "owner bubble")) {
    check.Require(bubble->backgroundImage && bubble->messageText && bubble->portraitImage,
                  "the owner bubble lacks its background, text or portrait");
  }
  if (auto* bubble = check.Prefab<MessageController>(ChatMasterResponsePrefab, "partner bubble")) {
    check.Require(bubble->backgroundImage && bubble->messageText && bubble->portraitImage,
                  "the partner bubble lacks its background, text or portrait");
  }
  // Tested without a text, because the typing template wires only a background and a portrait into
  // its component.
  if (auto* typing = check.Prefab<TypingMessage>(ChatMasterTypingPrefab, "typing bubble")) {
    check.Require(typing->backgroundImage && typing->portraitImage, "the typing bubble lacks its background or portrait");
  }
  return std::move(check).Problems();
}

// Looks at a handler already built and returns one sentence per problem; an empty list means none
// was found.
std::vector<std::string> CheckChatMasterHandler(const ChatMasterMiniGameHandler& handler) {
  std::vector<std::string> problems;
  if (!handler.messageHolder) problems.push_back("the chat has no message holder");
  const BottomBarController* bar = handler.bottomBarController.Get();
  // The null test comes first, so the later ones read a bar that exists. Several missing parts
  // still give one message.
  if (!bar || !bar->ButtonTop() || !bar->ButtonBottom() || !bar->buttonTopText || !bar->buttonBottomText) {
    problems.push_back("the chat has no bottom bar with two labelled buttons");
  } else if (!bar->TopButtonPosition() || !bar->BottomButtonPosition()) {
    // Reached only when the buttons and their texts are present, so missing markers are not
    // reported on top of missing buttons.
    problems.push_back("the bottom bar has no markers for the hint");
  }
  // Pointers avoid copying the three names. Each empty one adds the same message, so two empty
  // names give two equal entries.
  for (const std::string* prefab : {&handler.vovudiMessagePrefab, &handler.responseMessagePrefab,
                                    &handler.typingMessagePrefab}) {
    if (prefab->empty()) problems.push_back("the chat names no template for a bubble");
  }
  for (std::string& problem : CheckMessages(handler.messages)) problems.push_back(std::move(problem));
  return problems;
}

}  // namespace Corvane::MiniGames::ChatMaster
