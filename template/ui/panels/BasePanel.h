#pragma once
// Base of every panel: one fixed appear routine and one fixed disappear routine, run on the
// panel's own object, which drive the child panels and the extensions alongside and offer
// hooks and events at fixed points. A hidden panel stays an active object with its canvas
// switched off, so its routines keep running while hidden. Every panel registers itself in
// the panel service when it wakes.
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "template/ui/panels/BasePanelExtension.h"
#include "template/ui/panels/IPanel.h"

namespace Corvane::PanelSystem {

/// The authored members of BasePanel, for a subclass's ENGINE_AUTHORED list.
#define CORVANE_BASE_PANEL_FIELDS panels, extensions, centerOnCamera, onPreAppear, onPostAppear, onPreDisappear, onPostDisappear

class BasePanel : public engine::Behaviour, public IPanel {
 public:
  // --- authored ---------------------------------------------------------------------------
  /// Child panels, driven with this one.
  std::vector<engine::Ref<BasePanel>> panels;
  /// Extensions on other objects; those on this object are found by themselves.
  std::vector<engine::Ref<BasePanelExtension>> extensions;
  bool centerOnCamera = false;
  engine::Event<> onPreAppear;
  engine::Event<> onPostAppear;
  engine::Event<> onPreDisappear;
  engine::Event<> onPostDisappear;

  // --- IPanel -----------------------------------------------------------------------------
  bool IsInitialized() const final { return isInitialized_; }
  bool IsVisible() const final { return isVisible_; }
  bool IsAppearing() const final { return isAppearing_; }
  bool IsDisappearing() const final { return isDisappearing_; }
  engine::Canvas* Canvas() const final { return canvas_.Get(); }
  engine::CanvasGroup* CanvasGroup() const final { return canvasGroup_.Get(); }
  engine::RectTransform* RectTransform() const final { return rectTransform_.Get(); }
  const std::vector<engine::Ref<IPanel>>& Panels() const final { return childPanels_; }
  const std::vector<engine::Ref<IPanelExtension>>& Extensions() const final { return extensionList_; }
  engine::Event<>& OnPreAppear() final { return onPreAppear; }
  engine::Event<>& OnPostAppear() final { return onPostAppear; }
  engine::Event<>& OnPreDisappear() final { return onPreDisappear; }
  engine::Event<>& OnPostDisappear() final { return onPostDisappear; }

  using IPanel::Appear;
  using IPanel::Disappear;
  /// Starts the appear routine unless it is appearing already.
  void Appear(std::optional<float> delay, std::optional<float> duration) final;
  /// Starts the disappear routine unless it is disappearing already.
  void Disappear(std::optional<float> delay, std::optional<float> duration) final;
  /// The whole scene object on or off.
  void SetActive(bool isActive = true) final;
  /// The canvas group's interactable flag; nothing without a canvas group.
  void SetInteractible(bool isInteractable = true) final;

 protected:
  BasePanel() = default;

  /// Runs once, at the end of the initialisation.
  virtual void Initialize() {}
  /// Overrides call the base.
  void Awake() override;
  void OnDestroy() override;
  virtual void PreAppear() {}
  /// The panel's own part of appearing; by default one frame.
  virtual engine::Routine CRAppearProgress();
  virtual void PostAppear() {}
  virtual void PreDisappear() {}
  virtual engine::Routine CRDisappearProgress();
  virtual void PostDisappear() {}

 private:
  void InitializePanel();
  engine::Routine CRAppear(std::optional<float> delay, std::optional<float> duration);
  engine::Routine CRDisappear(std::optional<float> delay, std::optional<float> duration);
  void SetCanvasEnabled(bool enabled);
  void SetBlocksRaycasts(bool blocks);
  bool AnyExtension(bool appearing) const;
  bool AnyChild(bool appearing) const;

  bool isInitialized_ = false;
  bool isVisible_ = false;
  bool isAppearing_ = false;
  bool isDisappearing_ = false;
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::CanvasGroup> canvasGroup_;
  engine::Ref<engine::RectTransform> rectTransform_;
  std::vector<engine::Ref<IPanel>> childPanels_;
  std::vector<engine::Ref<IPanelExtension>> extensionList_;
};

}  // namespace Corvane::PanelSystem
