#include <cstdio>

#include "engine/core/Engine.h"

int main() {
  engine::Engine e;
  e.RunFrames(1);
  std::printf("frames %lld\n", static_cast<long long>(e.GetClock().frameCount));
}
