/*
 * Downloads named files into the SDK's asset folder and keeps a gzipped registry of their MD5
 * hashes beside it. A load first asks the backend for metadata, then walks the assets one at a
 * time, skipping those already present and fetching the rest into partial files that are renamed
 * once checked. The registry is shared by loading and by RemoveObsoleteAssets, and it is what lets
 * later runs skip or resume a file. Coroutines test for disposal after waiting and then end
 * without calling back.
 */
#include "framework/backend/pylon/Assets.h"

#include <exception>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/async/Combinators.h"
#include "engine/core/errors.h"
#include "engine/crypto/Digest.h"
#include "engine/json/JsonValue.h"
#include "engine/net/Gzip.h"
#include "engine/net/Url.h"
#include "engine/storage/FileSystem.h"
#include "engine/text/Format.h"
#include "framework/backend/pylon/Application.h"
#include "framework/backend/pylon/MainThreadQueue.h"
#include "framework/backend/pylon/Request.h"
#include "framework/backend/pylon/Session.h"
#include "framework/backend/pylon/detail/SdkState.h"

namespace Pylon {

namespace fs = std::filesystem;

// Holds two kinds of entries. Under an asset's name is the MD5 computed from its downloaded file;
// under the name plus PartialSuffix is the hash the backend announced when that partial download
// began.
struct Assets::Registry {
  std::map<std::string, std::string> hashes;

  // The pointer refers into the map, so it must not be used after its entry is erased.
  const std::string* Find(const std::string& key) const {
    auto it = hashes.find(key);
    return it == hashes.end() ? nullptr : &it->second;
  }
};

namespace {

constexpr const char* kUnableToLoad = "Unable to load";

std::string TextMember(const engine::ordered_json& object, const char* member) {
  auto it = object.find(member);
  if (it == object.end() || it->is_null()) return "";
  if (!it->is_string()) throw std::runtime_error(std::string("'") + member + "' is not a text");
  return it->get<std::string>();
}

std::int64_t IntegerMember(const engine::ordered_json& object, const char* member) {
  auto it = object.find(member);
  if (it == object.end() || it->is_null()) return 0;
  if (!it->is_number_integer()) throw std::runtime_error(std::string("'") + member + "' is not an integer");
  // Large positive numbers are stored as unsigned, and reading one beyond the signed maximum would
  // give a negative size or time.
  if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
    throw std::runtime_error(std::string("'") + member + "' is out of range");
  }
  return it->get<std::int64_t>();
}

bool Succeeded(const engine::net::HttpResult& result) {
  // The whole 2xx range counts, because a resumed download is normally answered with 206 and not
  // 200.
  return result.answered && result.response.status >= 200 && result.response.status < 300;
}

// The length of a file; none when it is missing.
std::optional<std::uintmax_t> FileLength(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) {
    // Absence is an expected result, but other errors, such as a denied access, are thrown so that
    // they are not mistaken for a missing file.
    if (error && error != std::errc::no_such_file_or_directory) throw std::system_error(error);
    return std::nullopt;
  }
  const auto length = fs::file_size(file, error);
  if (error) throw std::system_error(error);
  return length;
}

fs::path PartialPath(const fs::path& file) {
  fs::path partial = file;
  // Appends to the file name itself, without a path separator, so the partial file lies next to
  // its final place.
  partial += Assets::PartialSuffix;
  return partial;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

const char* PylonErrorName(Assets::ErrorCode code) {
  return code == Assets::ErrorCode::ErrorAssetNotFound ? "ErrorAssetNotFound" : "ErrorOther";
}

Assets::Assets(std::shared_ptr<Session> session, bool enableResume)
    : ServiceBase(Tag, session ? session : throw engine::ArgumentNullException("session")),
      enableResume_(enableResume) {}

// Defined here because Registry is complete only in this source, and destroying the pointer that
// owns it needs the complete type.
Assets::~Assets() = default;

void Assets::Dispose(bool disposing) { ServiceBase::Dispose(disposing); }

// Accepts a name that can only mean one file directly inside the asset folder. Two dots are
// refused anywhere, so "icon.png" passes while "a..b", "a/b" and "." fail.
bool Assets::IsSafeName(std::string_view name) {
  if (name.empty() || name == ".") return false;
  if (name.find("..") != std::string_view::npos) return false;
  // The length of 3 is given explicitly because the set ends in a NUL character, at which a plain
  // literal would stop.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

fs::path Assets::Folder() { return Application::DataPath() / FolderName; }

fs::path Assets::ChecksumsPath() { return Application::DataPath() / ChecksumsFileName; }

std::optional<std::string> Assets::Get(const std::string& assetName) const {
  ThrowIfDisposed();
  return PylonAssetsUtil::AssetFileFullPath(assetName);
}

// Answers from the disk alone: the file has to exist, but its hash and size are not compared with
// any metadata.
std::optional<std::string> PylonAssetsUtil::AssetFileFullPath(const std::string& name) {
  if (!Assets::IsSafeName(name)) return std::nullopt;
  const fs::path file = Assets::Folder() / name;
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  return file.string();
}

std::string Assets::MetadataRequestBody(std::string_view profileFieldsJson, const std::vector<std::string>& names) {
  engine::ordered_json app = engine::ordered_json::object();
  engine::ordered_json parsed;
  if (engine::TryParseJson(profileFieldsJson, parsed) && parsed.is_object()) app = std::move(parsed);
  engine::ordered_json body = {{"request", {{"variables", {{"app", std::move(app)}}}}}};
  // Without names the member is left out altogether; RemoveObsoleteAsync uses this form and treats
  // the answer as the complete list of assets.
  if (!names.empty()) {
    engine::ordered_json list = engine::ordered_json::array();
    for (const auto& name : names) list.push_back(name);
    body["names"] = std::move(list);
  }
  return body.dump();
}

Assets::MetadataOutcome Assets::ReadMetadataAnswer(const engine::net::HttpResult& result,
                                                   const std::vector<std::string>& requested) {
  MetadataOutcome outcome;
  // Until the answer proves otherwise, everything requested counts as missing, so the early
  // returns below need not set it.
  outcome.missing = requested;
  if (!result.answered) {
    outcome.message = result.error;
    return outcome;
  }
  const int status = result.response.status;
  // A 404 is parsed like a 200, since its body may name the assets that were not found.
  if (status != 200 && status != 404) {
    outcome.message = result.response.body;
    return outcome;
  }
  try {
    engine::ordered_json json;
    std::string error;
    if (!engine::TryParseJson(result.response.body, json, &error)) throw std::runtime_error(error);
    if (!json.is_object()) throw std::runtime_error("the answer is not a JSON object");
    std::map<std::string, Info> assets;
    std::vector<std::string> failed;
    if (auto list = json.find("assets"); list != json.end() && !list->is_null()) {
      if (!list->is_array()) throw std::runtime_error("'assets' is not an array");
      for (const auto& item : *list) {
        if (!item.is_object()) throw std::runtime_error("an asset is not an object");
        Info info;
        info.Name = TextMember(item, "name");
        info.Hash = TextMember(item, "hash");
        info.CdnUrl = TextMember(item, "url");
        info.Size = IntegerMember(item, "size");
        info.Modified = IntegerMember(item, "modified") / 1000;
        // A name that cannot be one file of the asset folder is not delivered.
        if (!IsSafeName(info.Name)) {
          failed.push_back(info.Name);
          continue;
        }
        // The key is read before the assignment moves the record's contents. If a name occurs
        // twice, the later record wins.
        assets[info.Name] = std::move(info);
      }
    }
    if (auto list = json.find("failedAssets"); list != json.end() && !list->is_null()) {
      if (!list->is_array()) throw std::runtime_error("'failedAssets' is not an array");
      for (const auto& name : *list) {
        if (!name.is_string()) throw std::runtime_error("a failed asset is not a text");
        failed.push_back(name.get<std::string>());
      }
    }
    // One failed asset fails the whole answer: the others are not handed out, and missing names
    // just those that failed.
    if (!failed.empty()) {
      outcome.missing = std::move(failed);
      outcome.code = ErrorCode::ErrorAssetNotFound;
      outcome.message = "Assets not found";
      return outcome;
    }
    outcome.ok = true;
    outcome.assets = std::move(assets);
    outcome.missing.clear();
  } catch (const std::exception& e) {
    // Parsing stopped midway, so no partial list is trusted and all requested names are reported.
    outcome.missing = requested;
    outcome.code = ErrorCode::ErrorOther;
    outcome.message = e.what();
  }
  return outcome;
}

// The names are taken by value because they are read again after the wait, when a caller's own
// list might be gone.
engine::Task<Assets::MetadataOutcome> Assets::FetchMetadataAsync(std::vector<std::string> names) {
  std::shared_ptr<Session> session = GetSession();
  SdkRequest request;
  request.Service = "apdrive";
  request.Version = "2";
  request.Endpoint = "assets";
  engine::ordered_json body;
  engine::TryParseJson(MetadataRequestBody(session->GetProfileFieldsAsJsonString(), names), body);
  request.Body = std::move(body);
  engine::net::HttpResult result;
  try {
    engine::Task<engine::net::HttpResult> send = session->SendAuthenticatedAsync(std::move(request), CancellationToken());
    result = co_await send;
  } catch (const engine::OperationCanceledException&) {
    // Passed on so that callers can end silently. This handler must stand before the general one,
    // which would turn a cancellation into an ordinary failure.
    throw;
  } catch (const std::exception& e) {
    // No token to be had (never logged in, refresh refused): the request fails like a network failure.
    result = engine::net::HttpResult{};
    result.error = e.what();
  }
  co_return ReadMetadataAnswer(result, names);
}

bool Assets::SessionAlive(const std::vector<std::string>& assets, const ErrorCallback& onError) {
  if (GetSession()->IsAlive()) return true;
  detail::SdkLog(Tag, "Can't perform request - session was disposed!");
  if (onError) {
    // The list is passed twice, as the requested and as the missing assets, since nothing was
    // loaded. The callback runs at a later pump and not inside the caller's call.
    MainThreadQueue::Post([onError, assets] { onError(assets, assets, ErrorCode::ErrorOther, "Session was disposed"); });
  }
  return false;
}

void Assets::LoadMetadata(std::vector<std::string> assets, LoadMetadataSuccessCallback onSuccess,
                          ErrorCallback onError) {
  ThrowIfDisposed();
  if (!SessionAlive(assets, onError)) return;
  LoadMetadataAsync(std::move(assets), std::move(onSuccess), std::move(onError)).Forget();
}

void Assets::LoadMetadata(LoadMetadataSuccessCallback onSuccess, ErrorCallback onError) {
  LoadMetadata({}, std::move(onSuccess), std::move(onError));
}

engine::Task<> Assets::LoadMetadataAsync(std::vector<std::string> names, LoadMetadataSuccessCallback onSuccess,
                                         ErrorCallback onError) {
  // The names are copied into the fetch because onError needs them afterwards.
  engine::Task<MetadataOutcome> fetch = FetchMetadataAsync(names);
  MetadataOutcome outcome;
  try {
    outcome = co_await fetch;
  } catch (const engine::OperationCanceledException&) {
    co_return;  // disposed meanwhile: nobody is told
  }
  if (IsDisposed()) co_return;
  if (outcome.ok) {
    if (onSuccess) onSuccess(outcome.assets);
  } else if (onError) {
    onError(names, outcome.missing, outcome.code, outcome.message);
  }
}

// Reads the registry on first use and keeps it in memory from then on. A missing or unreadable
// file gives an empty registry, which makes IsValid reject existing files, so they are downloaded
// again.
Assets::Registry& Assets::Checksums() {
  if (checksums_) return *checksums_;
  // Created before reading, so a failed read is not repeated on every access.
  checksums_ = std::make_unique<Registry>();
  try {
    const std::optional<std::string> stored = engine::RealFileSystem()->ReadFile(ChecksumsPath());
    if (!stored) return *checksums_;
    const std::optional<std::string> text = engine::net::GzipDecompress(*stored, kLargestChecksums);
    if (!text) throw std::runtime_error("the file is not whole gzip data");
    engine::ordered_json json;
    std::string error;
    if (!engine::TryParseJson(*text, json, &error)) throw std::runtime_error(error);
    if (!json.is_object()) throw std::runtime_error("the registry is not a JSON object");
    for (const auto& [name, hash] : json.items()) {
      if (hash.is_string()) checksums_->hashes[name] = hash.get<std::string>();
    }
  } catch (const std::exception& e) {
    // A failure may come after some entries were read; they are cleared so that the registry is
    // either whole or empty.
    checksums_->hashes.clear();
    detail::SdkWarning(Tag, std::string("Failed to read checksums: ") + e.what());
  }
  return *checksums_;
}

// Rewrites the whole registry from memory. A failed write is only a warning: this run keeps its
// entries, but the next start sees the older file.
void Assets::PersistChecksums() {
  engine::ordered_json json = engine::ordered_json::object();
  for (const auto& [name, hash] : Checksums().hashes) json[name] = hash;
  try {
    engine::WriteFileAtomically(*engine::RealFileSystem(), ChecksumsPath(), engine::net::GzipCompress(json.dump()));
  } catch (const std::exception& e) {
    detail::SdkWarning(Tag, engine::Format("Failed to persist md5s: {0}", std::string(e.what())));
  }
}

// Compares the recorded hash with the announced one and the file's length with the announced size.
// The file is not hashed here, so a fresh hash has to be recorded first when a new download is
// checked. The path is separate from the entry's name, which lets LoadAsync check a partial file
// before renaming it.
bool Assets::IsValid(const Info& entry, const fs::path& file) {
  try {
    const std::string* hash = Checksums().Find(entry.Name);
    if (hash == nullptr || *hash != entry.Hash) return false;
    const auto length = FileLength(file);
    return length && static_cast<std::int64_t>(*length) == entry.Size;
  } catch (const std::exception& e) {
    detail::SdkWarning(Tag, "Cannot check " + file.string() + ": " + e.what());
    return false;
  }
}

void Assets::Load(std::vector<std::string> assets, SuccessCallback onSuccess, ErrorCallback onError,
                  ProgressCallback onProgress) {
  ThrowIfDisposed();
  if (!SessionAlive(assets, onError)) return;
  LoadAsync(std::move(assets), std::move(onSuccess), std::move(onError), std::move(onProgress)).Forget();
}

// Works through the assets in sequence. The first failure ends the load with one error callback,
// but files finished before it stay on disk and in the registry, so the next load skips them.
engine::Task<> Assets::LoadAsync(std::vector<std::string> names, SuccessCallback onSuccess, ErrorCallback onError,
                                 ProgressCallback onProgress) {
  engine::Task<MetadataOutcome> fetch = FetchMetadataAsync(names);
  MetadataOutcome metadata;
  try {
    metadata = co_await fetch;
  } catch (const engine::OperationCanceledException&) {
    co_return;
  }
  if (IsDisposed()) co_return;
  // Metadata errors end the load before any download starts, so a request with one unknown name
  // fetches nothing.
  if (!metadata.ok) {
    if (onError) onError(names, metadata.missing, metadata.code, metadata.message);
    co_return;
  }
  std::vector<Info> queue;
  double total = 0;
  for (const auto& [name, info] : metadata.assets) {
    queue.push_back(info);
    total += static_cast<double>(info.Size);
  }
  std::error_code folderError;
  fs::create_directories(Folder(), folderError);

  std::map<std::string, std::string> results;
  double loaded = 0;
  std::size_t next = 0;
  const auto fail = [&](const std::string& name) {
    if (onError) onError(names, std::vector<std::string>{name}, ErrorCode::ErrorOther, kUnableToLoad);
  };
  // Each turn skips the files that are already valid and then downloads one. The load succeeds
  // either here, when the skipping reaches the end, or at the bottom, when the last asset was just
  // downloaded.
  for (;;) {
    while (next < queue.size() && IsValid(queue[next], Folder() / queue[next].Name)) {
      results[queue[next].Name] = (Folder() / queue[next].Name).string();
      ++next;
    }
    if (next == queue.size()) {
      // Nothing may have been downloaded at this point, so success is posted to the queue with its
      // own copy of the results.
      if (onSuccess) MainThreadQueue::Post([onSuccess, results] { onSuccess(results); });
      co_return;
    }
    // From here on next points past the current asset, which the progress list and the final test
    // below rely on.
    const Info entry = queue[next++];
    const fs::path file = Folder() / entry.Name;
    const fs::path partial = PartialPath(file);
    const std::string partialKey = entry.Name + PartialSuffix;

    engine::net::HttpRequest request;
    request.method = "GET";
    request.url = entry.CdnUrl;
    bool append = false;
    const std::string* partialHash = enableResume_ ? Checksums().Find(partialKey) : nullptr;
    // A partial file may be continued only if it was started for the same hash; otherwise the
    // bytes of two versions would be joined.
    if (partialHash != nullptr && *partialHash == entry.Hash) {
      std::optional<std::uintmax_t> length;
      try {
        length = FileLength(partial);
      } catch (const std::exception&) {
        length = std::nullopt;
      }
      // With a size of 1000, a partial file of 400 bytes is continued, while one of 0 or of 1000
      // and more bytes starts over without appending.
      if (length && *length >= 1 && static_cast<std::int64_t>(*length) < entry.Size) {
        request.headers.emplace_back("Range", "bytes=" + std::to_string(*length) + "-" + std::to_string(entry.Size));
        append = true;
      }
    } else {
      // Recorded on disk before the download starts, so that after a crash or restart the partial
      // file can still be matched to its version.
      Checksums().hashes[partialKey] = entry.Hash;
      PersistChecksums();
    }
    // The address comes from the backend: only HTTP is ever fetched.
    if (!engine::net::ParseUrl(entry.CdnUrl)) {
      detail::SdkWarning(Tag, "Refusing to download " + entry.Name + ": its address is not http or https");
      fail(entry.Name);
      co_return;
    }

    // Belongs to this one download, so a timeout can stop it without touching anything else.
    engine::CancellationTokenSource attempt;
    engine::Task<engine::net::HttpResult> download =
        Http().DownloadAsync(std::move(request), engine::net::DownloadTarget{partial, append}, attempt.Token());
    engine::net::HttpResult result;
    try {
      // Zero or less means no limit. The limit covers the whole download and not merely the
      // connecting.
      if (ConnectionTimeoutSeconds > 0) {
        engine::Task<engine::net::HttpResult> limited = engine::Timeout(std::move(download), ConnectionTimeoutSeconds);
        result = co_await limited;
      } else {
        result = co_await download;
      }
    } catch (const engine::TimeoutException&) {
      // The timeout ends only the waiting; without this the transfer could go on writing to the
      // partial file during a later attempt.
      attempt.Cancel();
      result = engine::net::HttpResult{};
      result.error = "Timed out";
    } catch (const engine::OperationCanceledException&) {
      // With resuming on, the partial file is kept for the next load; otherwise it has no further
      // use.
      if (!enableResume_) {
        std::error_code ignored;
        fs::remove(partial, ignored);
      }
      co_return;  // disposed: pending downloads end silently
    }
    if (IsDisposed()) co_return;
    if (!Succeeded(result)) {
      // The partial file and its record stay, so the next attempt resumes.
      fail(entry.Name);
      co_return;
    }
    try {
      // Stored under the final name although the data is still in the partial file, because
      // IsValid looks the hash up by the asset's name.
      Checksums().hashes[entry.Name] = engine::crypto::Md5HexOfFile(partial);
    } catch (const std::exception& e) {
      // Without a hash the check below fails, so this case ends as a failed download.
      Checksums().hashes.erase(entry.Name);
      detail::SdkError(Tag, "Failed to compute checksum for " + entry.Name + ": " + e.what());
    }
    Checksums().hashes.erase(partialKey);
    if (!IsValid(entry, partial)) {
      // The wrong data and its records go together, so the next attempt starts from the first
      // byte.
      Checksums().hashes.erase(entry.Name);
      PersistChecksums();
      std::error_code ignored;
      fs::remove(partial, ignored);
      fail(entry.Name);
      co_return;
    }
    std::error_code renameError;
    fs::remove(file, renameError);
    // Removing the old file is only preparation; the rename alone decides the outcome, so an
    // earlier error must not be mistaken for its own.
    renameError.clear();
    fs::rename(partial, file, renameError);
    if (renameError) {
      // Reported as missing: a path to a file that is not there is no success.
      detail::SdkWarning(Tag, engine::Format("Failed to rename: {0}", renameError.message()));
      // The old file may already be gone, and a record without its file would be stale.
      Checksums().hashes.erase(entry.Name);
      PersistChecksums();
      fail(entry.Name);
      co_return;
    }
    // Written only after the file is in place. If the program ends in between, the saved registry
    // lacks the new hash and the asset is fetched again.
    PersistChecksums();
    results[entry.Name] = file.string();
    if (onProgress) {
      loaded += static_cast<double>(entry.Size);
      std::vector<std::string> loading;
      // Lists the assets after this one in the queue, including any that the next turn may find
      // already valid.
      for (std::size_t i = next; i < queue.size(); ++i) loading.push_back(queue[i].Name);
      onProgress(results, loading, total, loaded);
    }
    if (next == queue.size()) {
      if (onSuccess) onSuccess(results);
      co_return;
    }
  }
}

void Assets::RemoveObsoleteAssets(RemoveObsoleteAssetsCompleteCallback onComplete,
                                  RemoveObsoleteAssetsFailedCallback onError) {
  ThrowIfDisposed();
  RemoveObsoleteAsync(std::move(onComplete), std::move(onError)).Forget();
}

engine::Task<> Assets::RemoveObsoleteAsync(RemoveObsoleteAssetsCompleteCallback onComplete,
                                           RemoveObsoleteAssetsFailedCallback onError) {
  engine::Task<MetadataOutcome> fetch = FetchMetadataAsync({});
  MetadataOutcome metadata;
  try {
    metadata = co_await fetch;
  } catch (const engine::OperationCanceledException&) {
    co_return;
  }
  if (IsDisposed()) co_return;
  // Nothing may be deleted without a good answer, since an empty asset list would make every file
  // look obsolete.
  if (!metadata.ok) {
    if (onError) onError(metadata.code, metadata.message);
    co_return;
  }
  std::vector<std::string> removed;
  try {
    std::vector<std::string> files;
    std::error_code error;
    // A missing folder counts as empty, so the run still completes.
    if (fs::is_directory(Folder(), error)) files = engine::RealFileSystem()->ListFolder(Folder());
    for (const auto& fileName : files) {
      const bool partial = EndsWith(fileName, PartialSuffix);
      // A partial file is judged by the asset it belongs to, so an unfinished download of a listed
      // asset is kept for resuming.
      const std::string name = partial ? fileName.substr(0, fileName.size() - std::string_view(PartialSuffix).size())
                                       : fileName;
      if (metadata.assets.count(name) != 0) continue;
      const fs::path path = Folder() / fileName;
      detail::SdkLog(Tag, "Removing " + path.string());
      std::error_code removeError;
      fs::remove(path, removeError);
      if (removeError) {
        detail::SdkWarning(Tag, engine::Format("Failed to delete {0}: {1}", path.string(), removeError.message()));
        // A file that cannot be deleted keeps its record and is left out of the result, and the
        // others are still tried.
        continue;
      }
      // For a partial file this name equals its registry key, so both kinds of entries are erased
      // the same way.
      Checksums().hashes.erase(fileName);
      // Partial files are deleted without being reported, so the callback hears of finished assets
      // only.
      if (!partial) removed.push_back(fileName);
    }
    // Saved once after the loop, not after every deletion.
    PersistChecksums();
  } catch (const std::exception& e) {
    if (onError) onError(ErrorCode::ErrorOther, e.what());
    co_return;
  }
  if (onComplete) onComplete(removed);
}

}  // namespace Pylon
