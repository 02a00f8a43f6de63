#pragma once
// Marks a framework service that the framework disposer takes down on shutdown and restart.
#include "engine/core/Reactive.h"

namespace Corvane::Framework {

/// Disposed by TeskFrameworkDisposer, in binding order. Bind it under this contract, not under
/// engine::IDisposable: the disposer owns its disposal, so the container does not dispose it twice.
/// Dispose must be idempotent; a restart initialises the same object again afterwards.
class ITeskFrameworkDisposable : public virtual engine::IDisposable {};

}  // namespace Corvane::Framework
