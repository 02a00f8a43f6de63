// The SDK asset client over a scripted backend and CDN: resuming a broken-off download (same
// catalogue hash, changed hash, a server that ignores Range), the MD5 check, the names and
// addresses it refuses, and the checksum registry it keeps.
#include "framework/backend/pylon/Assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/crypto/Digest.h"
#include "engine/net/Gzip.h"
#include "engine/storage/FileSystem.h"
#include "tests/framework/backend/pylon/PylonFixture.h"

namespace Pylon::testing {
namespace assets_client_test {

namespace fs = std::filesystem;
using engine::net::ScriptedTransport;
using Strings = std::vector<std::string>;

constexpr const char* kCatalogPath = "/apdrive/2/apps/dunmere-test/assets";
constexpr std::size_t kAssetSize = 1000;
// A break after 400 of 1000 bytes leaves 600 to fetch. The resume cases below get their Range
// header and their second reply from these two sizes.
constexpr std::size_t kBrokenAfter = 400;

// Builds a repeating pattern of 23 characters starting at the seed. Different seeds give contents
// of equal length but with different hashes, so only the MD5 check can tell them apart, not the
// size.
std::string Bytes(char seed) {
  std::string bytes;
  for (std::size_t i = 0; i < kAssetSize; ++i) bytes += static_cast<char>(seed + static_cast<char>(i % 23));
  return bytes;
}

std::string Md5Hex(const std::string& bytes) { return engine::crypto::HexLower(engine::crypto::Md5(bytes)); }

// Reads in binary mode so that no byte is changed on the way. A file that does not exist gives
// empty text, not an error.
std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string CdnPath(const std::string& name) { return "/cdn/" + name; }

// Makes one catalogue entry; without a url it points at the CDN path for the name. The modified
// time is in milliseconds, and the answer table below expects 1767225600 seconds from
// 1767225600123.
Json Entry(const std::string& name, const std::string& hash, std::size_t size = kAssetSize,
           const std::string& url = "") {
  return Json{{"name", name},
              {"hash", hash},
              {"url", url.empty() ? "http://cdn.test" + CdnPath(name) : url},
              {"size", size},
              {"modified", 1767225600123}};
}

/// What one Load call reported.
struct LoadOutcome {
  // Either final callback sets done, but only the success callback sets ok. The load helper waits
  // on done, so a failure ends the wait as well.
  bool done = false;
  bool ok = false;
  std::map<std::string, std::string> paths;
  Strings requested;
  Strings missing;
  Assets::ErrorCode code = Assets::ErrorCode::ErrorOther;
  std::string message;
  std::vector<double> progress;
};

class AssetsClientTest : public PylonFixture {
 protected:
  void SetUp() override {
    session = NewSession();
    // The login has to be finished before the asset client starts to use the session.
    LogIn(session);
    client = std::make_shared<Assets>(session, true);
  }

  // This answer stays in place for repeated requests, and a later call replaces it. The resume
  // test relies on that to change the hash between two loads.
  void AnswerCatalogue(const Json& assets, const Json& failed = Json::array()) {
    transport->Script("POST", kCatalogPath,
                      ScriptedTransport::Reply(200, Json{{"assets", assets}, {"failedAssets", failed}}.dump()));
  }

  LoadOutcome Load(const Strings& names) {
    // The callbacks share ownership of the outcome. One that arrives after this helper has given
    // up then writes to a live object and not to a dead local.
    auto outcome = std::make_shared<LoadOutcome>();
    client->Load(
        names,
        [outcome](const std::map<std::string, std::string>& paths) {
          outcome->done = outcome->ok = true;
          outcome->paths = paths;
        },
        [outcome](const Strings& requested, const Strings& missing, Assets::ErrorCode code, const std::string& message) {
          outcome->done = true;
          outcome->requested = requested;
          outcome->missing = missing;
          outcome->code = code;
          outcome->message = message;
        },
        [outcome](const std::map<std::string, std::string>&, const Strings&, double, double loaded) {
          outcome->progress.push_back(loaded);
        });
    // Runs frames until a final callback arrives, 20 at most, so a load that never reports fails
    // the test instead of hanging it.
    for (int frame = 0; frame < 20 && !outcome->done; ++frame) Frame();
    EXPECT_TRUE(outcome->done);
    return *outcome;
  }

  /// The checksum registry as written to disk.
  Json Registry() const {
    auto stored = engine::RealFileSystem()->ReadFile(Assets::ChecksumsPath());
    // No file on disk counts as an empty registry. A file that exists must unpack within the size
    // limit and parse as JSON, or the test fails.
    if (!stored) return Json::object();
    auto text = engine::net::GzipDecompress(*stored, Assets::kLargestChecksums);
    Json json;
    EXPECT_TRUE(text && engine::TryParseJson(*text, json));
    return json;
  }

  // Tells two cases apart: no value means that the file was never requested, and empty text means
  // that it was requested without a Range header.
  std::optional<std::string> RangeOfLast(const std::string& name) const {
    const auto requests = transport->RequestsTo("GET", CdnPath(name));
    if (requests.empty()) return std::nullopt;
    return engine::net::FindHeader(requests.back().headers, "Range");
  }

  std::shared_ptr<Session> session;
  std::shared_ptr<Assets> client;
};

struct ResumeCase {
  const char* name;
  /// The catalogue names new content (a new hash) after the break.
  bool contentChanged;
  /// The CDN answers a Range with the whole file.
  bool ignoresRange;
  /// The second attempt's Range header ("" for none).
  const char* range;
  bool secondSucceeds;
};

// GoogleTest calls this to show a parameter, so a failure prints the case name and not the raw
// bytes of the struct.
void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

class AssetsResumeTest : public AssetsClientTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(AssetsResumeTest, ABrokenOffDownloadResumesOnlyWhileItsHashStands) {
  const ResumeCase& c = GetParam();
  const std::string first = Bytes('a');
  // New content has the same length as the old one but another hash. Only the hash in the
  // catalogue shows that the saved 400 bytes no longer fit.
  const std::string now = c.contentChanged ? Bytes('A') : first;
  const fs::path file = Assets::Folder() / "clue.bin";
  const fs::path partial = Assets::Folder() / "clue.bin.tmp";

  AnswerCatalogue(Json::array({Entry("clue.bin", Md5Hex(first))}));
  transport->ScriptOnce("GET", CdnPath("clue.bin"), ScriptedTransport::BrokenOff(first.substr(0, kBrokenAfter)));
  const LoadOutcome broken = Load({"clue.bin"});
  EXPECT_FALSE(broken.ok);
  EXPECT_EQ(broken.missing, Strings{"clue.bin"});
  EXPECT_EQ(broken.message, "Unable to load");
  EXPECT_EQ(FileText(partial), first.substr(0, kBrokenAfter));
  // The record under the .tmp name holds the hash of the complete expected file, not of the 400
  // bytes on disk. The next load compares it with the catalogue to decide whether to resume.
  EXPECT_EQ(Registry()["clue.bin.tmp"], Md5Hex(first));

  AnswerCatalogue(Json::array({Entry("clue.bin", Md5Hex(now))}));
  // Only the SameHash case gets the last 600 bytes with status 206. The other two get the whole
  // file with status 200, one because it asked for no range and one because the server ignored it.
  const std::string rest = c.ignoresRange || c.contentChanged ? now : now.substr(kBrokenAfter);
  transport->ScriptOnce("GET", CdnPath("clue.bin"), ScriptedTransport::Reply(c.ignoresRange || c.contentChanged ? 200 : 206, rest));
  const LoadOutcome second = Load({"clue.bin"});
  EXPECT_EQ(RangeOfLast("clue.bin"), std::string(c.range));
  EXPECT_EQ(second.ok, c.secondSucceeds);
  // When the server ignores the range, its 1000 bytes are added to the 400 already saved, which
  // makes 1400 bytes with the wrong MD5.
  if (!c.secondSucceeds) {
    // The appended file fails its check: it goes with its records, and the next try starts over.
    EXPECT_EQ(second.missing, Strings{"clue.bin"});
    EXPECT_FALSE(fs::exists(partial));
    EXPECT_FALSE(Registry().contains("clue.bin"));
    EXPECT_FALSE(Registry().contains("clue.bin.tmp"));
    transport->ScriptOnce("GET", CdnPath("clue.bin"), ScriptedTransport::Reply(200, now));
    const LoadOutcome third = Load({"clue.bin"});
    EXPECT_EQ(RangeOfLast("clue.bin"), "");
    EXPECT_TRUE(third.ok);
  }
  // All cases must end alike, whether they took two loads or three: the full file under its final
  // name, no partial file, and one registry record without the .tmp entry.
  EXPECT_EQ(FileText(file), now);
  EXPECT_FALSE(fs::exists(partial));
  EXPECT_EQ(Registry(), (Json{{"clue.bin", Md5Hex(now)}}));
}

// The range starts at the 400 bytes already saved and ends at the catalogue size, 1000.
// ChangedHash expects no range, since its partial file belongs to the old content.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetsResumeTest,
    ::testing::Values(ResumeCase{"SameHash", false, false, "bytes=400-1000", true},
                      ResumeCase{"ChangedHash", true, false, "", true},
                      ResumeCase{"ServerIgnoresRange", false, true, "bytes=400-1000", false}),
    [](const ::testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

TEST_F(AssetsClientTest, AFileWithTheWrongMd5IsDeletedAndStopsTheBatchAfterTheGoodOnes) {
  const std::string good = Bytes('a');
  const std::string bad = Bytes('k');
  // Queued in name order: "a-good" first.
  AnswerCatalogue(Json::array({Entry("b-bad", Md5Hex(good)), Entry("a-good", Md5Hex(good)), Entry("c-never", Md5Hex(good))}));
  transport->Script("GET", CdnPath("a-good"), ScriptedTransport::Reply(200, good));
  transport->Script("GET", CdnPath("b-bad"), ScriptedTransport::Reply(200, bad));
  // An empty list asks for everything in the catalogue. The failure callback hands back the list
  // as it was passed, so requested is empty even though three files were due.
  const LoadOutcome outcome = Load({});
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.requested, Strings{});
  // Only the file that failed is named. The batch stops there, so c-never is neither fetched nor
  // reported as missing.
  EXPECT_EQ(outcome.missing, Strings{"b-bad"});
  EXPECT_EQ(outcome.code, Assets::ErrorCode::ErrorOther);
  EXPECT_EQ(outcome.message, "Unable to load");
  // Progress is reported once, with the 1000 bytes of a-good. The bytes of the rejected file are
  // not counted.
  EXPECT_EQ(outcome.progress, std::vector<double>{static_cast<double>(kAssetSize)});
  EXPECT_FALSE(fs::exists(Assets::Folder() / "b-bad"));
  EXPECT_FALSE(fs::exists(Assets::Folder() / "b-bad.tmp"));
  EXPECT_TRUE(transport->RequestsTo("GET", CdnPath("c-never")).empty());
  EXPECT_EQ(Registry(), (Json{{"a-good", Md5Hex(good)}}));
  EXPECT_EQ(client->Get("a-good"), (Assets::Folder() / "a-good").string());
  EXPECT_EQ(client->Get("b-bad"), std::nullopt);

  // The good file is recognised next time and not fetched again.
  transport->ClearRequests();
  AnswerCatalogue(Json::array({Entry("a-good", Md5Hex(good))}));
  const LoadOutcome again = Load({"a-good"});
  EXPECT_TRUE(again.ok);
  EXPECT_TRUE(again.progress.empty());
  EXPECT_TRUE(transport->RequestsTo("GET", CdnPath("a-good")).empty());
  EXPECT_EQ(again.paths, (std::map<std::string, std::string>{{"a-good", (Assets::Folder() / "a-good").string()}}));
}

TEST_F(AssetsClientTest, ANameThatIsNotOnePlainFileNameIsRefusedAsMissing) {
  // The last name is given with its length so that the zero byte stays inside it. Without the
  // length it would be just "a", an ordinary file name.
  const Strings names = {"../prefs.json", "sub/clue.bin", "sub\\clue.bin", "..", ".", "", std::string("a\0b", 3)};
  for (const std::string& name : names) {
    transport->ClearRequests();
    // A fit file stands next to each bad name. It is not fetched either, so one refused name stops
    // the whole load before the first download.
    AnswerCatalogue(Json::array({Entry(name, Md5Hex(Bytes('a'))), Entry("fine.bin", Md5Hex(Bytes('a')))}));
    const LoadOutcome outcome = Load({});
    EXPECT_FALSE(outcome.ok) << name;
    EXPECT_EQ(outcome.missing, Strings{name});
    EXPECT_EQ(outcome.code, Assets::ErrorCode::ErrorAssetNotFound);
    EXPECT_EQ(outcome.message, "Assets not found");
    EXPECT_EQ(transport->RequestsTo("GET", CdnPath("fine.bin")).size(), 0u) << name;
    EXPECT_EQ(client->Get(name), std::nullopt) << name;
  }
  EXPECT_EQ(PylonAssetsUtil::AssetFileFullPath("../Pylon"), std::nullopt);
}

TEST_F(AssetsClientTest, OnlyHttpAddressesAreFetched) {
  // The last address has no scheme at all and is refused like the ones with a foreign scheme.
  for (const std::string url : {"file:///etc/passwd", "ftp://cdn.test/clue.bin", "cdn.test/clue.bin"}) {
    transport->ClearRequests();
    AnswerCatalogue(Json::array({Entry("clue.bin", Md5Hex(Bytes('a')), kAssetSize, url)}));
    const LoadOutcome outcome = Load({"clue.bin"});
    EXPECT_FALSE(outcome.ok) << url;
    EXPECT_EQ(outcome.missing, Strings{"clue.bin"}) << url;
    EXPECT_EQ(transport->Requests().size(), 1u) << url;  // the catalogue only
  }
}

TEST_F(AssetsClientTest, AllFilesAlreadyValidAreReportedThroughTheQueueWithoutADownload) {
  const std::string bytes = Bytes('a');
  AnswerCatalogue(Json::array({Entry("clue.bin", Md5Hex(bytes))}));
  transport->Script("GET", CdnPath("clue.bin"), ScriptedTransport::Reply(200, bytes));
  // The first load puts the file and its registry record on disk. The second one below depends on
  // both to skip the download.
  ASSERT_TRUE(Load({"clue.bin"}).ok);
  transport->ClearRequests();

  bool called = false;
  // Load is called on the client directly because the helper runs frames by itself, and this test
  // has to look between two of them. The failure and progress callbacks may be null.
  client->Load({"clue.bin"}, [&](const std::map<std::string, std::string>&) { called = true; }, nullptr, nullptr);
  Frame();  // the catalogue answer
  EXPECT_FALSE(called);
  Frame();  // the queued success
  EXPECT_TRUE(called);
  EXPECT_TRUE(transport->RequestsTo("GET", CdnPath("clue.bin")).empty());
}

TEST_F(AssetsClientTest, TheCatalogueAnswerTable) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    bool ok;
    Assets::ErrorCode code;
    std::string message;
    Strings missing;
  };
  const Strings requested = {"clue.bin"};
  // The hash "h" matches no file, yet the first row succeeds: reading the answer does not check
  // contents. When the answer names no failed files, as with the 500 and the unreadable page,
  // every requested name is reported as missing.
  const std::vector<Case> cases = {
      {"found", 200, Json{{"assets", Json::array({Entry("clue.bin", "h")})}}.dump(), true, {}, "", {}},
      {"404 with failed", 404, R"({"failedAssets":["clue.bin"]})", false, Assets::ErrorCode::ErrorAssetNotFound,
       "Assets not found", {"clue.bin"}},
      {"500", 500, "boom", false, Assets::ErrorCode::ErrorOther, "boom", requested},
      {"not JSON", 200, "<html>", false, Assets::ErrorCode::ErrorOther, "", requested},
  };
  for (const auto& c : cases) {
    engine::net::HttpResult result;
    result.answered = true;
    result.response.status = c.status;
    result.response.body = c.body;
    const auto outcome = Assets::ReadMetadataAnswer(result, requested);
    EXPECT_EQ(outcome.ok, c.ok) << c.name;
    if (!c.ok) {
      EXPECT_EQ(outcome.code, c.code) << c.name;
      // An empty expected message means that the text is not checked. The row with unreadable JSON
      // uses this and still checks the code and the missing names.
      if (!c.message.empty()) {
        EXPECT_EQ(outcome.message, c.message) << c.name;
      }
      EXPECT_EQ(outcome.missing, c.missing) << c.name;
    } else {
      EXPECT_EQ(outcome.assets.at("clue.bin").Modified, 1767225600) << c.name;
    }
  }
  const Json body = Json::parse(Assets::MetadataRequestBody(R"({"level":3})", {}));
  // The given JSON text ends up as the app object under request.variables. The comparison covers
  // the whole body, so it also shows that an empty name list adds no names member.
  EXPECT_EQ(body, (Json{{"request", {{"variables", {{"app", {{"level", 3}}}}}}}}));
  EXPECT_EQ(Json::parse(Assets::MetadataRequestBody("{}", {"a"}))["names"], Json::array({"a"}));
}

TEST_F(AssetsClientTest, AnUnreadableRegistryCountsAsEmptyWithAWarning) {
  fs::create_directories(Assets::ChecksumsPath().parent_path());
  // The stream is a temporary that closes at the end of this statement, so the bad content is on
  // disk before the load begins. The directory is made first because a stream does not create it.
  std::ofstream(Assets::ChecksumsPath(), std::ios::binary) << "not gzip";
  const std::string bytes = Bytes('a');
  AnswerCatalogue(Json::array({Entry("clue.bin", Md5Hex(bytes))}));
  transport->Script("GET", CdnPath("clue.bin"), ScriptedTransport::Reply(200, bytes));
  EXPECT_TRUE(Load({"clue.bin"}).ok);
  bool warned = false;
  for (const auto& line : log.Lines()) warned = warned || line.message.find("Failed to read checksums: ") != std::string::npos;
  EXPECT_TRUE(warned);
  // The broken registry is replaced by a readable one that holds the new record, so one unreadable
  // file does not block later loads. The next check shows that writing it leaves no temporary file
  // behind.
  EXPECT_EQ(Registry(), (Json{{"clue.bin", Md5Hex(bytes)}}));
  EXPECT_FALSE(fs::exists(engine::TempFileFor(Assets::ChecksumsPath())));
}

TEST_F(AssetsClientTest, ADisposedClientCallsNothingBack) {
  AnswerCatalogue(Json::array({Entry("clue.bin", Md5Hex(Bytes('a')))}));
  // The download is held open so that the client can be disposed while a request is under way.
  // Both final callbacks set the same flag, since neither may run afterwards.
  transport->Hold("GET", CdnPath("clue.bin"));
  bool called = false;
  client->Load({"clue.bin"}, [&](const auto&) { called = true; }, [&](const auto&, const auto&, auto, const auto&) {
    called = true;
  });
  Frame();
  Frame();
  EXPECT_EQ(transport->InFlight(), 1u);
  client->Dispose();
  // Dispose itself takes the request out of flight. The release and the three frames after it give
  // a late answer its chance to reach a callback.
  EXPECT_EQ(transport->InFlight(), 0u);
  transport->ReleaseAll();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(called);
  // Calls back into a disposed client are refused by an exception, even for a lookup that would
  // need no request.
  EXPECT_THROW(client->Get("clue.bin"), engine::ObjectDisposedException);
}

}  // namespace assets_client_test
}  // namespace Pylon::testing
