#pragma once
// Downloadable assets as the framework start-up and game code reach them: the catalogue the
// backend serves for the app (kept in the preference store), downloads with progress, and the
// paths of the downloaded files. The start-up listens to the progress and metadata callbacks.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/di/Container.h"
#include "framework/backend/pylon/Assets.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"

namespace Corvane::Framework::TeskPylon {

/// Asset name to its catalogue entry, as the SDK gives it.
using AssetMetadataMap = std::map<std::string, Pylon::Assets::Info>;
/// (downloaded: name to local path, loading: names, bytesTotal, bytesLoaded).
using AssetsProgressCallback =
    engine::Delegate<const std::map<std::string, std::string>&, const std::vector<std::string>&, double, double>;
using AssetsMetadataCallback = engine::Delegate<const AssetMetadataMap&>;

/// The result of a download request.
struct CloudData {
  /// One catalogue entry as the service keeps it.
  struct AssetInfo {
    std::string Name;
    /// Lower-case hexadecimal MD5 of the file.
    std::string Hash;
    std::string CdnUrl;
    std::int64_t Size = 0;
    /// Seconds.
    std::int64_t Modified = 0;

    /// "Name: {0}, Hash: {1}, URL: {2}, Size: {3}, Modified: {4}".
    std::string ToString() const;
    bool operator==(const AssetInfo&) const = default;
  };

  std::vector<std::string> AssetsRequested;
  /// Asset name to the file's full path.
  std::map<std::string, std::string> AssetsLoaded;
  std::vector<std::string> AssetsMissing;
  /// None on success.
  std::optional<Pylon::Assets::ErrorCode> ErrorCode;
  std::string ErrorMessage;
};

class IAssetsProvider : public engine::IDisposable {
 public:
  ~IAssetsProvider() override = default;
  virtual bool IsReady() const = 0;
  /// Handed to every download; settable, and callers may add their own listeners.
  virtual AssetsProgressCallback& OnProgress() = 0;
  /// Called after every successful metadata load with the SDK's map.
  virtual AssetsMetadataCallback& OnMetadataLoaded() = 0;
  /// The catalogue (read from the preference store when not in memory); none when the stored
  /// text is the JSON literal null.
  virtual const std::optional<std::map<std::string, CloudData::AssetInfo>>& AssetsMetaDatas() = 0;
  /// Downloads the named assets; an empty list asks for every asset of the app.
  virtual engine::Task<CloudData> Load(std::vector<std::string> assets, engine::CancellationToken cancellationToken) = 0;
  virtual engine::Task<CloudData> LoadAll(engine::CancellationToken cancellationToken) = 0;
  /// The catalogue's names; empty when there is none.
  virtual std::vector<std::string> GetNames() = 0;
  /// The downloaded file's full path when the file exists.
  virtual std::optional<std::string> GetPath(const std::string& assetName) = 0;
  /// True when the catalogue was loaded.
  virtual engine::Task<bool> LoadMetaData(Pylon::Assets::LoadMetadataSuccessCallback onSuccess,
                                          Pylon::Assets::ErrorCallback onError,
                                          engine::CancellationToken cancellationToken) = 0;
  /// Removes the files of assets that left the catalogue, once per app version.
  virtual void RemoveObsoleteAssets(Pylon::Assets::RemoveObsoleteAssetsCompleteCallback onComplete,
                                    Pylon::Assets::RemoveObsoleteAssetsFailedCallback onError) = 0;
  /// The catalogue; empty when there is none.
  virtual std::map<std::string, CloudData::AssetInfo> GetMetaData() = 0;
};

/// Marker of the loading step "pylon_assets" (works in the load phase).
class IAssetsServiceInitializer : public virtual ITeskFrameworkInitializable {};

}  // namespace Corvane::Framework::TeskPylon
