/*
 * A support request gathers the address from the configuration and the account id from the
 * session, builds the body, and passes all of it to the mail service, which turns it into one
 * mailto link for the URL opener. The values are fetched at each request, so a changed address or
 * account applies to the next mail. OpenSupportEmail needs the session, the mail service and
 * loaded configuration data to be present.
 */
#include "framework/services/SupportProvider.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/UrlOpener.h"
#include "engine/input/Screen.h"
#include "engine/net/Url.h"

namespace Corvane::Framework::Services {
namespace {

const char* PlatformName(engine::RuntimePlatform platform) {
  switch (platform) {
    case engine::RuntimePlatform::Android: return "Android";
    case engine::RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case engine::RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case engine::RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case engine::RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case engine::RuntimePlatform::WebGLPlayer: return "WebGLPlayer";
  }
  // Reached by a platform value without a case above.
  return "Unknown";
}

}  // namespace

void EmailService::OpenEmailClient(const std::string& emailAddress, const std::string& subject,
                                   const std::string& body) {
  engine::UrlOpener::Open(MailtoLink(emailAddress, subject, body));
}

std::string EmailService::EncodeAddress(const std::string& emailAddress) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(emailAddress.size());
  for (const char c : emailAddress) {
    if (c == '?' || c == '&' || c == '#' || c == '%' || c == ' ') {
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      // High half first: '?' is 0x3F, giving digits 3 and F.
      out += kDigits[byte >> 4];
      out += kDigits[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string EmailService::MailtoLink(const std::string& emailAddress, const std::string& subject,
                                     const std::string& body) {
  // An '&' in the subject becomes "%26" and so cannot begin another field; the body's line breaks
  // travel as "%0A".
  return "mailto:" + EncodeAddress(emailAddress) + "?subject=" + engine::net::PercentEncode(subject) +
         "&body=" + engine::net::PercentEncode(body);
}

SupportProvider::SupportProvider(std::shared_ptr<TeskPylon::ISessionProvider> session,
                                 std::shared_ptr<IEmailService> email, std::shared_ptr<TeskFrameworkConfigs> configs)
    : session_(std::move(session)), email_(std::move(email)), configs_(std::move(configs)) {}

std::string SupportProvider::Body(const std::optional<std::string>& accountId) {
  // Only the platform line goes through fmt, so braces in the account id are plain text.
  return "Pylon Account ID: " + accountId.value_or("") + " \nApplication: " + engine::Application::identifier() +
         " \nApplication Version: " + engine::Application::version() + " \n" +
         fmt::format("Platform: {0} \n\n", PlatformName(engine::Screen::platform())) + "YOUR MESSAGE HERE!";
}

void SupportProvider::OpenSupportEmail() {
  const std::string address = configs_->Data()->SupportMail();
  email_->OpenEmailClient(address, kSubject, Body(session_->GetPylonAccountId()));
}

void SupportInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesTo<EmailService>().AsSingle();
  container.BindInterfacesTo<SupportProvider>().AsSingle();
}

}  // namespace Corvane::Framework::Services
