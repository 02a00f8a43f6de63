#include "framework/privacy/pylon/tcf/ConsentPlatform.h"

#include "engine/core/errors.h"
#include "engine/json/JsonValue.h"

namespace Pylon::TcfConsent {
namespace {
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
}  // namespace

ConsentPlatform& ConsentPlatform::Current() { return engine::Engine::Current().Get<ConsentPlatform>(); }

std::string ConsentPlatform::MakeTcString(std::int64_t deciseconds) {
  // Version 2 is the first six bits ("C"), then 36 bits of creation time.
  std::string text = "C";
  std::string time(6, 'A');
  for (int i = 5; i >= 0; --i) {
    time[std::size_t(i)] = kAlphabet[deciseconds & 63];
    deciseconds >>= 6;
  }
  return text + time + "PAAAENAAAAGgAAAAAAAA";
}

void ConsentPlatform::SetTcData(std::string tcString, std::string additionalConsents) {
  tcString_ = std::move(tcString);
  additionalConsents_ = std::move(additionalConsents);
}

void ConsentPlatform::ClearData() {
  tcString_.clear();
  additionalConsents_.clear();
}

std::string ConsentPlatform::ExportBackup() const {
  if (tcString_.empty()) return "";
  return engine::ordered_json{{"tcstring", tcString_}, {"addtlconsents", additionalConsents_}}.dump();
}

void ConsentPlatform::ImportBackup(const std::string& backup) {
  engine::ordered_json document;
  std::string error;
  if (!engine::TryParseJson(backup, document, &error) || !document.is_object() || !document.contains("tcstring") ||
      !document["tcstring"].is_string()) {
    throw engine::FormatException("Not a TC data backup");
  }
  tcString_ = document["tcstring"].get<std::string>();
  const auto extra = document.find("addtlconsents");
  additionalConsents_ = extra != document.end() && extra->is_string() ? extra->get<std::string>() : "";
  ++imports_;
}

}  // namespace Pylon::TcfConsent
