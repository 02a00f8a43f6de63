#pragma once
// Tester settings of the recording hand. Each reads and writes the hand's singleton only while
// it reports an instance; without one a read gives the default and a write does nothing.
#include <cstdint>

namespace Corvane {

class DebugOptionsFingerController {
 public:
  /// The one instance of this engine, made on first use.
  static DebugOptionsFingerController& Instance();

  bool IsHandActive() const;
  void SetIsHandActive(bool value);
  bool IsHandAlwaysActive() const;
  void SetIsHandAlwaysActive(bool value);
  /// Shown as a number from 0 to 5.
  float Scale() const;
  void SetScale(float value);
  std::int32_t ImageIndex() const;
  void SetImageIndex(std::int32_t value);
  float HandRotation() const;
  void SetHandRotation(float value);

 private:
  DebugOptionsFingerController() = default;
  friend struct DebugOptionsFingerAccess;
};

}  // namespace Corvane
