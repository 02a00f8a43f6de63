/*
 * Keeps components sorted by execution order, then creation order, and calls them stage by stage.
 * Each entry in items_ has its key at the same index in keys_, and a removed entry turns null but
 * keeps its key, so binary search goes on working. Dispatch merges pending additions first, walks
 * one list and reports exceptions per component, so one failing callback doesn't stop the rest.
 */
#include "engine/scene/detail/World.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/detail/ObjectTable.h"

namespace engine {

namespace detail {
namespace {
// Must sort exactly as ExecutionOrderLess does, since Remove searches by this key.
std::pair<int, std::int64_t> KeyOf(const Component* c) { return {c->executionOrder(), c->GetInstanceID()}; }
}  // namespace

void UpdateList::Compact() {
  std::size_t out = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i]) continue;
    items_[out] = items_[i];
    keys_[out] = keys_[i];
    ++out;
  }
  items_.resize(out);
  keys_.resize(out);
  nulls_ = 0;
}

void UpdateList::Merge() {
  if (!pending_.empty()) {
    std::vector<Component*> pending = std::move(pending_);
    pending_.clear();
    std::sort(pending.begin(), pending.end(), ExecutionOrderLess);
    // Compares with the stored key because the last item may be null. After (0, 20), a pending (0,
    // 21) is appended, while (-5, 22) forces a merge.
    if (!keys_.empty() && !(keys_.back() < KeyOf(pending.front()))) {
      // Out of order (a class with an earlier execution order): merge.
      Compact();
      std::vector<Component*> merged;
      merged.reserve(items_.size() + pending.size());
      // The comparison reads through both pointers, so the nulls had to be compacted away first.
      std::merge(items_.begin(), items_.end(), pending.begin(), pending.end(), std::back_inserter(merged), ExecutionOrderLess);
      items_ = std::move(merged);
      keys_.clear();
      for (auto* c : items_) keys_.push_back(KeyOf(c));
    } else {
      for (auto* c : pending) {
        items_.push_back(c);
        keys_.push_back(KeyOf(c));
      }
    }
  }
  // 100 nulls among 300 entries are compacted (400 > 300); among 500 they stay.
  if (nulls_ > 64 && nulls_ * 4 > items_.size()) Compact();
}

void UpdateList::Remove(Component& component) {
  auto pit = std::find(pending_.begin(), pending_.end(), &component);
  if (pit != pending_.end()) {
    pending_.erase(pit);
    return;
  }
  const auto key = KeyOf(&component);
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
  if (it == keys_.end() || *it != key) return;
  auto& slot = items_[static_cast<std::size_t>(it - keys_.begin())];
  // A slot already null is left alone, so a repeated removal doesn't count twice.
  if (slot == &component) {
    slot = nullptr;
    ++nulls_;
  }
}

void UpdateList::Clear() {
  items_.clear();
  keys_.clear();
  pending_.clear();
  nulls_ = 0;
}
}  // namespace detail

// --- update lists ------------------------------------------------------------------------------
void World::MergeUpdates() {
  components_.Merge();
  fixedUpdates_.Merge();
  updates_.Merge();
  lateUpdates_.Merge();
}

void World::RemoveFromUpdates(Component& component) {
  components_.Remove(component);
  if (component.stages_ & detail::kFixedUpdateStage) fixedUpdates_.Remove(component);
  if (component.stages_ & detail::kUpdateStage) updates_.Remove(component);
  if (component.stages_ & detail::kLateUpdateStage) lateUpdates_.Remove(component);
}

template <class Fn>
void World::Dispatch(detail::UpdateList& list, std::uint64_t& visits, const char* what, Fn&& fn) {
  MergeUpdates();
  ++depth_;
  const auto& items = list.items();
  const std::size_t n = items.size();
  visits += n;
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = items[i];
    // Tested at each step because an earlier callback may have removed, disabled or destroyed this
    // component.
    if (!c || !c->started_ || !c->enabledState_) continue;
    try {
      fn(*c);
    } catch (...) {
      ReportCallback(*c, what);
    }
  }
  --depth_;
  // Comes after the walk, as the list's components must stay in memory until it ends.
  FlushGraveyard();
}

void World::DispatchFixedUpdate() {
  Dispatch(fixedUpdates_, visits_.fixedUpdate, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}
void World::DispatchUpdate() { Dispatch(updates_, visits_.update, "Update", [](Component& c) { c.Update(); }); }
void World::DispatchLateUpdate() {
  Dispatch(lateUpdates_, visits_.lateUpdate, "LateUpdate", [](Component& c) { c.LateUpdate(); });
}

// Call only from a catch block, since it reads the exception being handled.
void World::ReportCallback(const Component& component, const char* what) {
  // The component may have destroyed itself; its memory lives until the stage ends.
  engine_.ReportUnhandled(std::current_exception(),
                          std::string(what) + " of " + detail::TypeNameOf(typeid(component)) + " on '" + component.name() + "'");
}

}  // namespace engine
