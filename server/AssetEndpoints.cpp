#include "server/AssetEndpoints.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/crypto/Digest.h"
#include "engine/net/Url.h"

namespace Dunmere::Backend {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::int64_t UnixMillis(fs::file_time_type time) {
  const auto system = std::chrono::file_clock::to_sys(time);
  return std::chrono::duration_cast<std::chrono::milliseconds>(system.time_since_epoch()).count();
}

}  // namespace

bool AssetEndpoints::IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string AssetEndpoints::Md5Of(const fs::path& file, std::uintmax_t size, fs::file_time_type modified) {
  {
    std::lock_guard lock(mutex_);
    auto it = digests_.find(file.string());
    if (it != digests_.end() && it->second.size == size && it->second.modified == modified) return it->second.md5;
  }
  std::string md5 = engine::crypto::Md5HexOfFile(file);
  std::lock_guard lock(mutex_);
  digests_[file.string()] = Digest{size, modified, md5};
  return md5;
}

AssetEndpoints::Answer AssetEndpoints::Catalogue(const std::string& clientId, const json& request,
                                                 const std::string& baseUrl) {
  std::vector<std::string> names;
  bool all = true;
  if (const auto it = request.find("names"); it != request.end()) {
    if (!it->is_array()) return {400, json{{"message", "Malformed request"}}};
    all = false;
    for (const auto& name : *it) {
      if (!name.is_string()) return {400, json{{"message", "Malformed request"}}};
      names.push_back(name.get<std::string>());
    }
  }
  const fs::path folder = folder_ / clientId;
  std::error_code error;
  if (all) {
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      const std::string name = it->path().filename().string();
      if (it->is_regular_file(error) && IsPlainName(name)) names.push_back(name);
    }
  }
  json assets = json::array();
  json failed = json::array();
  for (const auto& name : names) {
    const fs::path file = folder / name;
    std::error_code fileError;
    if (!IsPlainName(name) || !fs::is_regular_file(file, fileError)) {
      failed.push_back(name);
      continue;
    }
    const auto size = fs::file_size(file, fileError);
    const auto modified = fs::last_write_time(file, fileError);
    if (fileError) {
      failed.push_back(name);
      continue;
    }
    assets.push_back(json{{"name", name},
                          {"hash", Md5Of(file, size, modified)},
                          {"url", baseUrl + kFilesPrefix + engine::net::PercentEncode(clientId) + "/" +
                                      engine::net::PercentEncode(name)},
                          {"size", size},
                          {"modified", UnixMillis(modified)}});
  }
  return {200, json{{"assets", std::move(assets)}, {"failedAssets", std::move(failed)}}};
}

void AssetEndpoints::ServeFile(const std::string& clientId, const std::string& name, httplib::Response& res,
                               std::optional<std::size_t> breakOffAfter) {
  const fs::path file = folder_ / clientId / name;
  std::error_code error;
  const bool found = IsPlainName(clientId) && IsPlainName(name) && fs::is_regular_file(file, error);
  const auto size = found ? fs::file_size(file, error) : 0;
  auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
  if (!found || error || !*in) {
    res.status = 404;
    res.set_content(json{{"message", "No such asset"}}.dump(), "application/json");
    return;
  }
  const std::size_t limit = breakOffAfter.value_or(static_cast<std::size_t>(size));
  // The library cuts the answer to the request's range and reports it; a provider that gives up
  // closes the connection mid-body.
  res.set_content_provider(static_cast<std::size_t>(size), "application/octet-stream",
                           [in, limit](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                             if (offset >= limit) return false;
                             std::vector<char> buffer(std::min<std::size_t>({length, limit - offset, 64 * 1024}));
                             in->clear();
                             in->seekg(static_cast<std::streamoff>(offset));
                             in->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
                             if (in->gcount() <= 0) return false;
                             return sink.write(buffer.data(), static_cast<std::size_t>(in->gcount()));
                           });
}

}  // namespace Dunmere::Backend
