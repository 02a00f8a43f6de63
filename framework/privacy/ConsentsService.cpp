/*
 * Keeps a cache of consent records filled from the Pylon library, and reports failures in the log
 * instead of throwing them from its tasks. Requests go through a Consents object built from the
 * live session; a refresh, an answer or a player age brings back records that replace the cache.
 * Completion sources turn the library's callbacks into tasks, and alive_ tells a late callback
 * whether it may still touch the service. Consents are looked up and answered from the cache, so a
 * refresh has to come first.
 */
#include "framework/privacy/ConsentsService.h"

#include "engine/async/Combinators.h"
#include "engine/async/CompletionSource.h"
#include "engine/core/errors.h"
#include "engine/text/Format.h"
#include "framework/backend/ISessionAdapter.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/core/config/TeskFrameworkConfigs.h"
#include "framework/core/log/TeskLog.h"
#include "framework/core/utils/CultureInfoAdapter.h"

namespace Corvane::Framework::Privacy {
namespace {

void Warn(const std::string& message) { TeskLog::LogWarning(ConsentsService::Tag, message); }
void Error(const std::string& message) { TeskLog::LogError(ConsentsService::Tag, message); }

}  // namespace

std::string ConsentExtensions::GetSectionUrl(const Pylon::Consents::Consent& consent, const std::string& sectionId) {
  for (const auto& section : consent.Sections) {
    if (section.Id == sectionId) return section.Url;
  }
  return "";
}

ConsentsService::ConsentsService(std::shared_ptr<TeskPylon::ISessionProvider> sessionProvider,
                                 std::shared_ptr<ICultureInfo> culture, std::shared_ptr<TeskFrameworkConfigs> configs)
    : sessionProvider_(std::move(sessionProvider)), culture_(std::move(culture)), configs_(std::move(configs)) {}

// Replaces just the services the container binds, so those given to the constructor otherwise stay
// in place.
void ConsentsService::Inject(engine::di::Container& container) {
  if (container.HasBinding<TeskPylon::ISessionProvider>()) sessionProvider_ = container.Resolve<TeskPylon::ISessionProvider>();
  if (container.HasBinding<ICultureInfo>()) culture_ = container.Resolve<ICultureInfo>();
  if (container.HasBinding<TeskFrameworkConfigs>()) configs_ = container.Resolve<TeskFrameworkConfigs>();
}

// Checks each link from provider to adapter to live session, and returns null with a logged reason
// when one fails. Exceptions end the same way, so callers need only a null check.
std::shared_ptr<Pylon::Consents> ConsentsService::CreateConsents() {
  try {
    if (!sessionProvider_ || !sessionProvider_->IsReady()) {
      Warn("Session provider is not ready yet");
      return nullptr;
    }
    const auto adapter = sessionProvider_->Get();
    if (!adapter) {
      Warn("Session adapter is null");
      return nullptr;
    }
    const auto session = adapter->GetAdapter();
    if (!session) {
      Warn("Pylon session is null");
      return nullptr;
    }
    if (!session->IsAlive()) {
      Warn("Pylon session is not alive");
      return nullptr;
    }
    return std::make_shared<Pylon::Consents>(session);
  } catch (...) {
    Error("Error creating consents: " + MessageOf(std::current_exception()));
    return nullptr;
  }
}

// A failed creation leaves consents_ null, so the next call tries again and can pick up a session
// that became ready late.
bool ConsentsService::EnsureConsents() {
  if (!consents_) consents_ = CreateConsents();
  return consents_ != nullptr;
}

engine::Task<> ConsentsService::StartAsync() {
  try {
    consents_ = CreateConsents();
    if (!consents_) {
      Warn("Failed to create consents object during startup");
      co_return;
    }
    // The time limit covers just the refresh. Running out of time there is only a warning, and
    // startup still completes normally.
    engine::Task<> refresh = engine::Timeout(RefreshAsync(), StartTimeoutSeconds);
    try {
      co_await refresh;
    } catch (const engine::TimeoutException&) {
      Warn("Timeout while refreshing consents during startup");
    } catch (...) {
      Warn("Error refreshing consents during startup: " + MessageOf(std::current_exception()));
    }
  } catch (...) {
    Error("Error starting consents service: " + MessageOf(std::current_exception()));
  }
}

engine::Task<> ConsentsService::RefreshAsync() {
  try {
    // Shared with both callbacks so that it can outlive this coroutine if the reply comes late.
    // The true or false is not passed on: the caller learns only that the refresh has ended.
    auto done = std::make_shared<engine::CompletionSource<bool>>();
    Refresh([done] { done->TrySetResult(true); }, [done] { done->TrySetResult(false); });
    engine::Task<bool> outcome = done->Task();
    co_await outcome;
  } catch (...) {
    Warn("Error refreshing consents: " + MessageOf(std::current_exception()));
  }
}

void ConsentsService::Refresh(std::function<void()> onSuccess, std::function<void()> onFailed) {
  try {
    if (!EnsureConsents()) {
      Warn("Cannot refresh consents: Pylon consents object is null");
      onFailed();
      return;
    }
    std::weak_ptr<bool> alive = alive_;
    consents_->GetConsents(
        culture_ ? culture_->Name() : "",
        [this, alive, onSuccess](const std::vector<Pylon::Consents::Consent>& records) {
          // The service may be gone by now, so this is tested before the cache is touched.
          if (!alive.lock()) return;
          // Stored before onSuccess runs, so the callback already finds the new records.
          consentsCache_ = records;
          onSuccess();
        },
        [alive, onFailed](Pylon::Consents::ErrorCode code, const std::string& message) {
          if (!alive.lock()) return;
          Warn(engine::Format("Error getting consents: Code {0}: {1}", Pylon::PylonErrorName(code), message));
          onFailed();
        });
  } catch (...) {
    Error("Exception in Refresh: " + MessageOf(std::current_exception()));
    onFailed();
  }
}

bool ConsentsService::IsFeatureEligible(Pylon::Consents::Fev fev) { return Pylon::Consents::IsFeatureEligible(fev); }

// Without configuration data no check is required. The force switch wins even when FevEnabled is
// false; the library is asked only when FevEnabled alone is set.
bool ConsentsService::IsAgeCheckRequired() {
  const auto data = configs_ ? configs_->Data() : nullptr;
  if (!data) return false;
  if (data->ForceFevEnabled()) return true;
  if (data->FevEnabled()) return Pylon::Consents::ShouldPromptForAgeCheck();
  return false;
}

// Searches the cache and fetches nothing, so it finds no record until a reply has filled the
// cache. It still needs a Consents object, and the result is a copy that later refreshes do not
// change.
std::optional<Pylon::Consents::Consent> ConsentsService::GetConsent(const std::string& consentId) {
  try {
    if (!EnsureConsents()) {
      Warn("Cannot get consent: Pylon consents object is null");
      return std::nullopt;
    }
    for (const auto& record : consentsCache_) {
      if (record.Id == consentId) return record;
    }
    return std::nullopt;
  } catch (...) {
    Error("Error getting consent: " + MessageOf(std::current_exception()));
    return std::nullopt;
  }
}

engine::Task<> ConsentsService::UpdateAnswerAsync(const std::string& consentId, Pylon::Consents::Answer answer) {
  try {
    if (!EnsureConsents()) {
      Warn("Cannot update answer: Pylon consents object is null");
      co_return;
    }
    // The answer is sent with the cached record's version, so a consent missing from the cache
    // cannot be answered.
    const auto record = GetConsent(consentId);
    if (!record) {
      Warn("Cannot update answer: Consent with ID " + consentId + " not found");
      co_return;
    }
    TeskLog::Log(Tag, "Update answer: (" + consentId + ": " + Pylon::ToString(answer) + ").");
    auto done = std::make_shared<engine::CompletionSource<>>();
    std::weak_ptr<bool> alive = alive_;
    consents_->UpdateAnswer(
        consentId, record->Version, answer,
        [this, alive, done](const std::vector<Pylon::Consents::Consent>& records) {
          // The cache is left alone once the service is gone, but the task completes either way so
          // that the waiting caller goes on.
          if (alive.lock()) consentsCache_ = records;
          done->TrySetResult();
        },
        [done](Pylon::Consents::ErrorCode code, const std::string& message) {
          Error(engine::Format("Error when requesting consents: Code {0}: {1}", Pylon::PylonErrorName(code), message));
          // A failure completes the task too; it shows in the log alone, and the cache stays as it
          // was.
          done->TrySetResult();
        });
    engine::Task<> answered = done->Task();
    co_await answered;
  } catch (...) {
    Error("Error updating answer: " + MessageOf(std::current_exception()));
  }
}

// Follows the same steps as UpdateAnswerAsync but needs no cached record, so it can run before any
// refresh.
engine::Task<> ConsentsService::SetPlayerAgeAsync(int age) {
  try {
    if (!EnsureConsents()) {
      Warn("Cannot set player age: Pylon consents object is null");
      co_return;
    }
    TeskLog::Log(Tag, engine::Format("Set player age to {0}.", age));
    auto done = std::make_shared<engine::CompletionSource<>>();
    std::weak_ptr<bool> alive = alive_;
    consents_->SetPlayerAge(
        age,
        [this, alive, done](const std::vector<Pylon::Consents::Consent>& records) {
          if (alive.lock()) consentsCache_ = records;
          done->TrySetResult();
        },
        [done](Pylon::Consents::ErrorCode code, const std::string& message) {
          Error(engine::Format("Error when requesting consents: Code {0}: {1}", Pylon::PylonErrorName(code), message));
          done->TrySetResult();
        });
    engine::Task<> answered = done->Task();
    co_await answered;
  } catch (...) {
    Error("Error setting player age: " + MessageOf(std::current_exception()));
  }
}

// Dropping the pointer makes a second call do nothing. The cached records stay, and a later
// request may build a new object through EnsureConsents.
void ConsentsService::Dispose() {
  if (consents_) consents_->Dispose();
  consents_.reset();
}

}  // namespace Corvane::Framework::Privacy
