#pragma once
// Test support for the privacy start-up: services that record their calls in one shared list
// and start in a scripted way (at once, failing, or timing out after their 30 s), and a session
// provider that is ready or not over one adapter.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Waits.h"
#include "engine/core/errors.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/backend/pylon/DateTimeLimits.h"
#include "framework/privacy/AppTrackingTransparencyService.h"
#include "framework/privacy/ConsentsService.h"
#include "framework/privacy/ErasureService.h"
#include "framework/privacy/FevService.h"
#include "framework/privacy/TcfConsentService.h"
#include "framework/privacy/TermsService.h"
#include "tests/support/framework/FakeSessionProvider.h"

namespace Corvane::Framework::Privacy::testing {

using Calls = std::vector<std::string>;

enum class Start { Completes, Throws, TimesOut };

inline const char* ToString(Start start) {
  switch (start) {
    case Start::Completes: return "Completes";
    case Start::Throws: return "Throws";
    case Start::TimesOut: return "TimesOut";
  }
  return "?";
}

/// What a service's StartAsync does: the services' own limits are 30 s of scaled time.
inline engine::Task<> Started(std::shared_ptr<Calls> calls, std::string name, Start start) {
  // Noted before the outcome is decided, so a service that fails or times out still appears in the
  // list.
  calls->push_back(name);
  // The co_await below makes this a coroutine, so the exception ends up in the returned task and
  // isn't thrown at the caller. The arguments are taken by value because they must outlive the
  // call during the 30 s wait.
  if (start == Start::Throws) throw engine::IOException(name + " refused");
  if (start == Start::TimesOut) {
    // The delay needs running frames; a test has to advance the engine by more than 30 s of game
    // time to see the timeout.
    co_await engine::DelaySeconds(30.0);
    throw engine::TimeoutException();
  }
}

// The list created here lets a fake work on its own. To see the order across services, a test must
// assign the same list to each of them before the start.
struct Recorded {
  std::shared_ptr<Calls> calls = std::make_shared<Calls>();
};

class FakeConsents : public IConsentsService, public Recorded {
 public:
  engine::Task<> StartAsync() override { return Started(calls, "consents", start); }
  engine::Task<> RefreshAsync() override { return engine::Task<>::CompletedTask(); }
  // Reports success directly within the call and ignores the failure callback.
  void Refresh(std::function<void()> onSuccess, std::function<void()>) override { onSuccess(); }
  bool IsFeatureEligible(Pylon::Consents::Fev fev) override {
    // Noted before the possible throw, so a query that fails is visible as well. The feature
    // appears as its enum number.
    calls->push_back("eligible " + std::to_string(static_cast<int>(fev)));
    if (eligibilityThrows) throw engine::InvalidOperationException("no cache");
    return eligible;
  }
  bool IsAgeCheckRequired() override { return ageCheckRequired; }
  std::optional<Pylon::Consents::Consent> GetConsent(const std::string& id) override {
    // The first record with the id wins, and the caller gets a copy; changing it leaves `records`
    // untouched.
    for (const auto& record : records) {
      if (record.Id == id) return record;
    }
    return std::nullopt;
  }
  engine::Task<> UpdateAnswerAsync(const std::string& id, Pylon::Consents::Answer answer) override {
    // The answer isn't written into `records`, so a later GetConsent still returns what the test
    // put there.
    calls->push_back("answer " + id + " " + Pylon::ToString(answer));
    return engine::Task<>::CompletedTask();
  }
  engine::Task<> SetPlayerAgeAsync(int age) override {
    calls->push_back("age " + std::to_string(age));
    return engine::Task<>::CompletedTask();
  }
  void Dispose() override { calls->push_back("dispose consents"); }

  Start start = Start::Completes;
  bool eligible = true;
  bool eligibilityThrows = false;
  bool ageCheckRequired = false;
  std::vector<Pylon::Consents::Consent> records;
};

class FakeErasure : public IErasureService, public Recorded {
 public:
  engine::Task<> StartAsync() override { return Started(calls, "erasure", start); }
  engine::Task<std::shared_ptr<IErasureAdapter>> RequestErasureAsync() override {
    // The task succeeds with a null adapter, so a caller must not use the result without checking
    // it.
    return engine::Task<std::shared_ptr<IErasureAdapter>>::FromResult(nullptr);
  }
  engine::Task<bool> IsErasureRequested() override { return engine::Task<bool>::FromResult(false); }
  void Dispose() override { calls->push_back("dispose erasure"); }
  Start start = Start::Completes;
};

class FakeTerms : public ITermsService, public Recorded {
 public:
  engine::Task<> StartAsync() override { return Started(calls, "terms", start); }
  // Leaves no entry in the list, so a redirect can't be observed through this fake.
  void RedirectToTermsOfService() override {}
  void Dispose() override { calls->push_back("dispose terms"); }
  Start start = Start::Completes;
};

class FakeFev : public FEV::IFevService, public Recorded {
 public:
  engine::Task<> StartAsync() override { return Started(calls, "fev", start); }
  void Dispose() override { calls->push_back("dispose fev"); }
  Start start = Start::Completes;
};

class FakePsa : public IPsaService, public Recorded {
 public:
  engine::Task<> StartAsync() override { return Started(calls, "psa", start); }
  bool IsPaymentServicesActApplicable() const override { return false; }
  void Dispose() override { calls->push_back("dispose psa"); }
  Start start = Start::Completes;
};

class FakeAtt : public IAppTrackingTransparencyService, public Recorded {
 public:
  bool IsTrackingAvailable() const override { return false; }
  engine::Task<TrackingAuthorization::Status> StartAsync() override { return Run(); }
  TrackingAuthorization::Status GetTrackingStatus() const override { return TrackingAuthorization::Status::Authorized; }
  void Dispose() override { calls->push_back("dispose att"); }
  Start start = Start::Completes;

 private:
  // Started returns a task without a value while the interface needs a status. Awaiting it here
  // passes a scripted failure or timeout on and adds the status only when it completes.
  engine::Task<TrackingAuthorization::Status> Run() {
    engine::Task<> started = Started(calls, "att", start);
    co_await started;
    co_return TrackingAuthorization::Status::Authorized;
  }
};

class FakeTcf : public TCF::ITcfConsentService, public Recorded {
 public:
  engine::Task<> StartAsync(bool showDialog) override {
    // The entry tells whether the dialog was asked for, so a test can check the flag by looking
    // for "tcf with dialog".
    return Started(calls, showDialog ? "tcf with dialog" : "tcf without dialog", start);
  }
  bool IsOptionsDialogRequired() const override { return optionsDialogRequired; }
  engine::Task<> OnShowOptionsDialogButtonClicked() override {
    // Clicks are counted in a field of their own and don't appear among the recorded calls.
    ++optionsDialogRequests;
    return engine::Task<>::CompletedTask();
  }
  void Dispose() override { calls->push_back("dispose tcf"); }
  Start start = Start::Completes;
  bool optionsDialogRequired = false;
  int optionsDialogRequests = 0;
};


using FakeSessionProvider = Framework::testing::FakeSessionProvider;

}  // namespace Corvane::Framework::Privacy::testing
