/*
 * Turns finger input into lamp movement, a ray per frame and a vibration loop. Pick sets isHeld,
 * which Move, Update and the loop all test; Update then casts the ray, and a change of mark passes
 * through SetLastHint, which stops the old ring before the new one starts. StartVibration swaps
 * the loop only when the strength changes or no loop is running. A finger going up and a forced
 * release both end in Release(bool), which clears isHeld, the mark and the vibration together.
 */
#include "minigames/CauseOfDeath/BlackLightSource.h"

#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Corvane::MiniGames::CauseOfDeath {

namespace {
// Past its bound a coordinate is set to the bound, with its own sign.
float ClampToBound(float value, float bound) {
  // With a bound of 1, 1.4 becomes 1 and -1.4 becomes -1.
  if (std::abs(value) > bound) return std::copysign(bound, value);
  return value;
}
}  // namespace

glm::vec3 BlackLightSource::RayOrigin() const {
  if (const engine::Light* light = lightSource.Get()) return light->transform().position();
  return transform().position();
}

glm::vec3 BlackLightSource::Direction() const {
  const engine::Transform* aim = target.Get();
  return aim ? aim->position() - RayOrigin() : glm::vec3(0.0f);
}

int BlackLightSource::blackLightLayerMask() {
  // -1 means not looked up yet; a failed lookup stores 0, so the error is logged once and not on
  // every ray.
  if (layerMask_ == -1) {
    const int layer = engine::LayerMask::NameToLayer(kBlackLightLayer);
    if (layer < 0) {
      // No such layer: the ray finds nothing rather than shifting by a negative count.
      engine::Debug::LogError(std::string("BlackLightSource: no layer named '") + kBlackLightLayer + "'");
      layerMask_ = 0;
    } else {
      layerMask_ = 1 << layer;
    }
  }
  return layerMask_;
}

void BlackLightSource::Start() { ToggleTouchEvents(true); }

void BlackLightSource::OnDisable() { ToggleTouchEvents(false); }

void BlackLightSource::ToggleTouchEvents(bool bind) {
  if (!bind) {
    fingers_.Unbind();
    return;
  }
  fingers_.Bind([this](engine::Finger& f) { Pick(f); }, [this](engine::Finger& f) { Move(f); },
                [this](engine::Finger& f) { Release(f); });
}

void BlackLightSource::Pick(engine::Finger& finger) {
  if (finger.IsOverGui()) return;
  // Has to be set before the vibration starts, as the loop ends at once when the lamp is not held.
  isHeld = true;
  OnPicked();
  StartVibration(fullIntensity / 2);
}

void BlackLightSource::Move(engine::Finger& finger) {
  if (!isHeld) return;
  const glm::vec2 d = finger.ScaledDelta();
  glm::vec3 position = transform().position();
  position.x = ClampToBound(position.x + d.x * moveSpeed, bounds.x);
  // The finger's vertical motion moves the lamp along world z; its height stays as it is.
  position.z = ClampToBound(position.z + d.y * moveSpeed, bounds.y);
  transform().SetPosition(position);
}

void BlackLightSource::Release(engine::Finger& finger) {
  (void)finger;
  Release(false);
}

void BlackLightSource::Update() {
  if (isHeld) CastRay();
}

void BlackLightSource::CastRay() {
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(RayOrigin(), Direction(), hit, kRayLength, blackLightLayerMask())) {
    engine::GameObject* object = hit.collider ? &hit.collider->gameObject() : nullptr;
    BlackLightHint* hint = object ? object->GetComponent<BlackLightHint>() : nullptr;
    // While the ray stays on the same mark nothing is restarted, so its ring keeps filling.
    if (hint == lastHint.Get()) return;
    SetLastHint(hint);
    if (hint) hint->StartProgress();
    StartVibration(fullIntensity);
  } else {
    SetLastHint(nullptr);
    StartVibration(fullIntensity / 2);
  }
}

void BlackLightSource::SetLastHint(BlackLightHint* hint) {
  // StopProgress leaves a completed ring alone.
  if (BlackLightHint* previous = lastHint.Get()) previous->StopProgress();
  lastHint = hint ? engine::Ref<BlackLightHint>(*hint) : engine::Ref<BlackLightHint>();
}

int BlackLightSource::VibrationIntensity() const { return vibration.IsRunning() ? lastIntensity : 0; }

void BlackLightSource::StartVibration(int intensity) {
  if (vibration.IsRunning() && lastIntensity == intensity) return;
  if (vibration.IsRunning()) {
    StopRoutine(vibration);
    // One actuator: the new loop's vibration replaces the old one's.
    constant_.Stop();
  }
  lastIntensity = intensity;
  vibration = StartRoutine(VibrationLoop(intensity));
}

engine::Routine BlackLightSource::VibrationLoop(int intensity) {
  // Full intensity gives 44 / 100 = 0.44, half of it 0.22.
  const float amplitude = static_cast<float>(intensity) / 100.0f;
  // isHeld is read again only after each wait, up to 5 seconds late, so Release stops the routine
  // itself.
  while (isHeld) {
    constant_ = engine::Haptics::PlayConstant(amplitude, kVibrationFrequency, kVibrationSeconds);
    co_await engine::routine::Seconds(kVibrationSeconds);
  }
}

void BlackLightSource::Release(bool slide) {
  isHeld = false;
  SetLastHint(nullptr);
  OnReleased();
  if (slide) {
    const float x = transform().position().x;
    // Outward is away from x = 0: from 0.5 to 0.83, from -0.5 to -0.83, and from 0 itself to 0.33.
    const float to = x >= 0.0f ? x + kSlideDistance : x - kSlideDistance;
    engine::Transform& t = transform();
    std::function<float()> get = [&t] { return t.position().x; };
    std::function<void(float)> set = [&t](float value) {
      glm::vec3 p = t.position();
      p.x = value;
      t.SetPosition(p);
    };
    // The callbacks hold a plain reference to the lamp's transform, which is why the tween is
    // linked to the lamp.
    engine::Tweens::To(std::move(get), std::move(set), to, kSlideSeconds).SetLink(engine::Ref<BlackLightSource>(*this));
  }
  if (vibration.IsRunning()) {
    StopRoutine(vibration);
    engine::Haptics::StopAllHaptics();
  }
  vibration = {};
  constant_ = {};
}

}  // namespace Corvane::MiniGames::CauseOfDeath
