/*
 * Answers the catalogue and the file downloads from one folder per client id. Catalogue gathers
 * names, checks each against the disk and describes it with a digest from Md5Of and an address
 * that names the same client and file ServeFile takes. ServeFile works out the byte span first and
 * then streams it in pieces. The digest cache is the only state that changes between requests, and
 * the mutex guards it.
 */
#include "server/AssetEndpoints.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <regex>
#include <system_error>
#include <vector>

#include "engine/crypto/Digest.h"
#include "engine/net/Url.h"

namespace Dunmere::Backend {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The epoch of file_clock differs between platforms, so the time is converted to the system clock,
// which counts from 1970.
std::int64_t UnixMillis(fs::file_time_type time) {
  const auto system = std::chrono::file_clock::to_sys(time);
  return std::chrono::duration_cast<std::chrono::milliseconds>(system.time_since_epoch()).count();
}

}  // namespace

// Any ".." is refused, even inside a longer name, so "a..b" fails too.
bool AssetEndpoints::IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  // The length 3 is needed: the set ends in a NUL character, and a view built from the bare
  // literal would stop before it.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// The lock is released while the file is hashed, so a large file does not hold up other requests.
// Two threads may then hash the same file at once; the later one simply stores its entry over the
// first.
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
  // No "names" field means the whole folder, while an empty list means no files at all.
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
    // A missing folder sets the error code instead of throwing, so an app without files gets an
    // empty catalogue.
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
    // The name is tested before the disk is asked, so a name with a path in it never reaches the
    // file system. Failures are listed and the answer stays 200.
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

void AssetEndpoints::ServeFile(const std::string& clientId, const std::string& name, const httplib::Request& req,
                               httplib::Response& res, bool ignoreRange, std::optional<std::size_t> breakOffAfter) {
  const fs::path file = folder_ / clientId / name;
  std::error_code error;
  const bool found = IsPlainName(clientId) && IsPlainName(name) && fs::is_regular_file(file, error);
  const std::size_t size = found ? static_cast<std::size_t>(fs::file_size(file, error)) : 0;
  // Shared because the content provider below keeps reading after this function has returned, and
  // a stream cannot be copied into it.
  auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
  if (!found || error || !*in) {
    res.status = 404;
    res.set_content(json{{"message", "No such asset"}}.dump(), "application/json");
    return;
  }
  std::size_t first = 0;
  // The test for 0 keeps size - 1 from wrapping round to a huge number.
  std::size_t last = size == 0 ? 0 : size - 1;
  res.status = 200;
  // At most 18 digits always fit stoull. Other forms, such as "bytes=-5" or several ranges, do not
  // match and get the whole file with 200.
  static const std::regex range(R"(bytes=(\d{1,18})-(\d{0,18}))");
  std::smatch match;
  const std::string asked = req.get_header_value("Range");
  if (!ignoreRange && std::regex_match(asked, match, range)) {
    first = std::stoull(match[1].str());
    // Also true for any range on an empty file, as first is never below 0.
    if (first >= size) {
      res.status = 416;
      res.set_header("Content-Range", "bytes */" + std::to_string(size));
      return;
    }
    // For a file of 100 bytes, "bytes=90-200" gives last = min(99, 200) = 99, so 10 bytes go out
    // as "bytes 90-99/100".
    if (match[2].length() > 0) last = std::min<std::size_t>(last, std::stoull(match[2].str()));
    if (last < first) {
      res.status = 416;
      res.set_header("Content-Range", "bytes */" + std::to_string(size));
      return;
    }
    res.status = 206;
    res.set_header("Content-Range",
                   "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(size));
  }
  const std::size_t length = size == 0 ? 0 : last - first + 1;
  // A position in the file, not a count from the start of the range: with breakOffAfter 50, a
  // range starting at 60 sends no body bytes.
  const std::size_t limit = std::min(breakOffAfter.value_or(size), size);
  // A provider that gives up closes the connection mid-body.
  res.set_content_provider(length, "application/octet-stream",
                           [in, first, limit](std::size_t offset, std::size_t wanted, httplib::DataSink& sink) {
                             const std::size_t at = first + offset;
                             if (at >= limit) return false;
                             // One call sends at most 64 KiB and never passes the limit; the
                             // server calls again for the rest.
                             std::vector<char> buffer(std::min<std::size_t>({wanted, limit - at, 64 * 1024}));
                             // A short read leaves the stream in a failed state, in which seekg
                             // would not move it.
                             in->clear();
                             in->seekg(static_cast<std::streamoff>(at));
                             in->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
                             if (in->gcount() <= 0) return false;
                             return sink.write(buffer.data(), static_cast<std::size_t>(in->gcount()));
                           });
}

}  // namespace Dunmere::Backend
