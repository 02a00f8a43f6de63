/*
 * Checks how an SdkRequest becomes an address and an HTTP request, without an engine or a
 * transport. The request's own parts are combined with the session parameters, which supply the
 * server and the app id.
 */
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "framework/backend/pylon/Request.h"
#include "tests/framework/backend/pylon/PylonFixture.h"

namespace Pylon::testing {
namespace {

TEST(SdkRequestTest, TheAddressJoinsServiceVersionAppAndEndpointWithEncodedParts) {
  auto parameters = TestParameters();
  parameters.ClientId = "app/1";
  SdkRequest request;
  request.Service = "eventcalendar";
  request.Version = "1";
  // The caller encodes the player id, since the endpoint's own slashes must survive; Url encodes
  // the app id and the query values itself.
  request.Endpoint = "players/" + UrlEncode("p?1") + "/events";
  request.Query = {{"defaultCalendarId", "a&b=c"}, {"locale", "en US"}};
  EXPECT_EQ(request.Url(parameters), std::string(kServerUrl) +
                                         "/eventcalendar/1/apps/app%2F1/players/p%3F1/events"
                                         "?defaultCalendarId=a%26b%3Dc&locale=en%20US");
  request.WithoutApp = true;
  request.Query.clear();
  EXPECT_EQ(request.Url(parameters), std::string(kServerUrl) + "/eventcalendar/1/players/p%3F1/events");
  // A body goes as JSON.
  request.Body = Json{{"a", 1}};
  // The request sets no method here; having a body makes it a POST.
  const auto http = request.Build(parameters);
  EXPECT_EQ(http.method, "POST");
  EXPECT_EQ(http.body, R"({"a":1})");
  EXPECT_EQ(engine::net::FindHeader(http.headers, "Content-Type"), "application/json");
}

TEST(SdkRequestTest, ServiceVersionAndEndpointMustBeSet) {
  auto make = [](std::string service, std::string version, std::string endpoint) {
    SdkRequest request;
    request.Service = std::move(service);
    request.Version = std::move(version);
    request.Endpoint = std::move(endpoint);
    return request;
  };
  // Each case leaves one part empty, so the message shows which check refused it.
  const std::vector<std::pair<SdkRequest, std::string>> cases = {
      {make("", "1", "e"), "Service name should be set"},
      {make("s", "", "e"), "Service version should be set"},
      {make("s", "1", ""), "Endpoint name should be set"},
  };
  for (const auto& [request, message] : cases) {
    try {
      (void)request.Url(TestParameters());
      // Reached only when Url returns without throwing.
      ADD_FAILURE() << message;
    } catch (const engine::ArgumentException& error) {
      EXPECT_EQ(error.Message(), message);
    }
  }
}

}  // namespace
}  // namespace Pylon::testing
