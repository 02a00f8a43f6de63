#pragma once
// Downloadable assets as the framework start-up and game code reach them. The start-up listens to
// the download progress and the metadata callbacks while it runs.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"

namespace Pylon {

class Assets {
 public:
  /// One entry of the asset catalogue.
  struct Info {
    std::string Name;
    /// Lower-case hexadecimal MD5 of the file.
    std::string Hash;
    std::string CdnUrl;
    /// Bytes.
    std::int64_t Size = 0;
    /// Seconds.
    std::int64_t Modified = 0;
  };
};

}  // namespace Pylon

namespace Corvane::Framework::TeskPylon {

/// Asset name to its catalogue entry.
using AssetMetadataMap = std::map<std::string, Pylon::Assets::Info>;
/// (downloaded: name to local path, loading: names, bytesTotal, bytesLoaded).
using AssetsProgressCallback =
    engine::Delegate<const std::map<std::string, std::string>&, const std::vector<std::string>&, double, double>;
using AssetsMetadataCallback = engine::Delegate<const AssetMetadataMap&>;

class IAssetsProvider {
 public:
  virtual ~IAssetsProvider() = default;
  /// Called while assets download; settable, and callers may add their own listeners.
  virtual AssetsProgressCallback& OnProgress() = 0;
  /// Called when the asset metadata has loaded.
  virtual AssetsMetadataCallback& OnMetadataLoaded() = 0;
};

/// Marker of the loading step "pylon_assets" (works in the load phase).
class IAssetsServiceInitializer : public virtual ITeskFrameworkInitializable {};

}  // namespace Corvane::Framework::TeskPylon
