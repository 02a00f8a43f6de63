#include "framework/services/TeskPopup.h"

namespace Corvane::Framework::Services {

TeskPopup* TeskPopupFactory::Create(const engine::GameObject& templateObject) {
  engine::GameObject* copy = engine::Instantiate(templateObject);
  return copy ? copy->GetComponent<TeskPopup>() : nullptr;
}

void TeskPopupInstaller::InstallBindings(engine::di::Container& container) {
  if (!container.HasBinding<TeskPopupOnCloseSignal>()) container.DeclareSignal<TeskPopupOnCloseSignal>();
  container.BindFactory<TeskPopup::Factory>().FromFactory<TeskPopupFactory>();
}

}  // namespace Corvane::Framework::Services
