/*
 * Paints a mesh in one colour by way of its vertices, and turns world positions into offsets from
 * a canvas centre. The other colour overloads end in the engine::Color one and the root canvas
 * variant in WorldToCanvas, so a change there reaches them too.
 */
#include "template/core/extensions/ComponentExtensions.h"

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/errors.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "template/core/extensions/NumberExtensions.h"

namespace Corvane {

void ComponentExtensions::ChangeMeshColor(const engine::Component& component, const engine::Color& color) {
  auto* filter = component.GetComponent<engine::MeshFilter>();
  engine::Mesh* mesh = filter != nullptr ? filter->mesh() : nullptr;
  if (mesh == nullptr) return;
  // The new list has one entry per vertex and replaces whatever colours differed between vertices.
  mesh->SetColors(std::vector<engine::Color>(mesh->vertexCount(), color));
}

void ComponentExtensions::ChangeMeshColor(const engine::Component& component, const engine::Color32& color) {
  ChangeMeshColor(component, color.ToColor());
}

void ComponentExtensions::ChangeMeshColor(const engine::Component& component, std::uint32_t colorCode) {
  ChangeMeshColor(component, IntegerExtensions::ToColor(colorCode));
}

glm::vec2 ComponentExtensions::WorldToCanvas(engine::Canvas& canvas, glm::vec3 worldPosition,
                                             const engine::Camera* camera) {
  if (camera == nullptr) camera = engine::Camera::main();
  // Tested again because the main camera looked up above can be null too.
  if (camera == nullptr) {
    throw engine::InvalidOperationException("WorldToCanvas needs a camera and the scene has no main camera.");
  }
  const glm::vec3 viewport = camera->WorldToViewportPoint(worldPosition);
  const engine::RectTransform* rect = canvas.rectTransform();
  const glm::vec2 size = canvas.isRootCanvas() || rect == nullptr ? canvas.size() : rect->sizeDelta();
  // Moves the origin from the viewport's corner to the centre. On a 1080 × 1920 canvas, viewport
  // (0.75, 0.5) gives (810 - 540, 960 - 960) = (270, 0). Points outside the view are not clamped.
  return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
}

glm::vec2 ComponentExtensions::WorldToRootCanvas(engine::Canvas& canvas, glm::vec3 worldPosition,
                                                 const engine::Camera* camera) {
  return WorldToCanvas(canvas.rootCanvas(), worldPosition, camera);
}

engine::Color MeshFilterExtensions::GetMeshColor(const engine::MeshFilter& filter) {
  // The empty test must come before front(), which is undefined on an empty list.
  if (filter.sharedMesh == nullptr || filter.sharedMesh->colors().empty()) return engine::Color::White();
  return filter.sharedMesh->colors().front();
}

}  // namespace Corvane
