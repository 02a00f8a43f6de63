/*
 * Forwards static calls to the profile held by the current engine, so the same call reads or
 * changes different settings once another engine becomes current. Nothing is cached between calls,
 * and without a running engine they throw.
 */
#include "engine/core/Application.h"

#include <string>

#include "engine/core/errors.h"

namespace engine {

ApplicationProfile& Application::Profile() { return Engine::Current().Get<ApplicationProfile>(); }

int Application::targetFrameRate() { return Profile().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { Profile().targetFrameRate = framesPerSecond; }
int Application::processorCount() { return Profile().processorCount; }
void Application::SetProcessorCount(int count) {
  // Checked before the write, so a refused count leaves the earlier one in place.
  if (count < 1) {
    throw ArgumentOutOfRangeException("count", std::to_string(count), "A device has at least one processor.");
  }
  Profile().processorCount = count;
}
NetworkReachability Application::internetReachability() { return Profile().internetReachability; }
void Application::SetInternetReachability(NetworkReachability reachability) {
  Profile().internetReachability = reachability;
}
bool Application::isPlaying() { return Profile().isPlaying; }
void Application::SetPlaying(bool playing) { Profile().isPlaying = playing; }
// The reference points into the profile: a later SetVersion changes what it reads, and it must not
// outlive the engine. The same holds for identifier.
const std::string& Application::version() { return Profile().version; }
void Application::SetVersion(std::string version) { Profile().version = std::move(version); }
const std::string& Application::identifier() { return Profile().identifier; }
void Application::SetIdentifier(std::string identifier) { Profile().identifier = std::move(identifier); }
void Application::UnloadUnusedAssets() { ++Profile().unloadUnusedAssetsCount; }

}  // namespace engine
