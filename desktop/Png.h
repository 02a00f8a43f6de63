#pragma once
// PNG files of a framebuffer, and the comparison the screenshot tests make against stored ones.
#include <filesystem>
#include <optional>
#include <string>

#include "desktop/Framebuffer.h"

namespace desktop {

/// Writes the picture as an 8-bit RGBA PNG; false, with `error` saying why, when it cannot.
bool WritePng(const std::filesystem::path& file, const Framebuffer& picture, std::string* error = nullptr);
/// Reads an 8-bit RGBA PNG (other formats are converted); nullopt when it cannot be read.
std::optional<Framebuffer> ReadPng(const std::filesystem::path& file, std::string* error = nullptr);

/// How two pictures differ: pixels whose largest channel difference is above the tolerance.
struct PictureDifference {
  bool sameSize = false;
  /// Pixels off by more than the tolerance.
  long long pixelsOff = 0;
  /// The largest channel difference anywhere, 0 to 255.
  int largest = 0;
  /// The first pixel off (top-left first), when any.
  int firstX = -1, firstY = -1;
  bool Matches() const { return sameSize && pixelsOff == 0; }
  std::string Describe() const;
};

PictureDifference Compare(const Framebuffer& actual, const Framebuffer& expected, int tolerance);

}  // namespace desktop
