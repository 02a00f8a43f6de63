#pragma once
// The photography level's handler: the first touch zooms the search camera in, drags pan it over
// the scene, and the detection sphere that travels with it locks the view onto the evidence it
// reaches; each listed piece photographed counts ("evidence", "photographed 2 of 3"), and one
// second after the last the level is won. It cannot be failed.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/ScopedConnection.h"
#include "engine/input/Touch.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "minigames/CrimeScenePhotography/ColorGuidedFrame.h"
#include "minigames/CrimeScenePhotography/CrimeScenePhotographyMiniGame.h"
#include "minigames/CrimeScenePhotography/CrimeSceneTarget.h"
#include "minigames/CrimeScenePhotography/DetectionSphere.h"
#include "minigames/CrimeScenePhotography/Polaroid.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::CrimeScenePhotography {

class CrimeScenePhotographyMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<CrimeScenePhotographyMiniGame> {
 public:
  ENGINE_AUTHORED(CrimeScenePhotographyMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition,
                  searchCam, dragScale, camDragLimit, targets, colorGuidedFrame, detectionSphere, vignetteRenderer,
                  polaroid)

  /// Seconds of the zoom.
  static constexpr float kZoomSeconds = 0.25f;
  /// The zoomed-in view's field of view is the start's over this.
  static constexpr float kSearchZoomDivisor = 3.0f;
  /// Share of the way the camera glides to its pan offset each frame.
  static constexpr float kGlide = 0.1f;
  /// Seconds from the last listed piece's photo to the win.
  static constexpr float kWinDelaySeconds = 1.0f;
  /// The vignette shader's fade, 0 to 1.
  static constexpr const char* kOverallAlpha = "overallAlpha";

  engine::Ref<engine::VirtualCamera> searchCam;
  /// World units per scaled pixel of finger movement.
  float dragScale = 0.01f;
  /// The largest pan offset in world x and z.
  glm::vec2 camDragLimit{1.0f, 1.0f};
  /// The evidence that must be photographed.
  std::vector<engine::Ref<CrimeSceneTarget>> targets;
  engine::Ref<ColorGuidedFrame> colorGuidedFrame;
  engine::Ref<DetectionSphere> detectionSphere;
  engine::Ref<engine::Image> vignetteRenderer;
  engine::Ref<Polaroid> polaroid;

  // Shared by every handler of the game (one value for all), set afresh by each Init.
  static float StartZoom();
  static glm::vec3 StartPosition();
  /// The next evidence number.
  static int MarkerNumber();
  static int GetAndIncrementMarkerNumber();

  void Init(std::shared_ptr<LevelSystem::SceneLevel> level) override;

  void Zoom(float target);
  void SnapToTarget(CrimeSceneTarget& target);
  void CheckGameComplete(CrimeSceneTarget& target);

  bool Dragging() const { return dragging; }
  glm::vec2 DragDelta() const { return dragDelta; }
  glm::vec2 DragDeltaSmooth() const { return dragDeltaSmooth; }
  float SearchZoom() const { return searchZoom; }
  float TransitionTime() const { return transitionTime; }
  /// The targets still to photograph, in the authored order.
  const std::vector<engine::Ref<CrimeSceneTarget>>& Targets() const { return targets; }
  TutorialSystem::EightSlideHandTutorial* Tutorial() const { return eightSlideTutorial.Get(); }

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void ToggleFingerEvents(bool on);
  void BeginTap(engine::Finger& finger);
  void Drag(engine::Finger& finger);
  void EndTap(engine::Finger& finger);
  engine::Routine CompleteAfterDelay();

  engine::Ref<TutorialSystem::EightSlideHandTutorial> eightSlideTutorial;
  bool dragging = false;
  engine::Tween zoomTween;
  float searchZoom = 0.0f;
  glm::vec2 dragDelta{0.0f};
  glm::vec2 dragDeltaSmooth{0.0f};
  float transitionTime = 0.0f;
  std::shared_ptr<engine::Material> vignetteMaterial;
  std::size_t listed_ = 0;
  bool initialised_ = false;
  engine::FingerBinding fingers_;
  engine::ScopedConnection snap_;
  std::vector<engine::ScopedConnection> detections_;
};

}  // namespace Corvane::MiniGames::CrimeScenePhotography
