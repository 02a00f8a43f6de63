/*
 * Gives each supported argument type a named event class over the engine's event template, adding
 * no members or behaviour of its own.
 */
#pragma once
// Events with one typed argument whose listeners authored scenes bind; each type only fixes
// the argument.
#include <cstdint>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Color.h"

namespace engine {
// Declarations are enough here, since these types appear below only behind pointers and
// references.
class GameObject;
class Transform;
struct AudioClip;
}  // namespace engine

namespace Corvane {

class SceneEventInt : public engine::Event<std::int32_t> {};
class SceneEventFloat : public engine::Event<float> {};
// The text arrives by reference, so a listener that keeps it should store a copy.
class SceneEventString : public engine::Event<const std::string&> {};
class SceneEventBool : public engine::Event<bool> {};
class SceneEventVector2 : public engine::Event<glm::vec2> {};
class SceneEventVector3 : public engine::Event<glm::vec3> {};
class SceneEventQuaternion : public engine::Event<glm::quat> {};
// Objects and transforms come as pointers, which can be null, unlike the texture and clip
// references.
class SceneEventSceneObject : public engine::Event<engine::GameObject*> {};
class SceneEventTransform : public engine::Event<engine::Transform*> {};
class SceneEventColor : public engine::Event<engine::Color> {};
class SceneEventTexture2D : public engine::Event<const engine::Texture2D&> {};
class SceneEventAudioClip : public engine::Event<const engine::AudioClip&> {};

}  // namespace Corvane
