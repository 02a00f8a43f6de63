#pragma once
// Menus and a game scene for the menu tests: the panel service on a menu canvas that also holds
// the menu service, a game service, and menus that trace their hooks.
#include <string>

#include "engine/testing/SceneBuilder.h"
#include "engine/testing/Trace.h"
#include "engine/testing/UiObject.h"
#include "template/core/game/GameService.h"
#include "template/ui/menus/BaseMenu.h"
#include "template/ui/menus/MenuService.h"
#include "tests/template/ui/panels/PanelSupport.h"

namespace Corvane::MenuSystem::testing {

using PanelSystem::testing::FramesToReach;
using PanelSystem::testing::kDt;

inline engine::testing::Trace* g_menuTrace = nullptr;

class TracedMenu : public BaseMenu {
 public:
  ENGINE_AUTHORED(TracedMenu, CORVANE_BASE_MENU_FIELDS, label)
  std::string label;

 protected:
  void Say(const std::string& what) {
    if (g_menuTrace) g_menuTrace->Add(label + "." + what);
  }
  void PreAppear() override { Say("PreAppear"); }
  void PostAppear() override { Say("PostAppear"); }
  void PreDisappear() override { Say("PreDisappear"); }
  void PostDisappear() override { Say("PostDisappear"); }
};

class PlayMenu : public TracedMenu {
 public:
  ENGINE_AUTHORED(PlayMenu, CORVANE_BASE_MENU_FIELDS, label)
};
class WinMenu : public TracedMenu {
 public:
  ENGINE_AUTHORED(WinMenu, CORVANE_BASE_MENU_FIELDS, label)
};
class StartMenu : public TracedMenu {
 public:
  ENGINE_AUTHORED(StartMenu, CORVANE_BASE_MENU_FIELDS, label)
};

/// The menu canvas with the panel and menu services, and the game service beside it.
class MenuScene {
 public:
  MenuScene() : canvas(engine::testing::UiObject::MakeCanvas("MenuCanvas")) {
    engine::testing::SceneBuilder scene;
    game = &scene.Object("GameService").Add<GameSystem::GameService>();
    panels = &canvas.gameObject().AddComponent<PanelSystem::PanelService>();
    menus = &canvas.gameObject().AddComponent<MenuService>();
    scene.Wake();
  }

  /// A menu under the menu canvas carrying `state`, hidden as authored (canvas off).
  template <class T, class Init>
  T& Make(const std::string& label, GameSystem::GameState state, Init&& init) {
    engine::testing::SceneBuilder scene;
    engine::testing::UiObject ui(label, &canvas.transform());
    ui.Size({1080, 1920}).With<engine::Canvas>().With<engine::CanvasGroup>();
    ui.template Get<engine::Canvas>().SetEnabled(false);
    T& menu = ui.object().AddComponent<T>([&](T& m) { m.gameState = state; });
    init(ui, menu);
    scene.Wake();
    return menu;
  }
  template <class T>
  T& Make(const std::string& label, GameSystem::GameState state) {
    return Make<T>(label, state, [&](engine::testing::UiObject&, T& m) {
      if constexpr (std::is_base_of_v<TracedMenu, T>) m.label = label;
    });
  }

  engine::Canvas& canvas;
  GameSystem::GameService* game = nullptr;
  PanelSystem::PanelService* panels = nullptr;
  MenuService* menus = nullptr;
};

}  // namespace Corvane::MenuSystem::testing
