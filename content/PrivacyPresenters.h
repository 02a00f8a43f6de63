#pragma once
// The game's own privacy dialogs, shown on the platform's native dialog: the age check (three
// age bands) and the GDPR consent (accept or decline personalised ads).
#include "framework/privacy/FevService.h"
#include "framework/privacy/GdprService.h"

namespace Corvane::Content {

class AgeCheckPresenter : public Framework::Privacy::FEV::IAgeCheckPresenter {
 public:
  static constexpr const char* Title = "How old are you?";
  static constexpr const char* Message = "We ask your age to keep the game suitable for you.";
  /// The bands in button order, with the age each one reports.
  static constexpr const char* Buttons[3] = {"18 or older", "13 to 17", "Under 13"};
  static constexpr int Ages[3] = {18, 13, 12};

  engine::Task<int> ShowWithResultAsync() override;
};

class GdprPresenter : public Framework::Privacy::GDPR::IGdprPresenter {
 public:
  static constexpr const char* Title = "Personalised ads";
  static constexpr const char* Message =
      "May we use your data to show you ads that suit you and to find new players? You can change this in the "
      "settings.";
  static constexpr const char* Accept = "Accept";
  static constexpr const char* Decline = "Decline";

  engine::Task<bool> ShowWithResultAsync() override;
};

}  // namespace Corvane::Content
