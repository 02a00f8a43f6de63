// The stand-in backend's erasure records: a request schedules one ahead, the state query answers
// 404 until then, a cancel forgets a scheduled erasure and is refused once it has begun, records
// survive a restart and belong to their player, and every call needs a live token.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/errors.h"
#include "server/ErasureEndpoints.h"
#include "server/testing/ErasureControls.h"
#include "tests/server/BackendClient.h"

namespace Dunmere::Backend {
namespace {

using nlohmann::json;
using Testing::Client;
using Testing::Reply;
using Testing::TestBackend;

class ErasureEndpointsTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& endpoint) const { return "/erasure/1/apps/" + backend.ClientId() + "/" + endpoint; }
  struct Player {
    std::string id;
    std::string token;
  };
  Player NewPlayer() {
    const Reply r = client.Register();
    return {r.body["player"]["playerId"], r.body["accessToken"]};
  }
  engine::net::HttpHeaders Auth(const Player& p) const { return {{"Maltra-Access-Token", p.token}}; }
  Reply Request(const Player& p) { return client.Put(Path("player/erase"), Auth(p)); }
  Reply State(const Player& p) { return client.Get(Path("player"), Auth(p)); }
  Reply Cancel(const Player& p) { return client.Put(Path("player/cancel"), Auth(p)); }

  TestBackend backend;
  Client client{backend};
};

TEST_F(ErasureEndpointsTest, ARequestSchedulesTheErasureAheadAndACancelForgetsIt) {
  const Player p = NewPlayer();
  EXPECT_EQ(State(p).status, 404);
  EXPECT_EQ(Cancel(p).status, 404);

  const std::int64_t before = Testing::NowSeconds() * 1000;
  const Reply requested = Request(p);
  ASSERT_EQ(requested.status, 200) << requested.body;
  EXPECT_EQ(requested.body["state"], "SCHEDULED");
  const std::int64_t created = requested.body["created"];
  EXPECT_GE(created, before);
  EXPECT_EQ(requested.body["lastModified"], created);
  EXPECT_EQ(requested.body["scheduledErasure"], created + ErasureEndpoints::kErasureDelayMs);

  // Asked again, the pending erasure stands as it was.
  EXPECT_EQ(Request(p).body, requested.body);
  backend.Restart();
  const Reply kept = State(p);
  ASSERT_EQ(kept.status, 200);
  EXPECT_EQ(kept.body, requested.body);

  EXPECT_EQ(Cancel(p).status, 204);
  EXPECT_EQ(State(p).status, 404);
}

TEST_F(ErasureEndpointsTest, RecordsBelongToTheirPlayerAndNeedALiveToken) {
  const Player p = NewPlayer();
  const Player other = NewPlayer();
  ASSERT_EQ(Request(p).status, 200);
  EXPECT_EQ(State(other).status, 404);
  EXPECT_EQ(Cancel(other).status, 404);
  EXPECT_EQ(State(p).status, 200);

  const Player forged{p.id, "forged"};
  EXPECT_EQ(State(forged).status, 401);
  EXPECT_EQ(Cancel(forged).status, 401);
  EXPECT_EQ(Request(forged).status, 401);
  EXPECT_EQ(client.Get(Path("player")).status, 401);
  EXPECT_EQ(State(p).body["state"], "SCHEDULED");
}

struct MoveCase {
  const char* state;
  int cancelStatus;
  /// The state after a new request.
  const char* afterRequest;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.state; }

class ErasureMoveTest : public ErasureEndpointsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ErasureMoveTest, ARecordMovedOnIsReadAndCanNoLongerBeCancelled) {
  const Player p = NewPlayer();
  ASSERT_EQ(Request(p).status, 200);
  ASSERT_TRUE(Testing::MoveErasureOn(backend, p.id, GetParam().state));
  EXPECT_EQ(State(p).body["state"], GetParam().state);

  const Reply cancelled = Cancel(p);
  EXPECT_EQ(cancelled.status, GetParam().cancelStatus);
  EXPECT_EQ(cancelled.body["message"], ErasureEndpoints::kNotCancellable);
  EXPECT_EQ(State(p).body["state"], GetParam().state);
  EXPECT_EQ(Request(p).body["state"], GetParam().afterRequest);
}

INSTANTIATE_TEST_SUITE_P(States, ErasureMoveTest,
                         ::testing::Values(MoveCase{"IN_PROGRESS", 409, "IN_PROGRESS"},
                                           MoveCase{"SUCCEEDED", 409, "SUCCEEDED"},
                                           MoveCase{"FAILED", 409, "SCHEDULED"}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.state); });

TEST_F(ErasureEndpointsTest, TheControlMovesOnlyRecordsThatExistToKnownStates) {
  const Player p = NewPlayer();
  EXPECT_FALSE(Testing::MoveErasureOn(backend, p.id, "IN_PROGRESS"));
  ASSERT_EQ(Request(p).status, 200);
  EXPECT_THROW(Testing::MoveErasureOn(backend, p.id, "ERASED"), engine::ArgumentException);
  EXPECT_EQ(State(p).body["state"], "SCHEDULED");
}

}  // namespace
}  // namespace Dunmere::Backend
