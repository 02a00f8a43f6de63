/*
 * Puts an interface in front of the static privacy web calls, so that PrivacyProvider depends on
 * an injected object which can be replaced.
 */
#pragma once
// The privacy web page on a session.
#include <map>
#include <memory>
#include <string>

namespace Corvane::Framework::TeskPylon {
class ISessionAdapter;
}

namespace Corvane::Framework::Privacy {

class IPrivacyWebAdapter {
 public:
  using Arguments = std::map<std::string, std::string>;
  virtual ~IPrivacyWebAdapter() = default;
  // The session is taken by reference, so the caller must check for null first, as
  // PrivacyProvider::ShowPrivacyPage does.
  virtual void Open(const TeskPylon::ISessionAdapter& session, const std::string& locale, const Arguments& args) = 0;
  // Same as Open, with the base address chosen by the caller.
  virtual void OpenCustom(const TeskPylon::ISessionAdapter& session, const std::string& locale,
                          const std::string& baseUrl, const Arguments& args) = 0;
};

class PrivacyWebAdapter : public IPrivacyWebAdapter {
 public:
  void Open(const TeskPylon::ISessionAdapter& session, const std::string& locale, const Arguments& args) override;
  void OpenCustom(const TeskPylon::ISessionAdapter& session, const std::string& locale, const std::string& baseUrl,
                  const Arguments& args) override;
};

}  // namespace Corvane::Framework::Privacy
