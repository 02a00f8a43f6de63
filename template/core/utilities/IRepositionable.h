#pragma once
// Something outside tooling can ask to move itself into place (see FastlaneRepositioner).
namespace Corvane::Utilities {

class IRepositionable {
 public:
  virtual ~IRepositionable() = default;
  virtual void Reposition() = 0;
};

}  // namespace Corvane::Utilities
