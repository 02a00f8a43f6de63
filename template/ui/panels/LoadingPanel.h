#pragma once
// The full-screen panel the scene service shows while it loads scenes. It is drawn above its
// siblings each time it appears and takes its picture and colour from the template settings.
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "template/ui/panels/BasePanel.h"

namespace Corvane::PanelSystem {

class LoadingPanel final : public BasePanel {
 public:
  ENGINE_AUTHORED(LoadingPanel, CORVANE_BASE_PANEL_FIELDS, loadingImage, coloredLoadingImage, tempCamera)
  engine::Ref<engine::Image> loadingImage;
  engine::Ref<engine::Image> coloredLoadingImage;
  /// A camera shown only while the panel is up; may be absent. Its object is switched.
  engine::Ref<engine::Component> tempCamera;

 protected:
  void OnEnable() override;
  void PreAppear() override;
  void PostDisappear() override;
};

}  // namespace Corvane::PanelSystem
