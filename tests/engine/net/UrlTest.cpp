/*
 * Pins down four free functions of the net module, ParseUrl, PercentEncode, VerifiesTlsPeer and
 * FindHeader, with no transport or connection involved. The larger groups run through tables whose
 * failure output names the URL or host at fault. The tests share no state, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include "engine/net/IHttpTransport.h"
#include "engine/net/Url.h"

namespace engine::net {
namespace {

TEST(ParseUrl, SplitsHttpAndHttpsUrls) {
  struct Case {
    const char* url;
    const char* scheme;
    const char* host;
    int port;
    const char* target;
    const char* path;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080/session/1/apps/a/sessions/register", "http", "127.0.0.1", 8080,
       "/session/1/apps/a/sessions/register", "/session/1/apps/a/sessions/register"},
      {"HTTPS://backend.example/x?y=1&z=2", "https", "backend.example", 443, "/x?y=1&z=2", "/x"},
      {"http://localhost", "http", "localhost", 80, "/", "/"},
      {"http://[::1]:9000/p#frag", "http", "::1", 9000, "/p", "/p"},
      {"http://h?q", "http", "h", 80, "/?q", "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const auto u = ParseUrl(c.url);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->scheme, c.scheme);
    EXPECT_EQ(u->host, c.host);
    EXPECT_EQ(u->port, c.port);
    EXPECT_EQ(u->target, c.target);
    EXPECT_EQ(u->path, c.path);
  }
}

TEST(ParseUrl, RefusesOtherSchemesAndBrokenAuthorities) {
  // Ports 0 and 65536 sit just outside the accepted range.
  for (const char* url : {"file:///etc/passwd", "ftp://h/x", "h/x", "http://", "http://:80/", "http://h:0/",
                          "http://h:65536/", "http://h:8x/", "http://h:/", "http://user:pw@h/", "http://[::1/"}) {
    EXPECT_FALSE(ParseUrl(url)) << url;
  }
}

TEST(PercentEncode, LeavesOnlyUnreservedCharacters) {
  EXPECT_EQ(PercentEncode("abcXYZ019-._~"), "abcXYZ019-._~");
  // Dots are unreserved, so ".." survives while the slash after it becomes %2F.
  EXPECT_EQ(PercentEncode("../a/b?c=d&e#f%"), "..%2Fa%2Fb%3Fc%3Dd%26e%23f%25");
  EXPECT_EQ(PercentEncode("a b+\xc3\xa9"), "a%20b%2B%C3%A9");
}

TEST(VerifiesTlsPeer, OnForEveryHostButLoopback) {
  struct Case {
    const char* host;
    bool verifies;
  };
  const Case cases[] = {{"127.0.0.1", false}, {"::1", false},          {"localhost", false},
                        {"LocalHost", false}, {"127.0.0.2", true},     {"localhost.example", true},
                        {"10.0.0.1", true},   {"backend.example", true}, {"", true}};
  for (const auto& c : cases) EXPECT_EQ(VerifiesTlsPeer(c.host), c.verifies) << c.host;
}

TEST(FindHeader, MatchesNamesWithoutCase) {
  const HttpHeaders headers{{"Content-Type", "application/json"}, {"Maltra-App-Env", "e30="}};
  EXPECT_EQ(FindHeader(headers, "content-type"), "application/json");
  EXPECT_EQ(FindHeader(headers, "MALTRA-APP-ENV"), "e30=");
  EXPECT_EQ(FindHeader(headers, "Maltra-Access-Token"), "");
}

}  // namespace
}  // namespace engine::net
