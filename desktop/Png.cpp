/*
 * Moves framebuffers to and from PNG files through libpng's simplified API and measures how far
 * two pictures differ. Both directions use tightly packed 8-bit RGBA, the framebuffer's own
 * layout, so no row is copied or reordered here. Failures come back as a false or empty result,
 * with a message if the caller passed an error string.
 */
#include "desktop/Png.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <png.h>

namespace desktop {

bool WritePng(const std::filesystem::path& file, const Framebuffer& picture, std::string* error) {
  png_image image;
  // libpng expects a zeroed struct with the version set before any call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width());
  image.height = static_cast<png_uint_32>(picture.height());
  image.format = PNG_FORMAT_RGBA;
  if (picture.width() <= 0 || picture.height() <= 0) {
    if (error) *error = "the picture is empty";
    return false;
  }
  const int ok = png_image_write_to_file(&image, file.c_str(), 0, picture.bytes().data(), 0, nullptr);
  // The message lives inside image, so it is copied out before the free.
  if (!ok && error) *error = std::string("cannot write '") + file.string() + "': " + image.message;
  png_image_free(&image);
  return ok != 0;
}

std::optional<Framebuffer> ReadPng(const std::filesystem::path& file, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) {
    if (error) *error = std::string("cannot read '") + file.string() + "': " + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  // Set between begin and finish: begin fills in the file's own format, and this asks finish to
  // convert to four bytes a pixel.
  image.format = PNG_FORMAT_RGBA;
  Framebuffer picture(static_cast<int>(image.width), static_cast<int>(image.height));
  if (!png_image_finish_read(&image, nullptr, picture.bytes().data(), 0, nullptr)) {
    if (error) *error = std::string("cannot read '") + file.string() + "': " + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

std::string PictureDifference::Describe() const {
  if (!sameSize) return "the pictures differ in size";
  if (pixelsOff == 0) return "the pictures match";
  return std::to_string(pixelsOff) + " pixel(s) off, the first at (" + std::to_string(firstX) + ", " +
         std::to_string(firstY) + "), the largest channel difference " + std::to_string(largest);
}

PictureDifference Compare(const Framebuffer& actual, const Framebuffer& expected, int tolerance) {
  PictureDifference out;
  out.sameSize = actual.width() == expected.width() && actual.height() == expected.height();
  // Equal sizes are what make indexing both arrays with one i valid; otherwise the counts keep
  // their defaults.
  if (!out.sameSize) return out;
  const auto& a = actual.bytes();
  const auto& e = expected.bytes();
  for (std::size_t i = 0; i < a.size(); i += 4) {
    int worst = 0;
    for (std::size_t c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a[i + c]) - int(e[i + c])));
    // Recorded before the tolerance check, so matching pictures can still report a nonzero
    // difference.
    out.largest = std::max(out.largest, worst);
    if (worst <= tolerance) continue;
    if (out.pixelsOff++ == 0) {
      // At width 100, byte offset 1000 is pixel 250, which is (50, 2).
      const auto pixel = static_cast<int>(i / 4);
      out.firstX = pixel % actual.width();
      out.firstY = pixel / actual.width();
    }
  }
  return out;
}

}  // namespace desktop
