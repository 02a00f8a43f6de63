#pragma once
// A sound asset as the headless engine knows it: a name and a length. There is no sample data;
// playback is a clock over the length.
#include <string>

namespace engine {

struct AudioClip {
  std::string name;
  /// Seconds at pitch 1.
  float length = 0.0f;

  bool IsNone() const { return name.empty(); }
  bool operator==(const AudioClip& other) const = default;
};

}  // namespace engine
