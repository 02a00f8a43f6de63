#pragma once
// Where a world point shows on a root canvas, for indicators and hints that follow objects in the
// scene: a root canvas's world space is screen pixels.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Camera;
class Canvas;

/// The point of a root canvas's world space over `world` as `camera` shows it: (screen x,
/// screen y, 0). A point behind the camera gives its mirrored screen point; `InFrontOf` tells.
glm::vec3 WorldToCanvasPoint(const Camera& camera, glm::vec3 world);
/// The same point in `canvas`'s root canvas units, from its centre (so (0, 0) is the middle of
/// the screen), as hints and anchored positions take it.
glm::vec2 WorldToRootCanvas(const Camera& camera, Canvas& canvas, glm::vec3 world);
bool InFrontOf(const Camera& camera, glm::vec3 world);

}  // namespace engine
