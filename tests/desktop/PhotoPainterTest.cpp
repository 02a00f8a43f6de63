// A photo on a raw image is drawn as the scene seen from where its camera was when it drew, the
// main camera notwithstanding; a raw image without a photo is a plain rectangle of its colour.
#include "desktop/PhotoPainter.h"

#include <gtest/gtest.h>

#include <memory>

#include "desktop/FramePainter.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/UiObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"

namespace desktop {
namespace photo_painter_test {

using engine::testing::UiObject;

// A tenth of the 1080 × 1920 screen profile.
constexpr int kWidth = 108;
constexpr int kHeight = 192;
// The raw image: 600 screen pixels square in the middle, 60 picture pixels.
constexpr float kSide = 600.0f;
constexpr int kCentreX = kWidth / 2, kCentreY = kHeight / 2;

struct Rgb {
  int r, g, b;
};

Rgb At(const Framebuffer& picture, int x, int y) {
  const std::uint32_t p = picture.PixelAt(x, y);
  return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
}

class PhotoPainterTest : public ::testing::Test {
 protected:
  PhotoPainterTest() : painter(nullptr), picture(kWidth, kHeight) {
    // A red block three metres in front of the photo camera, which looks along +z from the origin.
    auto& block = engine::GameObject::Create("Block");
    block.transform().SetPosition({0.0f, 0.0f, 3.0f});
    auto& renderer = block.AddComponent<engine::MeshRenderer>();
    renderer.localBounds = engine::Bounds{glm::vec3(0.0f), glm::vec3(1.0f)};
    auto material = std::make_shared<engine::Material>("Red");
    material->SetColor(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    renderer.SetSharedMaterial(material);
    auto& cameraObject = engine::GameObject::Create("PhotoCamera");
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->targetTexture = std::make_shared<engine::RenderTexture>("Photo", 256, 256);
    camera->SetEnabled(false);
    auto& canvas = UiObject::MakeCanvas("Canvas");
    image = &UiObject("Photo", canvas).Size({kSide, kSide}).With<engine::RawImage>().Get<engine::RawImage>();
  }

  const Framebuffer& Paint() {
    engine.Step();
    painter.Paint(picture);
    return picture;
  }

  engine::Engine engine;
  FramePainter painter;
  Framebuffer picture;
  engine::Camera* camera = nullptr;
  engine::RawImage* image = nullptr;
};

TEST_F(PhotoPainterTest, APhotoShowsWhatItsCameraSawFromWhereItWas) {
  camera->Render();
  image->texture = camera->targetTexture->ReadPixels();
  // The camera turns away after the photo; the photo keeps its view.
  camera->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
  const Framebuffer& shot = Paint();
  const Rgb middle = At(shot, kCentreX, kCentreY);
  EXPECT_GT(middle.r, 100) << "the block fills the middle of the photo";
  EXPECT_LT(middle.g, 30);
  EXPECT_LT(middle.b, 30);
  // The block spans about a third of the view: the photo's corner is sky, not the block.
  const int corner = static_cast<int>(kSide / 10.0f / 2.0f) - 2;
  const Rgb edge = At(shot, kCentreX - corner, kCentreY - corner);
  EXPECT_LT(edge.r, 100);
  EXPECT_NEAR(edge.r, edge.b, 20) << "a grey sky";
}

TEST_F(PhotoPainterTest, ARawImageWithoutAPhotoIsARectangleOfItsColour) {
  image->texture = engine::Texture2D{"Plain", 64, 64};
  image->color = engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
  const Rgb middle = At(Paint(), kCentreX, kCentreY);
  EXPECT_EQ(middle.r, 0);
  EXPECT_EQ(middle.g, 0);
  EXPECT_EQ(middle.b, 255);
}

}  // namespace photo_painter_test
}  // namespace desktop
