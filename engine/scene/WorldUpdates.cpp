#include "engine/scene/detail/World.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/detail/ObjectTable.h"

namespace engine {

// --- update list -----------------------------------------------------------------------------
void World::MergeUpdates() {
  auto keyOf = [](const Component* c) { return std::pair<int, std::int64_t>{c->executionOrder(), c->GetInstanceID()}; };
  auto compact = [this] {
    std::size_t out = 0;
    for (std::size_t i = 0; i < updates_.size(); ++i) {
      if (!updates_[i]) continue;
      updates_[out] = updates_[i];
      updateKeys_[out] = updateKeys_[i];
      ++out;
    }
    updates_.resize(out);
    updateKeys_.resize(out);
    updateNulls_ = 0;
  };
  if (!updatesPending_.empty()) {
    std::vector<Component*> pending = std::move(updatesPending_);
    updatesPending_.clear();
    std::sort(pending.begin(), pending.end(), detail::ExecutionOrderLess);
    if (!updateKeys_.empty() && !(updateKeys_.back() < keyOf(pending.front()))) {
      // Out of order (a class with an earlier execution order): merge.
      compact();
      std::vector<Component*> merged;
      merged.reserve(updates_.size() + pending.size());
      std::merge(updates_.begin(), updates_.end(), pending.begin(), pending.end(), std::back_inserter(merged), detail::ExecutionOrderLess);
      updates_ = std::move(merged);
      updateKeys_.clear();
      for (auto* c : updates_) updateKeys_.push_back(keyOf(c));
    } else {
      for (auto* c : pending) {
        updates_.push_back(c);
        updateKeys_.push_back(keyOf(c));
      }
    }
  }
  if (updateNulls_ > 64 && updateNulls_ * 4 > updates_.size()) compact();
}

void World::RemoveFromUpdates(Component& component) {
  auto pit = std::find(updatesPending_.begin(), updatesPending_.end(), &component);
  if (pit != updatesPending_.end()) {
    updatesPending_.erase(pit);
    return;
  }
  const std::pair<int, std::int64_t> key{component.executionOrder(), component.GetInstanceID()};
  auto it = std::lower_bound(updateKeys_.begin(), updateKeys_.end(), key);
  if (it == updateKeys_.end() || *it != key) return;
  auto& slot = updates_[static_cast<std::size_t>(it - updateKeys_.begin())];
  if (slot == &component) {
    slot = nullptr;
    ++updateNulls_;
  }
}

template <class Fn>
void World::Dispatch(const char* what, Fn&& fn) {
  MergeUpdates();
  ++depth_;
  const std::size_t n = updates_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updates_[i];
    if (!c || !c->started_ || !c->enabledState_) continue;
    try {
      fn(*c);
    } catch (...) {
      ReportCallback(*c, what);
    }
  }
  --depth_;
  FlushGraveyard();
}

void World::DispatchFixedUpdate() { Dispatch("FixedUpdate", [](Component& c) { c.FixedUpdate(); }); }
void World::DispatchUpdate() { Dispatch("Update", [](Component& c) { c.Update(); }); }
void World::DispatchLateUpdate() { Dispatch("LateUpdate", [](Component& c) { c.LateUpdate(); }); }

void World::ReportCallback(const Component& component, const char* what) {
  // The component may have destroyed itself; its memory lives until the stage ends.
  engine_.ReportUnhandled(std::current_exception(),
                          std::string(what) + " of " + detail::TypeNameOf(typeid(component)) + " on '" + component.name() + "'");
}

}  // namespace engine
