#pragma once
// Vertex colours of an object's mesh, and world positions as canvas positions.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Color32.h"
#include "engine/ui/Color.h"

namespace engine {
class Camera;
class Canvas;
class Component;
class MeshFilter;
}  // namespace engine

namespace Corvane {

class ComponentExtensions {
 public:
  /// Sets every vertex colour of the mesh on the component's object to `color` (a list of one
  /// per vertex when the mesh has none); nothing without a mesh filter or a mesh.
  static void ChangeMeshColor(const engine::Component& component, const engine::Color& color);
  static void ChangeMeshColor(const engine::Component& component, const engine::Color32& color);
  /// 0xRRGGBBAA.
  static void ChangeMeshColor(const engine::Component& component, std::uint32_t colorCode);

  /// The world point's position from the canvas centre in canvas units, seen through
  /// `camera` (the scene's main camera when null). Throws InvalidOperationException when
  /// there is no camera at all.
  static glm::vec2 WorldToCanvas(engine::Canvas& canvas, glm::vec3 worldPosition, const engine::Camera* camera = nullptr);
  /// WorldToCanvas on the canvas's root canvas.
  static glm::vec2 WorldToRootCanvas(engine::Canvas& canvas, glm::vec3 worldPosition,
                                     const engine::Camera* camera = nullptr);
};

class MeshFilterExtensions {
 public:
  /// The first vertex colour; white without a mesh or vertex colours.
  static engine::Color GetMeshColor(const engine::MeshFilter& filter);
};

}  // namespace Corvane
