#pragma once
// The publisher SDK's house-ad client: the placements of the publisher's own cross-promotion ads,
// each with its state. The ad views themselves are the SDK's native layer, which reports into the
// client through ReportState and ReportSize; this build has no house-ad catalogue, so a registered
// placement stays Failed (no ad view) until its view reports otherwise.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Pylon {

class Session;

class Ads {
 public:
  enum class State : int { Hidden = 0, Shown = 1, Expanded = 2, Ready = 3, Failed = 4 };
  using StateChangedHandler = std::function<void(const std::string& placement, State state)>;
  /// Sizes in points.
  using SizeChangedHandler = std::function<void(const std::string& placement, int width, int height)>;

  /// A null session is an ArgumentNullException.
  explicit Ads(std::shared_ptr<Session> session);

  /// Geometry as fractions of the screen. An empty id is an ArgumentException; an id registered
  /// before keeps its first registration.
  void AddPlacementNormalized(const std::string& placement, float x, float y, float width, float height);
  /// Asks the placement's view to display; false when Failed or without a view. An unregistered
  /// id is an ArgumentException.
  bool Show(const std::string& placement);
  State GetState(const std::string& placement) const;
  bool IsRegistered(const std::string& placement) const { return placements_.count(placement) != 0; }
  /// One handler of each kind; a new one replaces the last.
  void SetStateChangedHandler(StateChangedHandler handler) { stateChanged_ = std::move(handler); }
  void SetSizeChangedHandler(SizeChangedHandler handler) { sizeChanged_ = std::move(handler); }

  /// The native layer's reports for a registered placement: its new state (a view exists once it
  /// has reported anything but Failed) and its size.
  void ReportState(const std::string& placement, State state);
  void ReportSize(const std::string& placement, int width, int height);

 private:
  struct Placement {
    float x = 0, y = 0, width = 0, height = 0;
    State state = State::Failed;
    bool hasView = false;
  };
  Placement& Registered(const std::string& placement);
  const Placement& Registered(const std::string& placement) const;

  std::shared_ptr<Session> session_;
  std::map<std::string, Placement> placements_;
  StateChangedHandler stateChanged_;
  SizeChangedHandler sizeChanged_;
};

}  // namespace Pylon
