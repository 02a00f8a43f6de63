#pragma once
// The SDK as a whole: initialised once per engine (a test's engine, or the app's), it owns the
// SDK's data folder and its persistent helper object, which runs the main-thread queue each frame.
#include <cstdint>
#include <filesystem>
#include <string>

namespace Pylon {

class Application {
 public:
  struct Version {
    static constexpr int Major = 6;
    static constexpr int Minor = 31;
    static constexpr int Revision = 2;
    static constexpr int Hotfix = 0;
  };
  /// "6.31.2.0".
  static std::string VersionText();

  /// Creates the data folder when missing, the helper object and starts the device-information
  /// collection; does nothing when already done for this engine.
  static void Initialize();
  static bool IsInitialized();
  /// Both do nothing in this SDK version.
  static void Activate();
  static void Suspend();
  /// The engine's persistent-data folder joined with "Pylon".
  static std::filesystem::path DataPath();
  /// Legacy registry reads; never switched on by this program.
  static bool CompatibilityMode();
};

}  // namespace Pylon
