// The privacy page: its address (token, app id, locale and arguments, each encoded), opened for
// the ready session only, and shown with its token redacted wherever it is printed.
#include <gtest/gtest.h>

#include "engine/core/UrlOpener.h"
#include "engine/net/RedactedUrl.h"
#include "framework/backend/pylon/DeviceInfo.h"
#include "framework/privacy/PrivacyProvider.h"
#include "framework/privacy/PrivacyWebAdapter.h"
#include "framework/privacy/pylon/PrivacyWeb.h"
#include "tests/framework/privacy/ConsentBackend.h"

namespace Corvane::Framework::Privacy {
namespace {

using Pylon::PrivacyWeb;

// Builds the privacy page's address in two ways: directly through PrivacyWeb::BuildURL, and
// through PrivacyProvider::ShowPrivacyPage, whose result is read back from UrlOpener's list of
// opened addresses. The fixture sets a device language that differs from the locales the tests
// use, so a fallback to it shows in the address. A last table runs RedactQueryValue on plain
// strings, without the fixture.
class PrivacyPageTest : public testing::ConsentBackendTest {
 protected:
  PrivacyPageTest() {
    Pylon::DeviceInfo device;
    device.Language = "fr-CA";
    Pylon::DeviceInfoProvider::Set(device);
  }
  const std::string page = std::string(Framework::testing::ScriptedBackend::ServerUrl) + PrivacyWeb::Path;
};

TEST_F(PrivacyPageTest, TheAddressCarriesTheTokenAppIdLocaleAndArgumentsEncoded) {
  // This session is never logged in, so it has no token; LogIn below concerns the fixture's own
  // session.
  auto loggedOut = Pylon::Session::Create(backend.Parameters());
  const struct {
    const char* name;
    bool loggedIn;
    const char* locale;
    const char* base;
    PrivacyWeb::Arguments args;
    std::string expected;
  } cases[] = {
      {"no token, the culture's locale", false, "en-US", "", {}, page + "?appId=dunmere-test&locale=en-US"},
      {"no token, no culture: the device's", false, "", "", {}, page + "?appId=dunmere-test&locale=fr-CA"},
      {"the token first", true, "en-US", "", {}, page + "?token=access-token-of-player-1&appId=dunmere-test&locale=en-US"},
      {"another base, arguments encoded", false, "en-US", "https://privacy.test", {{"from", "a b&c"}},
       "https://privacy.test/privacyweb/index.html?appId=dunmere-test&locale=en-US&from=a%20b%26c"},
  };
  LogIn();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PrivacyWeb::BuildURL(c.loggedIn ? session : loggedOut, c.locale, c.base, c.args), c.expected);
  }
}

TEST_F(PrivacyPageTest, TheProviderOpensItForTheSessionAndPrintsItWithTheTokenRedacted) {
  LogIn();
  PrivacyProvider provider(nullptr, nullptr, nullptr, nullptr, nullptr, std::make_shared<PrivacyWebAdapter>(), sessions,
                           culture, nullptr, nullptr, nullptr);
  provider.ShowPrivacyPage();
  // Stops the test here if nothing was opened, because the next line reads element 0.
  ASSERT_EQ(engine::UrlOpener::Opened().size(), 1u);
  const std::string opened = engine::UrlOpener::Opened()[0];
  // The opened address must keep the real token; only the printed form below hides it. The
  // fixture's culture arrives with an underscore, en_US.
  EXPECT_EQ(opened, page + "?token=access-token-of-player-1&appId=dunmere-test&locale=en_US");
  EXPECT_EQ(engine::net::RedactQueryValue(opened), page + "?token=<redacted>&appId=dunmere-test&locale=en_US");
}

TEST(RedactQueryValue, ReplacesOnlyTheNamedParametersValue) {
  // The value ends at the next & or at #. A longer name such as mytoken, a token without = and a
  // token= in the path stay as they are.
  const struct {
    const char* url;
    const char* shown;
  } cases[] = {
      {"https://a.test/p?token=abc", "https://a.test/p?token=<redacted>"},
      {"https://a.test/p?x=1&token=abc&y=2#top", "https://a.test/p?x=1&token=<redacted>&y=2#top"},
      {"https://a.test/p?mytoken=abc&token", "https://a.test/p?mytoken=abc&token"},
      {"https://a.test/token=abc", "https://a.test/token=abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::net::RedactQueryValue(c.url), c.shown) << c.url;
}

}  // namespace
}  // namespace Corvane::Framework::Privacy
