/*
 * Decides once, on wake; with neither flag set, or on any other platform, the object is switched
 * off.
 */
#include "template/core/utilities/PlatformDependentHandler.h"

#include "engine/scene/GameObject.h"
#include "template/core/application/ApplicationService.h"

namespace Corvane {

void PlatformDependentHandler::Awake() {
  const bool keep = (ApplicationService::iOS() && isIOS) || (ApplicationService::Android() && isAndroid);
  gameObject().SetActive(keep);
}

}  // namespace Corvane
