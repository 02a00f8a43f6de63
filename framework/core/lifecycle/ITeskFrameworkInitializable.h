#pragma once
// What a service does to take part in the framework start-up as a loading step: its share of
// work in each of the three phases. The step markers of the individual services derive from
// these with virtual inheritance, since one class may be an add-on and an external step at once.
#include <cstdint>
#include <string>

#include "engine/async/Task.h"

namespace Corvane::Framework {

/// The start-up phases; their names travel in the start-up analytics events.
enum class InitializationPhase : std::int32_t {
  PreLoad = 0,
  Load = 1,
  PostLoad = 2,
};
/// "PreLoad", "Load", "PostLoad"; another value gives its number.
std::string ToString(InitializationPhase phase);

class ITeskFrameworkInitializable {
 public:
  virtual ~ITeskFrameworkInitializable() = default;

  /// Whether the service considers itself initialised; the start-up does not read it.
  virtual bool IsReady() const = 0;
  /// Runs the three phases in order; a failing phase skips the later ones and is the result.
  virtual engine::Task<> RestartAsync();
  /// The service's share of each phase; each completes at once unless overridden.
  virtual engine::Task<> PreLoadInitAsync();
  virtual engine::Task<> LoadInitAsync();
  virtual engine::Task<> PostLoadInitAsync();

  /// The simple name of the object's own class (no namespace), for the "addon:" and "external:"
  /// step names. Classes that declare a static `ClassName` return it; the default reads the type.
  virtual std::string GetClassName() const;
};

/// A service bound under this becomes an "addon:" step after the named ones.
class ITeskFrameworkAddonInitializable : public virtual ITeskFrameworkInitializable {};
/// A service bound under this becomes an "external:" step after the named ones.
class ITeskFrameworkExternalInitializable : public virtual ITeskFrameworkInitializable {};

}  // namespace Corvane::Framework
