// The face level: its registration and its scene, built from the face asset: the face with its
// two skinned meshes and animator, a bone object per authored bone, a body part per authored part
// with its handle in the world, the camera straight above and the handler.
#include "minigames/FaceFix/FaceFixContent.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/input/SelectByFinger.h"
#include "engine/physics/Collider.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Animator.h"
#include "minigames/FaceFix/FaceFixMiniGame.h"
#include "minigames/FaceFix/FaceFixMiniGameHandler.h"
#include "minigames/FaceFix/FaceFixParts.h"

namespace Corvane::MiniGames::FaceFix {

namespace {

using engine::GameObject;

constexpr engine::Color kSkin{0.80f, 0.72f, 0.66f};
constexpr engine::Color kBrow{0.30f, 0.22f, 0.16f};
constexpr engine::Color kBone{0.70f, 0.62f, 0.58f};
// The face lies on the table, facing the camera above it; the face's outline in its local units.
constexpr glm::vec3 kFaceSize{0.8f, 0.1f, 1.0f};
constexpr glm::vec3 kEyebrowsAt{0.0f, 0.06f, 0.2f};
constexpr glm::vec3 kEyebrowsSize{0.5f, 0.02f, 0.06f};
constexpr glm::vec3 kBoneSize{0.12f, 0.04f, 0.12f};
// The touch box is a little wider than the image's bounds: 0.12 against 0.1 leaves a margin of
// 0.01 on each side in x and z.
constexpr glm::vec3 kHandleSize{0.12f, 0.12f, 0.12f};
constexpr glm::vec3 kHandleImageSize{0.1f, 0.01f, 0.1f};
constexpr float kCameraPitch = 90.0f;
constexpr int kCameraPriority = 20;

// Gives an object its visible shape. Each call makes a new material, so a colour set through one
// object does not show on the others, even where the material name is the same, as it is for the
// bones.
engine::Renderer& Shaped(GameObject& object, const std::string& material, const char* mesh, glm::vec3 size,
                         engine::Color colour) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(material));
  renderer.sharedMaterial()->SetColor(colour);
  renderer.localBounds = engine::Bounds{glm::vec3(0.0f), size};
  object.AddComponent<engine::MeshFilter>().sharedMesh = std::make_shared<engine::Mesh>(mesh);
  return renderer;
}

// The skinned counterpart of Shaped. The shape list given here is the one whose size CheckFace
// holds the parts' blend shape keys against, so shortening it in the asset can push existing keys
// out of range.
engine::SkinnedMeshRenderer& Skinned(GameObject& object, const std::string& material, const std::vector<std::string>& shapes,
                                     glm::vec3 size, engine::Color colour) {
  auto& mesh = object.AddComponent<engine::SkinnedMeshRenderer>();
  mesh.SetBlendShapes(shapes);
  mesh.SetSharedMaterial(std::make_shared<engine::Material>(material));
  mesh.sharedMaterial()->SetColor(colour);
  mesh.localBounds = engine::Bounds{glm::vec3(0.0f), size};
  return mesh;
}

// Builds one handle and links it to its part. The caller must set the link back from the part to
// the returned handle, or the part can neither move nor disable it. The handle hangs under the
// scene root and takes a world position, so it does not follow the face or the bones.
IndicatorController& BuildHandle(GameObject& root, const FacePartData& data, BodyPart& part, float dragScale) {
  auto& handleObject = GameObject::CreateChild("Handle" + data.name, root);
  handleObject.transform().SetPosition(data.handleAt);
  auto& box = handleObject.AddComponent<engine::BoxCollider>();
  box.size = kHandleSize;
  // Untouchable until shown: a touch of the level's start (the home menu's tap) must not pick it.
  box.SetEnabled(false);
  handleObject.AddComponent<engine::SelectableObject>().deselectOnUp = true;
  // The image is a child of its own because the show, select and disable tweens scale it. The
  // collider on the parent keeps its size meanwhile.
  auto& image = GameObject::CreateChild("Image", handleObject);
  auto& imageRenderer = Shaped(image, "Handle" + data.name, "Sphere", kHandleImageSize, engine::Color{1, 1, 1, 1});
  // Its own material: each handle's colour tweens on its own.
  imageRenderer.SetSharedMaterial(std::make_shared<engine::Material>("Handle" + data.name));
  auto& effect = GameObject::CreateChild("Success", handleObject);
  // Kept silent on creation; DisableIndicator plays it when the part becomes correct.
  effect.AddComponent<engine::ParticleSystem>().playOnAwake = false;

  auto& handle = handleObject.AddComponent<IndicatorController>();
  handle.bodyPart = engine::Ref<BodyPart>(part);
  handle.indicatorImage = engine::Ref<engine::Renderer>(imageRenderer);
  handle.collider = engine::Ref<engine::BoxCollider>(box);
  handle.particle = engine::Ref<engine::ParticleSystem>(*effect.GetComponent<engine::ParticleSystem>());
  handle.initialOffset = data.initialOffset;
  handle.horizontalMovementLimit = data.horizontalMovementLimit;
  handle.verticalMovementLimit = data.verticalMovementLimit;
  handle.sensitivity = data.sensitivity;
  auto& touch = handleObject.AddComponent<IndicatorTouch>();
  touch.bodyPart = engine::Ref<BodyPart>(part);
  // One scale from the face asset serves every handle, while sensitivity above is set per part.
  touch.dragScale = dragScale;
  return handle;
}

// Builds the whole level from the face asset in dependency order: meshes before the blend shapes
// that refer to them, each part before its handle, and the handler after all of them.
void BuildFaceFixScene() {
  const auto face = engine::Resources::Load<FaceData>(FaceFixFaceAsset);
  // Without a face there is nothing to build, so this throws. Problems inside a loaded face are
  // only logged and the scene is still built, so the code below has to cope with a face that
  // failed its check.
  if (!face) throw std::invalid_argument(std::string("no face '") + FaceFixFaceAsset + "'");
  for (const std::string& problem : CheckFace(*face)) engine::Debug::LogError("FaceFix: " + problem);

  auto& root = GameObject::Create("FaceFix");
  root.AddComponent<engine::SelectByFinger>();
  auto& view = GameObject::CreateChild("FaceCamera", root);
  view.transform().SetPosition(face->camera);
  view.transform().SetEulerAngles({kCameraPitch, 0.0f, 0.0f});
  // Above the gameplay camera, and cut to at once: the handles are where the face level shows them
  // from its first frame.
  auto& camera = view.AddComponent<engine::VirtualCamera>();
  camera.priority = kCameraPriority;
  camera.blendInTime = 0.0f;

  auto& faceObject = GameObject::CreateChild("Face", root);
  auto& corpse = faceObject.AddComponent<CorpseController>();
  auto& visual = GameObject::CreateChild("Visual", faceObject);
  auto& faceMesh = Skinned(visual, "FaceSkin", face->faceShapes, kFaceSize, kSkin);
  auto& brows = GameObject::CreateChild("Eyebrows", faceObject);
  brows.transform().SetLocalPosition(kEyebrowsAt);
  auto& browMesh = Skinned(brows, "FaceBrows", face->eyebrowShapes, kEyebrowsSize, kBrow);
  corpse.visualRenderer = engine::Ref<engine::SkinnedMeshRenderer>(faceMesh);
  corpse.visualEyebrowsRenderer = engine::Ref<engine::SkinnedMeshRenderer>(browMesh);
  corpse.visualAnimator = engine::Ref<engine::Animator>(visual.AddComponent<engine::Animator>());

  auto& ui = root.AddComponent<UIController>();
  // Collected here and handed to the handler at the end, since the handler is not created until
  // everything else exists.
  std::vector<engine::Ref<BodyPart>> parts;
  for (const FacePartData& data : face->parts) {
    auto& partObject = GameObject::CreateChild("Part" + data.name, root);
    auto& part = partObject.AddComponent<BodyPart>();
    part.positionDifferenceThreshold = data.positionDifferenceThreshold;
    part.moveToCorrectPositionDuration = data.moveToCorrectPositionDuration;
    part.horizontalControlEnabled = data.horizontalControlEnabled;
    part.verticalControlEnabled = data.verticalControlEnabled;
    for (const FaceBoneData& boneData : data.bones) {
      // Bones are children of the face because their authored positions are local to it. The part
      // object that drives them sits under the root instead.
      auto& boneObject = GameObject::CreateChild(boneData.name, faceObject);
      // Shows the start pose from the first frame. BodyPart::SetStartPosition writes it again some
      // frames later, after the animator has had its turn.
      boneObject.transform().SetLocalPosition(boneData.startPosition);
      Shaped(boneObject, "FaceBone", "Sphere", kBoneSize, kBone);
      auto& bone = boneObject.AddComponent<AdjustableBone>();
      bone.startPosition = boneData.startPosition;
      bone.correctPosition = boneData.correctPosition;
      bone.horizontalPositionLimit = boneData.horizontalPositionLimit;
      bone.verticalPositionLimit = boneData.verticalPositionLimit;
      part.bones.emplace_back(bone);
    }
    for (const FaceBlendShapeData& entryData : data.blendShapes) {
      // Each blend shape adds another component to the same part object, so a lookup by type there
      // would not tell them apart. The part keeps its own list for that reason.
      auto& entry = partObject.AddComponent<AdjustableBlendShape>();
      // Every name other than "eyebrows" falls back to the face mesh. CheckFace reports an unknown
      // name, but that does not stop the build.
      entry.skinnedMeshRenderer = engine::Ref<engine::SkinnedMeshRenderer>(entryData.mesh == "eyebrows" ? browMesh : faceMesh);
      entry.blendShapeKey = entryData.blendShapeKey;
      entry.startValue = entryData.startValue;
      entry.correctValue = entryData.correctValue;
      part.blendShapes.emplace_back(entry);
    }
    // The part's movement settings are in place by now, and the next line closes the loop between
    // part and handle: drags go from part to handle, and the resulting fractions come back from
    // handle to part.
    IndicatorController& handle = BuildHandle(root, data, part, face->dragScale);
    part.indicatorController = engine::Ref<IndicatorController>(handle);
    ui.indicators.emplace_back(handle);
    parts.emplace_back(part);
  }

  auto& marker = GameObject::CreateChild("TapHintPosition", root);
  // These are canvas units kept in a transform, not a place in the world. ShowTutorial reads the
  // local x and y back as the hint's position, so this marker must not be moved to a world
  // position.
  marker.transform().SetLocalPosition({face->tapHint.x, face->tapHint.y, 0.0f});
  auto& particle = GameObject::CreateChild("GameComplete", root);
  particle.AddComponent<engine::ParticleSystem>().playOnAwake = false;

  // Last, so everything it reaches is in place when it registers as it is enabled.
  auto& handler = root.AddComponent<FaceFixMiniGameHandler>();
  // The number of parts handed over becomes the total in the progress reports and decides when the
  // level is won. The local list is given up here and must not be read afterwards.
  handler.bodyParts = std::move(parts);
  handler.uIController = engine::Ref<UIController>(ui);
  handler.gameCompleteParticle = engine::Ref<engine::ParticleSystem>(*particle.GetComponent<engine::ParticleSystem>());
  handler.winDelay = face->winDelay;
  handler.tapHandTutorialPosition = engine::Ref<engine::Transform>(marker.transform());
  // The first touch of any handle hides the tap hint.
  const engine::Ref<FaceFixMiniGameHandler> handlerRef(handler);
  for (const auto& handle : ui.indicators) {
    if (auto* selectable = handle->GetComponent<engine::SelectableObject>()) {
      // This is added to every handle because any of them may be touched first. Later touches call
      // HideTutorial again, which returns early once the hint is hidden.
      selectable->OnSelected += [handlerRef](engine::Finger*) {
        if (FaceFixMiniGameHandler* h = handlerRef.Get()) h->HideTutorial();
      };
    }
  }
}

void RegisterContent() {
  // Registering only stores the builder under the scene path. The face asset is read when the
  // builder runs, not here.
  engine::SceneManager::AddScene(FaceFixScenePath, [](engine::Scene) { BuildFaceFixScene(); });
}

}  // namespace

// The scripts' expected reports are the handler's report kind followed by its text, and "of 3" is
// the number of parts in the face asset. Adding or removing a part, or rewording the report, means
// changing these strings as well.
LevelSystem::MiniGame Registration() {
  return LevelSystem::RegisterMiniGame<FaceFixMiniGame>({
      .name = "FaceFix",
      .defaultLevel = FaceFixLevelAsset,
      .registerContent = RegisterContent,
      .shopSets = {},
      .checkLevel = CheckFaceFixLevel,
      .scripts = {{.file = "FaceFixWin.touch",
                   .result = "won",
                   .reports = {"face correct 1 of 3", "face correct 2 of 3", "face correct 3 of 3"}},
                  {.file = "FaceFixUnfinished.touch", .result = "unfinished", .reports = {"face correct 1 of 3"}}},
  });
}

}  // namespace Corvane::MiniGames::FaceFix
