/*
 * Builds the privacy page address from the session, locale and caller's arguments, then opens it
 * in the browser. Open and OpenCustom both go through BuildURL, so they share its defaults and
 * encoding.
 */
#include "framework/privacy/pylon/PrivacyWeb.h"

#include <utility>
#include <vector>

#include "engine/core/UrlOpener.h"
#include "framework/backend/pylon/DeviceInfo.h"
#include "framework/backend/pylon/Request.h"
#include "framework/backend/pylon/Session.h"

namespace Pylon {

void PrivacyWeb::Open(const std::shared_ptr<Session>& session, const std::string& locale, const Arguments& args) {
  OpenCustom(session, locale, "", args);
}

void PrivacyWeb::OpenCustom(const std::shared_ptr<Session>& session, const std::string& locale,
                            const std::string& baseUrl, const Arguments& args) {
  engine::UrlOpener::Open(BuildURL(session, locale, baseUrl, args));
}

std::string PrivacyWeb::BuildURL(const std::shared_ptr<Session>& session, const std::string& locale,
                                 const std::string& baseUrl, const Arguments& args) {
  const std::string base = baseUrl.empty() ? session->GetParams().ServerUrl : baseUrl;
  const std::string chosenLocale = locale.empty() ? DeviceInfoProvider::Get().Language : locale;
  std::vector<std::pair<std::string, std::string>> query;
  // An empty token is left out entirely instead of being sent as "token=".
  if (const std::string& token = session->GetAccessTokenString(); !token.empty()) query.emplace_back("token", token);
  query.emplace_back("appId", session->GetParams().ClientId);
  if (!chosenLocale.empty()) query.emplace_back("locale", chosenLocale);
  // The caller's arguments follow in name order, as the map sorts them. One named "locale" is
  // added beside the entry above and does not replace it.
  for (const auto& [name, value] : args) query.emplace_back(name, value);
  std::string url = base + Path;
  for (std::size_t i = 0; i < query.size(); ++i) {
    // appId is always present, so the address always has a "?"; later pairs are joined with "&".
    url += (i == 0 ? "?" : "&") + UrlEncode(query[i].first) + "=" + UrlEncode(query[i].second);
  }
  return url;
}

}  // namespace Pylon
