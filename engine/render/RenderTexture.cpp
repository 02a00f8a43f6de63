#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth)
    : width_(std::max(1, width)), height_(std::max(1, height)), depth_(depth) {}

void RenderTexture::Render(Camera& camera) {
  auto view = std::make_shared<RenderedView>();
  view->camera = Ref<Camera>(camera);
  view->position = camera.transform().position();
  view->rotation = camera.transform().rotation();
  view->fieldOfView = camera.fieldOfView;
  view->orthographic = camera.orthographic;
  view->orthographicSize = camera.orthographicSize;
  const Clock& clock = Engine::Current().GetClock();
  view->frame = clock.frameCount;
  view->timeUs = clock.timeUs;
  view_ = std::move(view);
}

Texture2D RenderTexture::ReadPixels() const {
  Texture2D texture;
  texture.width = width_;
  texture.height = height_;
  if (view_) {
    const Camera* camera = view_->camera.Get();
    texture.name = "Rendered " + (camera ? camera->gameObject().name() : std::string("camera"));
    texture.view = view_;
  }
  return texture;
}

}  // namespace engine
