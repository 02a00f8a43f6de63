#pragma once
// The in-process stand-in of the device's TCF consent-management platform: the TC data it keeps
// on the device (TC string, additional-consents string) and its backup form. One per engine, as
// one device would have. Tests and the desktop build choose the data, and with it the TC
// string's creation time.
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"

namespace Pylon::TcfConsent {

class ConsentPlatform : public engine::Facility {
 public:
  explicit ConsentPlatform(engine::Engine&) {}
  static ConsentPlatform& Current();

  /// A version-2 core string created `deciseconds` after the Unix epoch (the rest of the string
  /// is fixed filler).
  static std::string MakeTcString(std::int64_t deciseconds);

  const std::string& TcString() const { return tcString_; }
  const std::string& AdditionalConsents() const { return additionalConsents_; }
  void SetTcData(std::string tcString, std::string additionalConsents);
  void ClearData();

  /// The device's TC data as an opaque backup text (JSON here); empty without TC data.
  std::string ExportBackup() const;
  /// Replaces the device's TC data by a backup ExportBackup made; FormatException otherwise.
  void ImportBackup(const std::string& backup);
  int Imports() const { return imports_; }

 private:
  std::string tcString_;
  std::string additionalConsents_;
  int imports_ = 0;
};

}  // namespace Pylon::TcfConsent
