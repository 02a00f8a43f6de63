/*
 * Ties a container to the current world through one shared SceneLink with a raw pointer to each
 * side: disposing the handle nulls the container pointer, and dropping the world's injector nulls
 * the world pointer. The world calls that injector for each object it creates, which is how a
 * prefab copy gets injected while it is being instantiated. InstantiateForContainer therefore
 * refuses to copy until the link exists.
 */
#include "engine/di/SceneInjection.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/detail/World.h"

namespace engine::di {
namespace {

// Only the object's own components: the world calls the injector for each object it creates.
void InjectComponentsLogged(Container& container, GameObject& object) {
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    Component& component = object.componentAt(i);
    auto* injectable = dynamic_cast<IInjectable*>(&component);
    if (!injectable) continue;
    // Caught per component, so after one throwing Inject the object's remaining components are
    // still injected.
    try {
      injectable->Inject(container);
    } catch (...) {
      Debug::LogUnhandled(std::current_exception(),
                          "Inject of " + TypeName(typeid(component)) + " on '" + object.name() + "'");
    }
  }
}

// Owned by the world's injector: when the world drops it, the link forgets the world.
struct WorldSide {
  std::shared_ptr<detail::SceneLink> link;
  ~WorldSide() {
    if (link) link->world = nullptr;
  }
};

}  // namespace

// Walks the whole subtree, parents before children, and catches nothing: the first throwing Inject
// leaves the rest uninjected.
void Container::InjectGameObject(GameObject& object) {
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    if (auto* injectable = dynamic_cast<IInjectable*>(&object.componentAt(i))) injectable->Inject(*this);
  }
  Transform& transform = object.transform();
  for (int i = 0; i < transform.childCount(); ++i) InjectGameObject(transform.GetChild(i).gameObject());
}

Disposable InjectSceneObjects(Container& container) {
  World& world = World::Current();
  auto link = std::make_shared<detail::SceneLink>(detail::SceneLink{&container, &world});
  container.sceneLinks_.push_back(link);
  auto side = std::make_shared<WorldSide>();  // made in place: a temporary's destructor would clear the link
  side->link = link;
  // The closure shares ownership of side, so ~WorldSide runs when the last copy of the injector is
  // destroyed.
  world.SetObjectInjector([side](GameObject& object) {
    if (Container* c = side->link->container) InjectComponentsLogged(*c, object);
  });
  // Weak, so a handle kept for long neither extends the link's life nor touches a link that is
  // gone.
  std::weak_ptr<detail::SceneLink> weak = link;
  return Disposable([weak] {
    if (auto l = weak.lock()) l->container = nullptr;
  });
}

GameObject* detail::InstantiateForContainer(Container& container, const std::string& prefabName,
                                            const GameObject* prefab) {
  World* world = World::TryCurrent();
  if (!world || !container.InjectsSceneObjectsOf(*world)) {
    throw InvalidOperationException(
        "A prefab copy for the container needs the container to inject scene objects of the current world "
        "(InjectSceneObjects)");
  }
  GameObject* copy = prefab ? Object::Instantiate(*prefab) : Object::Instantiate(prefabName);
  if (!copy) {
    throw InvalidOperationException(prefab ? "'" + prefab->name() + "' could not be copied"
                                           : "Prefab '" + prefabName + "' could not be instantiated");
  }
  DontDestroyOnLoad(*copy);
  return copy;
}

}  // namespace engine::di
