#pragma once
#include "template/ui/panels/IPanel.h"

namespace Corvane::FeedbackSystem {

/// Marks a panel as a feedback. Only panels carry it; it adds no members.
class IFeedback {
 public:
  virtual ~IFeedback() = default;
};

}  // namespace Corvane::FeedbackSystem
