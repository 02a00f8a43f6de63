/*
 * Supplies the defaults for a loading step: phases that do nothing, a restart that awaits them one
 * after another, and names for phases and classes.
 */
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"

#include "engine/di/TypeName.h"

namespace Corvane::Framework {

std::string ToString(InitializationPhase phase) {
  switch (phase) {
    case InitializationPhase::PreLoad:
      return "PreLoad";
    case InitializationPhase::Load:
      return "Load";
    case InitializationPhase::PostLoad:
      return "PostLoad";
  }
  // Reached only by a value outside the enum: a phase cast from 7 gives "7".
  return std::to_string(static_cast<std::int32_t>(phase));
}

engine::Task<> ITeskFrameworkInitializable::RestartAsync() {
  co_await PreLoadInitAsync();
  co_await LoadInitAsync();
  co_await PostLoadInitAsync();
}

engine::Task<> ITeskFrameworkInitializable::PreLoadInitAsync() { co_return; }
engine::Task<> ITeskFrameworkInitializable::LoadInitAsync() { co_return; }
engine::Task<> ITeskFrameworkInitializable::PostLoadInitAsync() { co_return; }

std::string ITeskFrameworkInitializable::GetClassName() const {
  std::string name = engine::di::TypeName(typeid(*this));
  // The simple name: drop the namespaces (a template's arguments are left alone).
  const auto templateStart = name.find('<');
  // Searching backwards from the '<' skips scopes inside the arguments: "A::Box<b::C>" gives
  // "Box<b::C>". Without a '<' the whole name is searched.
  const auto lastScope = name.rfind("::", templateStart);
  return lastScope == std::string::npos ? name : name.substr(lastScope + 2);
}

}  // namespace Corvane::Framework
