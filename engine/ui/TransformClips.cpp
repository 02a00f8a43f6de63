/*
 * Moves transforms by clips that an Animator's triggers start. Update ages the runs, turns set
 * triggers into new runs, drops runs whose target is gone, poses the rest and removes finished
 * ones last. A run refers to its clip by index, so clips must keep its order and length while
 * something plays.
 */
#include "engine/ui/TransformClips.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

std::string TransformClips::Playing(const Transform& target) const {
  for (const Run& run : runs_) {
    if (run.target.Get() == &target) return clips[run.clip].trigger;
  }
  return {};
}

void TransformClips::Pose(const Run& run) const {
  const Clip& clip = clips[run.clip];
  const float t = clip.length > 0.0f ? std::min(1.0f, run.elapsed / clip.length) : 1.0f;
  run.target->SetLocalRotation(run.startRotation * EulerToQuat(clip.rotation * t));
  run.target->SetLocalPosition(run.startPosition + clip.translation * t);
}

void TransformClips::Update() {
  Animator* source = animator ? animator.Get() : GetComponent<Animator>();
  const float delta = Time::deltaTime();
  // Ageing precedes the adding of new runs, so a clip begins at elapsed 0 however long this frame
  // took.
  for (Run& run : runs_) run.elapsed += delta;
  if (source != nullptr) {
    for (std::size_t i = 0; i < clips.size(); ++i) {
      if (!source->IsTriggerSet(clips[i].trigger)) continue;
      source->ConsumeTrigger(clips[i].trigger);
      Transform* target = clips[i].target ? clips[i].target.Get() : &transform();
      std::erase_if(runs_, [&](const Run& run) { return run.target.Get() == target; });
      runs_.push_back({i, Ref<Transform>(*target), 0.0f, target->localRotation(), target->localPosition()});
    }
  }
  std::erase_if(runs_, [](const Run& run) { return !run.target; });
  for (const Run& run : runs_) Pose(run);
  // Removed only after posing, so the frame that passes length still lands on t = 1.
  std::erase_if(runs_, [&](const Run& run) { return run.elapsed >= clips[run.clip].length; });
}

}  // namespace engine
