// The web request builders: method, body and content type of each, a blocking send, and how a
// response text is read.
#include "framework/backend/WWWUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/ScriptedTransport.h"

namespace Corvane::Framework {
namespace {

struct Score {
  int points = 0;
  std::string name;
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("points", &Score::points), engine::JsonMember("name", &Score::name)};
  }
  // Compares all fields, so one check covers a whole decoded value, including the fields that
  // should have kept their defaults.
  bool operator==(const Score&) const = default;
};

TEST(WWWUtilsTest, EachBuilderGivesItsMethodBodyAndContentType) {
  struct Case {
    engine::net::HttpRequest request;
    std::string method;
    std::string body;
    std::string contentType;
  };
  const Score score{3, "a"};
  // The length is given because the first byte is zero and would end a plain C string, leaving an
  // empty body. The request must carry all three bytes unchanged.
  const std::string bytes("\x00\x01\xff", 3);
  // The plain builders set no content type, and FindHeader then gives empty text. The JSON
  // builders turn the object into text themselves and add the header.
  const Case cases[] = {
      {WWWUtils::Get("http://h/a"), "GET", "", ""},
      {WWWUtils::Post("http://h/a", "text"), "POST", "text", ""},
      {WWWUtils::Post("http://h/a", bytes), "POST", bytes, ""},
      {WWWUtils::Put("http://h/a", "text"), "PUT", "text", ""},
      {WWWUtils::Delete("http://h/a", "text"), "DELETE", "text", ""},
      {WWWUtils::PostJson("http://h/a", score), "POST", R"({"points":3,"name":"a"})", "application/json"},
      {WWWUtils::PutJson("http://h/a", score), "PUT", R"({"points":3,"name":"a"})", "application/json"},
      {WWWUtils::DeleteJson("http://h/a", score), "DELETE", R"({"points":3,"name":"a"})", "application/json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method + " " + c.body);
    EXPECT_EQ(c.request.method, c.method);
    EXPECT_EQ(c.request.url, "http://h/a");
    EXPECT_EQ(c.request.body, c.body);
    EXPECT_EQ(engine::net::FindHeader(c.request.headers, "Content-Type"), c.contentType);
  }
}

TEST(WWWUtilsTest, SendSyncReturnsWithTheAnswerOrTheFailure) {
  engine::Engine engine;
  engine::net::ScriptedTransport transport;
  transport.Script("GET", "/ok", engine::net::ScriptedTransport::Reply(200, R"({"points": 7})"));
  // A connection that fails is reported through answered and error, not by an exception. The
  // status is worth reading only when answered is true.
  transport.Script("GET", "/down", engine::net::ScriptedTransport::NoAnswer("refused"));
  const auto ok = WWWUtils::SendSync(transport, WWWUtils::Get("http://h/ok"));
  ASSERT_TRUE(ok.answered);
  EXPECT_EQ(ok.response.status, 200);
  // The reply holds only points, so name keeps its default. A missing member is accepted, unlike a
  // member of the wrong type in the next test.
  EXPECT_EQ(WWWUtils::DeserializeJsonResponse<Score>(ok), (Score{7, ""}));
  const auto down = WWWUtils::SendSync(transport, WWWUtils::Get("http://h/down"));
  EXPECT_FALSE(down.answered);
  EXPECT_EQ(down.error, "refused");
}

TEST(WWWUtilsTest, AResponseThatDoesNotFitGivesTheDefaultAndOneThatIsNotJsonThrows) {
  engine::net::HttpResult result;
  result.answered = true;
  // This is valid JSON with text where a number belongs. The typed read gives back a whole default
  // Score, while the untyped read still returns the text as it came.
  result.response.body = R"({"points": "many"})";
  EXPECT_EQ(WWWUtils::DeserializeJsonResponse<Score>(result), Score{});
  EXPECT_EQ(WWWUtils::DeserializeJsonResponse(result)["points"], "many");
  // Text that is not JSON at all throws from both forms, so a default Score never stands for an
  // unreadable page.
  result.response.body = "<html>";
  EXPECT_THROW(WWWUtils::DeserializeJsonResponse<Score>(result), engine::FormatException);
  EXPECT_THROW(WWWUtils::DeserializeJsonResponse(result), engine::FormatException);
}

}  // namespace
}  // namespace Corvane::Framework
