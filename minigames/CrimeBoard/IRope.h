#pragma once
// A pin that is pushed in when its string is connected: the cable's start and the string's end.
namespace Corvane::MiniGames::CrimeBoard {

class IRope {
 public:
  virtual ~IRope() = default;
  virtual void Connect() = 0;
};

}  // namespace Corvane::MiniGames::CrimeBoard
