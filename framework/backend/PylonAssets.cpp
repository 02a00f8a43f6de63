/*
 * Fetches the asset catalogue and asset files through the SDK client and keeps the last catalogue
 * in the preference store. LoadInitAsync creates the client, loads the catalogue and sets ready_;
 * Load refuses requests before that, while the name and metadata queries can answer from the
 * cached catalogue. SDK callbacks become awaitable tasks through completion sources. Each wait on
 * them also listens to a disposal token, which Dispose cancels and replaces so that the object can
 * be initialised again.
 */
#include "framework/backend/PylonAssets.h"

#include <exception>
#include <utility>

#include "engine/async/CompletionSource.h"
#include "engine/async/Combinators.h"
#include "engine/core/Application.h"
#include "engine/core/errors.h"
#include "engine/json/JsonValue.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Format.h"
#include "framework/backend/ISessionAdapter.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/core/log/IDebugAdapter.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::TeskPylon {
namespace {

using Catalogue = std::map<std::string, CloudData::AssetInfo>;

CloudData::AssetInfo FromSdk(const Pylon::Assets::Info& info) {
  return CloudData::AssetInfo{info.Name, info.Hash, info.CdnUrl, info.Size, info.Modified};
}

// Used for both the cached catalogue and the logged metadata. AssetsMetaDatas reads these member
// names back, so a rename here must be made there too, and caches written earlier would lose that
// field.
engine::ordered_json EntryJson(const std::string& name, const std::string& hash, const std::string& url,
                               std::int64_t size, std::int64_t modified) {
  return engine::ordered_json{{"Name", name}, {"Hash", hash}, {"CdnUrl", url}, {"Size", size}, {"Modified", modified}};
}

engine::ordered_json CatalogueJson(const Catalogue& catalogue) {
  engine::ordered_json json = engine::ordered_json::object();
  for (const auto& [key, info] : catalogue) {
    json[key] = EntryJson(info.Name, info.Hash, info.CdnUrl, info.Size, info.Modified);
  }
  return json;
}

engine::ordered_json MetadataJson(const AssetMetadataMap& metadata) {
  engine::ordered_json json = engine::ordered_json::object();
  for (const auto& [key, info] : metadata) {
    json[key] = EntryJson(info.Name, info.Hash, info.CdnUrl, info.Size, info.Modified);
  }
  return json;
}

engine::ordered_json NamesJson(const std::vector<std::string>& names) {
  engine::ordered_json json = engine::ordered_json::array();
  for (const auto& name : names) json.push_back(name);
  return json;
}

// A missing member and one of another type both read as empty text, so a damaged cache entry does
// not throw.
std::string Text(const engine::ordered_json& object, const char* member) {
  auto it = object.find(member);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Fractions count as another type: 12 reads as 12, but 12.5 or "12" reads as 0.
std::int64_t Integer(const engine::ordered_json& object, const char* member) {
  auto it = object.find(member);
  return it != object.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

// A store that cannot be written costs only the saved copy: the failure is logged and the
// catalogue in memory stays in use. Other exception types pass through.
void SavePreferences() {
  try {
    engine::Preferences::Save();
  } catch (const engine::IOException& error) {
    TeskLog::LogWarning(PylonAssets::Tag, std::string("The preference store could not be saved: ") + error.what());
  }
}

}  // namespace

std::string CloudData::AssetInfo::ToString() const {
  return engine::Format("Name: {0}, Hash: {1}, URL: {2}, Size: {3}, Modified: {4}", Name, Hash, CdnUrl, Size,
                        Modified);
}

PylonAssets::~PylonAssets() = default;

void PylonAssets::Inject(engine::di::Container& container) {
  // Fills only what is still unset, so a provider or debug adapter given earlier wins over the
  // container's.
  if (!sessionProvider_ && container.HasBinding<ISessionProvider>()) sessionProvider_ = container.Resolve<ISessionProvider>();
  if (!debug_ && container.HasBinding<IDebugAdapter>()) debug_ = container.Resolve<IDebugAdapter>();
}

void PylonAssets::Log(const std::string& message) const {
  if (debug_) {
    debug_->Log(Tag, message);
  } else {
    TeskLog::Log(Tag, message);
  }
}

engine::Task<> PylonAssets::LoadInitAsync() {
  // Being offline is not an error here: the call returns with ready_ still false, so a later call
  // can try again. Once ready, further calls do nothing.
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable || ready_) co_return;
  std::exception_ptr failure;
  try {
    // A client can remain from an earlier run that failed after creating it; it is disposed before
    // a new one takes its place.
    if (client_) client_->Dispose();
    client_ = nullptr;
    if (!sessionProvider_) throw engine::InvalidOperationException("No session provider");
    std::shared_ptr<ISessionAdapter> adapter = sessionProvider_->Get();
    client_ = std::make_shared<Pylon::Assets>(adapter->GetAdapter(), true);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) {
    try {
      // LoadMetaData needs only the client, not ready_. A refused download comes back as false
      // instead of an exception, so the service becomes ready then too, with the catalogue it had
      // before.
      engine::Task<bool> load = LoadMetaData(nullptr, nullptr, {});
      co_await load;
    } catch (...) {
      failure = std::current_exception();
    }
  }
  if (failure) {
    Log("Failed to initialize Pylon Assets: " + MessageOf(failure));
    std::rethrow_exception(failure);
  }
  ready_ = true;
}

void PylonAssets::Dispose() {
  // The new source is in place before the old one is cancelled, so work started by code that the
  // cancellation wakes gets a fresh token and is not cancelled at once.
  const std::shared_ptr<engine::CancellationTokenSource> disposal = std::exchange(
      disposal_, std::make_shared<engine::CancellationTokenSource>());
  disposal->Cancel();
  if (client_) client_->Dispose();
  ready_ = false;
  client_ = nullptr;
}

// Reads the cached catalogue on first use and then answers from memory. Missing, unparsable or
// non-object text gives an empty catalogue; the JSON literal null gives none at all.
const std::optional<Catalogue>& PylonAssets::AssetsMetaDatas() {
  if (catalogueRead_) return catalogue_;
  // Set before parsing, so a broken cache is read and logged once instead of at each query.
  catalogueRead_ = true;
  catalogue_ = Catalogue{};
  const std::string text = engine::Preferences::GetString(CacheKey, "{}");
  engine::ordered_json json;
  std::string error;
  if (!engine::TryParseJson(text, json, &error)) {
    Log("The cached asset catalogue cannot be read: " + error);
    return catalogue_;
  }
  if (json.is_null()) {
    catalogue_ = std::nullopt;
    return catalogue_;
  }
  if (!json.is_object()) return catalogue_;
  for (const auto& [key, entry] : json.items()) {
    // Skips a damaged entry alone; the other assets stay listed.
    if (!entry.is_object()) continue;
    (*catalogue_)[key] = CloudData::AssetInfo{Text(entry, "Name"), Text(entry, "Hash"), Text(entry, "CdnUrl"),
                                              Integer(entry, "Size"), Integer(entry, "Modified")};
  }
  return catalogue_;
}

std::vector<std::string> PylonAssets::GetNames() {
  std::vector<std::string> names;
  if (const auto& catalogue = AssetsMetaDatas()) {
    for (const auto& entry : *catalogue) names.push_back(entry.first);
  }
  return names;
}

// Returns a copy, empty when there is no catalogue, so a caller's changes do not reach the cached
// one.
std::map<std::string, CloudData::AssetInfo> PylonAssets::GetMetaData() { return AssetsMetaDatas().value_or(Catalogue{}); }

// Before initialisation and after Dispose the path is worked out from the name alone, without
// asking the client.
std::optional<std::string> PylonAssets::GetPath(const std::string& assetName) {
  if (ready_ && client_) return client_->Get(assetName);
  return Pylon::PylonAssetsUtil::AssetFileFullPath(assetName);
}

// Answers true after a stored catalogue, and false without a client or after a refused download.
// Without a client onError is not called; the log line is the sole sign.
engine::Task<bool> PylonAssets::LoadMetaData(Pylon::Assets::LoadMetadataSuccessCallback onSuccess,
                                             Pylon::Assets::ErrorCallback onError,
                                             engine::CancellationToken cancellationToken) {
  if (!client_) {
    Log(NotReadyMessage);
    co_return false;
  }
  // Carries either outcome as a plain result, so a refused download does not travel as an
  // exception and stays apart from a cancelled wait.
  struct Answer {
    bool ok = false;
    AssetMetadataMap metadata;
    std::vector<std::string> requested;
    std::vector<std::string> missing;
    Pylon::Assets::ErrorCode code = Pylon::Assets::ErrorCode::ErrorOther;
    std::string message;
  };
  engine::CompletionSource<Answer> source;
  engine::Task<Answer> answered = source.Task();
  client_->LoadMetadata(
      [source](const AssetMetadataMap& metadata) mutable {
        Answer answer;
        answer.ok = true;
        answer.metadata = metadata;
        source.TrySetResult(std::move(answer));
      },
      [source](const std::vector<std::string>& requested, const std::vector<std::string>& missing,
               Pylon::Assets::ErrorCode code, const std::string& message) mutable {
        source.TrySetResult(Answer{false, {}, requested, missing, code, message});
      });
  // Held for the whole method: Dispose swaps the member, and the second wait below must still
  // listen to the token that was current when this load began.
  const std::shared_ptr<engine::CancellationTokenSource> disposal = disposal_;
  engine::Task<Answer> wait = engine::AttachCancellation(
      engine::AttachCancellation(std::move(answered), cancellationToken), disposal->Token());
  Answer answer = co_await wait;
  if (!answer.ok) {
    // Runs before missing_ is updated, so a handler that looks at the service still sees the
    // previous list. The catalogue and its cache are not touched on this path.
    if (onError) onError(answer.requested, answer.missing, answer.code, answer.message);
    missing_ = answer.missing;
    Log("Assets metadata download failed: " + NamesJson(answer.missing).dump());
    co_return false;
  }
  Catalogue catalogue;
  for (const auto& [key, info] : answer.metadata) catalogue[key] = FromSdk(info);
  catalogue_ = catalogue;
  // Without this the next query would read the preference text over the catalogue just received.
  catalogueRead_ = true;
  engine::Preferences::SetString(CacheKey, CatalogueJson(catalogue).dump());
  SavePreferences();

  // Success and failure of the removal both complete this source: cleaning up old files is logged
  // when it fails but does not fail the metadata load.
  engine::CompletionSource<> removal;
  engine::Task<> removed = removal.Task();
  RemoveObsoleteAssets(
      [this, removal](const std::optional<std::vector<std::string>>& names) mutable {
        if (names) Log(engine::Format("{0} obsolete asset(s) have been removed.", names->size()));
        removal.TrySetResult();
      },
      [this, removal](Pylon::Assets::ErrorCode code, const std::string& message) mutable {
        Log(engine::Format("Removing obsolete assets failed: [{0}]: {1}", std::string(Pylon::PylonErrorName(code)),
                           message));
        removal.TrySetResult();
      });
  engine::Task<> removalDone = engine::AttachCancellation(std::move(removed), disposal->Token());
  co_await removalDone;
  // Called after the clean-up has ended and before missing_ is cleared; the loaded event follows,
  // when missing_ is already empty.
  if (onSuccess) onSuccess(answer.metadata);
  missing_.clear();
  if (!onMetadataLoaded_.Empty()) onMetadataLoaded_.Invoke(answer.metadata);
  Log("Assets metadata download succeeded: " + MetadataJson(answer.metadata).dump());
  co_return true;
}

void PylonAssets::RemoveObsoleteAssets(Pylon::Assets::RemoveObsoleteAssetsCompleteCallback onComplete,
                                       Pylon::Assets::RemoveObsoleteAssetsFailedCallback onError) {
  const std::string& version = engine::Application::version();
  // Runs the removal once per application version: with "1.4.0" stored and running, it answers
  // with no list at all instead of an empty one, so the caller logs no count.
  if (engine::Preferences::GetString(CatalogVersionKey, "") == version) {
    if (onComplete) onComplete(std::nullopt);
    return;
  }
  // Tested before the version is stored, so a call without a client does not use up this version's
  // attempt.
  if (!client_) {
    if (onError) onError(Pylon::Assets::ErrorCode::ErrorOther, NotReadyMessage);
    return;
  }
  // Stored first: a removal that fails is not tried again before the next version.
  engine::Preferences::SetString(CatalogVersionKey, version);
  client_->RemoveObsoleteAssets(std::move(onComplete), std::move(onError));
}

engine::Task<CloudData> PylonAssets::LoadAll(engine::CancellationToken cancellationToken) {
  return Load({}, std::move(cancellationToken));
}

engine::Task<CloudData> PylonAssets::Load(std::vector<std::string> assets, engine::CancellationToken cancellationToken) {
  // Answered as data with an error code, not thrown; the requested names are handed back so the
  // caller can ask again.
  if (!ready_ || !client_) {
    CloudData notReady;
    notReady.AssetsRequested = std::move(assets);
    notReady.ErrorCode = Pylon::Assets::ErrorCode::ErrorOther;
    notReady.ErrorMessage = NotReadyMessage;
    co_return notReady;
  }
  std::exception_ptr failure;
  CloudData data;
  try {
    engine::CompletionSource<CloudData> source;
    engine::Task<CloudData> answered = source.Task();
    client_->Load(
        assets,
        [this, source](const std::map<std::string, std::string>& paths) mutable {
          engine::ordered_json json = engine::ordered_json::object();
          for (const auto& [name, path] : paths) json[name] = path;
          Log("Assets download succeeded: " + json.dump());
          CloudData loaded;
          loaded.AssetsLoaded = paths;
          source.TrySetResult(std::move(loaded));
        },
        [this, source](const std::vector<std::string>& requested, const std::vector<std::string>& missing,
                       Pylon::Assets::ErrorCode code, const std::string& message) mutable {
          Log("Assets download failed: " + NamesJson(missing).dump());
          CloudData failed;
          failed.AssetsRequested = requested;
          failed.AssetsMissing = missing;
          failed.ErrorCode = code;
          failed.ErrorMessage = message;
          // A refused download also completes the task normally, so callers must look at the error
          // fields and not wait for an exception.
          source.TrySetResult(std::move(failed));
        },
        [this](const std::map<std::string, std::string>& downloaded, const std::vector<std::string>& loading,
               double total, double loaded) {
          // One event serves all loads, so with two running at once a subscriber receives the
          // progress of both.
          if (!onProgress_.Empty()) onProgress_.Invoke(downloaded, loading, total, loaded);
        });
    const std::shared_ptr<engine::CancellationTokenSource> disposal = disposal_;
    // Either the caller's token or Dispose can end the wait, whichever comes first.
    engine::Task<CloudData> wait = engine::AttachCancellation(
        engine::AttachCancellation(std::move(answered), cancellationToken), disposal->Token());
    data = co_await wait;
  } catch (...) {
    failure = std::current_exception();
  }
  // Download errors reported by the SDK's callback came back as data above; what arrives here was
  // thrown, and it is logged and passed on to the caller.
  if (failure) {
    Log("Something went wrong: " + MessageOf(failure));
    std::rethrow_exception(failure);
  }
  co_return data;
}

}  // namespace Corvane::Framework::TeskPylon
