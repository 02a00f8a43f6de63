/*
 * Checks the support mail from its parts to the finished link: the body text, the percent-encoding
 * of subject, body and address, and the mailto link that reaches the URL opener. The first tests
 * call the static builders directly with known values. The last one starts a composed framework
 * with a stored account and a cached remote address, then compares the single opened link
 * character by character.
 */
#include "framework/services/SupportProvider.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/UrlOpener.h"
#include "engine/input/Screen.h"
#include "engine/storage/Preferences.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "tests/support/framework/FrameworkComposition.h"

namespace Corvane::Framework::Services {
namespace support_provider_test {

constexpr const char* kIdentifier = "com.corvane.dunmere";
constexpr const char* kVersion = "2.4.1";

TEST(SupportMailBody, NamesTheAccountTheApplicationItsVersionAndThePlatformThenAskForTheMessage) {
  engine::Engine e;
  engine::Application::SetIdentifier(kIdentifier);
  engine::Application::SetVersion(kVersion);
  engine::Screen::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  // Each labelled line ends in a space before its line break, and an empty line sets the request
  // apart. The composed test below expects the same layout, with that space and break as %20%0A.
  EXPECT_EQ(SupportProvider::Body("acc-7"),
            "Pylon Account ID: acc-7 \n"
            "Application: com.corvane.dunmere \n"
            "Application Version: 2.4.1 \n"
            "Platform: IPhonePlayer \n"
            "\n"
            "YOUR MESSAGE HERE!");
  engine::Screen::SetPlatform(engine::RuntimePlatform::Android);
  // No account: nothing between the label and the line's end.
  const std::string withoutAccount = SupportProvider::Body(std::nullopt);
  // A backward search from position 0 can match only at the start, which makes this a prefix test.
  // The two spaces are the one after the colon and the one before the line break, with an empty
  // account between them.
  EXPECT_EQ(withoutAccount.rfind("Pylon Account ID:  \nApplication: ", 0), 0u) << withoutAccount;
  EXPECT_NE(withoutAccount.find("\nPlatform: Android \n\n"), std::string::npos) << withoutAccount;
}

TEST(SupportMailLink, EncodesSubjectAndBodyForAQueryValue) {
  // Letters, digits, dot, underscore and tilde pass unchanged. A space becomes %20 and not a plus,
  // which a mail link would show literally, and the line break becomes %0A.
  EXPECT_EQ(EmailService::MailtoLink("support@corvane.example", "Support Request", "ID: a-1 \nx~y.z_w+&=?"),
            "mailto:support@corvane.example?subject=Support%20Request"
            "&body=ID%3A%20a-1%20%0Ax~y.z_w%2B%26%3D%3F");
}

TEST(SupportMailLink, TheAddressCannotEndItselfOrAddHeaderFields) {
  const struct {
    const char* address;
    const char* encoded;
  } cases[] = {
      {"support@corvane.example", "support@corvane.example"},
      {"help+games@corvane.example", "help+games@corvane.example"},
      {"a@corvane.example?bcc=x@evil.example", "a@corvane.example%3Fbcc=x@evil.example"},
      {"a@corvane.example&cc=x@evil.example", "a@corvane.example%26cc=x@evil.example"},
      {"a@corvane.example#frag", "a@corvane.example%23frag"},
      {"100%@corvane.example", "100%25@corvane.example"},
      {"a@corvane.example%3Fbcc=x", "a@corvane.example%253Fbcc=x"},
      {"two words@corvane.example", "two%20words@corvane.example"},
      {"", ""},
  };
  // A percent sign is encoded too, so an address that already holds %3F becomes %253F and decodes
  // to the text %3F, not to a question mark. The characters @, + and = stay as they are, and an
  // empty address still yields a link that starts with mailto:?subject.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(EmailService::EncodeAddress(c.address), c.encoded);
    // The link's own query always starts right after the address.
    const std::string link = EmailService::MailtoLink(c.address, "s", "b");
    EXPECT_EQ(link, std::string("mailto:") + c.encoded + "?subject=s&body=b");
  }
}

class SupportProviderTest : public ::testing::Test, protected Framework::testing::FrameworkComposition {};

TEST_F(SupportProviderTest, OpensTheMailToTheRemoteAddressWithTheSessionsAccount) {
  // The account and the application's identity are set before Compose, and the remote address is
  // cached before Start, so all of them are in place once the gateway reports ready.
  engine::Preferences::SetString(TeskPylon::PylonSessionService::AccountIdKey, "acc-7");
  engine::Application::SetIdentifier(kIdentifier);
  engine::Application::SetVersion(kVersion);
  Compose();
  CacheConfiguration(
      engine::ordered_json{{"TeskFrameworkConfigData", {{"supportMail", "help@corvane.example?bcc=x@evil.example"}}}});
  Start();
  ASSERT_TRUE(Gateway()->IsReady());
  Gateway()->Services().Support()->OpenSupportEmail();
  ASSERT_EQ(engine::UrlOpener::Opened().size(), 1u);
  // This test sets no platform, so the expected text relies on Android being the current one after
  // composing.
  EXPECT_EQ(engine::UrlOpener::Opened()[0],
            "mailto:help@corvane.example%3Fbcc=x@evil.example?subject=Support%20Request&body="
            "Pylon%20Account%20ID%3A%20acc-7%20%0AApplication%3A%20com.corvane.dunmere%20%0A"
            "Application%20Version%3A%202.4.1%20%0APlatform%3A%20Android%20%0A%0AYOUR%20MESSAGE%20HERE%21");
}

}  // namespace support_provider_test
}  // namespace Corvane::Framework::Services
