#pragma once
// The application-wide container: composed from the framework's installers before the first
// scene loads, it injects every scene object and outlives every scene load. It lives with the
// engine: at shutdown it takes the framework down before the scenes and the waits go.
#include <memory>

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
  /// begins). Once only.
  void Compose();
  bool IsComposed() const { return composed_; }
  engine::di::Container& Container() { return container_; }

  /// Raised by Compose once everything is bound, just before the start-up callbacks run.
  engine::Event<engine::di::Container&> Composed;

  /// Disposes the container (the framework goes down).
  void Shutdown() override;

 private:
  engine::di::Container container_;
  engine::Disposable injection_;
  bool composed_ = false;
};

}  // namespace Corvane::Content
