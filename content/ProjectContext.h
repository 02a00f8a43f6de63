#pragma once
// The application-wide container: composed from the framework's installers before the first
// scene loads, it injects every scene object and outlives every scene load. It lives with the
// engine: at shutdown it takes the framework down before the scenes and the waits go.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Reactive.h"
#include "engine/di/Container.h"

namespace Corvane::Content {

class ProjectContext : public engine::Facility {
 public:
  explicit ProjectContext(engine::Engine& engine);
  ~ProjectContext() override;

  /// Installs the framework's composition root and the configuration records, makes the
  /// container inject scene objects, and runs the start-up callbacks (the framework start-up
  /// begins). Once only. A composition that fails (the settings asset missing or unreadable)
  /// logs one error, keeps it in CompositionError and goes no further: nothing is injected
  /// and the framework does not start.
  void Compose();
  bool IsComposed() const { return composed_; }
  /// Why the composition failed; nullopt while it has not.
  const std::optional<std::string>& CompositionError() const { return compositionError_; }
  engine::di::Container& Container() { return container_; }

  /// Raised by Compose once everything is bound, just before the start-up callbacks run.
  engine::Event<engine::di::Container&> Composed;

  /// Disposes the container (the framework goes down).
  void Shutdown() override;

 private:
  engine::di::Container container_;
  engine::Disposable injection_;
  bool composed_ = false;
  std::optional<std::string> compositionError_;
};

}  // namespace Corvane::Content
