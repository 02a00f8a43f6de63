// The storage service for game code: nothing is sent before an online start-up, typed values
// travel as JSON text, account reads map missing text to the type's default.
#include "framework/backend/PylonStorageService.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/errors.h"
#include "tests/framework/privacy/ConsentBackend.h"

namespace Corvane::Framework::TeskPylon {
namespace storage_service_test {

using engine::net::ScriptedTransport;
using Code = Pylon::Storage::ErrorCode;

// Reads and writes of the player's own values go to this path, told apart by GET and POST. Reads
// by account id use the query path below, a POST with a JSON body.
constexpr const char* kStatePath = "/storage/1.0/state";
constexpr const char* kQueryPath = "/storage/1.0/states/query";

// JsonMembers pairs each JSON name with its field, and the service is tested by turning this type
// into text and back. The default level 0 is what a failed read or an empty text must show.
struct Progress {
  int level = 0;
  std::string name;
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("level", &Progress::level), engine::JsonMember("name", &Progress::name)};
  }
};

// Settles a write conflict in favour of the server by returning the third argument unchanged. In
// the conflict test below that makes the second upload carry level 9 instead of the local 3.
std::string KeepRemote(const std::string&, const std::string&, const std::string& remote) { return remote; }

class PylonStorageServiceTest : public Privacy::testing::ConsentBackendTest {
 protected:
  PylonStorageServiceTest() { LogIn(); }
  // Runs the start-up step, which must be complete without running any frame. Result() then
  // rethrows a stored failure, so a faulted step fails the test here. LogIn has already run in the
  // constructor, but starting is left to each test so that it can set up reachability first.
  void Start() {
    auto step = service->LoadInitAsync();
    ASSERT_TRUE(step.IsCompleted());
    step.Result();
  }
  std::size_t StorageRequests() {
    std::size_t n = 0;
    // Each comparison adds 0 or 1, so n counts only the addresses that contain the storage path.
    // Other traffic in the same request log does not disturb the count.
    for (const auto& request : backend.Transport().Requests()) n += request.url.find("/storage/") != std::string::npos;
    return n;
  }
  std::shared_ptr<PylonStorageService> service = std::make_shared<PylonStorageService>(sessions);
};

TEST_F(PylonStorageServiceTest, BeforeAnOnlineStartEveryCallFailsAsANetworkFailureWithoutARequest) {
  // Reachability has to change before Start. The step still completes without throwing when there
  // is no network, and the only sign of it is that IsReady stays false.
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  Start();
  EXPECT_FALSE(service->IsReady());
  auto read = service->Get<Progress>("progress");
  auto accounts = service->Get<Progress>({"a"}, "progress");
  auto write = service->Set<Progress>("progress", Progress{3, "x"}, KeepRemote, Pylon::Storage::UploadMode::ModeRaw);
  Finish(read);
  Finish(accounts);
  Finish(write);
  EXPECT_EQ(read.Result().ErrorCode, Code::ErrorNetworkFailure);
  EXPECT_EQ(read.Result().Payload.level, 0);
  EXPECT_EQ(accounts.Result().ErrorCode, Code::ErrorNetworkFailure);
  EXPECT_EQ(write.Result().ErrorCode, Code::ErrorNetworkFailure);
  EXPECT_EQ(StorageRequests(), 0u);
}

TEST_F(PylonStorageServiceTest, ATypedValueIsWrittenAsJsonTextAndTheConflictKeepsThePassedValueInThePayload) {
  Start();
  ASSERT_TRUE(service->IsReady());
  // The one-shot answers play out a conflict: the first POST gets 409, the GET fetches the remote
  // value with level 9 and hash h2, KeepRemote picks that value, and the second POST is accepted.
  backend.Transport().ScriptOnce("POST", kStatePath, ScriptedTransport::Reply(409));
  backend.Transport().ScriptOnce(
      "GET", kStatePath, ScriptedTransport::Reply(200, R"([{"hash":"h2","value":"{\"level\":9,\"name\":\"r\"}","encoding":"SDKv1"}])"));
  backend.Transport().ScriptOnce("POST", kStatePath, ScriptedTransport::Reply(200, R"([{"hash":"h3"}])"));
  auto write = service->Set<Progress>("progress", Progress{3, "local"}, KeepRemote, Pylon::Storage::UploadMode::ModeRaw);
  Finish(write);
  EXPECT_EQ(write.Result().ErrorCode, Code::NoError);
  // The payload is the value the caller passed in, level 3, although the text finally stored is
  // the remote one with level 9. A caller that needs the stored value cannot take it from here.
  EXPECT_EQ(write.Result().Payload.level, 3);
  const auto writes = backend.Transport().RequestsTo("POST", kStatePath);
  ASSERT_EQ(writes.size(), 2u);
  // The body is form encoded, so the JSON text appears percent-escaped: %7B is an opening brace,
  // %22 a quote, %3A a colon and %2C a comma.
  EXPECT_NE(writes[0].body.find("value=%7B%22level%22%3A3%2C%22name%22%3A%22local%22%7D"), std::string::npos)
      << writes[0].body;
  EXPECT_NE(writes[1].body.find("%22level%22%3A9"), std::string::npos) << "the resolved (remote) value";

  // The text [1,2] is valid JSON, but an array cannot fill a Progress. The mismatch comes out as
  // an exception from Result(), not as an error code.
  backend.Transport().ScriptOnce("GET", kStatePath, ScriptedTransport::Reply(200, R"([{"hash":"h","value":"[1,2]","encoding":"SDKv1"}])"));
  auto wrongType = service->Get<Progress>("progress");
  Finish(wrongType);
  EXPECT_THROW(wrongType.Result(), engine::FormatException);
}

TEST_F(PylonStorageServiceTest, AnAccountReadMapsEmptyTextToTheDefaultAndAFailureToNoAccounts) {
  Start();
  backend.Transport().ScriptOnce(
      "POST", kQueryPath,
      ScriptedTransport::Reply(200, R"({"result":[{"accountId":"a","states":[{"value":"{\"level\":4}","encoding":"SDKv1"}]},)"
                                    R"({"accountId":"b","states":[{"value":"","encoding":"SDKv1"}]}]})"));
  auto read = service->Get<Progress>({"a", "b"}, "progress key");
  Finish(read);
  ASSERT_EQ(read.Result().ErrorCode, Code::NoError);
  const auto& map = read.Result().Payload;
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map.at("a").level, 4);
  EXPECT_EQ(map.at("b").level, 0);
  const auto query = backend.Transport().RequestsTo("POST", kQueryPath);
  ASSERT_EQ(query.size(), 1u);
  // The space in "progress key" has character code hex 20 and is written as _20. The two bracketed
  // parts are put in front of the key by the service, not by the caller.
  EXPECT_EQ(query[0].body, R"({"keys":["[my]/[client]/progress_20key"],"accountIds":["a","b"]})");

  // A failed query gives an empty map, not an entry with default values for account a. A caller
  // can therefore tell "no answer" from "answered with empty text".
  backend.Transport().ScriptOnce("POST", kQueryPath, ScriptedTransport::Reply(500));
  auto failed = service->Get<Progress>({"a"}, "progress");
  Finish(failed);
  EXPECT_EQ(failed.Result().ErrorCode, Code::ErrorServiceNotAvailable);
  EXPECT_TRUE(failed.Result().Payload.empty());
}

TEST_F(PylonStorageServiceTest, WithoutASessionTheStepFailsAndDisposalEndsReadiness) {
  auto none = std::make_shared<Privacy::testing::FakeSessionProvider>();
  PylonStorageService orphan(none);
  auto step = orphan.LoadInitAsync();
  // The failure is stored in the returned step, so LoadInitAsync itself does not throw when the
  // provider has no session.
  ASSERT_TRUE(step.IsFaulted());
  EXPECT_FALSE(orphan.IsReady());

  Start();
  service->Dispose();
  EXPECT_FALSE(service->IsReady());
  // Disposal is not final: the same object becomes ready again after another start-up step.
  Start();
  EXPECT_TRUE(service->IsReady());
}

}  // namespace storage_service_test
}  // namespace Corvane::Framework::TeskPylon
