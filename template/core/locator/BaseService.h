#pragma once
// Base of every template service: registers it in Tesk when its object wakes (or when a lookup
// finds it earlier) and removes it when the object is destroyed.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "template/core/locator/IService.h"
#include "template/core/locator/Tesk.h"
#include "template/core/locator/TeskSettings.h"

namespace Corvane {

/// T is the service's own class: `class LevelService : public BaseService<LevelService>`.
template <class T>
class BaseService : public engine::Behaviour, public IService {
 public:
  /// Registers and initialises once; Initialize runs even when the registry refused a duplicate.
  void Init() {
    if (isInitialized_) return;
    isInitialized_ = true;
    Tesk::AddService<T>(static_cast<T*>(this));
    Initialize();
  }

  /// The template settings, fetched on first use and kept.
  std::shared_ptr<const TeskSettings> Settings() {
    if (!settings_) settings_ = Tesk::Settings();
    return settings_;
  }
  /// Save keys are this prefix, a dot and the property name.
  virtual std::string SaveKeyPrefix() const { return "Tesk."; }
  /// Overrides call the base first.
  void Initialize() override {}
  void DeInitialize() override {}
  bool IsInitialized() const { return isInitialized_; }

 protected:
  BaseService() = default;
  BaseService(const BaseService& other) : engine::Behaviour(other) {}

  /// Overrides call the base first.
  void Awake() override { Init(); }
  void OnDestroy() override {
    Tesk::RemoveService<T>(static_cast<T*>(this));
    DeInitialize();
  }

 private:
  std::shared_ptr<const TeskSettings> settings_;
  bool isInitialized_ = false;
};

}  // namespace Corvane
