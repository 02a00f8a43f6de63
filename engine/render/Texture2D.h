#pragma once
// A texture as the headless engine knows it: a name and a pixel size, no pixel data. A texture
// read back from a render target also holds that target's last render (see RenderTexture.h).
#include <memory>
#include <string>

namespace engine {

struct RenderRecord;

struct Texture2D {
  std::string name;
  int width = 0;
  int height = 0;
  /// What a camera drew into it, for a texture read back from a render target; null otherwise.
  std::shared_ptr<const RenderRecord> photo{};

  bool IsNone() const { return name.empty(); }
  friend bool operator==(const Texture2D&, const Texture2D&) = default;
};

}  // namespace engine
