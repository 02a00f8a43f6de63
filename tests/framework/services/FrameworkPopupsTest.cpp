/*
 * Drives the framework popups the way a player would: a test registers a template, shows the popup
 * through the shared handler, lets the engine step once, and then presses buttons and reads back
 * texts, active state and what the callbacks recorded. A popup reference stays in use after
 * closing, so the second half of several tests shows the same popup again without initialising it.
 * The conflict popup reports through a completion source whose task the test holds. The sign-in
 * tests also bind a gateway and the handler in the container, because those popups and buttons
 * open further popups themselves.
 */
#include "framework/services/FrameworkPopups.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/services/popups/SignInPopups.h"
#include "tests/framework/services/PopupFixture.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework::Services {
namespace {

// Adds only the authored field list to MultiButtonPopup, which gives the fixture a concrete type
// to register as a template and show.
class ButtonsPopup : public MultiButtonPopup {
 public:
  ENGINE_AUTHORED(ButtonsPopup, CORVANE_MULTI_BUTTON_POPUP_FIELDS)
};

class FrameworkPopupsTest : public ::testing::Test, protected testing::PopupFixture {
 protected:
  // The template for P must be added first, since the pointer from Show is dereferenced at once.
  // The step comes before the return so that callers initialise a popup that has already been
  // activated.
  template <class P>
  P& Shown() {
    P& popup = *handler->Show<P>(0.0f);
    engine.Step();  // the first activation
    return popup;
  }
};

TEST_F(FrameworkPopupsTest, InfoPopupSetsBothTextsRunsItsActionOnceAndCloses) {
  AddTemplate<InfoPopup>("InfoTemplate");
  InfoPopup& popup = Shown<InfoPopup>();
  int actions = 0;
  // The absent description leaves an empty text here, unlike ConfirmationPopup, which keeps its
  // authored text for an absent one.
  popup.Initialize("Signed in", std::nullopt, [&] { ++actions; });
  // Initialised again on the reused popup: still one handler per button.
  popup.Initialize("Signed in", std::nullopt, [&] { ++actions; });
  EXPECT_EQ(popup.titleText.Get()->text, "Signed in");
  EXPECT_EQ(popup.descriptionText.Get()->text, "");
  Click(popup.button);
  EXPECT_EQ(actions, 1);
  EXPECT_FALSE(popup.gameObject().activeSelf());

  // Shown again without Initialize, so the action is still attached. The close button must hide
  // the popup without running it, which keeps the count at 1.
  handler->Show<InfoPopup>(0.0f);
  Click(popup.closeButton);
  EXPECT_EQ(actions, 1);
  EXPECT_FALSE(popup.gameObject().activeSelf());
}

TEST_F(FrameworkPopupsTest, ConfirmationPopupKeepsAuthoredTextsForAbsentOnesAndClosesAfterEitherAction) {
  AddTemplate<ConfirmationPopup>("ConfirmationTemplate");
  ConfirmationPopup& popup = Shown<ConfirmationPopup>();
  std::vector<std::string> actions;
  // The arguments are the confirm action, the reject action, the title and the description. The
  // title is absent, so the template's "Authored title" has to survive.
  popup.Initialize([&] { actions.push_back("confirm"); }, [&] { actions.push_back("reject"); }, std::nullopt,
                   "Asked");
  EXPECT_EQ(popup.titleText.Get()->text, "Authored title");
  EXPECT_EQ(popup.descriptionText.Get()->text, "Asked");
  Click(popup.confirmButton);
  EXPECT_FALSE(popup.gameObject().activeSelf());
  // Closing must not drop the handlers: the reject press after this second show still has to
  // record its entry.
  handler->Show<ConfirmationPopup>(0.0f);
  Click(popup.rejectButton);
  EXPECT_FALSE(popup.gameObject().activeSelf());
  EXPECT_EQ(actions, (std::vector<std::string>{"confirm", "reject"}));
}

TEST_F(FrameworkPopupsTest, AddedButtonsAreCopiesWithTheirTextThatDoNotClose) {
  auto& popup = AddTemplate<ButtonsPopup>("ButtonsTemplate");
  engine::GameObject& window = *popup.popupContent.Get();
  auto& container = Child(window, "Buttons");
  // The container and the button template are wired on the template before Shown, because the
  // popup the handler produces from it is the one AddButton works on.
  popup.buttonsContainer = engine::Ref<engine::Transform>(container.transform());
  auto& original = Child(window, "ButtonTemplate");
  Child(original, "Label").AddComponent<engine::Text>();
  popup.buttonTemplate = engine::Ref<engine::Button>(original.AddComponent<engine::Button>());

  ButtonsPopup& shown = Shown<ButtonsPopup>();
  int clicks = 0;
  engine::Button* added = shown.AddButton("Google", [&] { ++clicks; });
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->transform().parent(), shown.buttonsContainer.Get());
  EXPECT_EQ(added->GetComponentInChildren<engine::Text>(true)->text, "Google");
  // A null action is accepted: the button is still created and counts among the added ones.
  EXPECT_NE(shown.AddButton("Silent", nullptr), nullptr);
  added->onClick.Invoke();
  EXPECT_EQ(clicks, 1);
  // An added button runs its own action and nothing else, so the popup stays up until its close
  // button is pressed.
  EXPECT_TRUE(shown.gameObject().activeSelf());
  Click(shown.closeButton);
  EXPECT_FALSE(shown.gameObject().activeSelf());

  Framework::testing::TeskLogCapture log;
  // Without a button template AddButton returns null, logs one message and records nothing.
  // AddedButtons therefore stays at 2, for "Google" and "Silent".
  shown.buttonTemplate = nullptr;
  EXPECT_EQ(shown.AddButton("Lost", nullptr), nullptr);
  EXPECT_EQ(log.MessagesTagged(MultiButtonPopup::kLogTag).size(), 1u);
  EXPECT_EQ(shown.AddedButtons().size(), 2u);
}

// The flag picks the button pressed first; the test presses the other one afterwards. The expected
// progress belongs to the first press.
struct ChoiceCase {
  const char* name;
  bool confirm;
  CloudProgress expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ChoiceCase for failures to print the case name.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ConflictChoiceTest : public FrameworkPopupsTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ConflictChoiceTest, TheFirstChoiceResolvesTheSourceAndTheLaterOnesAreIgnored) {
  AddTemplate<ConflictPopup>("ConflictTemplate");
  ConflictPopup& popup = Shown<ConflictPopup>();
  engine::CompletionSource<CloudProgress> source;
  const engine::Task<CloudProgress> choice = source.Task();
  popup.Initialize("player-7", source);
  EXPECT_EQ(popup.titleText.Get()->text, ConflictPopup::kTitle);
  EXPECT_EQ(popup.descriptionText.Get()->text, ConflictPopup::kDescription);
  Click(GetParam().confirm ? popup.confirmButton : popup.rejectButton);
  EXPECT_FALSE(popup.gameObject().activeSelf());
  handler->Show<ConflictPopup>(0.0f);
  // The opposite button is pressed on an already resolved source. For LocalOnConfirm, confirm sets
  // Local and the later reject must neither fail nor turn the result into Remote.
  Click(GetParam().confirm ? popup.rejectButton : popup.confirmButton);
  ASSERT_TRUE(choice.IsCompletedSuccessfully());
  EXPECT_EQ(choice.Result(), GetParam().expected);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Choices, ConflictChoiceTest,
                         ::testing::Values(ChoiceCase{"LocalOnConfirm", true, CloudProgress::Local},
                                           ChoiceCase{"RemoteOnReject", false, CloudProgress::Remote}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameworkPopupsTest, ClosingTheConflictPopupChoosesNothing) {
  AddTemplate<ConflictPopup>("ConflictTemplate");
  ConflictPopup& popup = Shown<ConflictPopup>();
  engine::CompletionSource<CloudProgress> source;
  const engine::Task<CloudProgress> choice = source.Task();
  popup.Initialize("player-7", source);
  Click(popup.closeButton);
  // Closing leaves the task incomplete, so code waiting for the choice keeps waiting until
  // something else resolves the source.
  EXPECT_FALSE(choice.IsCompleted());
}

// What the sign-in popups are given of the gateway; they use none of it.
class UnusedGateway : public ITeskFrameworkGateway {
 public:
  engine::Event<bool>& OnPauseChanged() override { return boolEvent_; }
  engine::Event<bool>& OnFocusChanged() override { return boolEvent_; }
  engine::Event<>& OnBeforeRestart() override { return event_; }
  bool IsReady() const override { return true; }
  // Throws instead of returning a dummy, so a popup that starts asking for services shows up as a
  // test failure.
  const ITeskFrameworkServices& Services() const override { throw std::logic_error("not used"); }
  void Restart() override {}
  void OnGamePlayed(const std::shared_ptr<Analytics::GameEvent>&, bool) override {}

 private:
  engine::Event<bool> boolEvent_;
  engine::Event<> event_;
};

// The sign-in popups lead to one another through the handler; nothing signs in.
class SignInPopupsTest : public FrameworkPopupsTest {
 protected:
  // Bound in the constructor so that both are available before a test shows a popup or injects a
  // game object.
  SignInPopupsTest() {
    container.Bind<ITeskFrameworkGateway>().FromInstance(std::make_shared<UnusedGateway>());
    container.Bind<TeskPopupHandler>().FromInstance(handler);
  }
};

TEST_F(SignInPopupsTest, TheAccountPopupClosesItselfAndLeavesLinkingOrSigningOutShown) {
  AddTemplate<AuthenticationPopup>("AccountTemplate");
  AddTemplate<LinkingPopup>("LinkingTemplate");
  AddTemplate<LogoutPopup>("LogoutTemplate");
  const struct {
    const char* name;
    bool confirm;
    bool linkingShown;
  } cases[] = {{"confirm", true, true}, {"reject", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case leaves its linking or logout popup open; without this the count below
    // would be 2 in the second case.
    handler->CloseAllPopups();
    AuthenticationPopup& account = Shown<AuthenticationPopup>();
    Click(c.confirm ? account.confirmButton : account.rejectButton);
    EXPECT_EQ(handler->GetAllActivePopups().size(), 1u);
    EXPECT_EQ(handler->GetActivePopup<LinkingPopup>() != nullptr, c.linkingShown);
    EXPECT_EQ(handler->GetActivePopup<LogoutPopup>() != nullptr, !c.linkingShown);
  }
}

TEST_F(SignInPopupsTest, AConflictThatCannotBeShownChoosesTheLocalProgress) {
  auto& button = engine::GameObject::Create("LoginButton").AddComponent<LoginButtonHandler>();
  container.InjectGameObject(button.gameObject());
  Framework::testing::TeskLogCapture log;
  engine::CompletionSource<CloudProgress> source;
  const engine::Task<CloudProgress> choice = source.Task();
  // No ConflictPopup template was added, so the handler has nothing to show. The button then
  // resolves the source itself with Local and logs the failure once, so the caller is not left
  // waiting.
  button.OnConflict("player-7", source);
  ASSERT_TRUE(choice.IsCompletedSuccessfully());
  EXPECT_EQ(choice.Result(), CloudProgress::Local);
  EXPECT_EQ(log.MessagesTagged(BaseProviderButtonHandler::kLogTag), std::vector<std::string>{"Failed to show ConflictPopup"});
}

TEST_F(SignInPopupsTest, AProviderButtonNeedsTheGatewayAndTheHandler) {
  auto& button = engine::GameObject::Create("LinkButton").AddComponent<LinkButtonHandler>();
  try {
    // The aliasing constructor over an empty owner yields a non-null pointer that never deletes
    // the handler. Being non-null, it leaves the gateway as the only argument to refuse.
    button.Construct(nullptr, std::shared_ptr<TeskPopupHandler>(std::shared_ptr<void>(), handler));
    FAIL() << "a missing gateway was taken";
  } catch (const engine::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "gateway");
  }
}

TEST(ProviderName, NamesFourProvidersAndEveryOtherValueNone) {
  // Game Center and Steam are named providers and still map to "None", so that text does not by
  // itself mean an unknown value. The cast covers a raw number.
  const std::vector<std::pair<NetworkProvider, std::string>> table = {
      {NetworkProvider::ProviderFacebook, "Facebook"},    {NetworkProvider::ProviderDummy, "Editor"},
      {NetworkProvider::ProviderGoogle, "Google"},        {NetworkProvider::ProviderSignInWithApple, "Apple"},
      {NetworkProvider::ProviderGameCenter, "None"},      {NetworkProvider::ProviderSteam, "None"},
      {static_cast<NetworkProvider>(9), "None"},
  };
  for (const auto& [provider, name] : table) EXPECT_EQ(ProviderName(provider), name) << static_cast<int>(provider);
}

}  // namespace
}  // namespace Corvane::Framework::Services
