#pragma once
// The downloadable-asset service, the "pylon_assets" loading step: at start-up (online only) it
// makes the SDK asset client on the current session and loads the catalogue, which it keeps in
// the preference store; each successful catalogue load removes the files of assets that left
// the catalogue, once per app version. Downloads go through the SDK client, with resume and
// checksums. Log lines go through the injected logger under the tag "PylonAssets".
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "framework/backend/IAssetsProvider.h"

namespace Corvane::Framework {
class IDebugAdapter;
}

namespace Corvane::Framework::TeskPylon {

class ISessionProvider;

class PylonAssets : public IAssetsProvider, public IAssetsServiceInitializer, public engine::di::IInjectable {
 public:
  using Interfaces = engine::di::Contracts<IAssetsProvider, IAssetsServiceInitializer, ITeskFrameworkInitializable>;
  static constexpr const char* ClassName = "PylonAssets";
  static constexpr const char* Tag = "PylonAssets";
  static constexpr const char* CacheKey = "PylonAssets.Cache.save";
  static constexpr const char* CatalogVersionKey = "pylon_asset_service_cached_catalog_version";
  static constexpr const char* NotReadyMessage = "Assets service not ready yet!";

  PylonAssets() = default;
  PylonAssets(std::shared_ptr<ISessionProvider> sessionProvider, std::shared_ptr<IDebugAdapter> debug)
      : sessionProvider_(std::move(sessionProvider)), debug_(std::move(debug)) {}
  ~PylonAssets() override;

  void Inject(engine::di::Container& container) override;

  bool IsReady() const override { return ready_; }
  engine::Task<> LoadInitAsync() override;
  std::string GetClassName() const override { return ClassName; }
  /// Not ready; the SDK client is disposed (its pending downloads end without a word).
  void Dispose() override;

  AssetsProgressCallback& OnProgress() override { return onProgress_; }
  AssetsMetadataCallback& OnMetadataLoaded() override { return onMetadataLoaded_; }
  const std::optional<std::map<std::string, CloudData::AssetInfo>>& AssetsMetaDatas() override;
  engine::Task<CloudData> Load(std::vector<std::string> assets, engine::CancellationToken cancellationToken) override;
  engine::Task<CloudData> LoadAll(engine::CancellationToken cancellationToken) override;
  std::vector<std::string> GetNames() override;
  std::optional<std::string> GetPath(const std::string& assetName) override;
  engine::Task<bool> LoadMetaData(Pylon::Assets::LoadMetadataSuccessCallback onSuccess,
                                  Pylon::Assets::ErrorCallback onError,
                                  engine::CancellationToken cancellationToken) override;
  void RemoveObsoleteAssets(Pylon::Assets::RemoveObsoleteAssetsCompleteCallback onComplete,
                            Pylon::Assets::RemoveObsoleteAssetsFailedCallback onError) override;
  std::map<std::string, CloudData::AssetInfo> GetMetaData() override;

  /// The SDK client while there is one.
  const std::shared_ptr<Pylon::Assets>& Client() const { return client_; }

 private:
  void Log(const std::string& message) const;

  std::shared_ptr<ISessionProvider> sessionProvider_;
  std::shared_ptr<IDebugAdapter> debug_;
  std::shared_ptr<Pylon::Assets> client_;
  // Cancelled by Dispose, so nothing waits on callbacks the disposed client will never call.
  std::shared_ptr<engine::CancellationTokenSource> disposal_ = std::make_shared<engine::CancellationTokenSource>();
  std::optional<std::map<std::string, CloudData::AssetInfo>> catalogue_;
  bool catalogueRead_ = false;
  std::vector<std::string> missing_;
  AssetsProgressCallback onProgress_;
  AssetsMetadataCallback onMetadataLoaded_;
  bool ready_ = false;
};

}  // namespace Corvane::Framework::TeskPylon
