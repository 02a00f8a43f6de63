// The SDK's storage client: key processing, the compressed encoding and what it refuses, the
// read's hash bookkeeping in the enciphered local store, and every road of a write conflict.
#include "framework/backend/pylon/Storage.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/errors.h"
#include "engine/crypto/Base64.h"
#include "engine/net/LzmaAlone.h"
#include "engine/net/Url.h"
#include "engine/storage/Preferences.h"
#include "framework/backend/pylon/Request.h"
#include "tests/framework/backend/pylon/PylonFixture.h"

namespace Pylon::testing {
namespace storage_test {

using engine::net::ScriptedTransport;
using Code = Storage::ErrorCode;

// Reads are scripted as GET and writes as POST on this one path, so the method alone tells the two
// apart.
constexpr const char* kStatePath = "/storage/1.0/state";
// Goes into the name of the stored hash document in the first read test, so it has to equal the
// player id that LogIn gives the session.
constexpr const char* kPlayerId = "0123456789abcdef0123456789abcdef";

// --- keys ------------------------------------------------------------------------------------

struct KeyCase {
  // Becomes the test's name suffix, so it must be unique within its suite and hold only letters,
  // digits and underscores.
  const char* name;
  std::string key;
  std::string processed;
};

// GoogleTest uses this when it prints a parameter, so a failure shows the case name instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const KeyCase& c) { return out << c.name; }

class StorageKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(StorageKeyTest, KeepsLettersAndDigitsAndWritesEveryOtherByteAsAnUpperHexGroup) {
  // The "[my]/[client]/" prefix is added unescaped; only the caller's part is rewritten. In "a/b"
  // the slash is byte 0x2F and gives "a_2Fb". The underscore is escaped too, as _5F, so a literal
  // one can't be mistaken for the start of a group.
  EXPECT_EQ(Storage::ProcessKey(GetParam().key, Storage::Scope::ScopeClientWide), GetParam().processed);
  // With raw keys there is neither prefix nor escaping, so the caller's bytes come back unchanged.
  EXPECT_EQ(Storage::ProcessKey(GetParam().key, Storage::Scope::ScopeRawKeys), GetParam().key);
}

// Escaping works per byte, not per character: a two-byte UTF-8 letter gives two groups and a
// four-byte one gives four. The control byte case passes its length of 3 explicitly, because a
// plain C string would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Keys, StorageKeyTest,
    ::testing::Values(KeyCase{"letters_digits", "Level42save", "[my]/[client]/Level42save"},
                      KeyCase{"space", "my key", "[my]/[client]/my_20key"},
                      KeyCase{"punctuation", "a/b.c-d_e~", "[my]/[client]/a_2Fb_2Ec_2Dd_5Fe_7E"},
                      KeyCase{"utf8_two_bytes", "caf\xC3\xA9", "[my]/[client]/caf_C3_A9"},
                      KeyCase{"utf8_four_bytes", "\xF0\x9F\x94\x8D", "[my]/[client]/_F0_9F_94_8D"},
                      KeyCase{"control_byte", std::string("a\0b", 3), "[my]/[client]/a_00b"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// --- values ----------------------------------------------------------------------------------

TEST(StorageValueTest, TheCompressedEncodingIsLzmaAloneWithItsLengthInPaddedBase64url) {
  const std::string text = R"({"level":12,"name":"Ada Lovelace","notes":"caf\u00e9 ~ caf)" "\xC3\xA9" R"( ???"})";
  const std::string wire = Storage::EncodeValue(text, Storage::UploadMode::ModeCompressed);
  EXPECT_EQ(wire.find_first_of("+/"), std::string::npos) << wire;
  EXPECT_EQ(wire.size() % 4, 0u) << "padding kept: " << wire;
  const auto bytes = engine::crypto::Base64UrlDecode(wire);
  ASSERT_TRUE(bytes);
  std::uint64_t length = 0;
  // The LZMA-alone header is one properties byte, four dictionary bytes and eight length bytes, so
  // the length sits at offsets 5 to 12, lowest byte first. Bytes 2C 01 followed by zeros read as
  // 44 + 256 = 300. The cast to unsigned char stops a byte of 0x80 or more from being
  // sign-extended over the higher bits.
  for (int i = 0; i < 8; ++i) length |= std::uint64_t(static_cast<unsigned char>((*bytes)[5 + i])) << (8 * i);
  EXPECT_EQ(length, text.size());
  // Dictionary size in the properties: 16384 little-endian after the lc/lp/pb byte.
  EXPECT_EQ(bytes->substr(1, 4), std::string("\x00\x40\x00\x00", 4));

  EXPECT_EQ(Storage::DecodeValue(wire, "SDKv2"), text);
  // Anything but SDKv1 is read as compressed, an absent encoding too.
  EXPECT_EQ(Storage::DecodeValue(wire, ""), text);
  // SDKv1 marks plain text, which passes through untouched in both directions.
  EXPECT_EQ(Storage::DecodeValue(text, "SDKv1"), text);
  EXPECT_EQ(Storage::EncodeValue(text, Storage::UploadMode::ModeRaw), text);
}

struct BadValueCase {
  const char* name;
  std::string value;
};

std::ostream& operator<<(std::ostream& out, const BadValueCase& c) { return out << c.name; }

// Returns the bare stream, not its Base64 text, so that the cases below can alter bytes before
// encoding them.
std::string Compressed(const std::string& text) { return engine::net::LzmaAloneCompress(text, Storage::kDictionaryBytes); }

// Overwrites the eight length bytes at offset 5 and leaves the compressed data alone. The input
// must hold at least 13 bytes. A length of 3000 is 0x0BB8, so offset 5 gets B8, offset 6 gets 0B
// and the rest become zero. The string is taken by value, so the caller's stream stays intact.
std::string WithClaimedLength(std::string bytes, std::uint64_t length) {
  for (int i = 0; i < 8; ++i) bytes[5 + i] = static_cast<char>((length >> (8 * i)) & 0xff);
  return bytes;
}

std::vector<BadValueCase> BadValues() {
  // Unpacks to 2004 bytes, so the case that claims 3000 promises 996 more than the stream can
  // deliver.
  const std::string good = Compressed(std::string(2000, 'x') + "tail");
  std::string flipped = good;
  // XOR with a nonzero mask changes the byte whatever its value, so this stream is sure to differ
  // from the good one.
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
  // One byte past the limit, the smallest size that must be refused. It is used twice: once with
  // its true length in the header, and once with all length bits set, the format's mark for an
  // unknown length, where the header gives no size to compare with the cap.
  const std::string big(Storage::kMaxDecodedBytes + 1, 'z');
  return {
      {"not_base64", "@@not base64@@"},
      {"too_short_for_a_header", engine::crypto::Base64UrlEncode("\x5d\x00\x40", true)},
      {"truncated_stream", engine::crypto::Base64UrlEncode(good.substr(0, good.size() - 6), true)},
      {"damaged_stream", engine::crypto::Base64UrlEncode(flipped, true)},
      {"length_claims_more_than_it_holds", engine::crypto::Base64UrlEncode(WithClaimedLength(good, 3000), true)},
      {"length_claims_gigabytes", engine::crypto::Base64UrlEncode(WithClaimedLength(good, 1ull << 32), true)},
      {"honest_length_over_the_cap", engine::crypto::Base64UrlEncode(Compressed(big), true)},
      {"unknown_length_over_the_cap", engine::crypto::Base64UrlEncode(WithClaimedLength(Compressed(big), ~0ull), true)},
  };
}

class StorageBadValueTest : public ::testing::TestWithParam<BadValueCase> {};

// A bad value yields no text at all: the truncated stream must give nullopt, not the part that
// could still be unpacked.
TEST_P(StorageBadValueTest, IsRefusedWhole) { EXPECT_EQ(Storage::DecodeValue(GetParam().value, "SDKv2"), std::nullopt); }

INSTANTIATE_TEST_SUITE_P(Values, StorageBadValueTest, ::testing::ValuesIn(BadValues()),
                         [](const ::testing::TestParamInfo<BadValueCase>& info) { return std::string(info.param.name); });

// --- requests --------------------------------------------------------------------------------

class StorageClientTest : public PylonFixture {
 protected:
  // The session is logged in before the client is built on it, so each test starts with a client
  // that can send an access token.
  StorageClientTest() {
    session = NewSession();
    LogIn(session);
    storage = std::make_shared<Storage>(session, Storage::Scope::ScopeClientWide);
  }
  // Also runs after a test that has already disposed the client, so Dispose has to accept a second
  // call.
  ~StorageClientTest() override { storage->Dispose(); }

  // Runs the engine until the task completes, with a limit of 2.0, then hands back its result.
  // EXPECT is used because the ASSERT macros only work in functions that return void. Result
  // rethrows what the task failed with, so a test that expects an exception waits by itself
  // instead.
  template <class T>
  T Finish(engine::Task<T>& task) {
    EXPECT_TRUE(engine.RunUntil([&task] { return task.IsCompleted(); }, 2.0));
    return task.Result();
  }
  // Builds the reply to a read: an array with exactly one state. With the default encoding the
  // value is taken verbatim; compressed values must name SDKv2.
  static std::string State(const std::string& hash, const std::string& value, const std::string& encoding = "SDKv1") {
    return Json::array({Json{{"hash", hash}, {"value", value}, {"encoding", encoding}}}).dump();
  }
  static std::string Written(const std::string& hash) { return Json::array({Json{{"hash", hash}}}).dump(); }
  void AnswerRead(int status, const std::string& body) {
    transport->ScriptOnce("GET", kStatePath, ScriptedTransport::Reply(status, body));
  }
  // Each call scripts one reply. Several calls are answered in the order they were made, which the
  // conflict tests rely on for the plain write and then the forced one.
  void AnswerWrite(int status, const std::string& body = "") {
    transport->ScriptOnce("POST", kStatePath, ScriptedTransport::Reply(status, body));
  }
  /// The form fields of the n-th write.
  std::map<std::string, std::string> WriteForm(std::size_t n) {
    const auto writes = transport->RequestsTo("POST", kStatePath);
    EXPECT_GT(writes.size(), n);
    // EXPECT records the failure but doesn't stop, so this return prevents indexing past the end.
    // The caller's at() then throws on the empty map and ends the test.
    if (writes.size() <= n) return {};
    std::map<std::string, std::string> fields;
    // The view points into the local copy of the requests, which lives until the function returns;
    // the map stores its own strings.
    std::string_view body = writes[n].body;
    while (!body.empty()) {
      const auto end = body.find('&');
      const auto pair = body.substr(0, end);
      // Drops the pair just read. "key=k&hash=" gives key "k" first, then an empty hash; the last
      // pair has no '&' after it, which empties the view and ends the loop.
      body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
      const auto equals = pair.find('=');
      // Values are stored as sent, without percent-decoding, so tests must compare them with the
      // escaped form.
      fields[std::string(pair.substr(0, equals))] = std::string(pair.substr(equals + 1));
    }
    return fields;
  }

  std::shared_ptr<Session> session;
  std::shared_ptr<Storage> storage;
};

TEST_F(StorageClientTest, AReadSendsTheEncodedKeyWithTheTokenAndKeepsTheHashEnciphered) {
  AnswerRead(200, State("hash-1", Storage::EncodeValue("{\"a\":1}", Storage::UploadMode::ModeCompressed), "SDKv2"));
  auto read = storage->GetAsync("my key");
  const auto result = Finish(read);
  EXPECT_TRUE(result.Successful()) << result.Message();
  EXPECT_EQ(result.Code, Code::NoError);
  EXPECT_EQ(result.Key, "my key");
  EXPECT_EQ(result.Value, "{\"a\":1}");

  const auto& request = transport->Requests().back();
  // The key is escaped twice: processing turns the space into _20, then URL encoding turns the
  // prefix's brackets and slashes into %5B, %5D and %2F. The underscore survives the second pass.
  EXPECT_EQ(request.url, std::string(kServerUrl) + "/storage/1.0/state?key=%5Bmy%5D%2F%5Bclient%5D%2Fmy_20key");
  EXPECT_EQ(engine::net::FindHeader(request.headers, "Maltra-Access-Token"), "access-1");

  // Hashes are filed under the processed key, not the one the caller passed.
  EXPECT_EQ(storage->KnownHash("[my]/[client]/my_20key"), "hash-1");
  const std::string stored =
      engine::Preferences::GetString(std::string("PylonLocalStorage_") + Storage::HashDocumentPrefix + kPlayerId);
  // Has to stop the test here: an empty string would pass the next check without showing anything
  // about encryption.
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.find("hash-1"), std::string::npos) << "enciphered";
  EXPECT_TRUE(engine::crypto::Base64UrlDecode(stored));
}

struct ReadFailureCase {
  const char* name;
  // Zero is no HTTP status: it makes the test script a failed connection instead of a reply.
  int status;
  std::string body;
  Code code;
  std::string message;
};

std::ostream& operator<<(std::ostream& out, const ReadFailureCase& c) { return out << c.name; }

// WithParamInterface adds only the parameter, since the fixture already derives from the
// GoogleTest base class; TestWithParam would bring in that base a second time.
class StorageReadFailureTest : public StorageClientTest, public ::testing::WithParamInterface<ReadFailureCase> {};

TEST_P(StorageReadFailureTest, AnswersTheMappedCodeAndNoValue) {
  const auto& c = GetParam();
  if (c.status == 0) {
    transport->ScriptOnce("GET", kStatePath, ScriptedTransport::NoAnswer("refused"));
  } else {
    AnswerRead(c.status, c.body);
  }
  auto read = storage->GetAsync("k");
  const auto result = Finish(read);
  EXPECT_EQ(result.Code, c.code);
  EXPECT_FALSE(result.Successful());
  EXPECT_EQ(result.Message(), c.message);
  EXPECT_EQ(result.Value, "");
  // The hash is recorded even when the value can't be decoded, so that one case ends with "h"
  // known. The other failures leave nothing, including the two-state reply, although it carries
  // hashes.
  EXPECT_EQ(storage->KnownHash("[my]/[client]/k"), c.code == Code::ErrorUndecodableCompressedData
                                                       ? std::optional<std::string>("h")
                                                       : std::nullopt);
}

// A 200 reply with an unusable body counts as a network failure, with the parser's text as its
// message. The corrupt value passes as Base64, but four characters make only three bytes, fewer
// than the 13-byte header.
INSTANTIATE_TEST_SUITE_P(
    Reads, StorageReadFailureTest,
    ::testing::Values(
        ReadFailureCase{"malformed", 400, "", Code::ErrorMalformedRequest, "Failure getting data"},
        ReadFailureCase{"no_such_key", 404, "", Code::ErrorNoSuchKey, "Failure getting data"},
        ReadFailureCase{"conflict", 409, "", Code::ErrorConflict, "Failure getting data"},
        ReadFailureCase{"server_error", 503, "", Code::ErrorServiceNotAvailable, "Failure getting data"},
        ReadFailureCase{"no_answer", 0, "", Code::ErrorNetworkFailure, "refused"},
        ReadFailureCase{"two_states", 200, R"([{"hash":"h","value":"1"},{"hash":"h","value":"2"}])",
                        Code::ErrorNetworkFailure, "StorageJsonParser: Invalid JSON response."},
        ReadFailureCase{"no_hash", 200, R"([{"value":"1"}])", Code::ErrorNetworkFailure,
                        "StorageJsonParser: Invalid JSON response."},
        ReadFailureCase{"corrupt_compressed", 200, R"([{"hash":"h","value":"AAAA","encoding":"SDKv2"}])",
                        Code::ErrorUndecodableCompressedData, "The value's compressed data cannot be decoded"}),
    [](const ::testing::TestParamInfo<ReadFailureCase>& info) { return std::string(info.param.name); });

// --- writes and conflicts ------------------------------------------------------------------------

struct ConflictCase {
  const char* name;
  /// Answers in order: the write, the read, the forced write (status 0: not sent).
  int write;
  int read;
  // What the callback returns. After a read that finds the key deleted, an empty string means the
  // local value is dropped and no forced write follows.
  std::string resolved;
  int forced;
  Code code;
  std::string message;
  /// (key, local, remote) the callback was given; empty when it was not called.
  std::vector<std::string> callback;
  std::size_t writes;
  // No value means the client has forgotten the key's hash.
  std::optional<std::string> hashAfter;
};

std::ostream& operator<<(std::ostream& out, const ConflictCase& c) { return out << c.name; }

class StorageConflictTest : public StorageClientTest, public ::testing::WithParamInterface<ConflictCase> {};

// A conflicting write leads to a read, then the callback, then one forced write. The result comes
// from the step that ended this chain, and a second conflict doesn't start it again.
TEST_P(StorageConflictTest, ResolvesAtMostOnceAndReportsTheLastAnswer) {
  const auto& c = GetParam();
  // The device knows the key from an earlier read.
  AnswerRead(200, State("old-hash", "\"before\""));
  auto first = storage->GetAsync("slot");
  Finish(first);
  transport->ClearRequests();

  AnswerWrite(c.write, c.write == 200 ? Written("new-hash") : "");
  if (c.read != 0) AnswerRead(c.read, c.read == 200 ? State("remote-hash", "\"remote\"") : "");
  if (c.forced != 0) AnswerWrite(c.forced, c.forced == 200 ? Written("forced-hash") : "");
  std::vector<std::string> heard;
  auto write = storage->SetAsync(
      "slot", "\"local\"",
      [&heard, resolved = c.resolved](const std::string& key, const std::string& local, const std::string& remote) {
        // Stays empty unless the callback runs, so comparing it with the expected list also checks
        // that it was not called.
        heard = {key, local, remote};
        return resolved;
      },
      Storage::UploadMode::ModeRaw);
  const auto result = Finish(write);

  EXPECT_EQ(result.Code, c.code);
  EXPECT_EQ(result.Message(), c.message);
  // The result keeps the value the caller passed, even when a different one was stored: in the
  // "merged" case it is still "local".
  EXPECT_EQ(result.Value, "\"local\"");
  EXPECT_EQ(heard, c.callback);
  EXPECT_EQ(transport->RequestsTo("POST", kStatePath).size(), c.writes);
  EXPECT_EQ(storage->KnownHash("[my]/[client]/slot"), c.hashAfter);

  const auto plain = WriteForm(0);
  EXPECT_EQ(plain.at("key"), "%5Bmy%5D%2F%5Bclient%5D%2Fslot");
  EXPECT_EQ(plain.at("hash"), "old-hash");
  EXPECT_EQ(plain.at("force"), "false");
  EXPECT_EQ(plain.at("encoding"), "SDKv1");
  if (c.writes > 1) {
    const auto forced = WriteForm(1);
    EXPECT_EQ(forced.at("force"), "true");
    EXPECT_EQ(forced.at("value"), engine::net::PercentEncode(c.resolved));
    // The conflict's read recorded the backend's hash, which the forced write names.
    EXPECT_EQ(forced.at("hash"), c.read == 200 ? "remote-hash" : "old-hash");
  }
}

// A forced write that fails reports a different message depending on whether the read found a
// remote value or a deleted key. When the read itself fails with 503, the callback is skipped and
// the code remains ErrorConflict, not the read's own error.
INSTANTIATE_TEST_SUITE_P(
    Conflicts, StorageConflictTest,
    ::testing::Values(
        ConflictCase{"no_conflict", 200, 0, "", 0, Code::NoError, "", {}, 1, "new-hash"},
        ConflictCase{"refused", 400, 0, "", 0, Code::ErrorMalformedRequest, "Failure setting value", {}, 1,
                     "old-hash"},
        ConflictCase{"resolved_and_forced",
                     409, 200, "\"merged\"", 200, Code::NoError, "",
                     {"slot", "\"local\"", "\"remote\""}, 2, "forced-hash"},
        ConflictCase{"second_conflict_is_final", 409, 200, "\"merged\"", 409, Code::ErrorConflict,
                     "Failure setting resolution on key conflict", {"slot", "\"local\"", "\"remote\""}, 2,
                     "remote-hash"},
        ConflictCase{"deleted_and_dropped", 409, 404, "", 0, Code::NoError, "", {"slot", "\"local\"", ""}, 1,
                     std::nullopt},
        ConflictCase{"deleted_and_reset", 409, 404, "\"again\"", 200, Code::NoError, "", {"slot", "\"local\"", ""},
                     2, "forced-hash"},
        ConflictCase{"deleted_and_reset_refused", 409, 404, "\"again\"", 500, Code::ErrorServiceNotAvailable,
                     "Could not set resolved conflict value", {"slot", "\"local\"", ""}, 2, "old-hash"},
        ConflictCase{"read_fails", 409, 503, "", 0, Code::ErrorConflict,
                     "Failure getting resolution data on key conflict", {}, 1, "old-hash"}),
    [](const ::testing::TestParamInfo<ConflictCase>& info) { return std::string(info.param.name); });

TEST_F(StorageClientTest, AWriteWithoutAnAnswerThrowsAndTheFormEscapesPadding) {
  transport->ScriptOnce("POST", kStatePath, ScriptedTransport::NoAnswer("refused"));
  const std::string value = "{\"pad\":\"a=b&c+d\"}";
  auto write = storage->SetAsync(
      "k", value, [](const std::string&, const std::string&, const std::string&) { return std::string(); },
      Storage::UploadMode::ModeCompressed);
  // Waits without Finish, which would call Result and throw outside the EXPECT_THROW below.
  EXPECT_TRUE(engine.RunUntil([&write] { return write.IsCompleted(); }, 2.0));
  // Reads and writes differ here: the same missing answer gives a read a result with
  // ErrorNetworkFailure, but makes a write throw.
  EXPECT_THROW(write.Result(), engine::IOException);
  const auto form = WriteForm(0);
  EXPECT_EQ(form.at("encoding"), "SDKv2");
  // The compressed value's '=' padding travels escaped, so the field ends where it should.
  const std::string wire = Storage::EncodeValue(value, Storage::UploadMode::ModeCompressed);
  // Guards the next check: without any '=' in the value, it would pass without showing that
  // padding is escaped.
  ASSERT_NE(wire.find('='), std::string::npos) << "pick a value whose Base64 needs padding";
  EXPECT_EQ(form.at("value"), engine::net::PercentEncode(wire));
  // A key that was never read still sends the hash field, only empty; at() would throw if the
  // field were left out.
  EXPECT_EQ(form.at("hash"), "");
}

TEST_F(StorageClientTest, MissingArgumentsAndADisposedClientFailAtOnce) {
  const auto none = [](const std::string&, const std::string&, const std::string&) { return std::string(); };
  // The exceptions come from the call itself, not from the returned task, so nothing needs to be
  // awaited.
  EXPECT_THROW((void)storage->GetAsync(""), engine::ArgumentException);
  EXPECT_THROW((void)storage->GetAsync(std::vector<std::string>{}, "k"), engine::ArgumentException);
  EXPECT_THROW((void)storage->SetAsync("k", "v", nullptr, Storage::UploadMode::ModeRaw), engine::ArgumentNullException);
  EXPECT_THROW(Storage(nullptr, Storage::Scope::ScopeClientWide), engine::ArgumentNullException);
  storage->Dispose();
  // The arguments are all valid here, so disposal is the only thing left that can make the call
  // fail.
  EXPECT_THROW((void)storage->SetAsync("k", "v", none, Storage::UploadMode::ModeRaw), engine::ObjectDisposedException);
  EXPECT_TRUE(transport->RequestsTo("POST", kStatePath).empty());
}

}  // namespace storage_test
}  // namespace Pylon::testing
