#pragma once
// The definition of one soft currency, authored as a JSON asset. The service and the panels
// that name the same asset share one copy of it per engine, so "this very definition" can be
// told apart from another definition with the same key.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/JsonRecord.h"
#include "engine/ui/Image.h"

namespace Corvane {

/// A sprite as authored: its name and its size in pixels.
struct AuthoredSprite {
  std::string name;
  float width = 0;
  float height = 0;

  bool IsNone() const { return name.empty(); }
  operator engine::Sprite() const { return {name, {width, height}, {0.5f, 0.5f}}; }

  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("name", &AuthoredSprite::name),
                      engine::JsonMember("width", &AuthoredSprite::width),
                      engine::JsonMember("height", &AuthoredSprite::height)};
  }
};

struct CurrencyScriptable {
  /// Identity of the currency and part of its save key.
  std::string key;
  AuthoredSprite icon;
  /// Prefab name of the coin piece the coin flow spawns for this currency.
  std::string teskPiece;
  /// The panel shows the short form (1.23k).
  bool willAbbrivate = false;
  /// Without the short form: group separators ("N0") instead of bare digits ("#").
  bool willFormat = false;
  /// Composite format over the number text ("{0}"); blank for none.
  std::string specialFormat;
  /// A panel of this currency spawns coin flows.
  bool willTrackTeskFlow = true;
  /// Value of one flying coin when no piece count is forced.
  double teskPerPoint = 10;
  /// Most coins in one flow.
  std::uint32_t maxTeskAmount = 50;

  static constexpr auto JsonMembers() {
    using S = CurrencyScriptable;
    return std::tuple{engine::JsonMember("key", &S::key),
                      engine::JsonMember("icon", &S::icon),
                      engine::JsonMember("teskPiece", &S::teskPiece),
                      engine::JsonMember("willAbbrivate", &S::willAbbrivate),
                      engine::JsonMember("willFormat", &S::willFormat),
                      engine::JsonMember("specialFormat", &S::specialFormat),
                      engine::JsonMember("willTrackTeskFlow", &S::willTrackTeskFlow),
                      engine::JsonMember("teskPerPoint", &S::teskPerPoint),
                      engine::JsonMember("maxTeskAmount", &S::maxTeskAmount)};
  }

  /// The asset `name` under content/resources, read once per engine and shared; null (and
  /// the resource log line) when missing or unreadable, retried at the next call.
  static std::shared_ptr<const CurrencyScriptable> Get(std::string_view name);
};

}  // namespace Corvane
