#pragma once
// Clearing the preference store without losing the backend account: the protected keys
// survive a clear.
#include <string>
#include <vector>

namespace Corvane::Framework {

class PreferenceStoreUtils {
 public:
  /// The backend session's account id and the backend SDK's registry, in this order.
  static const std::vector<std::string>& ProtectedKeys();

  /// Deletes every key but the protected ones (kept as text), then saves the store.
  static void ClearPreferencesExceptProtected();
};

}  // namespace Corvane::Framework
