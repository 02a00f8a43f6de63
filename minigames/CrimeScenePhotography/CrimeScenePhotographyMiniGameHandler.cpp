/*
 * Runs the photography level: finger drags pan a camera that looks down, and detected targets are
 * counted until none remain. Input only changes dragDelta; LateUpdate eases the camera towards it,
 * so drags and snaps share one path. The first touch also starts a tween that zooms in and fades
 * up the frame and vignette together. Init must run first, since it records the starting view that
 * both the zoom and the pan are measured from.
 */
#include "minigames/CrimeScenePhotography/CrimeScenePhotographyMiniGameHandler.h"

#include <algorithm>
#include <string>

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::CrimeScenePhotography {

namespace {

// The values the handlers share, kept per engine so that one game (or test) never sees
// another's.
struct Shared : engine::Facility {
  explicit Shared(engine::Engine&) {}
  float startZoom = 0.0f;
  glm::vec3 startPosition{0.0f};
  int markerNumber = 1;
};

Shared& Class() { return engine::Engine::Current().Get<Shared>(); }

int OverallAlphaId() {
  static const int id = engine::Shader::PropertyToID(CrimeScenePhotographyMiniGameHandler::kOverallAlpha);
  return id;
}

}  // namespace

float CrimeScenePhotographyMiniGameHandler::StartZoom() { return Class().startZoom; }
glm::vec3 CrimeScenePhotographyMiniGameHandler::StartPosition() { return Class().startPosition; }
int CrimeScenePhotographyMiniGameHandler::MarkerNumber() { return Class().markerNumber; }
// Returns the number before raising it, so the first call after Init gets 1 and the next gets 2.
int CrimeScenePhotographyMiniGameHandler::GetAndIncrementMarkerNumber() { return Class().markerNumber++; }

void CrimeScenePhotographyMiniGameHandler::Init(std::shared_ptr<LevelSystem::SceneLevel> level) {
  BaseSceneLevelHandler<CrimeScenePhotographyMiniGame>::Init(std::move(level));
  Shared& shared = Class();
  if (engine::VirtualCamera* camera = searchCam.Get()) {
    shared.startZoom = camera->lens.fieldOfView;
    shared.startPosition = camera->transform().position();
  }
  // Derived from the starting field of view, so it has to follow the capture above.
  searchZoom = shared.startZoom / kSearchZoomDivisor;
  // Until this is set, LateUpdate leaves the camera alone; otherwise it would move it to a
  // starting position not yet recorded.
  initialised_ = true;
  ToggleFingerEvents(true);
  if (auto* hints = Tesk::HasService<TutorialSystem::TutorialService>()
                        ? Tesk::GetService<TutorialSystem::TutorialService>()
                        : nullptr) {
    if (auto* hint = hints->Create<TutorialSystem::EightSlideHandTutorial>()) {
      eightSlideTutorial = engine::Ref<TutorialSystem::EightSlideHandTutorial>(*hint);
      hint->Appear();
    }
  }
  if (ColorGuidedFrame* frame = colorGuidedFrame.Get()) frame->SetAlpha(0.0f);
  if (DetectionSphere* sphere = detectionSphere.Get()) {
    snap_ = engine::Connect(sphere->OnTargetTrigger, [this](CrimeSceneTarget& t) { SnapToTarget(t); });
  }
  if (engine::Image* vignette = vignetteRenderer.Get()) vignetteMaterial = vignette->material;
  if (vignetteMaterial) vignetteMaterial->SetFloat(OverallAlphaId(), 0.0f);
  shared.markerNumber = 1;
  detections_.clear();
  // Kept separately because targets shrinks with each find, while the progress report needs the
  // original total.
  listed_ = targets.size();
  for (const auto& ref : targets) {
    CrimeSceneTarget* target = ref.Get();
    if (!target) continue;
    detections_.push_back(engine::Connect(target->OnDetection, [this](CrimeSceneTarget& t) { CheckGameComplete(t); }));
    target->SetPolaroid(polaroid.Get());
  }
}

void CrimeScenePhotographyMiniGameHandler::ToggleFingerEvents(bool on) {
  if (!on) {
    fingers_.Unbind();
    return;
  }
  fingers_.Bind([this](engine::Finger& f) { BeginTap(f); }, [this](engine::Finger& f) { Drag(f); },
                [this](engine::Finger& f) { EndTap(f); });
}

// A touch that begins on the GUI never sets dragging, so Drag ignores its later movement as well.
void CrimeScenePhotographyMiniGameHandler::BeginTap(engine::Finger& finger) {
  if (finger.IsOverGui()) return;
  if (auto* hint = eightSlideTutorial.Get()) hint->Disappear();
  dragging = true;
  Zoom(1.0f);
}

void CrimeScenePhotographyMiniGameHandler::Drag(engine::Finger& finger) {
  if (!dragging) return;
  if (Polaroid* card = polaroid.Get(); card && card->Active()) card->Hide();
  dragDelta += finger.ScaledDelta() * dragScale;
  // The running total is clamped, not just the camera, so overshoot is not stored. With a limit of
  // 1, a total of 1.5 becomes 1, and dragging back takes effect at once.
  dragDelta.x = std::clamp(dragDelta.x, -camDragLimit.x, camDragLimit.x);
  dragDelta.y = std::clamp(dragDelta.y, -camDragLimit.y, camDragLimit.y);
}

void CrimeScenePhotographyMiniGameHandler::EndTap(engine::Finger& finger) {
  (void)finger;
  dragging = false;
}

// Drives transitionTime from its present value to the target, so a new call carries on from where
// the old tween stopped. Halfway from a field of view of 60 to one of 30, the lens is at 45.
void CrimeScenePhotographyMiniGameHandler::Zoom(float target) {
  zoomTween.Kill();
  // The tween holds a reference and resolves it on each call, so a step that finds the handler
  // gone does nothing.
  const engine::Ref<CrimeScenePhotographyMiniGameHandler> self(*this);
  zoomTween = engine::Tweens::To(
                  [self] { return self ? self->transitionTime : 0.0f; },
                  [self](float t) {
                    CrimeScenePhotographyMiniGameHandler* h = self.Get();
                    if (!h) return;
                    h->transitionTime = t;
                    const float zoom = StartZoom();
                    if (engine::VirtualCamera* camera = h->searchCam.Get()) {
                      camera->lens.fieldOfView = zoom + (h->searchZoom - zoom) * std::clamp(t, 0.0f, 1.0f);
                    }
                    if (ColorGuidedFrame* frame = h->colorGuidedFrame.Get()) frame->SetAlpha(t);
                    if (h->vignetteMaterial) h->vignetteMaterial->SetFloat(OverallAlphaId(), t);
                  },
                  target, kZoomSeconds)
                  .SetLink(self);
}

void CrimeScenePhotographyMiniGameHandler::LateUpdate() {
  if (!initialised_) return;
  // Each frame closes the same share of the remaining gap, so the camera slows as it arrives.
  dragDeltaSmooth += (dragDelta - dragDeltaSmooth) * kGlide;
  if (engine::VirtualCamera* camera = searchCam.Get()) {
    // Rebuilt from the recorded start each time, so no error builds up; the vertical drag moves
    // along world z.
    camera->transform().SetPosition(StartPosition() + glm::vec3(dragDeltaSmooth.x, 0.0f, dragDeltaSmooth.y));
  }
}

// Only the goal changes here; LateUpdate glides the camera over the piece.
void CrimeScenePhotographyMiniGameHandler::SnapToTarget(CrimeSceneTarget& target) {
  const glm::vec3 at = target.transform().position();
  const glm::vec3 start = StartPosition();
  dragDelta = {at.x - start.x, at.z - start.z};
}

// A found target leaves the list, so a repeated detection, or one from a piece that was never
// listed, ends at the lookup and is not counted twice.
void CrimeScenePhotographyMiniGameHandler::CheckGameComplete(CrimeSceneTarget& target) {
  const auto found = std::find_if(targets.begin(), targets.end(), [&target](const auto& t) { return t.Get() == &target; });
  if (found == targets.end()) return;
  targets.erase(found);
  // Ends the current drag, so a finger still held down cannot pull the view off the piece; panning
  // again takes a new touch.
  dragging = false;
  // Worked out after the removal: with 3 listed and 2 left it reads "photographed 1 of 3".
  Report("evidence", "photographed " + std::to_string(listed_ - targets.size()) + " of " + std::to_string(listed_));
  if (targets.empty()) StartRoutine(CompleteAfterDelay());
}

engine::Routine CrimeScenePhotographyMiniGameHandler::CompleteAfterDelay() {
  co_await engine::routine::Seconds(kWinDelaySeconds);
  CompleteLevel(false);
}

// The finger callbacks capture this handler directly, so they are unbound before it goes.
void CrimeScenePhotographyMiniGameHandler::OnDestroy() {
  ToggleFingerEvents(false);
  CancelInvoke();
  zoomTween.Kill();
}

}  // namespace Corvane::MiniGames::CrimeScenePhotography
