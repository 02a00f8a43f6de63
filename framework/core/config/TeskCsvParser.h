#pragma once
// The CSV export of the game's keys sheet, as the settings import reads it: a header row, then
// rows of type, data, platform and value, comma-separated, with no quoting.
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Screen.h"

namespace Corvane::Framework {

/// One row of the keys sheet.
struct GameKeysData {
  std::string Type;
  std::string Data;
  /// Android or the iPhone player.
  engine::RuntimePlatform Platform = engine::RuntimePlatform::IPhonePlayer;
  std::string Value;
};

template <class T>
class TeskParser {
 public:
  virtual ~TeskParser() = default;
  /// `asset` is the text of a text asset, none when the asset is missing.
  virtual T Parse(const std::optional<std::string>& asset) = 0;
};

class TeskCsvParser : public TeskParser<std::vector<GameKeysData>> {
 public:
  /// The rows after the header. Empty lines and rows with fewer cells than the header (or than
  /// the four a row needs) are skipped with a warning each.
  std::vector<GameKeysData> Parse(const std::optional<std::string>& asset) override;
};

class TextAssetExtension {
 public:
  /// The text split into lines at line feeds and lines into cells at commas; no line keeps
  /// more cells than the first one has. A missing asset logs "CSV File is null." and gives none.
  static std::vector<std::vector<std::string>> CreateCsvMatrix(const std::optional<std::string>& asset);
};

}  // namespace Corvane::Framework
