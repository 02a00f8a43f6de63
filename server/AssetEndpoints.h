#pragma once
// The downloadable assets of the stand-in backend: each app's files lie in its own folder
// (<dataDir>/assets/<clientId>/), the catalogue lists them with their MD5, size and time, and
// each is served at /apdrive/files/<clientId>/<name> with Range requests honoured. Names that
// are not one plain file name are never listed or served.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace Dunmere::Backend {

class AssetEndpoints {
 public:
  static constexpr const char* kFolderName = "assets";
  static constexpr const char* kFilesPrefix = "/apdrive/files/";

  struct Answer {
    int status = 200;
    nlohmann::json body;
  };

  /// `folder`: the folder holding one folder of files per app.
  explicit AssetEndpoints(std::filesystem::path folder) : folder_(std::move(folder)) {}

  /// The app's catalogue: every file, or the ones `request` names in "names" (those not there
  /// go to "failedAssets"). `baseUrl` ("http://host:port") starts every file's address.
  Answer Catalogue(const std::string& clientId, const nlohmann::json& request, const std::string& baseUrl);
  /// One file, or the part a single "bytes=first-[last]" Range asks for (206; a last byte beyond
  /// the end is the end; a first byte beyond it is 416); 404 when the app has none of that name.
  /// `ignoreRange`: the whole file whatever is asked; `breakOffAfter`: the transfer stops once
  /// that many bytes of the file have gone.
  void ServeFile(const std::string& clientId, const std::string& name, const httplib::Request& req,
                 httplib::Response& res, bool ignoreRange, std::optional<std::size_t> breakOffAfter);

  /// True for a name the folder may hold as a file of its own.
  static bool IsPlainName(std::string_view name);

 private:
  struct Digest {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    std::string md5;
  };
  std::string Md5Of(const std::filesystem::path& file, std::uintmax_t size, std::filesystem::file_time_type modified);

  std::filesystem::path folder_;
  std::mutex mutex_;
  // Digests by path, kept while the file's size and time stay the same.
  std::map<std::string, Digest> digests_;
};

}  // namespace Dunmere::Backend
