#pragma once

namespace Corvane {

/// What every template service offers the locator.
class IService {
 public:
  virtual ~IService() = default;
  virtual void Initialize() = 0;
  virtual void DeInitialize() = 0;
};

}  // namespace Corvane
