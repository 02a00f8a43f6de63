// The coin currency as authored: the coin piece the coin flow spawns, and in the game scene the
// currency service with a currency panel at the top of the screen that shows the coins and
// receives every payout's coin flow (the win menu and the gift popup wait for its landing), on
// a canvas seen by the user-interface camera.
#include "content/Content.h"

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "template/core/currency/CurrencyScriptable.h"
#include "template/core/currency/CurrencyService.h"
#include "template/ui/coinflow/TeskFlowHandler.h"
#include "template/ui/coinflow/TeskFlowPiece.h"
#include "template/ui/currency/CurrencyPanelHandler.h"

namespace Corvane::Content {
namespace {

constexpr engine::Color kCoinColour{0.95f, 0.78f, 0.25f, 1.0f};
constexpr engine::Color kPanelColour{0.10f, 0.12f, 0.17f, 0.85f};

// Shows the currency panel as the level starts; nothing else shows it.
class AppearOnStart : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(AppearOnStart)
  AppearOnStart() = default;
  AppearOnStart(const AppearOnStart&) = default;

 protected:
  void Start() override {
    if (auto* panel = GetComponent<CurrencyPanelHandler>()) panel->Appear();
  }
};

engine::RectTransform& UiObject(const char* name, engine::Transform* parent) {
  return engine::GameObject::Create(name, parent).AddComponent<engine::RectTransform>();
}

void BuildCoinPiece(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>().SetSizeDelta({56, 56});
  auto& coin = root.AddComponent<engine::Image>();
  coin.sprite = engine::Sprite{"CoinPiece", {56, 56}, {0.5f, 0.5f}};
  coin.color = kCoinColour;
  root.AddComponent<TeskFlow::TeskFlowPiece>();
}

void BuildCurrencyPanel(engine::Transform& canvas) {
  auto& rect = UiObject("MoneyPanel", &canvas);
  rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect.SetSizeDelta({320, 96});
  rect.SetAnchoredPosition({0, -120});
  engine::GameObject& root = rect.gameObject();
  root.AddComponent<engine::Canvas>().SetEnabled(false);
  root.AddComponent<engine::CanvasGroup>();

  auto& background = UiObject("Background", &root.transform());
  background.SetSizeDelta({200, 96});
  background.gameObject().AddComponent<engine::Image>().color = kPanelColour;
  auto& icon = UiObject("Icon", &root.transform());
  icon.SetAnchoredPosition({-110, 0});
  icon.SetSizeDelta({72, 72});
  auto& iconImage = icon.gameObject().AddComponent<engine::Image>();
  iconImage.color = kCoinColour;
  auto& amount = UiObject("Amount", &root.transform());
  amount.SetAnchoredPosition({20, 0});
  auto& text = amount.gameObject().AddComponent<engine::Text>();
  text.fontSize = 48;

  root.AddComponent<TeskFlow::TeskFlowHandler>();
  auto& panel = root.AddComponent<CurrencyPanelHandler>();
  panel.currencyScriptable = CurrencyScriptable::Get(MoneyCurrency);
  panel.currencyText = engine::Ref<engine::Text>(text);
  panel.currencyIcon = engine::Ref<engine::Image>(iconImage);
  panel.backgroundRect = engine::Ref<engine::RectTransform>(background);
  panel.backgroundWidthModifier = 140;
  root.AddComponent<AppearOnStart>();
}

}  // namespace

void BuildCurrency(engine::Transform& services) {
  engine::GameObject::Create("CurrencyService", &services).AddComponent<CurrencyService>().levelCompleteCurrency = 100;

  auto& camera = engine::GameObject::Create("UICamera");
  camera.SetTag(std::string(engine::Camera::kUiCameraTag));
  camera.AddComponent<engine::Camera>().MatchScreenPixels();

  auto& canvas = UiObject("CurrencyCanvas", nullptr);
  canvas.gameObject().AddComponent<engine::Canvas>().sortingOrder = 10;
  BuildCurrencyPanel(canvas);
}

void RegisterCurrency() { engine::PrefabRegistry::Register(CoinPiecePrefab, BuildCoinPiece); }

}  // namespace Corvane::Content
