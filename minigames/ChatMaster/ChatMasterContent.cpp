// The chat level: its registration, its scene (a phone's chat area with its header, the scrolling
// holder of the bubbles and the bottom bar of two reply buttons) and the bubble templates, the
// messages read from the authored conversation.
#include "minigames/ChatMaster/ChatMasterContent.h"

#include <memory>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/UiRaycaster.h"
#include "minigames/ChatMaster/ChatMasterMiniGame.h"
#include "minigames/ChatMaster/ChatMasterMiniGameHandler.h"
#include "minigames/ChatMaster/Messages.h"
#include "template/ui/StandardPrefabs.h"

namespace Corvane::MiniGames::ChatMaster {

namespace {

constexpr int kCanvasOrder = 8;
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
// The chat area: its top-left corner is the holder's origin, bubbles stand on the cursor below it.
constexpr glm::vec2 kChatSize{728.0f, 1240.0f};
constexpr glm::vec2 kChatCorner{-364.0f, 660.0f};
constexpr glm::vec2 kPhoneSize{800.0f, 1800.0f};
constexpr glm::vec2 kHeaderAt{0.0f, 780.0f};
constexpr glm::vec2 kHeaderSize{800.0f, 160.0f};
constexpr glm::vec2 kPortraitSize{56.0f, 56.0f};
// The portrait sits beside the bubble, the background next to it.
constexpr float kPortraitInset = 28.0f;
// A portrait 56 wide centred at 28 covers 0 to 56, so a background starting at 70 leaves a gap of
// 14.
constexpr float kBackgroundInset = 70.0f;
constexpr glm::vec2 kTextInset{21.0f, -21.0f};
constexpr glm::vec2 kTypingSize{140.0f, 80.0f};
constexpr glm::vec2 kButtonSize{700.0f, 120.0f};
constexpr glm::vec2 kTopButton{0.0f, -670.0f};
// The buttons stand 140 apart and are 120 high, which leaves 20 between them; a height above 140
// would make them overlap.
constexpr glm::vec2 kBottomButton{0.0f, -810.0f};
constexpr float kButtonTextSize = 40.0f;
constexpr float kHeaderTextSize = 44.0f;
constexpr engine::Color kPhoneColour{0.96f, 0.96f, 0.97f, 1.0f};
constexpr engine::Color kHeaderColour{0.20f, 0.24f, 0.34f, 1.0f};
constexpr engine::Color kButtonColour{0.93f, 0.88f, 0.97f, 1.0f};
constexpr engine::Color kInk{0.12f, 0.13f, 0.17f, 1.0f};
constexpr const char* kPartnerName = "Mara Quill";
constexpr const char* kPartnerPortrait = "PortraitMara";

// Places a portrait just below the given anchor. x carries the sign of the side, so a portrait on
// the right needs a negative one.
engine::Image& Portrait(engine::GameObject& parent, glm::vec2 anchor, float x) {
  auto& image = engine::UiObject("Portrait", parent)
                    .Anchors(anchor, anchor)
                    .At({x, -kPortraitInset})
                    .Size(kPortraitSize)
                    .AddImage(false)
                    .Get<engine::Image>();
  // The sprite has a size but no name, so the name can be set later, as the header does for its
  // own portrait.
  image.sprite = {"", kPortraitSize, {0.5f, 0.5f}};
  return image;
}

// A bubble on the right (owner) or on the left (partner), its pivot the corner at the cursor.
void BuildBubble(engine::GameObject& root, bool right) {
  // The pivot decides which way the bubble extends from the cursor: (1, 1) puts it to the left,
  // (0, 1) to the right. The root's anchor stays the top-left corner for both, so their positions
  // are measured from the same point.
  const glm::vec2 corner = right ? kTopRight : kTopLeft;
  // Added first, because the next line sets anchors, pivot and size on it.
  root.AddComponent<engine::RectTransform>();
  engine::UiObject::Of(root).Anchors(kTopLeft, kTopLeft).Pivot(corner).Size({0.0f, 0.0f});
  auto& portrait = Portrait(root, corner, right ? -kPortraitInset : kPortraitInset);
  // The sign mirrors the layout: -70 from the right corner for the owner, +70 from the left one
  // for the partner. The size starts at zero because the template holds no message yet.
  const engine::UiObject background = engine::UiObject("Background", root)
                                          .Anchors(corner, corner)
                                          .Pivot(corner)
                                          .At({right ? -kBackgroundInset : kBackgroundInset, 0.0f})
                                          .Size({0.0f, 0.0f})
                                          .AddImage(false);
  // Anchored to the background's top left on both sides, so the owner's text also starts from the
  // left.
  auto& text = engine::UiObject("Text", background)
                   .Anchors(kTopLeft, kTopLeft)
                   .Pivot(kTopLeft)
                   .At(kTextInset)
                   .AddText("", kChatMasterTextSize)
                   .Get<engine::Text>();
  text.raycastTarget = false;
  text.wrapWidth = kChatMasterTextWidth;
  text.alignment = engine::TextAnchor::UpperLeft;
  auto& bubble = root.AddComponent<MessageController>();
  bubble.portraitImage = engine::Ref<engine::Image>(portrait);
  bubble.backgroundImage = engine::Ref<engine::Image>(background.Get<engine::Image>());
  bubble.messageText = engine::Ref<engine::Text>(text);
}

// Laid out like the partner's bubble, but its text is fixed here, so the background has a fixed
// size and the component gets no Ref to the dots.
void BuildTyping(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  engine::UiObject::Of(root).Anchors(kTopLeft, kTopLeft).Pivot(kTopLeft).Size({0.0f, 0.0f});
  auto& portrait = Portrait(root, kTopLeft, kPortraitInset);
  const engine::UiObject background = engine::UiObject("Background", root)
                                          .Anchors(kTopLeft, kTopLeft)
                                          .Pivot(kTopLeft)
                                          .At({kBackgroundInset, 0.0f})
                                          .Size(kTypingSize)
                                          .AddImage(false);
  auto& dots = engine::UiObject("Dots", background).AddText("...", kChatMasterTextSize).Get<engine::Text>();
  dots.raycastTarget = false;
  dots.color = kInk;
  auto& typing = root.AddComponent<TypingMessage>();
  typing.portraitImage = engine::Ref<engine::Image>(portrait);
  typing.backgroundImage = engine::Ref<engine::Image>(background.Get<engine::Image>());
}

// Returns the button and hands its text back through label, which points at a component of the
// scene that the caller does not own. The caption starts empty.
engine::Button& ReplyButton(const std::string& name, engine::GameObject& parent, glm::vec2 at, engine::Text*& label) {
  engine::UiObject button = engine::UiObject(name, parent).At(at).Size(kButtonSize).AddImage();
  button.Get<engine::Image>().color = kButtonColour;
  label = &engine::UiObject("Text", button).AddText("", kButtonTextSize).Get<engine::Text>();
  // The label lies over the button, so it must not take the touch meant for it.
  label->raycastTarget = false;
  label->color = kInk;
  return button.AddButton().Get<engine::Button>();
}

// Builds the visible parts first, then the handler that ties them together, and last the one link
// that needs the handler to exist.
void BuildChatMasterScene() {
  auto& root = engine::GameObject::Create("ChatMaster");
  const engine::UiObject canvas("ChatMasterCanvas", root);
  canvas.object().AddComponent<engine::Canvas>().sortingOrder = kCanvasOrder;
  canvas.object().AddComponent<engine::GraphicRaycaster>();
  engine::UiObject("Phone", canvas).Size(kPhoneSize).AddImage(false).Get<engine::Image>().color = kPhoneColour;

  const engine::UiObject header = engine::UiObject("TopBar", canvas).At(kHeaderAt).Size(kHeaderSize).AddImage(false);
  header.Get<engine::Image>().color = kHeaderColour;
  // Gives 3 * 28 = 84, farther in than the 28 of a bubble's portrait.
  auto& headerPortrait = Portrait(header, kTopLeft, 2.0f * kPortraitInset + kPortraitInset);
  headerPortrait.sprite.name = kPartnerPortrait;
  auto& name = engine::UiObject("Name", header).AddText(kPartnerName, kHeaderTextSize).Get<engine::Text>();
  name.raycastTarget = false;
  auto& top = header.object().AddComponent<TopBarController>();
  top.portraitImage = engine::Ref<engine::Image>(headerPortrait);
  top.nameText = engine::Ref<engine::Text>(name);

  const engine::UiObject chat = engine::UiObject("Chat", canvas).Pivot(kTopLeft).At(kChatCorner).Size(kChatSize);
  // The height starts at zero, as there are no bubbles yet. The pivot at the top left keeps the
  // top edge in place if the height grows.
  auto& holder = engine::UiObject("MessageHolder", chat)
                     .Anchors(kTopLeft, kTopLeft)
                     .Pivot(kTopLeft)
                     .At({0.0f, 0.0f})
                     .Size({kChatSize.x, 0.0f})
                     .rect();
  // The chat area clips its bubbles; the handler scrolls them, a drag does not.
  auto& view = chat.object().AddComponent<engine::ScrollRect>();
  view.content = engine::Ref<engine::RectTransform>(holder);
  view.viewport = engine::Ref<engine::RectTransform>(chat.rect());
  view.horizontal = false;
  view.vertical = false;

  const engine::UiObject bar("BottomBar", canvas);
  // Filled by the two ReplyButton calls, which must run before these are dereferenced below.
  engine::Text* topText = nullptr;
  engine::Text* bottomText = nullptr;
  auto& buttonTop = ReplyButton("ButtonTop", bar, kTopButton, topText);
  auto& buttonBottom = ReplyButton("ButtonBottom", bar, kBottomButton, bottomText);
  // The builder is a temporary: keep the transforms it made, not the builder.
  engine::Transform& topMarker = engine::UiObject("TopButtonPosition", bar).At(kTopButton).Size({0.0f, 0.0f}).transform();
  // A marker without size takes the same constant as its button, so the hint's point moves along
  // when the button is moved.
  engine::Transform& bottomMarker =
      engine::UiObject("BottomButtonPosition", bar).At(kBottomButton).Size({0.0f, 0.0f}).transform();
  auto& bottomBar = bar.object().AddComponent<BottomBarController>();
  bottomBar.buttonTop = engine::Ref<engine::Button>(buttonTop);
  bottomBar.buttonBottom = engine::Ref<engine::Button>(buttonBottom);
  bottomBar.buttonTopText = engine::Ref<engine::Text>(*topText);
  bottomBar.buttonBottomText = engine::Ref<engine::Text>(*bottomText);
  bottomBar.topButtonPosition = engine::Ref<engine::Transform>(topMarker);
  bottomBar.bottomButtonPosition = engine::Ref<engine::Transform>(bottomMarker);
  // The clicks capture this Ref and test it, so a click after the bar is gone does nothing.
  const engine::Ref<BottomBarController> replies(bottomBar);
  buttonTop.onClick += [replies] { if (replies) replies->SelectTopOption(); };
  buttonBottom.onClick += [replies] { if (replies) replies->SelectBottomOption(); };

  // Last, so everything it reaches is in place when it registers as it is enabled.
  auto& handler = root.AddComponent<ChatMasterMiniGameHandler>();
  // Set after AddComponent returns, so code that runs as the handler is enabled cannot count on
  // these fields.
  handler.bottomBarController = replies;
  handler.messageHolder = engine::Ref<engine::RectTransform>(holder);
  handler.vovudiMessagePrefab = ChatMasterVovudiPrefab;
  handler.responseMessagePrefab = ChatMasterResponsePrefab;
  handler.typingMessagePrefab = ChatMasterTypingPrefab;
  // Without the asset the handler keeps its default messages and conversation;
  // CheckChatMasterLevel reports that case.
  if (const auto asset = engine::Resources::Load<ConversationAsset>(ChatMasterConversationAsset)) {
    auto conversation = std::make_shared<const Conversation>(*asset);
    // Read before the move below, which leaves the local pointer null.
    handler.messages = conversation->Messages();
    handler.conversation = std::move(conversation);
  }
  handler.initialHeight = kChatMasterInitialHeight;
  // The bar and the handler point at each other, so this side waits until the handler exists.
  bottomBar.handler = engine::Ref<ChatMasterMiniGameHandler>(handler);
}

// Registers builders under their names and builds nothing itself. One function serves both message
// bubbles, the flag choosing the side; the names are the constants that the handler is given and
// the level check looks up.
void RegisterContent() {
  engine::SceneManager::AddScene(ChatMasterScenePath, [](engine::Scene) { BuildChatMasterScene(); });
  engine::PrefabRegistry::Register(ChatMasterVovudiPrefab, [](engine::GameObject& root) { BuildBubble(root, true); });
  engine::PrefabRegistry::Register(ChatMasterResponsePrefab,
                                   [](engine::GameObject& root) { BuildBubble(root, false); });
  engine::PrefabRegistry::Register(ChatMasterTypingPrefab, [](engine::GameObject& root) { BuildTyping(root); });
}

}  // namespace

LevelSystem::MiniGame Registration() {
  // The winning script's reports run through seven messages, owner and partner in turn. The
  // unfinished script expects just the first four, ending at the partner's Alibi, so renaming or
  // reordering those touches both lists.
  return LevelSystem::RegisterMiniGame<ChatMasterMiniGame>({
      .name = "ChatMaster",
      .defaultLevel = ChatMasterLevelAsset,
      .registerContent = RegisterContent,
      .shopSets = {},
      .checkLevel = CheckChatMasterLevel,
      .scripts = {{.file = "ChatMasterWin.touch",
                   .result = "won",
                   .reports = {"chat owner Open", "chat partner Ask", "chat owner Calm", "chat partner Alibi",
                               "chat owner Check", "chat partner Receipt", "chat owner Goodbye"}},
                  {.file = "ChatMasterUnfinished.touch",
                   .result = "unfinished",
                   .reports = {"chat owner Open", "chat partner Ask", "chat owner Calm", "chat partner Alibi"}}},
  });
}

}  // namespace Corvane::MiniGames::ChatMaster
