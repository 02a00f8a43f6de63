#pragma once
// The scene component that stands for the framework's tester options in a scene. Its start-up
// hook has nothing to do: the framework's options are reached through the app's debug command.
#include "engine/scene/Component.h"

namespace Corvane {

class DebugOptionsTeskFramework : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(DebugOptionsTeskFramework)
  DebugOptionsTeskFramework() = default;
  DebugOptionsTeskFramework(const DebugOptionsTeskFramework&) = default;

  /// Run once after the first scene has loaded; does nothing.
  static void OnAfterFirstSceneLoad() {}
};

}  // namespace Corvane
