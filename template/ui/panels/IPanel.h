#pragma once
// What every panel and every panel extension offers. A panel shows and hides only through
// Appear and Disappear, which pass their optional delay and duration (seconds of scaled time)
// on to its child panels and its extensions.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Corvane::PanelSystem {

class IPanelExtension;

class IPanel {
 public:
  virtual ~IPanel() = default;

  virtual bool IsInitialized() const = 0;
  virtual bool IsVisible() const = 0;
  virtual bool IsAppearing() const = 0;
  virtual bool IsDisappearing() const = 0;

  /// Components of the panel's own object; the first two may be none.
  virtual engine::Canvas* Canvas() const = 0;
  virtual engine::CanvasGroup* CanvasGroup() const = 0;
  virtual engine::RectTransform* RectTransform() const = 0;
  virtual const std::vector<engine::Ref<IPanel>>& Panels() const = 0;
  virtual const std::vector<engine::Ref<IPanelExtension>>& Extensions() const = 0;

  virtual engine::Event<>& OnPreAppear() = 0;
  virtual engine::Event<>& OnPostAppear() = 0;
  virtual engine::Event<>& OnPreDisappear() = 0;
  virtual engine::Event<>& OnPostDisappear() = 0;

  void Appear() { Appear(std::nullopt, std::nullopt); }
  void Appear(float duration) { Appear(std::nullopt, duration); }
  void AppearDelayed(float delay) { Appear(delay, std::nullopt); }
  /// Refused while the panel is appearing.
  virtual void Appear(std::optional<float> delay, std::optional<float> duration) = 0;

  void Disappear() { Disappear(std::nullopt, std::nullopt); }
  void Disappear(float duration) { Disappear(std::nullopt, duration); }
  void DisappearDelayed(float delay) { Disappear(delay, std::nullopt); }
  /// Refused while the panel is disappearing.
  virtual void Disappear(std::optional<float> delay, std::optional<float> duration) = 0;

  virtual void SetActive(bool isActive = true) = 0;
  virtual void SetInteractible(bool isInteractable = true) = 0;
};

class IPanelExtension {
 public:
  virtual ~IPanelExtension() = default;

  virtual IPanel* Panel() const = 0;
  virtual engine::CanvasGroup* CanvasGroup() const = 0;
  virtual engine::RectTransform* RectTransform() const = 0;
  /// The extension's object id; its animations are known by it.
  virtual int InstanceID() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsAppearing() const = 0;
  virtual bool IsDisappearing() const = 0;
  /// Seconds.
  virtual float AppearDuration() const = 0;
  virtual float DisappearDuration() const = 0;
  virtual float AppearDelay() const = 0;
  virtual float DisappearDelay() const = 0;

  virtual void Initialize(IPanel* iPanel = nullptr) = 0;
  virtual void Appear(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) = 0;
  virtual void Disappear(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) = 0;
};

}  // namespace Corvane::PanelSystem
