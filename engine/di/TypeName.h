#pragma once
// Readable type names for the container's and the signal bus's error messages.
#include <string>
#include <typeinfo>

namespace engine::di {

/// The demangled name of a type, e.g. "game::IClock".
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}

}  // namespace engine::di
