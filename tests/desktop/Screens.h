#pragma once
// Shared by the screen tests: the stored pictures, a painter at the tests' scale, and the check
// that no text line or sprite caption is drawn over a text line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/FramePainter.h"
#include "desktop/Png.h"

namespace desktop::testing {

// Half the default window: small pictures, every element still several pixels.
inline constexpr float kScale = 0.5f;
// Largest channel difference a pixel may have (font rasteriser versions round differently).
inline constexpr int kTolerance = 8;
// Boxes that share no more than this many pixels across or down only touch.
inline constexpr int kTouching = 1;

inline const std::filesystem::path kReferences = std::filesystem::path(DUNMERE_SOURCE_DIR) / "tests" / "desktop" / "reference";

/// DUNMERE_UPDATE_REFERENCES=1 stores the pictures anew (the tests then skip).
inline bool Updating() {
  const char* value = std::getenv("DUNMERE_UPDATE_REFERENCES");
  return value && std::string(value) == "1";
}

/// Compares with the stored picture, or stores it when updating.
inline void ExpectLooksLike(const Framebuffer& shot, const std::string& name) {
  const std::filesystem::path file = kReferences / (name + ".png");
  if (Updating()) {
    std::filesystem::create_directories(kReferences);
    ASSERT_TRUE(WritePng(file, shot));
    GTEST_SKIP() << "stored " << file;
  }
  std::string error;
  const auto expected = ReadPng(file, &error);
  ASSERT_TRUE(expected) << error;
  const PictureDifference difference = Compare(shot, *expected, kTolerance);
  EXPECT_TRUE(difference.Matches()) << name << ": " << difference.Describe();
}

/// Every text line drawn over another, and every caption drawn over a text line, one a line.
inline std::vector<std::string> Overlaps(const std::vector<DrawnLabel>& labels) {
  std::vector<std::string> out;
  const auto describe = [](const DrawnLabel& l) {
    const std::string kind = l.kind == DrawnLabel::Kind::Caption ? "caption" : "text";
    return kind + " \"" + l.content + "\" at (" + std::to_string(l.box.x0) + ", " + std::to_string(l.box.y0) + ")-(" +
           std::to_string(l.box.x1) + ", " + std::to_string(l.box.y1) + ")";
  };
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      const DrawnLabel &a = labels[i], &b = labels[j];
      if (a.kind == DrawnLabel::Kind::Caption && b.kind == DrawnLabel::Kind::Caption) continue;
      const PixelRect shared = a.box.Intersect(b.box);
      if (shared.x1 - shared.x0 > kTouching && shared.y1 - shared.y0 > kTouching) {
        out.push_back(describe(b) + " over " + describe(a));
      }
    }
  }
  return out;
}

/// A painter with the front-end's font and a picture of the current screen at kScale.
struct Camera {
  Camera() : painter(Font::Load(Font::kDefaultFile)) {
    const glm::ivec2 size = FramePainter::PictureSize(kScale);
    picture = Framebuffer(size.x, size.y);
  }
  const Framebuffer& Shoot() {
    painter.Paint(picture);
    return picture;
  }
  /// Paints and fails the test for every overlap, naming `when`.
  void ExpectNoOverlap(const std::string& when) {
    Shoot();
    for (const auto& overlap : Overlaps(painter.labels())) ADD_FAILURE() << when << ": " << overlap;
  }

  FramePainter painter;
  Framebuffer picture;
};

}  // namespace desktop::testing
