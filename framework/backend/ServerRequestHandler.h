#pragma once
// The runner of signed-in game-server requests, an authored asset of which the framework binds a
// copy. The stand-in runs no request; it keeps the two plain flags callers may set.
namespace Corvane::Framework::TeskPylon {

class ServerRequestHandler {
 public:
  static constexpr const char* ClassName = "ServerRequestHandler";

  bool IsLoggedIn = false;
  int ActiveRequests = 0;
  void Logout() { IsLoggedIn = false; }
};

}  // namespace Corvane::Framework::TeskPylon
