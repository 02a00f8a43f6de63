#pragma once
// Panels and a scene for the panel tests: a panel service on a root canvas, panels that
// trace their hooks, frames of a binary-exact length so times map to whole frames.
#include <string>

#include "engine/core/Engine.h"
#include "engine/testing/SceneBuilder.h"
#include "engine/testing/Trace.h"
#include "engine/testing/UiObject.h"
#include "template/ui/panels/BasePanel.h"
#include "template/ui/panels/PanelService.h"
#include "tests/template/ui/UiFrames.h"

namespace Corvane::PanelSystem::testing {

using Corvane::testing::FramesToReach;
using Corvane::testing::kDt;
/// Whole frames of kDt in `seconds`.
constexpr int Frames(double seconds) { return static_cast<int>(seconds / kDt + 0.5); }

inline engine::testing::Trace* g_trace = nullptr;

class TracedPanel : public BasePanel {
 public:
  ENGINE_AUTHORED(TracedPanel, CORVANE_BASE_PANEL_FIELDS, label)
  std::string label;

 protected:
  void Say(const std::string& what) {
    if (g_trace) g_trace->Add(label + "." + what);
  }
  void PreAppear() override { Say("PreAppear"); }
  void PostAppear() override { Say("PostAppear"); }
  void PreDisappear() override { Say("PreDisappear"); }
  void PostDisappear() override { Say("PostDisappear"); }
};

class OtherPanel : public TracedPanel {
 public:
  ENGINE_AUTHORED(OtherPanel, CORVANE_BASE_PANEL_FIELDS, label)
};

class PanelScene {
 public:
  PanelScene() : canvas(engine::testing::UiObject::MakeCanvas("UI")) {
    service = &canvas.gameObject().AddComponent<PanelService>();
  }

  /// A panel under the canvas (or `parent`) with a canvas and a canvas group; init(ui, panel)
  /// adds what the test needs before the panel wakes.
  template <class T = TracedPanel, class Init>
  T& Make(const std::string& label, Init&& init, engine::Transform* parent = nullptr) {
    engine::testing::SceneBuilder scene;
    engine::testing::UiObject ui(label, parent ? parent : &canvas.transform());
    ui.Size({400, 300}).With<engine::Canvas>().With<engine::CanvasGroup>();
    T& panel = ui.object().AddComponent<T>([&](T& p) { p.label = label; });
    init(ui, panel);
    scene.Wake();
    return panel;
  }
  template <class T = TracedPanel>
  T& Make(const std::string& label) {
    return Make<T>(label, [](engine::testing::UiObject&, T&) {});
  }

  engine::Canvas& canvas;
  PanelService* service = nullptr;
};

}  // namespace Corvane::PanelSystem::testing
