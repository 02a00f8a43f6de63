#include "framework/ads/AdService.h"

namespace Corvane::Framework::Ads {

const char* ToString(AppOpenAdDisplayConditions::Placement placement) {
  switch (placement) {
    case AppOpenAdDisplayConditions::Placement::ColdStart:
      return "ColdStart";
    case AppOpenAdDisplayConditions::Placement::SoftLaunch:
      return "SoftLaunch";
  }
  return "?";
}

}  // namespace Corvane::Framework::Ads
