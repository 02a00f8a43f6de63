/*
 * Turns an authored conversation into linked message objects and checks that the chat they form
 * can be played to its end. The Conversation constructor first builds the messages, then resolves
 * the names between them, then fills the handler's list, collecting problems as text instead of
 * stopping. CheckMessages works on the finished list and follows the links from entry 0 by the
 * same rules the handler plays by.
 */
#include "minigames/ChatMaster/Messages.h"

#include <map>
#include <typeinfo>

namespace Corvane::MiniGames::ChatMaster {

// Compares the exact type, so a class derived from VovudiMessage would give null too. The null
// test comes first because typeid on a dereferenced null pointer throws.
const VovudiMessage* AsVovudi(const Message* message) {
  return message && typeid(*message) == typeid(VovudiMessage) ? static_cast<const VovudiMessage*>(message) : nullptr;
}

const ResponseMessage* AsResponse(const Message* message) {
  return message && typeid(*message) == typeid(ResponseMessage) ? static_cast<const ResponseMessage*>(message)
                                                                 : nullptr;
}

namespace {

// No channels means the kind's own colour stays and counts as success. On failure out is
// untouched, as the checks precede the write. Three channels get an alpha of 255.
bool ToColor(const std::vector<int>& channels, engine::Color& out) {
  if (channels.empty()) return true;
  if (channels.size() != 3 && channels.size() != 4) return false;
  for (int c : channels) {
    if (c < 0 || c > 255) return false;
  }
  out = engine::Color::FromBytes(channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 255);
  return true;
}

}  // namespace

Conversation::Conversation(const ConversationAsset& asset) {
  std::map<std::string, std::size_t, std::less<>> index;
  for (const MessageAsset& entry : asset.entries) {
    std::unique_ptr<Message> message;
    if (entry.kind == "VovudiMessage") {
      message = std::make_unique<VovudiMessage>();
    } else if (entry.kind == "ResponseMessage") {
      message = std::make_unique<ResponseMessage>();
    } else if (entry.kind == "Message") {
      message = std::make_unique<Message>();
    } else {
      problems_.push_back("the message '" + entry.name + "' is of no kind '" + entry.kind + "'");
      continue;
    }
    // The size before the push is the slot this message will take: the third one kept gets 2.
    // Nothing between here and the push may skip the entry, or the index would point at the wrong
    // message.
    if (!index.emplace(entry.name, owned_.size()).second) {
      problems_.push_back("two messages are named '" + entry.name + "'");
      continue;
    }
    message->name = entry.name;
    message->portrait = entry.portrait;
    message->messageString = entry.messageString;
    // A bad colour is reported but the message is kept, with its default in place of that colour.
    if (!ToColor(entry.textColor, message->textColor) || !ToColor(entry.backgroundColor, message->backgroundColor)) {
      problems_.push_back("the message '" + entry.name + "' has a colour that is not 3 or 4 channels of 0..255");
    }
    // The vector may move its unique_ptrs as it grows, but the messages stay put, so plain
    // pointers to them remain valid.
    owned_.push_back(std::move(message));
  }
  // An empty name means no link and is no problem. A name that isn't found is reported here and
  // gives null, so the callers' checks for a wrong kind don't report it a second time.
  const auto link = [&](const std::string& from, const std::string& name, std::string_view what) -> const Message* {
    if (name.empty()) return nullptr;
    const Message* found = Find(name);
    if (!found) {
      problems_.push_back("the message '" + from + "' names " + std::string(what) + " '" + name +
                          "' that is not there");
    }
    return found;
  };
  // A second pass, because an entry may name one that is authored after it.
  for (const MessageAsset& entry : asset.entries) {
    const auto at = index.find(entry.name);
    if (at == index.end()) continue;
    Message* self = owned_[at->second].get();
    if (typeid(*self) == typeid(VovudiMessage)) {
      auto* owner = static_cast<VovudiMessage*>(self);
      owner->headerString = entry.headerString;
      const Message* next = link(entry.name, entry.response, "the response");
      owner->response = AsResponse(next);
      if (next && !owner->response) problems_.push_back("the response of '" + entry.name + "' is no partner's message");
    } else if (typeid(*self) == typeid(ResponseMessage)) {
      auto* partner = static_cast<ResponseMessage*>(self);
      const Message* a0 = link(entry.name, entry.answer0, "the answer");
      const Message* a1 = link(entry.name, entry.answer1, "the answer");
      partner->answer0 = AsVovudi(a0);
      partner->answer1 = AsVovudi(a1);
      if ((a0 && !partner->answer0) || (a1 && !partner->answer1)) {
        problems_.push_back("an answer of '" + entry.name + "' is no owner's message");
      }
    }
  }
  for (const std::string& name : asset.messages) {
    if (const Message* message = Find(name)) {
      list_.push_back(message);
    } else {
      // The name is skipped and later entries move up, so the first and last entries of list_ can
      // differ from the authored ones.
      problems_.push_back("the list names a message '" + name + "' that is not there");
    }
  }
}

const Message* Conversation::Find(std::string_view name) const {
  for (const auto& message : owned_) {
    if (message->name == name) return message.get();
  }
  return nullptr;
}

namespace {

// A depth-first walk that tells loops from shared endings. A message met again while still Walking
// lies on the current path, so the chat would never end; one that is Done was fully followed
// before and is passed over, as when two replies lead to the same response.
class PathCheck {
 public:
  // Reads messages.back(), so the list must not be empty; CheckMessages returns earlier in that
  // case.
  PathCheck(const std::vector<const Message*>& messages, std::vector<std::string>& problems)
      : last_(messages.back()), problems_(problems) {}

  void Walk(const Message* message) {
    if (!message) {
      problems_.push_back("a path of the chat reaches no message and stops");
      return;
    }
    auto [at, fresh] = state_.emplace(message, State::Walking);
    if (!fresh) {
      if (at->second == State::Walking) problems_.push_back("the chat loops back to '" + message->name + "'");
      return;
    }
    if (const VovudiMessage* owner = AsVovudi(message)) {
      // An owner's message without a response is the proper end of a path.
      if (owner->response) Walk(owner->response);
    } else if (const ResponseMessage* partner = AsResponse(message)) {
      if (partner->answer0 && partner->answer1) {
        Walk(partner->answer0);
        Walk(partner->answer1);
      } else {
        // Mirrors the handler, which continues with the last entry. If that entry is itself a
        // partner's message without two answers, the walk meets it while Walking and reports a
        // loop.
        Walk(last_);
      }
    } else {
      problems_.push_back("the message '" + message->name + "' is neither an owner's nor a partner's: the chat stops there");
    }
    state_[message] = State::Done;
  }

 private:
  enum class State { Walking, Done };
  const Message* last_;
  std::vector<std::string>& problems_;
  std::map<const Message*, State> state_;
};

}  // namespace

std::vector<std::string> CheckMessages(const std::vector<const Message*>& messages) {
  std::vector<std::string> problems;
  if (messages.empty()) return {"the chat has no messages"};
  bool hasPartner = false;
  for (const Message* message : messages) hasPartner = hasPartner || AsResponse(message) != nullptr;
  if (!hasPartner) problems.push_back("the chat's messages hold no partner's message");
  const Message* last = messages.back();
  const ResponseMessage* lastPartner = AsResponse(last);
  if (!AsVovudi(last) && !(lastPartner && lastPartner->answer0 && lastPartner->answer1)) {
    problems.push_back("the last message is neither an owner's message nor a partner's with two answers");
  }
  // Starts at entry 0 and follows links, so a listed message that no path reaches is not walked.
  PathCheck(messages, problems).Walk(messages.front());
  return problems;
}

}  // namespace Corvane::MiniGames::ChatMaster
