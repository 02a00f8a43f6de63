#pragma once
// A texture as the headless engine knows it: a name and a pixel size, no pixel data.
#include <string>

namespace engine {

struct Texture2D {
  std::string name;
  int width = 0;
  int height = 0;

  bool IsNone() const { return name.empty(); }
  friend bool operator==(const Texture2D&, const Texture2D&) = default;
};

}  // namespace engine
