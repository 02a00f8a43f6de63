#pragma once
// Shared helpers of the scene tests: a trace of callbacks and a probe component that writes
// to it and runs optional hooks.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Trace.h"

namespace engine::scenetest {

/// The callbacks every probe recorded, frame-stamped, in order.
inline testing::Trace& Trace() {
  static testing::Trace trace;
  return trace;
}

/// Records "<label>.<Callback>" for the callbacks named in `record` (all when empty).
class Probe : public Behaviour {
 public:
  std::string label = "?";
  std::vector<std::string> record;
  std::function<void(Probe&)> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;

  void Rec(const std::string& what) {
    if (record.empty() || std::find(record.begin(), record.end(), what) != record.end()) {
      Trace().Add(label + "." + what);
    }
  }

  ENGINE_CLONEABLE(Probe)

 protected:
  void Awake() override { Rec("Awake"); if (onAwake) onAwake(*this); }
  void OnEnable() override { Rec("OnEnable"); if (onEnable) onEnable(*this); }
  void Start() override { Rec("Start"); if (onStart) onStart(*this); }
  void FixedUpdate() override { Rec("FixedUpdate"); }
  void Update() override { Rec("Update"); if (onUpdate) onUpdate(*this); }
  void LateUpdate() override { Rec("LateUpdate"); }
  void OnDisable() override { Rec("OnDisable"); if (onDisable) onDisable(*this); }
  void OnDestroy() override { Rec("OnDestroy"); if (onDestroy) onDestroy(*this); }
  void OnApplicationPause(bool paused) override { Rec(paused ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationFocus(bool focused) override { Rec(focused ? "Focus(true)" : "Focus(false)"); }
  void OnApplicationQuit() override { Rec("Quit"); }
};

/// A probe whose class wakes and updates before ordinary components.
class EarlyProbe : public Probe {
 public:
  static constexpr int kExecutionOrder = -99;
  ENGINE_CLONEABLE(EarlyProbe)
};

/// A new object named `label` with a probe of type P labelled the same; it wakes (when the
/// object can) after the label is set.
template <class P = Probe>
P& MakeProbe(const std::string& label, Transform* parent = nullptr, std::vector<std::string> record = {}) {
  auto& go = GameObject::Create(label, parent);
  go.SetActive(false);
  auto& p = go.AddComponent<P>();
  p.label = label;
  p.record = std::move(record);
  go.SetActive(true);
  return p;
}

}  // namespace engine::scenetest
