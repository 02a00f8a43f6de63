#pragma once
// A texture as the headless engine knows it: a name and a pixel size, no pixel data; one read
// from a render target keeps the camera view it holds (see RenderTexture.h).
#include <memory>
#include <string>

namespace engine {

struct RenderedView;

struct Texture2D {
  std::string name;
  int width = 0;
  int height = 0;
  /// What a camera drew into it; null for an authored texture.
  std::shared_ptr<const RenderedView> view{};

  bool IsNone() const { return name.empty(); }
  friend bool operator==(const Texture2D&, const Texture2D&) = default;
};

}  // namespace engine
