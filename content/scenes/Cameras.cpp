// The game scene's camera rig: the main camera with its brain, one virtual camera per visible game
// state and the camera service that switches them; the UI camera (made with the currency panel)
// draws as an overlay over the main camera. Also the graphics quality levels the optimisation
// service moves along, and that service with its frame-rate counter.
#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraRenderData.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/quality/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "template/core/camera/CameraService.h"
#include "template/core/optimisation/FPSCounter.h"
#include "template/core/optimisation/OptimizationService.h"

namespace Corvane::Content {

namespace {

// Sets up every camera the game scene needs and the services that use them. BuildCameras turns
// each StateCamera record into a virtual camera through MakeStateCamera, with one rig as parent
// and one focus object as target, then hands the four to the camera service together with the
// handheld noise. The quality levels go a separate way: ApplyGraphicsSettings pairs the level
// names with their MSAA sample counts and installs them in the engine's global settings.
struct StateCamera {
  const char* name;
  glm::vec3 position;
  float fieldOfView;
};

// All look at the table in the middle of the room (the origin).
constexpr StateCamera kReady{"ReadyVirtualCamera", {0.0f, 2.5f, -10.0f}, 60.0f};
constexpr StateCamera kPlaying{"PlayingVirtualCamera", {0.0f, 4.0f, -7.0f}, 55.0f};
constexpr StateCamera kWon{"WonVirtualCamera", {0.0f, 1.5f, -6.0f}, 45.0f};
// The farthest view: (0, 6, -12) is about 13.4 units from the origin, while the won view at (0,
// 1.5, -6) is about 6.2 and also narrower, at 45 degrees.
constexpr StateCamera kFailed{"FailedVirtualCamera", {0.0f, 6.0f, -12.0f}, 60.0f};

// The authored position is a world position. The camera keeps a pointer to the focus, so that
// object must live as long as the cameras; BuildCameras puts both under the same rig.
engine::VirtualCamera& MakeStateCamera(const StateCamera& authored, engine::Transform& rig, engine::Transform& focus) {
  auto& object = engine::GameObject::Create(authored.name, &rig);
  object.transform().SetPosition(authored.position);
  auto& camera = object.AddComponent<engine::VirtualCamera>();
  camera.lens.fieldOfView = authored.fieldOfView;
  camera.lookAt = &focus;
  return camera;
}

}  // namespace

std::shared_ptr<const engine::NoiseProfile> HandheldNoise() {
  auto profile = std::make_shared<engine::NoiseProfile>();
  profile->name = "Handheld";
  // No amplitude along z, so the shake never pushes the camera towards or away from its subject.
  profile->positionAmplitude = {0.08f, 0.08f, 0.0f};
  profile->rotationAmplitude = {0.6f, 0.6f, 0.3f};
  profile->frequency = 6.0f;
  return profile;
}

void ApplyGraphicsSettings() {
  // A repeated call ends here when the names already match, which keeps the installed pipelines
  // and does not reset to the default level.
  if (engine::QualitySettings::names() == QualityLevelNames()) return;
  std::vector<engine::QualityLevel> levels;
  const auto names = QualityLevelNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto pipeline = std::make_shared<engine::ForwardPipelineAsset>(names[i] + " Pipeline");
    // Names and sample counts are matched by index alone, so a level added to or moved in
    // QualityLevelNames needs the same change in kQualityMsaaSamples.
    pipeline->msaaSampleCount = kQualityMsaaSamples[i];
    levels.push_back({names[i], std::move(pipeline)});
  }
  engine::QualitySettings::SetLevels(std::move(levels), kDefaultQualityLevel);
}

std::vector<std::string> QualityLevelNames() { return {"Very Low", "Low", "Medium", "High"}; }

void BuildCameras(engine::Transform& services) {
  auto& main = engine::GameObject::Create("Main Camera");
  main.SetTag(std::string(engine::Camera::kMainCameraTag));
  // Starts at the ready view's position and field of view, so the first picture is not framed from
  // somewhere else.
  main.transform().SetPosition(kReady.position);
  main.AddComponent<engine::Camera>().fieldOfView = kReady.fieldOfView;
  main.AddComponent<engine::CameraBrain>().defaultBlendTime = kCameraBlendSeconds;
  engine::CameraRenderData::Of(*main.GetComponent<engine::Camera>()).renderType = engine::CameraRenderType::Base;
  // BuildCurrency makes the UI camera, so it has to run before this; when there is none the
  // overlay step is skipped and the rest is still built.
  if (engine::Camera* ui = engine::Camera::ui()) {
    engine::CameraRenderData::Of(*ui).renderType = engine::CameraRenderType::Overlay;
  }

  auto& rig = engine::GameObject::Create("VirtualCameras");
  auto& focus = engine::GameObject::Create("CameraFocus", &rig.transform());
  auto& ready = MakeStateCamera(kReady, rig.transform(), focus.transform());
  auto& playing = MakeStateCamera(kPlaying, rig.transform(), focus.transform());
  auto& won = MakeStateCamera(kWon, rig.transform(), focus.transform());
  auto& failed = MakeStateCamera(kFailed, rig.transform(), focus.transform());

  auto& service = engine::GameObject::Create("CameraService", &services).AddComponent<CameraService>();
  service.gameReadyVirtualCamera = &ready;
  service.gamePlayingVirtualCamera = &playing;
  service.gameWonVirtualCamera = &won;
  service.gameFailedVirtualCamera = &failed;
  service.noiseSettings = HandheldNoise();

  auto& optimisation = engine::GameObject::Create("OptimizationService", &services);
  optimisation.AddComponent<FPSCounter>();
  optimisation.AddComponent<OptimizationService>();
}

}  // namespace Corvane::Content
