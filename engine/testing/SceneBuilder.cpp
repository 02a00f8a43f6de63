/*
 * Creates objects as roots or children through GameObject::Create and wraps each in a builder
 * handle, so that calls can chain down a hierarchy.
 */
#include "engine/testing/SceneBuilder.h"

namespace engine::testing {

ObjectBuilder ObjectBuilder::Child(std::string name) const {
  return ObjectBuilder(GameObject::Create(std::move(name), &object_->transform()));
}

const ObjectBuilder& ObjectBuilder::Inactive() const {
  object_->SetActive(false);
  return *this;
}

ObjectBuilder SceneBuilder::Object(std::string name, Transform* parent) {
  return ObjectBuilder(GameObject::Create(std::move(name), parent));
}

}  // namespace engine::testing
