#pragma once
// Container bindings made from resource assets.
//
//   c.Bind<Settings>().FromMethod(di::FromResource<Settings>("GameSettings")).AsSingle();
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/errors.h"
#include "engine/di/Container.h"
#include "engine/di/TypeName.h"
#include "engine/resources/Resources.h"

namespace engine::di {

/// For FromMethod: a new copy of the named resource asset read as T, then injected when it is
/// IInjectable. A missing or unreadable asset throws, naming both (the resource log has why).
template <class T>
std::function<std::shared_ptr<T>(Container&)> FromResource(std::string name) {
  return [name = std::move(name)](Container& c) {
    std::shared_ptr<T> copy = Resources::Load<T>(name);
    if (!copy) throw InvalidOperationException("Resource '" + name + "' could not be loaded as '" + TypeName<T>() + "'");
    if constexpr (std::is_base_of_v<IInjectable, T>) c.Inject(*copy);
    return copy;
  };
}

}  // namespace engine::di
