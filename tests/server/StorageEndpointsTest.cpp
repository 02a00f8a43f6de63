// The stand-in backend's storage and calendar: a write must name the value's current hash unless
// forced, form fields arrive whole whatever they hold, values belong to their player and survive
// a restart, and the calendars are the authored ones, per player of a live token.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/net/Url.h"
#include "tests/server/BackendClient.h"

namespace Dunmere::Backend {
namespace storage_endpoints_test {

using nlohmann::json;
using Testing::Client;
using Testing::Reply;
using Testing::TestBackend;

constexpr const char* kState = "/storage/1.0/state";

struct StoragePlayer {
  std::string id;
  std::string token;
};

class StorageEndpointsTest : public ::testing::Test {
 protected:
  StoragePlayer NewPlayer() {
    const Reply r = client.Register();
    return {r.body["player"]["playerId"], r.body["accessToken"]};
  }
  static engine::net::HttpHeaders Auth(const StoragePlayer& p) { return {{"Maltra-Access-Token", p.token}}; }
  Reply Write(const StoragePlayer& p, const std::string& key, const std::string& value, const std::string& hash,
              bool force, const std::string& encoding = "SDKv1") {
    using engine::net::PercentEncode;
    // Key, value and hash are percent-encoded so that an '&', '=', '+' or '%' inside them cannot
    // split the form or change on decoding. The encoding is appended as it is, so callers pass
    // plain names such as "SDKv1".
    const std::string body = "key=" + PercentEncode(key) + "&value=" + PercentEncode(value) +
                             "&encoding=" + encoding + "&hash=" + PercentEncode(hash) +
                             "&force=" + (force ? "true" : "false");
    return client.Post(kState, body, Auth(p));
  }
  Reply Read(const StoragePlayer& p, const std::string& key) {
    return client.Get(std::string(kState) + "?key=" + engine::net::PercentEncode(key), Auth(p));
  }

  // Members are initialised in the order they are declared, and the client is built from the
  // backend, so the backend must stay first.
  TestBackend backend;
  Client client{backend};
};

// One key's history: each write names the hash of an earlier answer (or none, or a made-up one).
struct WriteStep {
  const char* name;
  /// -1: no hash; -2: a hash never issued; n: the hash answered by step n.
  int hashOf;
  bool force;
  int status;
};

// Lets SCOPED_TRACE print a step by its name, so a failed check inside the loop says which write
// it belongs to.
std::ostream& operator<<(std::ostream& out, const WriteStep& s) { return out << s.name; }

TEST_F(StorageEndpointsTest, AWriteMustNameTheCurrentHashUnlessItIsForced) {
  // Step 0 stores "v0" and answers a hash. Step 2 names that hash and replaces the value, which
  // makes the same hash stale for step 3. Step 5 names it once more and passes because it is
  // forced, and step 6 then follows on from the hash of step 5.
  const std::vector<WriteStep> steps = {
      {"first write, no hash", -1, false, 200},
      {"again without the hash", -1, false, 409},
      {"with the hash of step 0", 0, false, 200},
      {"with the stale hash of step 0", 0, false, 409},
      {"a made-up hash", -2, false, 409},
      {"forced over the stale hash", 0, true, 200},
      {"with the hash of the forced write", 5, false, 200},
  };
  const StoragePlayer p = NewPlayer();
  std::vector<std::string> hashes;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i]);
    // A step may refer to an earlier step but not to itself or a later one: hashes holds one entry
    // per finished step, and at() throws beyond that.
    const std::string hash = steps[i].hashOf == -1 ? "" : steps[i].hashOf == -2 ? "not-a-hash" : hashes.at(steps[i].hashOf);
    const Reply r = Write(p, "slot", "\"v" + std::to_string(i) + "\"", hash, steps[i].force);
    EXPECT_EQ(r.status, steps[i].status) << r.body;
    // A refused write adds an empty entry, which keeps the index in hashes equal to the step
    // number.
    hashes.push_back(r.status == 200 ? r.body[0]["hash"].get<std::string>() : "");
  }
  const Reply read = Read(p, "slot");
  ASSERT_EQ(read.status, 200);
  // The last step wrote "v6" and was accepted, so its value and hash must be what is stored.
  // Comparing the whole body also fails on an extra entry or field.
  EXPECT_EQ(read.body, (json::array({json{{"hash", hashes.back()}, {"value", "\"v6\""}, {"encoding", "SDKv1"}}})));
}

TEST_F(StorageEndpointsTest, FieldsArriveWholeAndValuesBelongToTheirPlayerAcrossARestart) {
  const StoragePlayer a = NewPlayer();
  const StoragePlayer b = NewPlayer();
  // Padding, separators and SQL in the key and the value are data, nothing more.
  const std::string key = "[my]/[client]/x'); DROP TABLE storage_values; --";
  // Were this decoded before the form is split, it would bring in its own hash and force fields.
  // The '+' would turn into a space if sent bare, and the final '%' starts no valid escape.
  const std::string value = "XQAAQAAA+/==&hash=evil&force=true%";
  ASSERT_EQ(Write(a, key, value, "", false, "SDKv2").status, 200);
  // The same key without a hash is accepted here although the first player already holds a value
  // under it, so the hash check looks at one player's values.
  ASSERT_EQ(Write(b, key, "\"b\"", "", false).status, 200);
  backend.Restart();

  const Reply mine = Read(a, key);
  ASSERT_EQ(mine.status, 200) << mine.body;
  EXPECT_EQ(mine.body[0]["value"], value);
  EXPECT_EQ(mine.body[0]["encoding"], "SDKv2");
  // Sharing the start of a stored key is not enough; the key must match in full.
  EXPECT_EQ(Read(a, "[my]/[client]/other").status, 404);

  const json query{{"keys", {key}}, {"accountIds", {a.id, b.id, "nobody"}}};
  const Reply both = client.Post("/storage/1.0/states/query", query.dump(), Auth(a));
  ASSERT_EQ(both.status, 200) << both.body;
  // Three accounts are asked for and two answer: "nobody" has no entry, and the first result
  // belongs to the first account listed.
  ASSERT_EQ(both.body["result"].size(), 2u);
  EXPECT_EQ(both.body["result"][0]["accountId"], a.id);
  EXPECT_EQ(both.body["result"][1]["states"][0]["value"], "\"b\"");

  EXPECT_EQ(Write(a, key, "x", "", false, "SDKv3").status, 400);
  EXPECT_EQ(client.Get(std::string(kState) + "?key=k").status, 401);
  // Two keys in one query are refused, while the query above with one key and several accounts is
  // answered.
  EXPECT_EQ(client.Post("/storage/1.0/states/query", R"({"keys":["a","b"],"accountIds":["x"]})", Auth(a)).status, 400);
}

TEST_F(StorageEndpointsTest, TheCalendarIsTheAuthoredDefaultOrTheOneNamedForTheTokensPlayerOnly) {
  const StoragePlayer p = NewPlayer();
  const StoragePlayer other = NewPlayer();
  const std::string path = "/eventcalendar/1/apps/" + backend.ClientId() + "/players/" + p.id + "/events";
  const Reply byDefault = client.Post(path, "", Auth(p));
  ASSERT_EQ(byDefault.status, 200) << byDefault.body;
  EXPECT_EQ(byDefault.body["calendarId"], "dunmere-weekly");
  EXPECT_EQ(byDefault.body["events"][0]["config"]["rewardMultiplier"], 2);
  EXPECT_EQ(client.Post(path + "?defaultCalendarId=dunmere-lab", "", Auth(p)).body["calendarId"], "dunmere-lab");
  EXPECT_EQ(client.Post(path + "?defaultCalendarId=none", "", Auth(p)).status, 404);
  // The token is valid but belongs to a different player than the path names, which gives 403;
  // with no token at all the answer is 401.
  EXPECT_EQ(client.Post(path, "", Auth(other)).status, 403);
  EXPECT_EQ(client.Post(path, "").status, 401);
}

}  // namespace storage_endpoints_test
}  // namespace Dunmere::Backend
