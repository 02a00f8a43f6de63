// The asset service over a scripted backend: the start-up step (online and offline), the
// catalogue kept in the preference store, obsolete files removed once per app version (a partial
// download of a catalogue asset kept for its resume), and downloads before the service is ready.
#include "framework/backend/PylonAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/crypto/Digest.h"
#include "engine/storage/Preferences.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/backend/SessionAdapter.h"
#include "framework/backend/pylon/Session.h"
#include "tests/support/framework/FakeSessionProvider.h"
#include "tests/support/framework/ScriptedBackend.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework::TeskPylon {
namespace pylon_assets_test {

namespace fs = std::filesystem;
using engine::net::ScriptedTransport;
using Json = engine::ordered_json;
using Strings = std::vector<std::string>;
using Framework::testing::FakeSessionProvider;

// Scripted answers are matched on this exact path, so a catalogue request sent anywhere else gets
// none of the replies set up here.
constexpr const char* kCatalogPath = "/apdrive/2/apps/dunmere-test/assets";


class PylonAssetsTest : public ::testing::Test {
 protected:
  // The service was already built with the session provider, and the adapter is put into that
  // provider only here, so each test starts with a registered player. The failure callback does
  // nothing: a refused registration shows up as the 2-second limit running out.
  void SetUp() override {
    backend.AnswerRegister("player-1", "customer-1");
    sessions->adapter = std::make_shared<SessionAdapter>(Pylon::Session::Create(backend.Parameters()));
    bool done = false;
    sessions->adapter->RegisterPlayer([&done] { done = true; }, [](Pylon::Session::ErrorCode) {});
    ASSERT_TRUE(engine.RunUntil([&done] { return done; }, 2.0));
  }

  // Each asset's hash and size are computed from its own name, because the files and downloads in
  // these tests hold their name as their content. For "kept.bin" that gives size 8 and the MD5 of
  // those 8 bytes. The modified time is in milliseconds.
  void AnswerCatalogue(const Strings& names) {
    Json assets = Json::array();
    for (const auto& name : names) {
      assets.push_back(Json{{"name", name},
                            {"hash", engine::crypto::HexLower(engine::crypto::Md5(name))},
                            {"url", "http://cdn.test/" + name},
                            {"size", name.size()},
                            {"modified", 1767225600999}});
    }
    backend.Transport().Script("POST", kCatalogPath, ScriptedTransport::Reply(200, Json{{"assets", assets}}.dump()));
  }

  // Reading the result at the end rethrows an exception from a faulted step, which completion
  // alone would not reveal.
  void RunStep() {
    auto step = assets->LoadInitAsync();
    ASSERT_TRUE(engine.RunUntil([&step] { return step.IsCompleted(); }, 2.0));
    step.Result();
  }

  void PutFiles(const Strings& names) {
    fs::create_directories(Pylon::Assets::Folder());
    for (const auto& name : names) std::ofstream(Pylon::Assets::Folder() / name) << name;
  }

  // Directory iteration has no defined order, so the names are sorted to compare with a fixed
  // list.
  Strings FilesLeft() const {
    Strings names;
    for (const auto& entry : fs::directory_iterator(Pylon::Assets::Folder())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  Strings Lines() const { return log.MessagesTagged(PylonAssets::Tag); }
  // Counts whole-line matches, so a test can tell a message logged once from one logged again by a
  // later load.
  long Said(const std::string& line) const {
    const Strings lines = Lines();
    return std::count(lines.begin(), lines.end(), line);
  }

  engine::Engine engine;
  testing::TeskLogCapture log;
  testing::ScriptedBackend backend;
  std::shared_ptr<FakeSessionProvider> sessions = std::make_shared<FakeSessionProvider>();
  // Must stay below the session provider, since members are initialised in declaration order and
  // this one takes the provider in its initialiser.
  std::shared_ptr<PylonAssets> assets = std::make_shared<PylonAssets>(sessions, nullptr);
};

TEST_F(PylonAssetsTest, TheStepKeepsTheCatalogueAndRemovesObsoleteFilesOncePerVersion) {
  // One listed and one unlisted asset, each with a finished file and a partial one. Both files of
  // "gone.bin" go, yet the log line counts 1, so the count is of assets and not of files.
  PutFiles({"kept.bin", "kept.bin.tmp", "gone.bin", "gone.bin.tmp"});
  AnswerCatalogue({"kept.bin"});
  std::vector<std::size_t> heard;
  // Subscribed before the step runs, as the step itself raises the event. Each entry is the size
  // of the catalogue that was announced.
  assets->OnMetadataLoaded().Add([&](const AssetMetadataMap& map) { heard.push_back(map.size()); });
  RunStep();
  EXPECT_TRUE(assets->IsReady());
  EXPECT_EQ(heard, std::vector<std::size_t>{1});
  // A partial download of an asset still listed stays for its resume.
  EXPECT_EQ(FilesLeft(), (Strings{"kept.bin", "kept.bin.tmp"}));
  // The stored version is what the later loads are compared with, so the next load under this
  // version skips the removal.
  EXPECT_EQ(engine::Preferences::GetString(PylonAssets::CatalogVersionKey), engine::Application::version());
  // The cached form has its own field names and keeps the time in whole seconds: 1767225600999 ms
  // becomes 1767225600, cut off and not rounded up to 1767225601.
  const Json cache = Json::parse(engine::Preferences::GetString(PylonAssets::CacheKey));
  EXPECT_EQ(cache, (Json{{"kept.bin",
                          {{"Name", "kept.bin"},
                           {"Hash", engine::crypto::HexLower(engine::crypto::Md5("kept.bin"))},
                           {"CdnUrl", "http://cdn.test/kept.bin"},
                           {"Size", 8},
                           {"Modified", 1767225600}}}}));
  EXPECT_EQ(Said("1 obsolete asset(s) have been removed."), 1);

  // The same version again: nothing is removed, nothing said about it.
  PutFiles({"gone.bin"});
  // A reload under the same version still announces the catalogue, so a second 1 is heard, but
  // leaves the unlisted file where it is.
  auto same = assets->LoadMetaData(nullptr, nullptr, {});
  ASSERT_TRUE(engine.RunUntil([&same] { return same.IsCompleted(); }, 2.0));
  EXPECT_TRUE(same.Result());
  EXPECT_EQ(FilesLeft(), (Strings{"gone.bin", "kept.bin", "kept.bin.tmp"}));
  EXPECT_EQ(Said("1 obsolete asset(s) have been removed."), 1);
  EXPECT_EQ(heard, (std::vector<std::size_t>{1, 1}));

  // A new version removes again.
  engine::Application::SetVersion("2.0.0");
  auto again = assets->LoadMetaData(nullptr, nullptr, {});
  ASSERT_TRUE(engine.RunUntil([&again] { return again.IsCompleted(); }, 2.0));
  EXPECT_TRUE(again.Result());
  EXPECT_EQ(FilesLeft(), (Strings{"kept.bin", "kept.bin.tmp"}));
  EXPECT_EQ(Said("1 obsolete asset(s) have been removed."), 2);

  // The catalogue outlives the service.
  PylonAssets later(sessions, nullptr);
  // This instance has loaded nothing, so its names, metadata and paths come from the preference
  // store. A name outside the catalogue has no path, and the answer is nullopt instead of a guess
  // at the folder.
  EXPECT_EQ(later.GetNames(), Strings{"kept.bin"});
  EXPECT_EQ(later.GetMetaData().at("kept.bin").ToString(),
            "Name: kept.bin, Hash: " + engine::crypto::HexLower(engine::crypto::Md5("kept.bin")) +
                ", URL: http://cdn.test/kept.bin, Size: 8, Modified: 1767225600");
  EXPECT_EQ(later.GetPath("kept.bin"), (Pylon::Assets::Folder() / "kept.bin").string());
  EXPECT_EQ(later.GetPath("gone.bin"), std::nullopt);
}

TEST_F(PylonAssetsTest, AFailedCatalogueStillMakesTheServiceReady) {
  // The refused names from the reply's body end up in the log line as a JSON array. Nothing is
  // written to the cache, so a failure cannot leave an empty catalogue behind in the store.
  backend.Transport().Script("POST", kCatalogPath, ScriptedTransport::Reply(404, R"({"failedAssets":["x"]})"));
  RunStep();
  EXPECT_TRUE(assets->IsReady());
  EXPECT_EQ(Lines(), Strings{"Assets metadata download failed: [\"x\"]"});
  EXPECT_FALSE(engine::Preferences::HasKey(PylonAssets::CacheKey));
  EXPECT_TRUE(assets->GetNames().empty());
}

TEST_F(PylonAssetsTest, OfflineTheStepEndsAtOnceAndLoadAnswersNotReady) {
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  auto step = assets->LoadInitAsync();
  // No frame has run since the call, so the step must finish inside it.
  EXPECT_TRUE(step.IsCompleted());
  EXPECT_FALSE(assets->IsReady());
  // Drops the registration request made in SetUp, so the check at the end sees only what Load
  // sends.
  backend.Transport().ClearRequests();
  auto load = assets->Load({"clue.bin"}, {});
  ASSERT_TRUE(load.IsCompleted());
  // The refusal arrives as ordinary data with the requested names echoed back, not as an
  // exception.
  const CloudData data = load.Result();
  EXPECT_EQ(data.AssetsRequested, Strings{"clue.bin"});
  EXPECT_EQ(data.ErrorCode, Pylon::Assets::ErrorCode::ErrorOther);
  EXPECT_EQ(data.ErrorMessage, "Assets service not ready yet!");
  EXPECT_TRUE(backend.Transport().Requests().empty());
}

TEST_F(PylonAssetsTest, ADownloadReportsProgressAndItsPaths) {
  AnswerCatalogue({"clue.bin"});
  RunStep();
  // The body equals the asset's name, so it agrees with the size and hash in the catalogue.
  backend.Transport().Script("GET", "/clue.bin", ScriptedTransport::Reply(200, "clue.bin"));
  std::vector<double> loaded;
  assets->OnProgress().Set([&](const auto&, const auto&, double total, double bytes) {
    EXPECT_EQ(total, 8.0);
    loaded.push_back(bytes);
  });
  auto load = assets->LoadAll({});
  ASSERT_TRUE(engine.RunUntil([&load] { return load.IsCompleted(); }, 2.0));
  const CloudData data = load.Result();
  EXPECT_EQ(data.ErrorCode, std::nullopt);
  EXPECT_EQ(data.AssetsLoaded, (std::map<std::string, std::string>{{"clue.bin", (Pylon::Assets::Folder() / "clue.bin").string()}}));
  // The whole body comes in one reply, so progress is reported once, with all 8 bytes.
  EXPECT_EQ(loaded, std::vector<double>{8.0});

  // Disposed, the service is not ready and a download is refused at once.
  assets->Dispose();
  EXPECT_FALSE(assets->IsReady());
  // The request list is empty here and is still refused, so readiness is tested before there is
  // any look at what was asked for.
  EXPECT_EQ(assets->Load({}, {}).Result().ErrorMessage, PylonAssets::NotReadyMessage);
}

}  // namespace pylon_assets_test
}  // namespace Corvane::Framework::TeskPylon
