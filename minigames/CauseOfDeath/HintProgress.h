#pragma once
// A mark's fill ring: it fills while the lamp's ray rests on the mark, drains four times as fast
// when the ray leaves, and once full it reports completion, drains without telling the mark and
// removes itself.
#include "engine/core/Event.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Corvane::MiniGames::CauseOfDeath {

class HintProgress : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(HintProgress, _renderer)

  /// Seconds of light that fill a ring.
  static constexpr float completionTime = 0.75f;
  /// A ring drains this many times faster than it fills.
  static constexpr float kDrainSpeed = 4.0f;
  /// The ring shader's fill, 0 to 1.
  static constexpr const char* kProgressProperty = "progress";

  engine::Ref<engine::Renderer> _renderer;

  engine::Event<> OnProgressComplete;
  /// The fill, 0 to 1.
  engine::Event<float> OnProgressStep;

  /// Neither does anything once the ring is completed.
  void StartProgress();
  void StopProgress();
  /// Writes the fill to the ring's material; raises OnProgressStep when asked.
  void UpdateTime(float fill, bool raise);

  float Time() const { return time; }
  bool Completed() const { return completed; }
  bool InProgress() const { return inProgress; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  float time = 0.0f;
  bool completed = false;
  bool inProgress = false;
};

}  // namespace Corvane::MiniGames::CauseOfDeath
