#pragma once
// The application and device as game code reads them: frame-rate target, processor count,
// network reachability and the playing flag. Kept per engine (a headless phone profile by
// default), so every test starts from the default; tests set what they need.
#include <string>

#include "engine/core/Engine.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// The current engine's application settings.
class ApplicationProfile : public Facility {
 public:
  explicit ApplicationProfile(Engine&) {}
  /// Frames per second the host aims at; -1 is the platform default.
  int targetFrameRate = -1;
  int processorCount = 8;
  NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  /// False once the host has stopped running the game (without a quit).
  bool isPlaying = true;
  /// The application's version text, as the build names it.
  std::string version = "1.0.0";
  /// The application's identifier on the device (its package name); empty until the host sets it.
  std::string identifier;
  /// Calls of UnloadUnusedAssets so far.
  int unloadUnusedAssetsCount = 0;
};

class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static int processorCount();
  /// At least 1 (callers divide by it).
  static void SetProcessorCount(int count);
  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);
  static bool isPlaying();
  static void SetPlaying(bool playing);
  static const std::string& version();
  static void SetVersion(std::string version);
  static const std::string& identifier();
  static void SetIdentifier(std::string identifier);
  /// Headless: nothing is loaded that could be dropped; only counted.
  static void UnloadUnusedAssets();

 private:
  static ApplicationProfile& Profile();
};

}  // namespace engine
