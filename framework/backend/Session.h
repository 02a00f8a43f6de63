#pragma once
// The SDK session, as the framework core includes it.
#include "framework/backend/pylon/Session.h"
