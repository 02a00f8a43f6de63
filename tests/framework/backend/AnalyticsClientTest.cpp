/*
 * Drives the client through scripted server answers, hand-stepped time and a temporary folder,
 * checking when events are posted, kept, saved and reloaded. Logged events gather in batches, a
 * flush posts them, and polling the transport delivers the answer that decides whether they stay.
 * Going to background or quitting writes the remaining batches to a gzip file, which the next
 * client reads while it is constructed. Tests therefore play an app restart by destroying one
 * client and making another over the same folder.
 */
#include "framework/backend/pylon/AnalyticsClient.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/Gzip.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/storage/FaultyFileSystem.h"

namespace Pylon {
namespace {

using engine::ordered_json;
using engine::net::ScriptedTransport;

constexpr const char* kPath = "/hoarder/2/apps/dunmere-dev/events/player";
constexpr double kFrame = 0.1;

// Holds what outlives a single client: server script, files, credentials and log lines. Clients
// keep callbacks into the fixture, so they are locals of the test and die before it.
class AnalyticsClientTest : public ::testing::Test {
 protected:
  AnalyticsClientTest() {
    // Process id and test name keep parallel runs apart. A parameterized test's name contains a
    // slash, which nests the folder, so create_directories has to make the parents too.
    folder = std::filesystem::temp_directory_path() /
             ("dunmere-analytics-client-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A file left by an earlier run would be loaded by the first client and add batches the test
    // never logged.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The standing answer is success; a test's ScriptOnce replaces it for one post, after which
    // this one applies again.
    transport.Script("POST", kPath, ScriptedTransport::Reply(204));
  }
  ~AnalyticsClientTest() override { std::filesystem::remove_all(folder); }

  std::unique_ptr<AnalyticsClient> MakeClient() {
    AnalyticsClient::Context context;
    context.transport = &transport;
    context.url = std::string("http://127.0.0.1:1") + kPath;
    // The token and player callbacks read the fixture's fields when called, so a test can change
    // either between clients. The file system is taken here, so replacing it affects only clients
    // made later.
    context.accessToken = [this] { return token; };
    context.playerId = [this] { return player; };
    context.appEnv = [] { return std::string("env"); };
    context.sessionReady = [] { return true; };
    context.fileSystem = fileSystem;
    context.dataFolder = folder;
    context.log = [this](const std::string& line) { lines.push_back(line); };
    return std::make_unique<AnalyticsClient>(std::move(context));
  }

  // Runs frames, updating the client and delivering answers, until `seconds` of time passed.
  void Run(AnalyticsClient& client, double seconds) {
    // The small slack absorbs rounding: ten additions of 0.1 give slightly less than 1.0, which
    // would otherwise let an eleventh frame run.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) {
      // Time moves first, so the update sees the new clock, and polling comes last, so a post made
      // in this frame can be answered in it.
      engine.Step(kFrame);
      client.Update();
      transport.Poll();
    }
  }

  // The batches of every post, inflated.
  std::vector<ordered_json> Posts() const {
    std::vector<ordered_json> posts;
    for (const auto& request : transport.RequestsTo("POST", kPath)) {
      posts.push_back(ordered_json::parse(*engine::net::GzipDecompress(request.body, 1 << 24))["batches"]);
    }
    return posts;
  }
  // Returns an empty string when there is no file, so a check that some text is absent also needs
  // one that other text is present.
  std::string SavedFile() const {
    auto bytes = engine::RealFileSystem()->ReadFile(folder / AnalyticsClient::FileName);
    return bytes ? *engine::net::GzipDecompress(*bytes, 1 << 24) : std::string();
  }

  engine::Engine engine;
  ScriptedTransport transport;
  std::shared_ptr<engine::FileSystem> fileSystem = engine::RealFileSystem();
  std::filesystem::path folder;
  std::string token = "token-a";
  std::string player = "player-a";
  std::vector<std::string> lines;
};

TEST_F(AnalyticsClientTest, FlushesEveryTenSecondsWhileYoungThenEveryMinute) {
  auto client = MakeClient();
  std::vector<double> postTimes;
  double now = 0;
  for (int second = 0; second < 200; ++second) {
    // One event a second means there is something to post whenever a flush falls due.
    client->Log("tick", ordered_json::object());
    const std::size_t before = transport.RequestsTo("POST", kPath).size();
    Run(*client, 1.0);
    now += 1.0;
    if (transport.RequestsTo("POST", kPath).size() > before) postTimes.push_back(now);
  }
  // Posts at 10, 20, ... 60 s of age, then 120 and 180.
  ASSERT_EQ(postTimes.size(), 8u);
  EXPECT_NEAR(postTimes[0], 10.0, 0.2);
  EXPECT_NEAR(postTimes[5], 60.0, 0.2);
  EXPECT_NEAR(postTimes[6], 120.0, 0.2);
  EXPECT_NEAR(postTimes[7], 180.0, 0.2);
  const auto last = Posts().back();
  // A minute of events travels as one batch, since neither token nor environment changed between
  // them.
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0]["accessToken"], "token-a");
  EXPECT_EQ(last[0]["appEnv"], "env");
  EXPECT_EQ(transport.RequestsTo("POST", kPath)[0].headers[1].second, "gzip");
}

struct StatusCase {
  int status;
  bool kept;
};
// Makes a failing case print its status instead of the raw bytes of the struct.
void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.status; }

class PostStatus : public AnalyticsClientTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(PostStatus, KeepsTheBatchesUnlessTheServerTookThem) {
  // Only the first post gets the tested status; the second gets the fixture's 204, which is why no
  // batch is left at the end in any case.
  transport.ScriptOnce("POST", kPath, ScriptedTransport::Reply(GetParam().status, "{}"));
  auto client = MakeClient();
  client->Log("first", ordered_json::object());
  client->Flush();
  transport.Poll();
  EXPECT_EQ(client->Batches().size(), GetParam().kept ? 1u : 0u);
  client->Log("second", ordered_json::object());
  client->Flush();
  transport.Poll();
  const auto posts = Posts();
  ASSERT_EQ(posts.size(), 2u);
  // Kept events go again, in one batch with the newer ones (the token did not change).
  EXPECT_EQ(posts[1][0]["events"].size(), GetParam().kept ? 2u : 1u);
  EXPECT_TRUE(client->Batches().empty());
}

INSTANTIATE_TEST_SUITE_P(Statuses, PostStatus,
                         ::testing::Values(StatusCase{200, false}, StatusCase{204, false}, StatusCase{400, true},
                                           StatusCase{401, true}, StatusCase{500, true}),
                         [](const auto& info) { return std::to_string(info.param.status); });

TEST_F(AnalyticsClientTest, BatchesSavedOnBackgroundWithoutTokenAreSentByTheNextClient) {
  // Without an answer the background post confirms nothing, so its events have to survive in the
  // file.
  transport.ScriptOnce("POST", kPath, ScriptedTransport::NoAnswer());
  {
    auto client = MakeClient();
    client->Log("custom_level_start", ordered_json{{"up.is_new_user", "1"}});
    client->OnBackground();
    transport.Poll();
  }
  const std::string saved = SavedFile();
  EXPECT_EQ(saved.find("token-a"), std::string::npos);
  // Proves that a batch really was saved, as the token check above would also pass on an empty
  // string.
  EXPECT_NE(saved.find("player-a"), std::string::npos);

  token = "token-b";
  auto next = MakeClient();
  // The batch is there before anything is logged or flushed, so it came from the file during
  // construction.
  ASSERT_EQ(next->Batches().size(), 1u);
  next->Flush();
  transport.Poll();
  const auto posts = Posts();
  ASSERT_EQ(posts.size(), 2u);
  ASSERT_EQ(posts[1][0]["events"].size(), 2u);
  EXPECT_EQ(posts[1][0]["events"][0]["type"], "custom_level_start");
  // Going to background logs an event of its own, which is saved and sent with the caller's.
  EXPECT_EQ(posts[1][0]["events"][1]["type"], "App Goes Background");
  // The file holds no token, so the reloaded batch goes out under the one current at that time.
  EXPECT_EQ(posts[1][0]["accessToken"], "token-b");
}

// The quit's save replaces the background's, whose batches the server has taken since.
TEST_F(AnalyticsClientTest, EventsLoggedAfterTheLastPostAreSavedAtQuitAndSentByTheNextClient) {
  {
    auto client = MakeClient();
    client->Log("posted", ordered_json::object());
    client->OnBackground();
    transport.Poll();
    // The background save still lists the posted event at this point, although the server has
    // taken it; the quit must overwrite that file.
    ASSERT_TRUE(client->Batches().empty());
    client->Log("after_the_post", ordered_json::object());
    client->OnQuit();
    transport.Poll();
  }
  // Quitting saves but does not post, so the background's post is still the only one.
  ASSERT_EQ(Posts().size(), 1u);
  EXPECT_EQ(SavedFile().find("token-a"), std::string::npos);

  auto next = MakeClient();
  next->Flush();
  transport.Poll();
  const auto posts = Posts();
  ASSERT_EQ(posts.size(), 2u);
  ASSERT_EQ(posts[1].size(), 1u);
  ASSERT_EQ(posts[1][0]["events"].size(), 1u);
  EXPECT_EQ(posts[1][0]["events"][0]["type"], "after_the_post");
}

TEST_F(AnalyticsClientTest, ASavedBatchOfAnotherPlayerIsDropped) {
  transport.ScriptOnce("POST", kPath, ScriptedTransport::NoAnswer());
  {
    auto client = MakeClient();
    client->Log("theirs", ordered_json::object());
    client->OnBackground();
    transport.Poll();
  }
  player = "player-b";
  auto next = MakeClient();
  next->Log("mine", ordered_json::object());
  next->Flush();
  transport.Poll();
  const auto posts = Posts();
  ASSERT_EQ(posts.size(), 2u);
  ASSERT_EQ(posts[1].size(), 1u);
  EXPECT_EQ(posts[1][0]["events"][0]["type"], "mine");
  // The two are the logged event and the one added on going to background. Lines from both clients
  // collect in the same list, hence the index.
  EXPECT_EQ(lines[1], "Dropping 2 events of another player");
}

TEST_F(AnalyticsClientTest, SavedDataAboveThreeMegabytesIsPurgedOldestFirst) {
  ordered_json saved{{"batches", ordered_json::array()}};
  // Forty batches of about 100 kB make roughly 4 MB of JSON. The repeated filler compresses to far
  // less, so the limit has to apply to the inflated text, leaving around thirty batches.
  const std::string filler(100'000, 'x');
  for (int i = 0; i < 40; ++i) {
    saved["batches"].push_back({{"playerId", "player-a"},
                                {"appEnv", "env"},
                                {"events", ordered_json::array({{{"type", "e" + std::to_string(i)},
                                                                 {"parameters", {{"f", filler}}}}})}});
  }
  engine::WriteFileAtomically(*fileSystem, folder / AnalyticsClient::FileName, engine::net::GzipCompress(saved.dump()));
  auto client = MakeClient();
  ASSERT_FALSE(client->Batches().empty());
  EXPECT_LT(client->Batches().size(), 40u);
  EXPECT_GT(client->Batches().size(), 25u);
  // The last batch written must survive, which shows that purging starts at the front.
  EXPECT_EQ(client->Batches().back().events[0]["type"], "e39");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("Purging ", 0), 0u) << lines[0];
}

TEST_F(AnalyticsClientTest, AnUnreadableFileIsKeptAsideAndTheClientStartsEmpty) {
  engine::WriteFileAtomically(*fileSystem, folder / AnalyticsClient::FileName, "not gzip");
  auto client = MakeClient();
  EXPECT_TRUE(client->Batches().empty());
  // The bad file must leave its normal name, or the next start would read it again.
  EXPECT_FALSE(std::filesystem::exists(folder / AnalyticsClient::FileName));
  EXPECT_TRUE(std::filesystem::exists(folder / (std::string(AnalyticsClient::FileName) + ".corrupt-1")));
}

TEST_F(AnalyticsClientTest, AKillDuringTheSaveLeavesTheOldOrTheNewFileWhole) {
  // Replaces the standing answer for the whole test, so no post ever clears a batch and each later
  // save contains the old event as well.
  transport.Script("POST", kPath, ScriptedTransport::NoAnswer());
  {
    auto client = MakeClient();
    client->Log("old", ordered_json::object());
    client->OnBackground();
    transport.Poll();
  }
  const std::string old = SavedFile();
  // Each pass cuts the power one file operation later, until a save finishes without reaching the
  // fault.
  for (int step = 1;; ++step) {
    auto faulty = std::make_shared<engine::FaultyFileSystem>();
    fileSystem = faulty;
    auto client = MakeClient();
    client->Log("new", ordered_json::object());
    // Armed after construction, so that reading the old file cannot be the operation that fails.
    faulty->FailAt(step, engine::FaultyFileSystem::Fault::PowerLoss);
    client->OnBackground();
    transport.Poll();
    const bool failed = faulty->Failed();
    client.reset();
    // The rewrite further down goes through this pointer and needs a working file system again.
    fileSystem = engine::RealFileSystem();
    const std::string now = SavedFile();
    SCOPED_TRACE(step);
    const bool isOld = now == old;
    // A complete new file holds both events, because the client loaded the old batch before
    // logging. The quotes match whole JSON strings.
    const bool isNew = now.find("\"new\"") != std::string::npos && now.find("\"old\"") != std::string::npos;
    EXPECT_TRUE(isOld || isNew) << now;
    if (!failed) break;
    // Start each step from the old file again.
    engine::WriteFileAtomically(*fileSystem, folder / AnalyticsClient::FileName, engine::net::GzipCompress(old));
    // Keeps the loop finite should the fault be reached on every pass.
    ASSERT_LT(step, 20);
  }
}

// A save writes the text of each event once and keeps it; the file must still read as the
// batches' own dump, across a load, events added to a loaded batch and a new batch after it.
TEST_F(AnalyticsClientTest, TheSavedFileIsTheDumpOfItsBatchesAcrossLoadsAndAdditions) {
  // The first two clients run without a token, so the second one's event can join the batch it
  // loaded.
  token.clear();
  {
    auto client = MakeClient();
    // Quote, backslash, non-ASCII letter and control character exercise the escaping, which must
    // survive being written, loaded and written again.
    client->Log("first", ordered_json{{"text", "quote \" slash \\ \u00e9 \x01 end"}, {"n", 1.5}});
    client->OnQuit();
  }
  {
    auto client = MakeClient();
    ASSERT_EQ(client->Batches().size(), 1u);
    client->Log("second", ordered_json::object());
    client->OnQuit();
  }
  // An event logged under a token does not join the tokenless batch, so the third client starts a
  // second one.
  token = "token-b";
  {
    auto client = MakeClient();
    client->Log("third", ordered_json{{"list", ordered_json::array({1, "two"})}});
    client->OnQuit();
  }
  const std::string saved = SavedFile();
  const auto document = ordered_json::parse(saved);
  // Parsing keeps key order and dumping is compact, so equality means the file matches the
  // library's output byte for byte, including separators and escapes.
  EXPECT_EQ(saved, document.dump());
  const auto& batches = document["batches"];
  ASSERT_EQ(batches.size(), 2u);
  ASSERT_EQ(batches[0]["events"].size(), 2u);
  EXPECT_EQ(batches[0]["events"][0]["type"], "first");
  EXPECT_EQ(batches[0]["events"][0]["parameters"]["text"], "quote \" slash \\ \u00e9 \x01 end");
  EXPECT_EQ(batches[0]["events"][1]["type"], "second");
  ASSERT_EQ(batches[1]["events"].size(), 1u);
  EXPECT_EQ(batches[1]["events"][0]["type"], "third");
  EXPECT_EQ(batches[1].begin().key(), "playerId");
}

}  // namespace
}  // namespace Pylon
