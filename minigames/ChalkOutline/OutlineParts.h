#pragma once
// The scene parts of the level beside the chalk: the outline's paintable textures, made white
// when they start, and the local fog, whose state and parameters are global shader values.
#include "engine/painting/Painting.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Corvane::MiniGames::ChalkOutline {

class OutlineController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(OutlineController, outlineTexture, roadTexture)

  engine::Ref<engine::PaintableTexture> outlineTexture;
  /// Optional.
  engine::Ref<engine::PaintableTexture> roadTexture;

  engine::PaintableTexture* OutlineTexture() const { return outlineTexture.Get(); }
  engine::PaintableTexture* RoadTexture() const { return roadTexture.Get(); }

 protected:
  void Start() override;
};

}  // namespace Corvane::MiniGames::ChalkOutline

/// The fog of the room around its object (outside the mini-game's namespace, as the shaders'
/// own helper).
class LocalFogManager : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(LocalFogManager, fogStart, fogEnd, localFogEnabled)

  static constexpr const char* kLocalFogOn = "LOCALFOG_ON";
  static constexpr const char* kLocalFogEnabled = "LOCALFOG_ENABLED";
  static constexpr const char* kLocalFogParams = "_LocalFogParams";

  float fogStart = 0.0f;
  float fogEnd = 20.0f;
  bool localFogEnabled = false;

  /// Turns the fog keyword to `state`, logging the change; nothing when it is already so.
  void SetLocalFog(bool state);
  /// The fog's centre (x and z of the object) and its start and end distances.
  void SetFogParams();

 protected:
  void Awake() override;
};
