/*
 * Forwards both ways of opening the privacy page to the static PrivacyWeb functions, unwrapping
 * the framework's session adapter into the session object they take. It keeps no state and catches
 * nothing, so errors reach the caller.
 */
#include "framework/privacy/PrivacyWebAdapter.h"

#include "framework/backend/ISessionAdapter.h"
#include "framework/privacy/pylon/PrivacyWeb.h"

namespace Corvane::Framework::Privacy {

void PrivacyWebAdapter::Open(const TeskPylon::ISessionAdapter& session, const std::string& locale,
                             const Arguments& args) {
  Pylon::PrivacyWeb::Open(session.GetAdapter(), locale, args);
}

void PrivacyWebAdapter::OpenCustom(const TeskPylon::ISessionAdapter& session, const std::string& locale,
                                   const std::string& baseUrl, const Arguments& args) {
  Pylon::PrivacyWeb::OpenCustom(session.GetAdapter(), locale, baseUrl, args);
}

}  // namespace Corvane::Framework::Privacy
