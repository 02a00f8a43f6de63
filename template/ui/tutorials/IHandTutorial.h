#pragma once
#include "template/ui/panels/IPanel.h"

namespace Corvane::TutorialSystem {

/// Marks a panel as a hint. Only panels carry it, so a hint is reached as an IPanel through a
/// cast; it adds no members.
class IHandTutorial {
 public:
  virtual ~IHandTutorial() = default;
};

enum class RepeatType {
  PingPong = 0,  // the hand stays visible between cycles
  Restart = 1,   // each cycle fades the hand in, plays the gesture and fades it out
};

}  // namespace Corvane::TutorialSystem
