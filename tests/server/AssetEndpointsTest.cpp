// The stand-in backend's assets: the catalogue of an app's folder for a signed-in player, and
// its files downloaded through the game's transport with Range, with the test switches that make
// the server ignore Range or break a transfer off.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/crypto/Digest.h"
#include "server/AssetEndpoints.h"
#include "tests/server/BackendClient.h"

namespace Dunmere::Backend::Testing {
namespace asset_endpoints_test {

namespace fs = std::filesystem;

// 1000 bytes that differ from place to place, so a wrong offset shows.
std::string AssetBytes() {
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes += static_cast<char>('a' + (i * 7 + i / 26) % 26);
  return bytes;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Downloaded {
  engine::net::HttpResult result;
  std::string file;
};

class AssetEndpointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path folder = backend.DataDir() / AssetEndpoints::kFolderName / backend.ClientId();
    fs::create_directories(folder);
    std::ofstream(folder / "clue.bin", std::ios::binary) << AssetBytes();
    std::ofstream(folder / "map one.json", std::ios::binary) << "{}";
    token = client.Register().body["accessToken"].get<std::string>();
  }

  Reply Catalogue(const json& request) {
    return client.Post("/apdrive/2/apps/" + backend.ClientId() + "/assets", request.dump(),
                       {{"Maltra-Access-Token", token}});
  }

  /// Downloads `url` into the scratch file (which holds `already` first).
  Downloaded Download(const std::string& url, const std::string& already, engine::net::HttpHeaders headers) {
    const fs::path file = backend.DataDir() / "download.part";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << already;
    auto result = std::make_shared<engine::net::HttpResult>();
    client.transport().Download(engine::net::HttpRequest{"GET", url, std::move(headers), ""},
                                engine::net::DownloadTarget{file, !already.empty()},
                                [result](const engine::net::HttpResult& r) { *result = r; });
    client.transport().Poll();
    return {*result, ReadFile(file)};
  }

  std::string ClueUrl() const { return backend.Url() + "/apdrive/files/" + backend.ClientId() + "/clue.bin"; }

  TestBackend backend;
  Client client{backend};
  std::string token;
};

TEST_F(AssetEndpointsTest, TheCatalogueListsEachFileWithItsDigestSizeAndAddress) {
  const Reply all = Catalogue({{"request", {{"variables", {{"app", json::object()}}}}}});
  ASSERT_EQ(all.status, 200);
  ASSERT_EQ(all.body["assets"].size(), 2u);
  json clue;
  for (const auto& asset : all.body["assets"]) {
    if (asset["name"] == "clue.bin") clue = asset;
  }
  EXPECT_EQ(clue["hash"], engine::crypto::HexLower(engine::crypto::Md5(AssetBytes())));
  EXPECT_EQ(clue["size"], 1000);
  EXPECT_GT(clue["modified"].get<std::int64_t>(), 1'700'000'000'000);
  EXPECT_EQ(clue["url"], ClueUrl());
  EXPECT_TRUE(all.body["failedAssets"].empty());

  // Names asked for: the ones missing are failed; a space is encoded in the address.
  const Reply some = Catalogue({{"request", json::object()}, {"names", {"map one.json", "gone.bin", "../apps.json"}}});
  ASSERT_EQ(some.status, 200);
  ASSERT_EQ(some.body["assets"].size(), 1u);
  EXPECT_EQ(some.body["assets"][0]["url"],
            backend.Url() + "/apdrive/files/" + backend.ClientId() + "/map%20one.json");
  EXPECT_EQ(some.body["failedAssets"], json::array({"gone.bin", "../apps.json"}));

  EXPECT_EQ(client.Post("/apdrive/2/apps/" + backend.ClientId() + "/assets", "{}").status, 401);
}

TEST_F(AssetEndpointsTest, ARangeGetsTheRestAndTheSwitchesIgnoreItOrBreakTheTransferOff) {
  const std::string bytes = AssetBytes();
  const Downloaded rest = Download(ClueUrl(), bytes.substr(0, 400), {{"Range", "bytes=400-1000"}});
  ASSERT_TRUE(rest.result.answered) << rest.result.error;
  EXPECT_EQ(rest.result.response.status, 206);
  EXPECT_EQ(engine::net::FindHeader(rest.result.response.headers, "Content-Range"), "bytes 400-999/1000");
  EXPECT_EQ(rest.file, bytes);

  backend.controls().IgnoreRange(true);
  const Downloaded whole = Download(ClueUrl(), bytes.substr(0, 400), {{"Range", "bytes=400-1000"}});
  EXPECT_EQ(whole.result.response.status, 200);
  EXPECT_EQ(whole.file, bytes.substr(0, 400) + bytes);
  backend.controls().IgnoreRange(false);

  // What arrived before the break stays in the file; the request is a network failure.
  backend.controls().BreakOffFilesAfter(400);
  const Downloaded cut = Download(ClueUrl(), "", {});
  EXPECT_FALSE(cut.result.answered);
  EXPECT_EQ(cut.file, bytes.substr(0, 400));
  backend.controls().BreakOffFilesAfter(std::nullopt);

  // An error's body is kept in the answer, never written to the file.
  const Downloaded missing = Download(backend.Url() + "/apdrive/files/" + backend.ClientId() + "/gone.bin", "kept", {});
  EXPECT_EQ(missing.result.response.status, 404);
  EXPECT_EQ(missing.file, "kept");
  EXPECT_NE(missing.result.response.body.find("No such asset"), std::string::npos);
}

TEST_F(AssetEndpointsTest, OnlyPlainFileNamesAreServed) {
  const std::vector<std::string> paths = {"/apdrive/files/" + backend.ClientId() + "/..%2Fbackend.sqlite3",
                                          "/apdrive/files/" + backend.ClientId() + "/..",
                                          "/apdrive/files/unknown-app/clue.bin"};
  for (const std::string& path : paths) {
    std::string text;
    const Reply reply = client.Get(path, {}, &text);
    EXPECT_TRUE(reply.status == 404 || reply.status == 400) << path << " " << reply.status;
    EXPECT_EQ(text.find("SQLite"), std::string::npos) << path;
  }
}

}  // namespace asset_endpoints_test
}  // namespace Dunmere::Backend::Testing
