#pragma once
// The loading panel as the scene service drives it. The panel itself belongs to the panel
// system, a module above this one, which tells the scene service how to find the live one.
#include <functional>

namespace Corvane {

class ILoadingPanel {
 public:
  virtual ~ILoadingPanel() = default;
  virtual bool IsVisible() const = 0;
  virtual void Appear() = 0;
  virtual void Disappear() = 0;
};

/// The live loading panel (the one registered last with the panel service), or null. Asked
/// anew at every use: a panel is never kept across frames.
using LoadingPanelFinder = std::function<ILoadingPanel*()>;

}  // namespace Corvane
