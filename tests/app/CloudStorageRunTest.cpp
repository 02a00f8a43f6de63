// The cloud storage against the stand-in backend itself: a compressed value written by the
// framework's storage service reads back decoded, and a device that knows no hash for a key the
// backend holds goes through the conflict, sees both texts and forces its resolution.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/HttpClientTransport.h"
#include "engine/storage/Preferences.h"
#include "framework/backend/IStorageProvider.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/backend/pylon/SdkSettings.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "server/testing/TestBackend.h"
#include "tests/support/framework/FrameworkComposition.h"

namespace Corvane::App {
namespace cloud_storage_run_test {

using Dunmere::Backend::Testing::TestBackend;
using Framework::TeskPylon::StoragePayload;
using Pylon::Storage;

// Drives the framework's storage service over real HTTP against a backend that lives inside the
// fixture. The fixture points the SDK at that backend, starts the framework and takes the storage
// provider from its gateway. Each storage call returns a task, and Finish runs the engine until
// that task completes, so nothing moves between calls. The order of the test matters: the first
// write puts the value on the backend, deleting the local hashes makes the device look new, and
// only then can the next write meet a conflict.
struct CaseFile {
  int level = 0;
  std::string suspect;
  std::vector<std::string> clues;
  // The order here is the order of the fields in the JSON text; the test compares a whole literal
  // that begins with level, then suspect, then clues, so reordering the members breaks it.
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("level", &CaseFile::level), engine::JsonMember("suspect", &CaseFile::suspect),
                      engine::JsonMember("clues", &CaseFile::clues)};
  }
};

class CloudStorageRunTest : public ::testing::Test {
 protected:
  CloudStorageRunTest() {
    fw.backendMode = Framework::testing::FrameworkComposition::Backend::Scripted;
    fw.Compose();
    // Transport and address go in before Start, so that what the framework sends while starting
    // already reaches this test's backend.
    Pylon::SdkSettings::SetTransport(std::make_shared<engine::net::HttpClientTransport>());
    Pylon::SdkSettings::SetServerUrl(backend.Url());
    fw.Start();
    // GoogleTest's fatal ASSERT cannot be used in a constructor, so a gateway that never gets
    // ready is reported here and the test body makes its own check before using the storage.
    EXPECT_TRUE(fw.engine.RunUntil([this] { return fw.Gateway()->IsReady(); }, 10.0));
    storage = fw.Gateway()->Services().Storage();
  }
  template <class T>
  T Finish(engine::Task<T>& task) {
    // The task makes progress only while the engine runs, so waiting means running it, up to the
    // limit of 5.0.
    EXPECT_TRUE(fw.engine.RunUntil([&task] { return task.IsCompleted(); }, 5.0));
    return task.Result();
  }

  // Members are destroyed in reverse order: the storage handle goes first, then the framework, and
  // the backend last, so the framework never outlives the server it talks to.
  TestBackend backend;
  Framework::testing::FrameworkComposition fw;
  std::shared_ptr<Framework::TeskPylon::IStorageProvider> storage;
};

TEST_F(CloudStorageRunTest, ACompressedValueReadsBackAndAConflictIsResolvedOnceAndForced) {
  ASSERT_TRUE(storage && storage->IsReady());
  // The last clue holds a two-byte UTF-8 character, so the later comparison also covers text
  // outside ASCII through compression and back.
  const CaseFile local{12, "The gardener", {"glove", "ticket stub", "caf\xC3\xA9 receipt"}};
  const auto keep = [](const std::string&, const std::string&, const std::string&) { return std::string(); };
  auto write = storage->Set<CaseFile>("case file", local, keep, Storage::UploadMode::ModeCompressed);
  ASSERT_EQ(Finish(write).ErrorCode, Storage::ErrorCode::NoError);
  auto read = storage->Get<CaseFile>("case file");
  const StoragePayload<CaseFile> back = Finish(read);
  ASSERT_EQ(back.ErrorCode, Storage::ErrorCode::NoError);
  EXPECT_EQ(back.Payload.level, 12);
  EXPECT_EQ(back.Payload.clues, local.clues);

  // A new device: no hash known for the key, so the backend refuses the plain write.
  const std::string player = fw.Gateway()->Services().Session()->GetPylonAccountId().value_or("");
  // The hashes are kept in the preferences under a key ending in the account id, which is why the
  // id is read from the session first.
  engine::Preferences::DeleteKey("PylonLocalStorage_" + std::string(Storage::HashDocumentPrefix) + player);
  std::vector<std::string> seen;
  const auto merge = [&seen](const std::string& key, const std::string& mine, const std::string& theirs) {
    seen = {key, mine, theirs};
    // The resolution differs from both sides, so the last read can tell it from the caller's value
    // and from the stored one.
    return std::string(R"({"level":13,"suspect":"The butler","clues":[]})");
  };
  auto conflicting = storage->Set<CaseFile>("case file", CaseFile{1, "Nobody", {}}, merge, Storage::UploadMode::ModeRaw);
  const StoragePayload<CaseFile> written = Finish(conflicting);
  EXPECT_EQ(written.ErrorCode, Storage::ErrorCode::NoError);
  // The finished write hands back the value the caller passed in, not the merged one; the merged
  // one shows only in a new Get.
  EXPECT_EQ(written.Payload.suspect, "Nobody");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], "case file");
  EXPECT_EQ(seen[1], R"({"level":1,"suspect":"Nobody","clues":[]})");
  // The value was stored compressed, yet the merge function must receive readable JSON; finding
  // the quoted name shows it was decoded first.
  EXPECT_NE(seen[2].find("\"The gardener\""), std::string::npos) << seen[2];

  auto after = storage->Get<CaseFile>("case file");
  EXPECT_EQ(Finish(after).Payload.suspect, "The butler");
}

}  // namespace cloud_storage_run_test
}  // namespace Corvane::App
