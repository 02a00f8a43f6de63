#pragma once
// One mini-game of a multi-mini-game level, a descendant of the level handler: it plays its
// steps (the step handlers among its descendants, in hierarchy order) one after the other. A
// failed step stops it; after the last step it completes.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"
#include "engine/di/Container.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "template/core/config/StandardSetupConfigs.h"
#include "template/core/levels/BaseStepHandler.h"

namespace Corvane::LevelSystem {

/// The authored members of BaseMiniGameHandler, for a subclass's ENGINE_AUTHORED list.
#define CORVANE_BASE_MINI_GAME_HANDLER_FIELDS miniGameId, virtualCamera, headerText, headerTextPosition

class BaseMiniGameHandler : public engine::Behaviour, public engine::di::IInjectable {
 public:
  static constexpr const char* kStepCompletedPlacement = "stepcompleted";
  static constexpr glm::vec2 kDefaultHeaderTextPosition{0.0f, 500.0f};

  /// Authored: the id the level's order names it by.
  int miniGameId = 0;
  /// Authored, optional.
  engine::Ref<engine::VirtualCamera> virtualCamera;
  /// Data only.
  std::string headerText;
  glm::vec2 headerTextPosition = kDefaultHeaderTextPosition;

  /// Step index.
  engine::Event<int> OnStepStart;
  /// Step index, failed.
  engine::Event<int, bool> OnStepComplete;
  /// Mini-game id, failed.
  engine::Event<int, bool> OnMiniGameComplete;

  void Inject(engine::di::Container& container) override;
  void Construct(std::shared_ptr<Framework::ITeskFrameworkGateway> frameworkGateway,
                 std::shared_ptr<StandardSetupConfigs> configs);

  int MiniGameId() const { return miniGameId; }
  void SetMiniGameId(int value) { miniGameId = value; }
  const std::string& HeaderText() const { return headerText; }
  void SetHeaderText(const std::string& value) { headerText = value; }
  glm::vec2 HeaderTextPosition() const { return headerTextPosition; }

  const std::vector<engine::Ref<BaseStepHandler>>& Steps() const { return steps; }
  BaseStepHandler* CurrentStep() const { return currentStep.Get(); }
  int StepIndex() const { return stepIndex; }
  int StepCountInMiniGame() const { return stepCountInMiniGame; }

  /// Keeps the level handler, switches its own camera off and fetches its steps; every step
  /// but the first is switched off.
  virtual void Init(engine::Component* levelHandler);
  template <class T>
  T* GetLevelHandler() const {
    return dynamic_cast<T*>(levelHandler.Get());
  }
  /// Plays from the first step.
  void Activate() { MiniGameStarted(); }
  /// The current step's camera when it has one, else its own.
  engine::VirtualCamera* GetVirtualCamera() const;
  void SetVirtualCamera(engine::VirtualCamera* camera) { virtualCamera = camera; }

 protected:
  BaseMiniGameHandler() = default;

  virtual void MiniGameStarted();
  /// Raises OnMiniGameComplete; game code may end a mini-game through it.
  virtual void MiniGameCompleted(bool failed);

 private:
  void StartStep();
  void OnStepCompleted(bool failed);

  std::vector<engine::Ref<BaseStepHandler>> steps;
  engine::Ref<BaseStepHandler> currentStep;
  int stepIndex = 0;
  int stepCountInMiniGame = 0;
  engine::Ref<engine::Component> levelHandler;
  std::shared_ptr<StandardSetupConfigs> _configs;
  std::shared_ptr<Framework::ITeskFrameworkGateway> _frameworkGateway;
  engine::ScopedConnection stepCompleted_;
};

}  // namespace Corvane::LevelSystem
