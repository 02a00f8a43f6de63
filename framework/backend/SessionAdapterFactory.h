#pragma once
// Makes the backend SDK sessions the player session service wraps. The stand-in makes none; the
// class is bound so the session service can be given it.
namespace Corvane::Framework::TeskPylon {

class SessionAdapterFactory {
 public:
  static constexpr const char* ClassName = "SessionAdapterFactory";
  virtual ~SessionAdapterFactory() = default;
};

}  // namespace Corvane::Framework::TeskPylon
