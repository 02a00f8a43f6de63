#pragma once
// A small eye for the beam's tests: a laser at the origin and boxes on the beam's layer, each
// made a mirror, a target (with its ring and a picture) or a floater as the test needs. The eye
// wakes at its first step, once every part is wired, as a loaded scene does.
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObject.h"
#include "minigames/KillersImage/EyeParts.h"
#include "minigames/KillersImage/EyeTarget.h"
#include "minigames/KillersImage/Laser.h"

namespace Corvane::MiniGames::KillersImage::Testing {

/// The segment template's start width.
inline constexpr float kSegmentWidth = 0.02f;

struct EyeScene {
  engine::Engine engine;
  engine::GameObject& root = engine::GameObject::Create("Eye");
  Laser* laser = nullptr;

  EyeScene() {
    root.SetActive(false);
    auto& origin = engine::GameObject::CreateChild("Laser", root);
    auto& pattern = engine::GameObject::CreateChild("Segment", origin).AddComponent<engine::LineRenderer>();
    pattern.startWidth = kSegmentWidth;
    pattern.SetEnabled(false);
    laser = &origin.AddComponent<Laser>();
    laser->laserPF = engine::Ref<engine::LineRenderer>(pattern);
  }

  /// A box of the beam's layer between `min` and `max`.
  engine::GameObject& Box(const std::string& name, glm::vec3 min, glm::vec3 max) {
    auto& object = engine::GameObject::CreateChild(name, root);
    object.SetLayer(engine::LayerMask::NameToLayer(Laser::kLayer));
    object.transform().SetPosition((min + max) * 0.5f);
    object.AddComponent<engine::BoxCollider>().size = max - min;
    return object;
  }

  ReflectiveSurface& Mirror(const std::string& name, glm::vec3 min, glm::vec3 max) {
    engine::GameObject& object = Box(name, min, max);
    auto& drawn = object.AddComponent<engine::MeshRenderer>();
    drawn.SetSharedMaterial(std::make_shared<engine::Material>("Mirror"));
    auto& mirror = object.AddComponent<ReflectiveSurface>();
    mirror.renderer = engine::Ref<engine::Renderer>(drawn);
    return mirror;
  }

  /// A target with its ring (`completionTime` seconds) and a picture the ring reveals.
  LaserTarget& Target(glm::vec3 min, glm::vec3 max, float completionTime = 2.0f) {
    engine::GameObject& object = Box("Target", min, max);
    auto& ringObject = engine::GameObject::CreateChild("Ring", object);
    auto& ringRenderer = ringObject.AddComponent<engine::MeshRenderer>();
    ringRenderer.SetSharedMaterial(std::make_shared<engine::Material>("Ring"));
    auto& ring = ringObject.AddComponent<EyeTargetProgress>();
    ring.completionTime = completionTime;
    ring.ring = engine::Ref<engine::Renderer>(ringRenderer);
    auto& target = object.AddComponent<LaserTarget>();
    target.progress = engine::Ref<EyeTargetProgress>(ring);
    auto& canvas = engine::GameObject::CreateChild("Canvas", root);
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::UiObject picture("Picture", canvas);
    picture.AddImage(false);
    auto& image = picture.Get<engine::Image>();
    image.material = std::make_shared<engine::Material>("Picture");
    auto& reveal = picture.object().AddComponent<KillersImage>();
    reveal.progress = engine::Ref<EyeTargetProgress>(ring);
    reveal.image = engine::Ref<engine::Image>(image);
    return target;
  }

  engine::GameObject& FloaterAt(glm::vec3 at, float radius) {
    auto& object = engine::GameObject::CreateChild("Floater", root);
    object.SetLayer(engine::LayerMask::NameToLayer(Laser::kLayer));
    object.SetTag(Laser::kFloaterTag);
    object.transform().SetPosition(at);
    object.AddComponent<engine::SphereCollider>().radius = radius;
    return object;
  }

  void Step(int frames = 1) {
    if (!root.activeSelf()) root.SetActive(true);
    engine.RunFrames(frames);
  }
};

}  // namespace Corvane::MiniGames::KillersImage::Testing
