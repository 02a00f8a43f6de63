#pragma once
// The chat's messages: the owner's (shown on the right, each the reply a button offers and maybe
// followed by the partner's next message) and the partner's (on the left, offering two replies).
// A conversation asset names its messages and links them by name; the conversation owns them,
// so a link is a plain pointer that lives as long as the conversation.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/ui/Color.h"

namespace Corvane::MiniGames::ChatMaster {

class ResponseMessage;

class Message {
 public:
  virtual ~Message() = default;
  std::string name;
  /// The sender's picture.
  std::string portrait;
  engine::Color textColor = engine::Color::FromBytes(53, 53, 53);
  engine::Color backgroundColor = engine::Color::White();
  std::string messageString;
};

/// The owner's message.
class VovudiMessage : public Message {
 public:
  static constexpr engine::Color kBackground = engine::Color::FromBytes(255, 178, 234);
  VovudiMessage() { backgroundColor = kBackground; }
  /// The label of the reply button that chooses it.
  std::string headerString;
  /// The partner's message that follows; null: the chat ends with this one.
  const ResponseMessage* response = nullptr;
};

/// The partner's message.
class ResponseMessage : public Message {
 public:
  static constexpr engine::Color kBackground = engine::Color::FromBytes(223, 223, 223);
  ResponseMessage() { backgroundColor = kBackground; }
  /// The replies offered after it; without both the chat goes on with the list's last entry.
  const VovudiMessage* answer0 = nullptr;
  const VovudiMessage* answer1 = nullptr;
};

/// The message as exactly an owner's or a partner's message; null for any other kind.
const VovudiMessage* AsVovudi(const Message* message);
const ResponseMessage* AsResponse(const Message* message);

/// One message as authored. `kind` is "VovudiMessage", "ResponseMessage" or "Message"; colours
/// are 0..255 channels (three or four), left out for the kind's own.
struct MessageAsset {
  std::string name;
  std::string kind;
  std::string portrait;
  std::vector<int> textColor;
  std::vector<int> backgroundColor;
  std::string messageString;
  std::string headerString;
  std::string response;
  std::string answer0;
  std::string answer1;

  ENGINE_JSON_MEMBERS(MessageAsset, name, kind, portrait, textColor, backgroundColor, messageString, headerString,
                      response, answer0, answer1)
};

/// A conversation as authored: its messages, and the handler's list by name.
struct ConversationAsset {
  std::vector<MessageAsset> entries;
  std::vector<std::string> messages;

  ENGINE_JSON_MEMBERS(ConversationAsset, entries, messages)
};

/// The messages of a conversation asset, linked.
class Conversation {
 public:
  /// Builds the messages; each link or list name that names no message, each unknown kind and
  /// each bad colour is one problem (the link left empty, the entry left out).
  explicit Conversation(const ConversationAsset& asset);
  /// The handler's list, in authored order.
  const std::vector<const Message*>& Messages() const { return list_; }
  const Message* Find(std::string_view name) const;
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  std::vector<std::unique_ptr<Message>> owned_;
  std::vector<const Message*> list_;
  std::vector<std::string> problems_;
};

/// What the chat takes for granted of its list: a partner's message in it, every path from entry
/// 0 ending in an owner's message without a follow-up (a loop never ends), and a last entry that
/// can continue the chat (an owner's message, or a partner's with two replies). Empty when all
/// holds.
std::vector<std::string> CheckMessages(const std::vector<const Message*>& messages);

}  // namespace Corvane::MiniGames::ChatMaster
