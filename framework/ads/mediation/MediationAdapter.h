#pragma once
// The mediation adapter module: announces its ad service and units to the ad installer, which
// then binds them in place of the placeholders. The game announces it before composing the
// framework; a process that never does keeps the placeholders.
#include <string>

namespace Corvane::Framework::Ads::Mediation {

/// The module's name, as the installer looks for it.
inline constexpr const char* ModuleName = "Corvane.Framework.MediationAdapter";

/// Announces the module once; later calls do nothing.
void RegisterMediationAdapter();
/// Takes the announcement back (tests).
void UnregisterMediationAdapter();

}  // namespace Corvane::Framework::Ads::Mediation
