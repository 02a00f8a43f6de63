#pragma once
// The platform's tracking-authorisation answer, as the privacy provider reports it.

namespace Corvane::Framework::Privacy::TrackingAuthorization {

enum class Status : int { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

}  // namespace Corvane::Framework::Privacy::TrackingAuthorization
