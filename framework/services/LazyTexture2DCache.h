#pragma once
// Textures of the infinite-scroll screens, each loaded the first time its name is read.
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"
#include "framework/services/LazyDictionary.h"

namespace Corvane::Framework::Services {

/// A lazy dictionary from names to shared textures; a loader that finds nothing (null) is asked
/// again on the next read.
class LazyTexture2DCache : public LazyDictionary<std::string, std::shared_ptr<const engine::Texture2D>> {};

}  // namespace Corvane::Framework::Services
