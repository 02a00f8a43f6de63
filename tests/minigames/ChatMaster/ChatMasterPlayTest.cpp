// The chat played: each branch of the authored tree, the typing indicator's timing, the replies,
// the continuation after a partner's message without two replies, the scroll past the floor, the
// bubbles' layout heights and the win after the last owner's message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/resources/Resources.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "engine/ui/RectTransform.h"
#include "minigames/ChatMaster/ChatMasterContent.h"
#include "minigames/ChatMaster/ChatMasterMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::ChatMaster {
namespace {

using Handler = ChatMasterMiniGameHandler;
using engine::testing::FramesFor;

// A frame's rounding either way.
constexpr int kSlack = 1;

// Brings the level up to play and keeps what the tests share. The handler belongs to the session,
// so it is valid only as long as this object.
struct Chat {
  explicit Chat(const engine::ordered_json* conversation = nullptr) : session(ChatMasterLevelAsset) {
    // The replacement goes in after the session has set up its engine and content but before the
    // level runs, so the chat is built from it.
    if (conversation) engine::Resources::RegisterAsset(ChatMasterConversationAsset, *conversation);
    // Stored instead of asserted, because GoogleTest's ASSERT macros cannot be used in a
    // constructor. Each test therefore checks it before touching the handler.
    playing = session.RunUntilPlaying();
    handler = session.Handler<Handler>();
  }
  BottomBarController& Bar() const { return *handler->bottomBarController; }
  // The replies have grown in and take taps.
  bool Offered() const {
    // The bottom button stands for both replies. Its scale must be exactly 1, so a button still
    // growing does not count.
    engine::Button* button = Bar().ButtonBottom();
    return button->enabled() && button->transform().localScale() == glm::vec3(1.0f);
  }
  // Waits until the replies are offered, then taps one.
  bool Reply(bool top) {
    engine::Button* button = top ? Bar().ButtonTop() : Bar().ButtonBottom();
    // Gives up after 10 seconds without offered replies. The false makes the caller's assertion
    // fail instead of tapping a button that is not ready.
    if (!session.RunUntil([this] { return Offered(); }, 10.0)) return false;
    session.Tap(button->gameObject());
    return true;
  }
  // Finds the first report with this text. The text is the event's second argument, without the
  // "chat " that Reports() puts in front. It returns -1 when there is none, so callers can wait
  // for a value of at least 0.
  std::int64_t ReportFrame(const std::string& text) const {
    for (std::size_t i = 0; i < session.reports.Count(); ++i) {
      if (session.reports.Arg<1>(i) == text) return session.reports.FrameAt(i);
    }
    return -1;
  }
  Content::Testing::LevelSession session;
  bool playing = false;
  Handler* handler = nullptr;
};

// Finds the first pulse of a preset at or after a given frame, or -1. The lower bound lets a test
// skip pulses of the same preset from earlier messages.
std::int64_t PresetFrame(engine::HapticPreset preset, std::int64_t after = 0) {
  for (const auto& pulse : engine::Haptics::Pulses()) {
    if (pulse.kind == engine::HapticPulse::Kind::Preset && pulse.preset == preset && pulse.frame >= after) return pulse.frame;
  }
  return -1;
}

struct BranchCase {
  const char* name;
  std::vector<bool> replies;  // true: the top button
  std::vector<std::string> reports;
  friend void PrintTo(const BranchCase& c, std::ostream* os) { *os << c.name; }
};

class ChatBranch : public ::testing::TestWithParam<BranchCase> {};

TEST_P(ChatBranch, TheRepliesWalkTheTreeDownToAWin) {
  Chat chat;
  ASSERT_TRUE(chat.playing);
  // Each reply waits for its own offer, so the list must be exactly as long as the number of
  // choices on the branch.
  for (bool top : GetParam().replies) ASSERT_TRUE(chat.Reply(top));
  // Waits for any result at all, so a chat that ended in something other than a win fails on the
  // comparison below with that result shown.
  ASSERT_TRUE(chat.session.RunUntil([&] { return chat.session.Result() != "unfinished"; }, 15.0));
  EXPECT_EQ(chat.session.Result(), "won");
  EXPECT_EQ(chat.session.Reports(), GetParam().reports);
}

// True, true goes from Ask by Calm to Alibi and by Check to Receipt. True, false turns to Thank at
// Alibi and ends there, without Goodbye. False goes by Press to Deny, which offers no choice, so
// Goodbye follows without a second reply.
INSTANTIATE_TEST_SUITE_P(
    Authored, ChatBranch,
    ::testing::Values(BranchCase{"CalmThenProof", {true, true},
                                 {"chat owner Open", "chat partner Ask", "chat owner Calm", "chat partner Alibi",
                                  "chat owner Check", "chat partner Receipt", "chat owner Goodbye"}},
                      BranchCase{"CalmThenThanks", {true, false},
                                 {"chat owner Open", "chat partner Ask", "chat owner Calm", "chat partner Alibi",
                                  "chat owner Thank"}},
                      BranchCase{"Press", {false},
                                 {"chat owner Open", "chat partner Ask", "chat owner Press", "chat partner Deny",
                                  "chat owner Goodbye"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChatMasterPlayTest, TheTypingIndicatorFollowsTheOpeningThenGivesWayToThePartnersBubble) {
  Chat chat;
  ASSERT_TRUE(chat.playing);
  const std::int64_t opened = chat.ReportFrame("owner Open");
  TypingMessage* typing = chat.handler->Typing();
  ASSERT_NE(typing, nullptr);
  EXPECT_FALSE(typing->gameObject().activeSelf());
  chat.session.Step();
  // Read one frame after play has begun, with the opening message laid out, as the height the
  // indicator must leave unchanged.
  const float cursor = chat.handler->CurrentHeight();
  ASSERT_TRUE(chat.session.RunUntil([typing] { return typing->gameObject().activeSelf(); }, 3.0));
  const std::int64_t shown = chat.session.Frame() - opened;
  // The wait before typing varies between two limits, so the test checks a range: the fixed
  // response delay plus the shortest and the longest typing delay.
  EXPECT_GE(shown, FramesFor(Handler::kResponseDelay + Handler::kTypingDelayMin) - kSlack);
  EXPECT_LE(shown, FramesFor(Handler::kResponseDelay + Handler::kTypingDelayMax) + kSlack);
  EXPECT_EQ(chat.handler->CurrentHeight(), cursor) << "the indicator takes no room of its own";
  ASSERT_TRUE(chat.session.RunUntil([typing] { return !typing->gameObject().activeSelf(); }, 3.0));
  // Only the time the indicator was visible. Opened at frame 10 and shown at 70, shown is 60;
  // hidden at 130, typed is 130 - 10 - 60 = 60.
  const std::int64_t typed = chat.session.Frame() - opened - shown;
  EXPECT_GE(typed, FramesFor(Handler::kTypingMin) - kSlack);
  EXPECT_LE(typed, FramesFor(Handler::kTypingMax) + kSlack);
  auto* rect = dynamic_cast<engine::RectTransform*>(&typing->transform());
  auto* bubble = dynamic_cast<engine::RectTransform*>(&chat.handler->LatestMessage()->transform());
  // By the time the indicator hides, the latest message is already the partner's bubble, so the
  // two positions can be compared.
  EXPECT_EQ(rect->anchoredPosition(), bubble->anchoredPosition()) << "the bubble takes the indicator's place";
  EXPECT_EQ(bubble->anchoredPosition().x, Handler::kPartnerX);
}

TEST(ChatMasterPlayTest, TheRepliesShowTheirHeadersAndASecondTapBeforeTheyReturnIsIgnored) {
  Chat chat;
  ASSERT_TRUE(chat.playing);
  BottomBarController& bar = chat.Bar();
  ASSERT_TRUE(chat.session.RunUntil([&] { return chat.Offered(); }, 10.0));
  EXPECT_EQ(bar.buttonTopText->text, "Just a few questions");
  EXPECT_EQ(bar.buttonBottomText->text, "You lied to them");
  ASSERT_NE(chat.handler->Tutorial(), nullptr) << "the hand shows with the first replies";
  chat.session.Tap(bar.ButtonTop()->gameObject());
  // Comes right after the first tap, while the replies are still shrinking. If it were taken,
  // Press would be reported as well as Calm.
  chat.session.Tap(bar.ButtonBottom()->gameObject());
  // One frame more than the tween, so the scale has arrived at exactly zero.
  chat.session.Step(FramesFor(BottomBarController::kTweenSeconds) + 1);
  EXPECT_EQ(bar.ButtonTop()->transform().localScale(), glm::vec3(0.0f));
  const auto reports = chat.session.Reports();
  EXPECT_EQ(std::count(reports.begin(), reports.end(), "chat owner Calm"), 1);
  EXPECT_EQ(std::count(reports.begin(), reports.end(), "chat owner Press"), 0);
}

TEST(ChatMasterPlayTest, APartnersMessageWithOneReplyGoesOnWithTheLastEntryOneSecondLater) {
  Chat chat;
  ASSERT_TRUE(chat.playing);
  // The bottom reply leads to Press and then to Deny, the partner's message that has no two
  // replies to offer.
  ASSERT_TRUE(chat.Reply(false));
  ASSERT_TRUE(chat.session.RunUntil([&] { return chat.ReportFrame("owner Goodbye") >= 0; }, 10.0));
  // The partner's bubble is filled with the Medium pulse; the last entry follows a second later.
  const std::int64_t denied = PresetFrame(engine::HapticPreset::MediumImpact, chat.ReportFrame("partner Deny"));
  // Both sides are in frames: the gap between the pulse and the last entry against the delay
  // converted to frames.
  EXPECT_NEAR(static_cast<double>(chat.ReportFrame("owner Goodbye") - denied), FramesFor(Handler::kContinueDelay), kSlack);
  EXPECT_EQ(chat.Bar().ButtonTop()->transform().localScale(), glm::vec3(0.0f)) << "no replies offered";
}

TEST(ChatMasterPlayTest, TheWinComesOneAndAHalfSecondsAfterTheLastOwnersMessageWithTheSuccessPreset) {
  Chat chat;
  ASSERT_TRUE(chat.playing);
  // Listens before the first reply, so the completion cannot slip by unrecorded.
  engine::testing::EventWatcher<std::int32_t, bool> completed(chat.handler->OnLevelComplete());
  ASSERT_TRUE(chat.Reply(true));
  ASSERT_TRUE(chat.Reply(false));
  ASSERT_TRUE(chat.session.RunUntil([&] { return completed.Raised(); }, 10.0));
  const std::int64_t placed = chat.ReportFrame("owner Thank");
  const std::int64_t success = PresetFrame(engine::HapticPreset::Success);
  // Measured from the report of Thank, the last owner's message on this branch, to the first
  // Success pulse of the session.
  EXPECT_NEAR(static_cast<double>(success - placed), FramesFor(Handler::kWinDelay), kSlack);
  EXPECT_FALSE(completed.Arg<1>(0));
}

TEST(ChatMasterPlayTest, TheHolderStaysUntilTheCursorPassesTheFloorThenKeepsItThere) {
  Chat chat;
  ASSERT_TRUE(chat.playing);
  engine::RectTransform& holder = *chat.handler->messageHolder;
  // Set within the wait below and never cleared, so a holder that moved for a single frame and
  // came back is still caught.
  bool movedEarly = false;
  ASSERT_TRUE(chat.Reply(true));
  ASSERT_TRUE(chat.session.RunUntil(
      [&] {
        // The cursor falls as messages are added, so a height above the floor means that the chat
        // still fits. Only then is a shifted holder too early.
        movedEarly = movedEarly || (chat.handler->CurrentHeight() > Handler::kScrollFloor && holder.localPosition().y != 0.0f);
        return chat.Offered();
      },
      10.0));
  ASSERT_TRUE(chat.Reply(true));
  ASSERT_TRUE(chat.session.RunUntil([&] { return chat.session.Result() == "won"; }, 15.0));
  EXPECT_FALSE(movedEarly);
  // Without passing the floor the next check would expect no scroll at all, so a chat that grew
  // too short is stopped here.
  ASSERT_LT(chat.handler->CurrentHeight(), Handler::kScrollFloor) << "the authored chat reaches the floor";
  // The holder rises by as much as the cursor has gone under the floor: with a floor of -900 and a
  // cursor at -1000 it stands at 100.
  EXPECT_NEAR(holder.localPosition().y, -(chat.handler->CurrentHeight() - Handler::kScrollFloor), 0.01f);
}

struct HeightCase {
  const char* name;
  const char* text;
  // The number of lines expected from wrapping at words. The opening sentence has 23 characters
  // and fits in 26. The longer one breaks before "ten", which would make 27, and again before
  // "platform", which gives lines of 23, 21 and 24.
  int lines;
  friend void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }
};

class BubbleHeight : public ::testing::TestWithParam<HeightCase> {};

// A chat of one owner's message that ends it.
engine::ordered_json OneMessage(const std::string& text) {
  // Only has no answers, so the chat ends with it. Reply is in the list because a list without a
  // partner's message breaks the content rules.
  return {{"messages", {"Only", "Reply"}},
          {"entries",
           {{{"name", "Only"}, {"kind", "VovudiMessage"}, {"messageString", text}},
            {{"name", "Reply"}, {"kind", "ResponseMessage"}, {"messageString", "-"}}}}};
}

TEST_P(BubbleHeight, TheBackgroundFitsTheWrappedTextAndTheCursorDropsBelowIt) {
  const engine::ordered_json conversation = OneMessage(GetParam().text);
  Chat chat(&conversation);
  ASSERT_TRUE(chat.playing);
  // Lets the bubble's text and background be laid out before their sizes are read.
  chat.session.Step(2);
  // Computed from the expected line count and not from the bubble, so a wrong wrap shows as a
  // wrong height.
  const float textHeight = static_cast<float>(GetParam().lines) * engine::Text::kLineHeight * kChatMasterTextSize;
  MessageController& bubble = *chat.handler->LatestMessage();
  auto* background = dynamic_cast<engine::RectTransform*>(&bubble.backgroundImage->transform());
  EXPECT_FLOAT_EQ(background->sizeDelta().y, textHeight + MessageController::kPadding.y);
  EXPECT_FLOAT_EQ(background->sizeDelta().x, bubble.messageText->preferredWidth() + MessageController::kPadding.x);
  // Just one message has been placed, so the cursor is the starting height less that bubble's text
  // and gap. The background's padding does not enter into it.
  EXPECT_FLOAT_EQ(chat.handler->CurrentHeight(), kChatMasterInitialHeight - (textHeight + MessageController::kGap));
}

// 480 units of 18-unit glyphs: 26 a line.
INSTANTIATE_TEST_SUITE_P(Layout, BubbleHeight,
                         ::testing::Values(HeightCase{"OneLine", "See you at the station.", 1},
                                           HeightCase{"ThreeLines",
                                                      "The night train left at ten and nobody on the platform saw "
                                                      "her get on.",
                                                      3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Corvane::MiniGames::ChatMaster
