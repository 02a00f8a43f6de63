#pragma once
// The track names every game authors.
namespace Corvane::MusicSystem {

struct MusicType {
  struct Common {
    static constexpr const char* Menu = "Menu";
    static constexpr const char* GamePlay = "GamePlay";

    static constexpr const char* All[] = {Menu, GamePlay};
  };
};

}  // namespace Corvane::MusicSystem
