/*
 * The handler turns a request for a popup type into a shown object: it reuses the stored popup or
 * has the factory copy and inject a matching template, then records the copy and shows it.
 * Construct supplies the bus and factory and hides each new popup, so it has to come before Show.
 * Opening runs as routines that advance by frame time; closing stops them and deactivates the
 * object, which stays stored for the next request.
 */
#include "framework/services/TeskPopup.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/scene/detail/World.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::Services {

void TeskPopup::Inject(engine::di::Container& container) { Construct(container.Resolve<engine::di::SignalBus>()); }

void TeskPopup::Construct(std::shared_ptr<engine::di::SignalBus> signalBus) {
  signalBus_ = std::move(signalBus);
  gameObject().SetActive(false);
}

engine::GameObject& TeskPopup::Content() {
  // The fallback is written back to the field, so later uses get the same object.
  if (!popupContent.Get()) popupContent = gameObject();
  return *popupContent.Get();
}

void TeskPopup::Show(float animationDuration) {
  engine::GameObject& content = Content();
  gameObject().SetActive(true);
  content.transform().SetLocalScale(glm::vec3(kHiddenScale));
  StartRoutine(ScaleAnimation(glm::vec3(0.0f), glm::vec3(1.0f), animationDuration));
  if (engine::Image* image = background.Get()) {
    const float target = image->color.a;
    OnFadeUpdate(0.0f);
    StartRoutine(FadeAnimation(image->color.a, target, kFadeDuration));
  }
}

void TeskPopup::Close() {
  // Fired while the popup is still active, so a subscriber that asks the handler during the signal
  // finds it among the shown ones.
  if (signalBus_) signalBus_->Fire(TeskPopupOnCloseSignal(this));
  StopAllRoutines();
  gameObject().SetActive(false);
}

void TeskPopup::Start() {
  // Called for its side effect: popupContent is filled in before the subclass's Init can use it.
  Content();
  if (background.Get()) OnFadeUpdate(0.0f);
  Init();
}

void TeskPopup::OnFadeUpdate(float newAlpha) {
  if (engine::Image* image = background.Get()) image->color = image->color.WithAlpha(newAlpha);
}

// Passes the end and comes back: from 0 to 1, value 0 gives 0, 0.5 gives about 1.09, the peak near
// 0.58 is about 1.10, and 1 gives exactly 1.
float TeskPopup::EaseOutBack(float start, float end, float value) {
  constexpr float kOvershoot = 1.70158f;
  const float v = value - 1.0f;
  return start + (end - start) * (1.0f + v * v * (kOvershoot + v * (kOvershoot + 1.0f)));
}

float TeskPopup::EaseOutSine(float start, float end, float value) {
  return start + (end - start) * std::sin(value * (std::numbers::pi_v<float> / 2.0f));
}

engine::Routine TeskPopup::ScaleAnimation(glm::vec3 start, glm::vec3 end, float duration) {
  engine::Transform& target = Content().transform();
  target.SetLocalScale(start);
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += engine::Time::deltaTime();
    const float eased = EaseOutBack(0.0f, 1.0f, elapsed / duration);
    target.SetLocalScale(start + (end - start) * eased);
    co_await engine::routine::NextFrame();
  }
  // The last step rarely falls exactly on the duration, so the end scale is set outright. A
  // duration of 0 or less skips the loop and lands here at once.
  target.SetLocalScale(end);
}

engine::Routine TeskPopup::FadeAnimation(float from, float to, float duration) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += engine::Time::deltaTime();
    const float eased = std::clamp(EaseOutSine(0.0f, 1.0f, elapsed / duration), 0.0f, 1.0f);
    OnFadeUpdate(from + (to - from) * eased);
    co_await engine::routine::NextFrame();
  }
  // A long frame can carry the sine past its peak: 0.3 s into a 0.2 s fade gives about 0.71, which
  // the clamp lets through. This line settles the alpha on its target.
  OnFadeUpdate(to);
}

TeskPopup* TeskPopupFactory::Create(const engine::GameObject& templateObject) {
  engine::GameObject* copy = engine::Instantiate(templateObject);
  if (!copy) return nullptr;
  // A world that injects the container's scene objects has done so already.
  if (!container_.InjectsSceneObjectsOf(engine::World::Current())) container_.InjectGameObject(*copy);
  return copy->GetComponent<TeskPopup>();
}

void TeskPopupHandler::Inject(engine::di::Container& container) {
  Construct(container.Resolve<engine::di::SignalBus>(), container.Resolve<TeskPopup::Factory>());
}

void TeskPopupHandler::Construct(std::shared_ptr<engine::di::SignalBus> signalBus,
                                 std::shared_ptr<TeskPopup::Factory> factory) {
  signalBus_ = std::move(signalBus);
  factory_ = std::move(factory);
}

TeskPopup* TeskPopupHandler::Stored(std::type_index type) const {
  for (const auto& [storedType, popup] : popupInstances_) {
    if (storedType == type) return popup.Get();
  }
  return nullptr;
}

TeskPopup* TeskPopupHandler::Active(std::type_index type) const {
  TeskPopup* popup = Stored(type);
  return popup && popup->gameObject().activeSelf() ? popup : nullptr;
}

TeskPopup* TeskPopupHandler::ShowStoredOrCreate(std::type_index type, const std::string& typeName,
                                                TeskPopup* (*matches)(TeskPopup*)) {
  // A popup already on screen is returned untouched, without restarting its animation.
  if (TeskPopup* stored = Stored(type)) {
    if (!stored->gameObject().activeSelf()) stored->Show(kShowDuration);
    return stored;
  }
  TeskPopup* found = nullptr;
  for (const auto& candidate : settings.popupTemplates) {
    // The first match wins, and a template of a class derived from the requested type matches too,
    // so the list order matters.
    if (TeskPopup* popup = candidate.Get(); popup && matches(popup)) {
      found = popup;
      break;
    }
  }
  // Also taken when Construct has not supplied a factory, with the same message.
  if (!found || !factory_) {
    // Keeps what follows the last colon: "A::B" is logged as "B", and a name without colons whole.
    const std::string shortName = typeName.substr(typeName.rfind(':') == std::string::npos ? 0 : typeName.rfind(':') + 1);
    TeskLog::LogError(kLogTag, "Popup of type " + shortName + " not found in the popup templates list.");
    return nullptr;
  }
  TeskPopup* created = factory_->Create(found->gameObject());
  if (!created) return nullptr;
  created->transform().SetParent(settings.parentTransform.Get(), false);
  // Stored under the requested type, even when the template is of a derived class; a lookup by
  // that derived class will not find it. Recording comes before Show, so code that runs during the
  // opening already finds the popup here.
  popupInstances_.emplace_back(type, engine::Ref<TeskPopup>(*created));
  created->Show(kShowDuration);
  return created;
}

void TeskPopupHandler::CloseAllPopups() {
  // The loop walks a separate list, so a close subscriber may open a new popup type without
  // disturbing it; a popup opened that way is not closed by this call.
  for (TeskPopup* popup : GetAllActivePopups()) popup->Close();
}

std::vector<TeskPopup*> TeskPopupHandler::GetAllActivePopups() const {
  std::vector<TeskPopup*> active;
  for (const auto& entry : popupInstances_) {
    TeskPopup* popup = entry.second.Get();
    if (popup && popup->gameObject().activeSelf()) active.push_back(popup);
  }
  return active;
}

void TeskPopupInstaller::InstallBindings(engine::di::Container& container) {
  if (!container.HasBinding<TeskPopupOnCloseSignal>()) container.DeclareSignal<TeskPopupOnCloseSignal>();
  container.BindFactory<TeskPopup::Factory>().FromFactory<TeskPopupFactory>();
}

}  // namespace Corvane::Framework::Services
