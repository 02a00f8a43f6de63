/*
 * Copies the current culture's name at construction and registers the adapter as one shared
 * instance behind its declared interfaces.
 */
#include "framework/core/utils/CultureInfoAdapter.h"

#include "engine/text/Culture.h"

namespace Corvane::Framework {

CultureInfoAdapter::CultureInfoAdapter() : name_(engine::Culture::Current().name) {}

void GlobalizationInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesTo<CultureInfoAdapter>().AsSingle();
}

}  // namespace Corvane::Framework
