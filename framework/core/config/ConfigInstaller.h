#pragma once
// Binds the authored configuration records. Each listed asset is bound, in list order, as one
// single instance under its own type, ITeskInitializable, ITeskDisposable and PylonConfig: a new
// copy of the asset that the container then injects. The authored asset itself never changes.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/di/Container.h"
#include "framework/core/config/PylonConfigWrapper.h"

namespace Corvane::Framework {

class ConfigInstaller : public engine::di::Installer {
 public:
  /// Appends an authored record asset to the list.
  template <class TConfig>
  void AddConfig(std::shared_ptr<TConfig> asset) {
    static_assert(std::is_base_of_v<PylonConfig, TConfig> && std::is_base_of_v<ITeskInitializable, TConfig> &&
                      std::is_base_of_v<ITeskDisposable, TConfig> && std::is_copy_constructible_v<TConfig>,
                  "a configuration record is a copyable PylonConfigWrapper");
    if (!asset) throw engine::ArgumentNullException("asset");
    configs.push_back(asset);
    binders_.push_back([asset](engine::di::Container& container) {
      container.Bind<TConfig, ITeskInitializable, ITeskDisposable, PylonConfig>()
          .template To<TConfig>()
          .FromMethod([asset](engine::di::Container& c) {
            auto copy = std::make_shared<TConfig>(*asset);
            copy->Inject(c);
            return copy;
          })
          .AsSingle();
    });
  }

  const std::vector<std::shared_ptr<PylonConfig>>& Configs() const { return configs; }

  void InstallBindings(engine::di::Container& container) override {
    for (const auto& bind : binders_) bind(container);
  }

 private:
  std::vector<std::shared_ptr<PylonConfig>> configs;
  std::vector<std::function<void(engine::di::Container&)>> binders_;
};

}  // namespace Corvane::Framework
