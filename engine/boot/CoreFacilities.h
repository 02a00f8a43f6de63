#pragma once
// Internal: only the engine's constructor calls this.

namespace engine {
class Engine;
}

namespace engine::detail {

/// Creates every facility that adds stage handlers, in one fixed order, so the order of work
/// inside a stage never depends on which facility a game happened to reach first.
void CreateCoreFacilities(Engine& engine);

}  // namespace engine::detail
