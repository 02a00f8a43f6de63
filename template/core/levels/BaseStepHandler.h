#pragma once
// One step of a mini-game, a descendant of its mini-game handler. Game code derives from it,
// plays the step from StepStarted and ends it with StepComplete.
#include <string>

#include <glm/vec2.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Corvane::LevelSystem {

class BaseMiniGameHandler;

/// The authored members of BaseStepHandler, for a subclass's ENGINE_AUTHORED list.
#define CORVANE_BASE_STEP_HANDLER_FIELDS virtualCamera, headerText, headerTextPosition

class BaseStepHandler : public engine::Behaviour {
 public:
  static constexpr glm::vec2 kDefaultHeaderTextPosition{0.0f, 500.0f};

  /// Authored, optional: the first virtual camera among the descendants when unset.
  engine::Ref<engine::VirtualCamera> virtualCamera;
  /// Data only; empty falls back to the mini-game's.
  std::string headerText;
  glm::vec2 headerTextPosition = kDefaultHeaderTextPosition;

  /// Raised with `failed` when the step ends; its listeners are dropped right after.
  engine::Event<bool> OnStepComplete;

  engine::VirtualCamera* VirtualCamera() const { return virtualCamera.Get(); }
  void SetVirtualCamera(engine::VirtualCamera* camera) { virtualCamera = camera; }
  /// Its own text, else its mini-game's.
  std::string HeaderText() const;
  bool IsActiveAndPlaying() const { return isActiveAndPlaying; }

  /// Keeps the mini-game, takes and switches off the step's camera, then runs Init.
  void Initialize(BaseMiniGameHandler* miniGame);
  template <class T>
  T* GetMiniGameHandler() const {
    return dynamic_cast<T*>(miniGameHandler.Get());
  }
  /// Switches the step on and runs StepStarted.
  void Activate();
  /// How game code ends the step: StepCompleted, the camera off, OnStepComplete, then the
  /// step switched off.
  void StepComplete(bool failed);

 protected:
  BaseStepHandler() = default;

  virtual void Init() = 0;
  virtual void StepStarted() = 0;
  virtual void StepCompleted(bool failed) = 0;

  bool isActiveAndPlaying = false;
  engine::Ref<engine::Component> miniGameHandler;
};

}  // namespace Corvane::LevelSystem
