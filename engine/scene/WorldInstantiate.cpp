/*
 * Makes object trees, either by running a registered prefab builder on a new root or by copying an
 * existing tree component by component. Both ways work inside a batch, so injection and Awake wait
 * until the outermost batch ends and the tree is complete. Those callbacks may destroy the new
 * root, so a handle taken earlier decides whether it can be returned. Prototypes are built in a
 * scene that is not live and cached by name.
 */
#include "engine/scene/detail/World.h"

#include <string>
#include <unordered_map>

#include "engine/scene/detail/ObjectTable.h"

namespace engine {

using detail::ObjectHandle;

namespace {

// "ui/Menu.prefab" gives "Menu" and "a.b.c" gives "a.b". A dot at the very start is kept, so ".x"
// stays ".x".
std::string BareName(std::string_view path) {
  const auto slash = path.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.find_last_of('.');
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

}  // namespace

// --- instantiate -----------------------------------------------------------------------------
GameObject* World::InstantiatePrefab(std::string_view name, Transform* parent) {
  auto it = prefabs_.find(name);
  if (it == prefabs_.end()) {
    Debug::LogError("Prefab '" + std::string(name) + "' is not registered.");
    return nullptr;
  }
  // CreateObject would ignore such a parent and make a root instead, so the case is refused before
  // anything is created.
  if (parent && (!parent->IsAlive() || parent->gameObject().destroying_)) {
    Debug::LogError("Prefab '" + std::string(name) + "' can't be placed under a destroyed parent.");
    return nullptr;
  }
  // A copy, so the function being run survives even if the builder changes its own entry in
  // prefabs_.
  PrefabBuilder builder = it->second;
  BeginBatch();
  GameObject& root = CreateObject(BareName(name), parent, nullptr);
  const ObjectHandle handle = root.handle_;
  // Objects the builder creates without a parent now land in the root's scene, which need not be
  // the active one.
  targets_.push_back(root.scene_);
  bool ok = true;
  // While this is above zero FlushGraveyard frees nothing unless forced, so root stays valid
  // memory even if the builder destroys it.
  ++depth_;
  try {
    builder(root);
  } catch (...) {
    ok = false;
    engine_.ReportUnhandled(std::current_exception(), "building prefab '" + std::string(name) + "'");
  }
  --depth_;
  targets_.pop_back();
  // A builder that throws leaves no half-built tree behind. The batch must still be ended below,
  // or later wake-ups would stay queued.
  if (!ok && handle.Alive()) DestroyObjectNow(root);
  EndBatch();
  return handle.Alive() ? &root : nullptr;
}

GameObject* World::Prototype(std::string_view name) {
  // A cached prototype that has since been destroyed has a dead handle and is built again.
  auto cached = prototypesByName_.find(name);
  if (cached != prototypesByName_.end() && cached->second.Alive()) {
    return &detail::ObjectAt<GameObject>(cached->second);
  }
  auto it = prefabs_.find(name);
  if (it == prefabs_.end()) {
    Debug::LogError("Prefab '" + std::string(name) + "' is not registered.");
    return nullptr;
  }
  PrefabBuilder builder = it->second;
  // Parentless objects made by the builder join the prototypes too, instead of appearing in the
  // active scene.
  targets_.push_back(prototypes_);
  GameObject& root = CreateObject(BareName(name), nullptr, prototypes_);
  const ObjectHandle handle = root.handle_;
  ++depth_;
  try {
    builder(root);
  } catch (...) {
    engine_.ReportUnhandled(std::current_exception(), "building prefab '" + std::string(name) + "'");
  }
  --depth_;
  targets_.pop_back();
  if (!handle.Alive()) return nullptr;
  prototypesByName_[std::string(name)] = handle;
  return &root;
}

// Copies the tree first and redirects references second, because a component may refer to an
// object that is copied after it. When want is given, matched receives its counterpart in the
// copy, or null if there is none.
GameObject* World::InstantiateCopy(const GameObject& original, Transform* parent, const Component* want,
                                   Component** matched) {
  if (!original.IsAlive()) {
    Debug::LogError("Instantiate: the original has been destroyed.");
    return nullptr;
  }
  if (parent && (!parent->IsAlive() || parent->gameObject().destroying_)) {
    Debug::LogError("Instantiate: can't place '" + original.name() + "' under a destroyed parent.");
    return nullptr;
  }
  BeginBatch();
  std::vector<detail::RefFixup> fixups;
  // Saved and put back, so a copy started during another one collects into its own list.
  auto* savedFixups = detail::g_refFixups;
  detail::g_refFixups = &fixups;
  std::unordered_map<std::uint32_t, Object*> copies;
  std::string failure;
  GameObject* root = CopyTree(original, parent, copies, failure);
  detail::g_refFixups = savedFixups;
  if (failure.empty()) {
    // copies maps a source's slot index to its copy. If a reference names the object in slot 7 and
    // that object was copied, it is rebound to copies[7]; one that points outside the tree is left
    // alone here.
    for (auto& f : fixups) {
      auto it = copies.find(f.sourceIndex);
      if (it != copies.end()) f.rebind(f.ref, it->second);
    }
  } else {
    Debug::LogError(failure);
    if (root) DestroyObjectNow(*root);
    root = nullptr;
  }
  if (root && want && matched) {
    auto it = copies.find(detail::HandleOf(*want).index);
    *matched = it != copies.end() ? dynamic_cast<Component*>(it->second) : nullptr;
  }
  const ObjectHandle handle = root ? root->handle_ : ObjectHandle{};
  EndBatch();
  return handle.Alive() ? root : nullptr;
}

// Returns the partial copy even when failure is set, so that the caller can destroy it. The caller
// must have a batch open, or components would wake before the rest of the tree exists.
GameObject* World::CopyTree(const GameObject& source, Transform* parent,
                            std::unordered_map<std::uint32_t, Object*>& copies, std::string& failure) {
  GameObject& copy = CreateObject(source.name_, parent, nullptr);
  copy.tag_ = source.tag_;
  copy.layer_ = source.layer_;
  copy.activeSelf_ = source.activeSelf_;
  // CreateObject worked this out before activeSelf_ was copied, so it has to be computed again.
  copy.activeInHierarchy_ =
      copy.activeSelf_ && (copy.parent_ ? copy.parent_->activeInHierarchy_ : copy.scene_->live);
  copies[source.handle_.index] = &copy;
  std::unique_ptr<Component> transform = source.transform_->Clone();
  if (!dynamic_cast<Transform*>(transform.get())) {
    failure = "Instantiate: the " + detail::TypeNameOf(typeid(*source.transform_)) + " of '" + source.name_ +
              "' cannot be copied (it has no Clone).";
    return &copy;
  }
  // The clone already carries its pose, so none is copied from the plain Transform it replaces.
  SwapTransform(copy, std::unique_ptr<Transform>(static_cast<Transform*>(transform.release())), false);
  copies[source.transform_->handle_.index] = copy.transform_;
  // Index 0 is the transform, dealt with above.
  for (std::size_t i = 1; i < source.components_.size(); ++i) {
    const Component& original = *source.components_[i];
    if (original.destroyCalled_) continue;
    std::unique_ptr<Component> clone = original.Clone();
    if (!clone) {
      failure = "Instantiate: " + detail::TypeNameOf(typeid(original)) + " on '" + source.name_ +
                "' cannot be copied (it has no Clone).";
      return &copy;
    }
    // Order and stages come from the original, so the copy runs in the same stages at the same
    // rank.
    Component& added = copy.AddComponentInternal(std::move(clone), original.executionOrder_, original.stages_);
    copies[original.handle_.index] = &added;
  }
  for (const auto& child : source.children_) {
    CopyTree(*child, copy.transform_, copies, failure);
    if (!failure.empty()) break;
  }
  return &copy;
}

}  // namespace engine
