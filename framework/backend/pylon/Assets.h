#pragma once
// The SDK's asset client on one session: the backend's catalogue of the app's files ("apdrive",
// version 2, endpoint "assets") and their downloads into the data folder's "assets_service", one
// at a time, each checked against its catalogue MD5 and length. A download that breaks off keeps
// its ".tmp" file and resumes with a Range request while the catalogue hash stays the same. The
// MD5 of every file is kept in the checksum registry "asset_checksums.bin" (gzip of a JSON
// object: file name to hash; "<name>.tmp" to the hash its partial file belongs to).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "framework/backend/pylon/ServiceBase.h"

namespace Pylon {

class Session;

class Assets : public ServiceBase {
 public:
  static constexpr const char* Tag = "Assets";
  static constexpr const char* FolderName = "assets_service";
  static constexpr const char* ChecksumsFileName = "asset_checksums.bin";
  static constexpr const char* PartialSuffix = ".tmp";
  /// A registry file inflating beyond this is unreadable (it holds one line per asset).
  static constexpr std::size_t kLargestChecksums = std::size_t(16) << 20;

  /// One entry of the catalogue.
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
  enum class ErrorCode : std::int32_t { ErrorAssetNotFound = -1, ErrorOther = -100 };

  using SuccessCallback = std::function<void(const std::map<std::string, std::string>& paths)>;
  using ErrorCallback = std::function<void(const std::vector<std::string>& requested,
                                           const std::vector<std::string>& missing, ErrorCode, const std::string&)>;
  using ProgressCallback = std::function<void(const std::map<std::string, std::string>& downloaded,
                                              const std::vector<std::string>& loading, double bytesTotal,
                                              double bytesLoaded)>;
  using LoadMetadataSuccessCallback = std::function<void(const std::map<std::string, Info>&)>;
  /// The removed files' names; none when no removal ran.
  using RemoveObsoleteAssetsCompleteCallback = std::function<void(const std::optional<std::vector<std::string>>&)>;
  using RemoveObsoleteAssetsFailedCallback = std::function<void(ErrorCode, const std::string&)>;

  /// ArgumentNullException("session") without a session.
  Assets(std::shared_ptr<Session> session, bool enableResume);
  ~Assets() override;

  /// Seconds each file download may take; 0: no limit.
  int ConnectionTimeoutSeconds = 0;

  /// Downloads the named assets (every asset of the app for an empty list); exactly one of
  /// onSuccess and onError runs, later, on the main thread, unless the client is disposed first.
  void Load(std::vector<std::string> assets, SuccessCallback onSuccess, ErrorCallback onError,
            ProgressCallback onProgress = nullptr);
  void LoadMetadata(std::vector<std::string> assets, LoadMetadataSuccessCallback onSuccess, ErrorCallback onError);
  void LoadMetadata(LoadMetadataSuccessCallback onSuccess, ErrorCallback onError);
  /// Deletes every file of the asset folder whose asset left the catalogue.
  void RemoveObsoleteAssets(RemoveObsoleteAssetsCompleteCallback onComplete, RemoveObsoleteAssetsFailedCallback onError);
  /// The downloaded file's full path when it exists; none otherwise (and for unsafe names).
  std::optional<std::string> Get(const std::string& assetName) const;

  /// What one metadata answer means.
  struct MetadataOutcome {
    bool ok = false;
    std::map<std::string, Info> assets;
    std::vector<std::string> missing;
    ErrorCode code = ErrorCode::ErrorOther;
    std::string message;
  };
  /// Reads one transport answer to a metadata request for `requested`. Never throws.
  static MetadataOutcome ReadMetadataAnswer(const engine::net::HttpResult& result,
                                            const std::vector<std::string>& requested);
  /// The request body: {"request": {"variables": {"app": <profile fields>}}, "names": [...]}, the
  /// names only when some are asked for.
  static std::string MetadataRequestBody(std::string_view profileFieldsJson, const std::vector<std::string>& names);
  /// True for a name that can be a file of the asset folder: one path component, not empty, no
  /// '/', '\', "..", or NUL.
  static bool IsSafeName(std::string_view name);
  static std::filesystem::path Folder();
  static std::filesystem::path ChecksumsPath();

  using ServiceBase::Dispose;

 protected:
  void Dispose(bool disposing) override;

 private:
  struct Registry;
  engine::Task<MetadataOutcome> FetchMetadataAsync(std::vector<std::string> names);
  engine::Task<> LoadMetadataAsync(std::vector<std::string> names, LoadMetadataSuccessCallback onSuccess,
                                   ErrorCallback onError);
  engine::Task<> LoadAsync(std::vector<std::string> names, SuccessCallback onSuccess, ErrorCallback onError,
                           ProgressCallback onProgress);
  engine::Task<> RemoveObsoleteAsync(RemoveObsoleteAssetsCompleteCallback onComplete,
                                     RemoveObsoleteAssetsFailedCallback onError);
  /// False, with the error posted for every asset asked, when the session is gone.
  bool SessionAlive(const std::vector<std::string>& assets, const ErrorCallback& onError);
  /// Registry hash under the name, and a file of the entry's length.
  bool IsValid(const Info& entry, const std::filesystem::path& file);
  Registry& Checksums();
  void PersistChecksums();

  bool enableResume_;
  std::unique_ptr<Registry> checksums_;
};

const char* PylonErrorName(Assets::ErrorCode code);

/// The path helper the framework uses while no client exists.
class PylonAssetsUtil {
 public:
  /// Assets::Get without a client.
  static std::optional<std::string> AssetFileFullPath(const std::string& name);
};

}  // namespace Pylon
