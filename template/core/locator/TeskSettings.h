#pragma once
// The template settings asset "TeskSettings": the scenes the scene service loads, the loading
// panel's look and the currencies. Authored; read-only at run time.
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/ui/Color.h"

namespace Corvane {

/// A colour as authored: {"r": .., "g": .., "b": .., "a": ..}, each in [0, 1].
struct AuthoredColor {
  float r = 1, g = 1, b = 1, a = 1;

  operator engine::Color() const { return {r, g, b, a}; }

  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("r", &AuthoredColor::r), engine::JsonMember("g", &AuthoredColor::g),
                      engine::JsonMember("b", &AuthoredColor::b), engine::JsonMember("a", &AuthoredColor::a)};
  }
};

struct TeskSettings {
  /// Sprite name of the loading panel's picture.
  std::string loadingSprite;
  AuthoredColor loadingColor;
  /// Scene paths, as in the build list ("Scenes/Main").
  std::vector<std::string> permanentScenes;
  std::string mainScene;
  std::string initialScene;
  std::string gameScene;
  std::string metaScene;
  /// Currency definition asset names, in order ("Money" first).
  std::vector<std::string> currencyScriptables;

  static constexpr const char* kResourceName = "TeskSettings";

  static constexpr auto JsonMembers() {
    using S = TeskSettings;
    return std::tuple{engine::JsonMember("loadingSprite", &S::loadingSprite),
                      engine::JsonMember("loadingColor", &S::loadingColor),
                      engine::JsonMember("permanentScenes", &S::permanentScenes),
                      engine::JsonMember("mainScene", &S::mainScene),
                      engine::JsonMember("initialScene", &S::initialScene),
                      engine::JsonMember("gameScene", &S::gameScene),
                      engine::JsonMember("metaScene", &S::metaScene),
                      engine::JsonMember("currencyScriptables", &S::currencyScriptables)};
  }
};

}  // namespace Corvane
