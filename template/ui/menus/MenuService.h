#pragma once
// Shows, for every game state, the one menu that carries it, and keeps one current menu. It
// creates no menu and keeps no list: the menus are the panel service's live panels that are
// menus, in the order they registered.
#include <optional>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Canvas.h"
#include "template/core/game/GameState.h"
#include "template/core/locator/BaseService.h"
#include "template/ui/menus/IMenu.h"

namespace Corvane::MenuSystem {

class MenuService : public BaseService<MenuService> {
 public:
  static constexpr int kExecutionOrder = -99;

  /// The menu that has just become current, raised once its appearance has started.
  engine::Event<IMenu*> OnMenuStateChanged;

  /// The menu canvas; the service object's own canvas while none is set.
  engine::Canvas* Canvas();
  void SetCanvas(engine::Canvas* value) { canvas_ = value; }
  IMenu* CurrentMenu() const { return currentMenu_.Get(); }

  void Initialize() override;
  void DeInitialize() override;

  /// A new list on every call: the live menus in registration order.
  std::vector<IMenu*> Menus() const;

  /// The last live menu that is a T.
  template <class T>
  T* Get() const {
    const auto menus = Menus();
    for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
      if (T* t = dynamic_cast<T*>(*it)) return t;
    }
    return nullptr;
  }
  /// The last live menu of exactly the run-time type of `targetMenu`, as a T.
  template <class T>
  T* Get(const IMenu* targetMenu) const {
    if (!targetMenu) return nullptr;
    const auto menus = Menus();
    for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
      const IMenu& menu = **it;
      if (typeid(menu) == typeid(*targetMenu)) return dynamic_cast<T*>(*it);
    }
    return nullptr;
  }

  template <class T>
  void Show(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    StartRoutine(CRShow<T>(delay, duration, nullptr));
  }
  template <class T>
  void Hide(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    StartRoutine(CRHide<T>(delay, duration));
  }
  template <class T>
  bool IsVisible() const {
    const T* menu = Get<T>();
    return menu && menu->Panel().IsVisible();
  }
  bool IsAnyVisible() const;
  /// Every visible menu (every menu when forced) disappears with its own timing; the current
  /// menu stays current.
  void HideAll(bool forceHide = false);

  void OnGameStateChanged(GameSystem::GameState gameState);

 private:
  template <class T>
  engine::Routine CRShow(std::optional<float> delay, std::optional<float> duration, IMenu* target);
  template <class T>
  engine::Routine CRHide(std::optional<float> delay, std::optional<float> duration);

  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<IMenu> currentMenu_;
  engine::ScopedConnection gameStateChanged_;
};

template <class T>
engine::Routine MenuService::CRShow(std::optional<float> delay, std::optional<float> duration, IMenu* target) {
  const engine::Ref<IMenu> targetRef(target);
  const bool hasTarget = target != nullptr;
  if (IMenu* current = currentMenu_.Get()) {
    if (typeid(*current) == typeid(T)) co_return;
    if (hasTarget && typeid(*current) == typeid(*target)) co_return;
    current->Panel().Disappear(delay, std::nullopt);
  }
  co_await engine::routine::EndOfFrame();
  IMenu* next = nullptr;
  if (!hasTarget) {
    next = Get<T>();
  } else if (const IMenu* liveTarget = targetRef.Get()) {
    next = Get<T>(liveTarget);
  }
  currentMenu_ = next;
  if (!next) co_return;
  next->Panel().Appear(delay, duration);
  OnMenuStateChanged.Invoke(next);
}

template <class T>
engine::Routine MenuService::CRHide(std::optional<float> delay, std::optional<float> duration) {
  if (!dynamic_cast<T*>(currentMenu_.Get())) co_return;
  if (T* menu = Get<T>()) menu->Panel().Disappear(delay, duration);
}

}  // namespace Corvane::MenuSystem
