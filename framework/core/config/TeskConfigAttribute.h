#pragma once
// The marks that tie settings members to configuration ids, to the CSV import or to the
// authoring tool. Without reflection they are values that the member tables carry.
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/di/TypeName.h"

namespace Corvane::Framework {

/// Ties a field to a configuration id; with IsJson the value is exported as JSON text.
class TeskConfigAttribute {
 public:
  TeskConfigAttribute(std::string id, bool isJson = false) : Id(std::move(id)), IsJson(isJson) {}
  std::string Id;
  bool IsJson;
};

/// Marks the settings' CSV import steps (the import's fixed, ordered list of steps).
class TeskParserMethodAttribute {};

/// The authoring tool shows the member read-only.
class TeskReadOnlyAttribute {};

/// A member only the iOS build uses; the settings validator skips its marks.
class TeskiOS {};

/// Runs an installer's static Install(container). No class carries it and nothing calls it; it is
/// kept for installers that are plain static functions.
class InstallTeskFrameworkServiceAttribute {
 public:
  template <class TInstaller, class TContainer>
  static void InvokeInstaller(TContainer& container) {
    if constexpr (requires { TInstaller::Install(container); }) {
      TInstaller::Install(container);
    } else {
      std::string name = engine::di::TypeName<TInstaller>();
      if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
      engine::Debug::Log("Method of " + name + " is missing");
    }
  }
};

}  // namespace Corvane::Framework
