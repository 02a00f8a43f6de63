#pragma once
// The template's engine start-up hooks: before the splash screen the save file opens, before
// the first scene the application tracker is made and kept across loads.

namespace Corvane {

/// Registers the hooks on the current engine; call before SceneManager::Boot().
void RegisterTemplateStartupHooks();

}  // namespace Corvane
