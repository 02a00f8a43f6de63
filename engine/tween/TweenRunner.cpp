#include "engine/tween/TweenRunner.h"

#include <algorithm>

namespace engine {

TweenRunner::TweenRunner(Engine& engine) : engine_(engine) {
  stage_ = engine_.AddStageHandler(FrameStage::Tweens, [this] { Advance(); });
}

TweenRunner::~TweenRunner() {
  engine_.RemoveStageHandler(FrameStage::Tweens, stage_);
  KillAll();
}

void TweenRunner::Shutdown() {
  shutDown_ = true;
  auto all = std::move(nodes_);
  nodes_.clear();
  for (auto& node : all) node->Drop();
}

void TweenRunner::Add(std::shared_ptr<detail::TweenNode> node) {
  if (shutDown_) {
    node->Drop();
    return;
  }
  node->birthFrame = engine_.GetClock().frameCount;
  nodes_.push_back(std::move(node));
}

int TweenRunner::Kill(const TweenId& id) {
  if (id.IsNone()) return 0;
  int count = 0;
  // By index: a killed tween's waiters may start new tweens.
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    detail::TweenNode* node = nodes_[i].get();
    if (node->killed || node->completed || node->parent || !node->HasId(id)) continue;
    node->Kill();
    ++count;
  }
  return count;
}

bool TweenRunner::IsTweening(const TweenId& id) const {
  if (id.IsNone()) return false;
  return std::any_of(nodes_.begin(), nodes_.end(), [&](const auto& n) {
    return !n->killed && !n->completed && !n->parent && n->HasId(id) && n->Alive();
  });
}

std::size_t TweenRunner::Count() const {
  return static_cast<std::size_t>(std::count_if(nodes_.begin(), nodes_.end(), [](const auto& n) {
    return !n->killed && !n->completed && !n->parent;
  }));
}

void TweenRunner::SetCapacity(int tweens, int sequences) {
  tweenCapacity_ = tweens < 0 ? 0 : tweens;
  sequenceCapacity_ = sequences < 0 ? 0 : sequences;
  nodes_.reserve(static_cast<std::size_t>(tweenCapacity_) + static_cast<std::size_t>(sequenceCapacity_));
}

void TweenRunner::KillAll() {
  if (advancing_) {
    // The stage holds raw pointers: mark now, erase at its end.
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      if (!nodes_[i]->parent) nodes_[i]->Kill();
    }
    return;
  }
  // Waiters resumed here may start new tweens; those live on.
  auto doomed = std::move(nodes_);
  nodes_.clear();
  for (auto& node : doomed) {
    if (!node->parent) node->Kill();
  }
}

void TweenRunner::Advance() {
  const Clock& clock = engine_.GetClock();
  const std::int64_t frame = clock.frameCount;
  // Tweens made during this stage are appended and wait for the next frame.
  const std::size_t count = nodes_.size();
  bool finished = false;
  advancing_ = true;
  for (std::size_t i = 0; i < count; ++i) {
    // Raw pointer: nodes are only erased below, after the loop.
    detail::TweenNode* node = nodes_[i].get();
    if (node->killed || node->completed || node->parent) {
      finished = true;
      continue;
    }
    if (node->birthFrame >= frame) continue;
    node->advanced = true;
    node->elapsedUs += node->unscaled ? clock.unscaledDeltaUs : clock.deltaUs;
    if (!node->Advance(node->elapsedUs)) {
      node->Kill();  // its target is gone: no callbacks
      finished = true;
      continue;
    }
    if (node->completed && !node->killed) {
      node->Settle(true);
      finished = true;
    } else if (node->killed) {
      finished = true;
    }
  }
  advancing_ = false;
  if (finished) {
    std::erase_if(nodes_, [](const auto& n) { return n->killed || n->completed || n->parent; });
  }
}

}  // namespace engine
