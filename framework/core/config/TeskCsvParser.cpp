/*
 * Reads CSV text into GameKeysData rows in two stages: the text becomes a grid of cells, then each
 * line after the header becomes a row. The header's cell count is the width that later lines are
 * held to. Lines that do not fit are logged and skipped, so one bad line does not cost the others.
 */
#include "framework/core/config/TeskCsvParser.h"

#include <string_view>

#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework {
namespace {

constexpr const char* TAG = "TeskCsvParser";
constexpr std::size_t kCellsPerRow = 4;

// Gives at least one part, even for empty text, so the first cell of a line can be read unchecked.
// Quotes have no meaning: a comma inside them still separates cells.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

bool IsBlank(const std::vector<std::string>& row) { return row.size() == 1 && (row[0].empty() || row[0] == "\r"); }

}  // namespace

std::vector<std::vector<std::string>> TextAssetExtension::CreateCsvMatrix(const std::optional<std::string>& asset) {
  if (!asset) {
    TeskLog::LogError(TAG, "CSV File is null.");
    return {};
  }
  std::vector<std::vector<std::string>> grid;
  for (const std::string& line : Split(*asset, '\n')) {
    std::vector<std::string> cells = Split(line, ',');
    // Cells beyond the header's width are dropped; short lines stay short for Parse to reject.
    if (!grid.empty() && cells.size() > grid.front().size()) cells.resize(grid.front().size());
    grid.push_back(std::move(cells));
  }
  return grid;
}

std::vector<GameKeysData> TeskCsvParser::Parse(const std::optional<std::string>& asset) {
  const auto grid = TextAssetExtension::CreateCsvMatrix(asset);
  std::vector<GameKeysData> rows;
  // Empty only when there is no asset; empty text yields a one-cell header and gets the width
  // warning below.
  if (grid.empty()) return rows;
  const std::size_t width = grid.front().size();
  if (width < kCellsPerRow) {
    TeskLog::LogWarning(TAG, "CSV header has " + std::to_string(width) + " cells, fewer than the " +
                                 std::to_string(kCellsPerRow) + " a row needs; no rows read.");
    return rows;
  }
  for (std::size_t i = 1; i < grid.size(); ++i) {
    const auto& cells = grid[i];
    const std::string line = std::to_string(i + 1);
    // A short row has no value cell to read; the empty line after a final line feed is one.
    if (IsBlank(cells)) {
      TeskLog::LogWarning(TAG, "CSV line " + line + " is empty, skipped.");
      continue;
    }
    if (cells.size() < width) {
      TeskLog::LogWarning(TAG, "CSV line " + line + " has " + std::to_string(cells.size()) +
                                   " cells, fewer than the " + std::to_string(width) + " of the header, skipped.");
      continue;
    }
    GameKeysData row;
    row.Type = cells[0];
    row.Data = cells[1];
    // A case-sensitive search within the cell; any other text, even an empty cell, means
    // IPhonePlayer.
    row.Platform = cells[2].find("Android") != std::string::npos ? engine::RuntimePlatform::Android
                                                                 : engine::RuntimePlatform::IPhonePlayer;
    row.Value = cells[3];
    // Splitting at line feeds leaves the carriage return of a CRLF ending in the last cell, which
    // is this one when the header has four cells.
    if (row.Value.find('\r') != std::string::npos) {
      const auto first = row.Value.find_first_not_of('\r');
      if (first == std::string::npos) {
        row.Value.clear();
      } else {
        row.Value = row.Value.substr(first, row.Value.find_last_not_of('\r') - first + 1);
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace Corvane::Framework
