#pragma once
// Takes the framework services and the configuration records down on shutdown and restart.
#include <memory>
#include <vector>

#include "engine/di/Container.h"
#include "framework/core/config/PylonConfigWrapper.h"
#include "framework/core/lifecycle/ITeskFrameworkDisposable.h"

namespace Corvane::Framework {

class ITeskFrameworkDisposer {
 public:
  virtual ~ITeskFrameworkDisposer() = default;
  virtual void Dispose() = 0;
  virtual void BeforeDispose() = 0;
};

class TeskFrameworkDisposer : public ITeskFrameworkDisposer {
 public:
  using Dependencies =
      engine::di::DependsOn<engine::di::All<ITeskFrameworkDisposable>, engine::di::All<ITeskDisposable>>;

  TeskFrameworkDisposer(std::vector<std::shared_ptr<ITeskFrameworkDisposable>> teskFrameworkDisposables,
                        std::vector<std::shared_ptr<ITeskDisposable>> teskDisposables);

  /// BeforeDispose of every configuration record, in binding order.
  void BeforeDispose() override;
  /// Every framework service, then every configuration record, in binding order. One that throws
  /// does not keep the others from being disposed; the first error is thrown at the end.
  void Dispose() override;

 private:
  std::vector<std::shared_ptr<ITeskFrameworkDisposable>> teskFrameworkDisposables_;
  std::vector<std::shared_ptr<ITeskDisposable>> teskDisposables_;
};

}  // namespace Corvane::Framework
