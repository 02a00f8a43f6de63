/*
 * Builds the session parameters from the optional environment record, creates an SDK session over
 * them and wraps it in an adapter. An absent record is passed on as it is, for
 * IdentitySessionParametersFactory to interpret.
 */
#include "framework/backend/SessionAdapterFactory.h"

#include "framework/backend/IdentitySessionParametersFactory.h"
#include "framework/backend/SessionAdapter.h"

namespace Corvane::Framework::TeskPylon {

std::shared_ptr<ISessionAdapter> SessionAdapterFactory::Create(
    const std::optional<SerializableEnvironmentInfo>& environmentInfo) {
  return std::make_shared<SessionAdapter>(CreateSession(environmentInfo));
}

std::shared_ptr<Pylon::Session> SessionAdapterFactory::CreateSession(
    const std::optional<SerializableEnvironmentInfo>& environmentInfo) {
  return Pylon::Session::Create(IdentitySessionParametersFactory().Create(environmentInfo));
}

}  // namespace Corvane::Framework::TeskPylon
