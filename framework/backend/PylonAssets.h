#pragma once
// The downloadable-asset service, the "pylon_assets" loading step. The stand-in downloads nothing:
// tests raise its progress and metadata callbacks themselves.
#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "framework/backend/IAssetsProvider.h"
#include "framework/core/lifecycle/StandInPhaseScript.h"

namespace Corvane::Framework::TeskPylon {

class PylonAssets : public IAssetsProvider, public IAssetsServiceInitializer {
 public:
  using Interfaces = engine::di::Contracts<IAssetsProvider, IAssetsServiceInitializer, ITeskFrameworkInitializable>;
  static constexpr const char* ClassName = "PylonAssets";

  bool IsReady() const override { return ready_; }
  engine::Task<> LoadInitAsync() override;
  std::string GetClassName() const override { return ClassName; }

  AssetsProgressCallback& OnProgress() override { return onProgress_; }
  AssetsMetadataCallback& OnMetadataLoaded() override { return onMetadataLoaded_; }

  // --- stand-in controls ---------------------------------------------------------------------
  StandInPhaseScript& Script() { return script_; }
  void Dispose() { ready_ = false; }

 private:
  StandInPhaseScript script_{std::string(ClassName)};
  AssetsProgressCallback onProgress_;
  AssetsMetadataCallback onMetadataLoaded_;
  bool ready_ = false;
};

}  // namespace Corvane::Framework::TeskPylon
