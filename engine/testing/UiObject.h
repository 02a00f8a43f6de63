#pragma once
// Tests build UI with the engine's own builder.
#include "engine/ui/UiObject.h"

namespace engine::testing {
using engine::RectOf;
using engine::UiObject;
}  // namespace engine::testing
