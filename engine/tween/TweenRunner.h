#pragma once
// The facility that owns the live tweens and advances them in the tween stage.
//
// Time rule: a tween made during a frame (in any stage, even before the tween stage) is
// first advanced at the tween stage of the next frame; one made between frames is advanced
// by the next frame. Each advance adds that frame's scaled dt (unscaled dt for tweens set
// to unscaled time), in whole microseconds. Delays count in the same time, and the start
// values are read at the advance in which the delay has run out. A finishing tween takes
// its exact end value, then runs OnUpdate and OnComplete, then resumes its awaiters, all
// inline in the stage. Tweens are advanced in creation order.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenNode.h"

namespace engine {

class TweenRunner : public Facility {
 public:
  explicit TweenRunner(Engine& engine);
  ~TweenRunner() override;
  /// Ends every tween without calling anything: their awaiters are left to the task
  /// library, which destroys waiting frames unresumed at shutdown.
  void Shutdown() override;

  /// Takes a new tween into the live set (top level).
  void Add(std::shared_ptr<detail::TweenNode> node);
  /// Stops every top-level tween or sequence with this id where it stands, without
  /// callbacks; their awaiters end cancelled. Returns how many were stopped.
  int Kill(const TweenId& id);
  /// True while a live top-level tween or sequence has this id.
  bool IsTweening(const TweenId& id) const;
  /// Live top-level tweens and sequences.
  std::size_t Count() const;
  /// Kills every tween.
  void KillAll();
  /// Room for this many live tweens and sequences before the runner grows; it grows as needed,
  /// so a capacity never limits what runs.
  void SetCapacity(int tweens, int sequences);
  int TweenCapacity() const { return tweenCapacity_; }
  int SequenceCapacity() const { return sequenceCapacity_; }
  static constexpr int kDefaultTweenCapacity = 200;
  static constexpr int kDefaultSequenceCapacity = 50;

  /// Seeds for shakes: the same series in every run of an engine.
  std::uint32_t NextSeed() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return seed_;
  }

  /// The tween stage (registered on FrameStage::Tweens).
  void Advance();

 private:
  Engine& engine_;
  std::vector<std::shared_ptr<detail::TweenNode>> nodes_;
  SubscriptionId stage_ = 0;
  bool shutDown_ = false;
  bool advancing_ = false;
  std::uint32_t seed_ = 0x2545F491u;
  int tweenCapacity_ = kDefaultTweenCapacity;
  int sequenceCapacity_ = kDefaultSequenceCapacity;
};

}  // namespace engine
