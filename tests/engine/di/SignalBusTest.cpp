/*
 * Checks that a SignalBus calls the handlers of a declared signal type directly from Fire, in the
 * order they subscribed. Handlers append to a shared Trace, whose texts then show who ran and
 * when. A signal must be declared before Subscribe or Fire, which throw otherwise, while
 * Unsubscribe accepts an undeclared one quietly. The last test declares signals through a
 * container, both before and after the bus is installed there.
 */
#include "engine/di/SignalBus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/testing/Trace.h"

namespace engine::di {
namespace {

struct SceneLoaded {
  std::string scene;
};
struct PopupClosed {};

// Subscribed as an object and a method, with no handle kept: the same pair is what removes it
// again. It borrows the trace, which must outlive it.
struct Listener {
  testing::Trace* calls;
  void OnSceneLoaded(const SceneLoaded& s) { calls->Add("listener " + s.scene); }
};

TEST(SignalBus, FiresSynchronouslyInSubscriptionOrder) {
  SignalBus bus;
  bus.DeclareSignal<SceneLoaded>();
  testing::Trace calls;
  Listener listener{&calls};
  bus.Subscribe<SceneLoaded>([&](const SceneLoaded& s) { calls.Add("first " + s.scene); });
  bus.Subscribe<SceneLoaded>(&listener, &Listener::OnSceneLoaded);
  // A handler may leave out the signal argument, even when the signal carries data.
  bus.Subscribe<SceneLoaded>([&] { calls.Add("no argument"); });
  bus.DeclareSignal<SceneLoaded>();  // the same declaration: subscribers stay

  bus.Fire(SceneLoaded{"Main"});
  // Standing last in the trace, this entry shows that the handlers had finished before Fire
  // returned.
  calls.Add("after fire");
  EXPECT_EQ(calls.Texts(), (std::vector<std::string>{"first Main", "listener Main", "no argument", "after fire"}));
}

TEST(SignalBus, UnsubscribesByHandleOrMethodAndIgnoresWhatIsAbsent) {
  SignalBus bus;
  bus.DeclareSignal<SceneLoaded>();
  testing::Trace calls;
  // Both subscribe the same method, so the object's address alone tells them apart. Removing one
  // must leave two subscribed.
  Listener one{&calls}, two{&calls};
  auto id = bus.Subscribe<SceneLoaded>([&](const SceneLoaded&) { calls.Add("lambda"); });
  bus.Subscribe<SceneLoaded>(&one, &Listener::OnSceneLoaded);
  bus.Subscribe<SceneLoaded>(&two, &Listener::OnSceneLoaded);

  bus.Unsubscribe<SceneLoaded>(id);
  bus.Unsubscribe<SceneLoaded>(&one, &Listener::OnSceneLoaded);
  // Absent: already removed, never subscribed, undeclared signal.
  bus.Unsubscribe<SceneLoaded>(id);
  bus.Unsubscribe<SceneLoaded>(&one, &Listener::OnSceneLoaded);
  bus.Unsubscribe<PopupClosed>(&one, &Listener::OnSceneLoaded);
  bus.Unsubscribe<PopupClosed>(SubscriptionId{99});

  EXPECT_EQ(bus.SubscriberCount<SceneLoaded>(), 1u);
  bus.Fire(SceneLoaded{"X"});
  EXPECT_EQ(calls.Texts(), (std::vector<std::string>{"listener X"}));
}

TEST(SignalBus, HandlerMayUnsubscribeOthersDuringAFire) {
  SignalBus bus;
  bus.DeclareSignal<PopupClosed>();
  testing::Trace calls;
  // Declared ahead of the first handler so that it can be captured by reference. The real handle
  // is assigned below, before the signal is fired.
  SubscriptionId second = 0;
  bus.Subscribe<PopupClosed>([&] {
    calls.Add("first");
    bus.Unsubscribe<PopupClosed>(second);
    // A handler added during a fire is not called by that fire, and one removed before its turn is
    // skipped. Of the three, "first" alone reaches the trace.
    bus.Subscribe<PopupClosed>([&] { calls.Add("added"); });
  });
  second = bus.Subscribe<PopupClosed>([&] { calls.Add("second"); });
  bus.Fire<PopupClosed>();
  EXPECT_EQ(calls.Texts(), (std::vector<std::string>{"first"}));
}

TEST(SignalBus, UndeclaredSignalThrowsNamingIt) {
  SignalBus bus;
  const std::string expected =
      "Signal 'engine::di::(anonymous namespace)::PopupClosed' fired but never declared "
      "(DeclareSignal<engine::di::(anonymous namespace)::PopupClosed>() first)";
  try {
    bus.Fire<PopupClosed>();
    ADD_FAILURE() << "no error";
  } catch (const InvalidOperationException& e) {
    EXPECT_EQ(e.what(), expected);
  }
  EXPECT_THROW(bus.Subscribe<PopupClosed>([] {}), InvalidOperationException);
}

TEST(SignalBus, ContainerDeclarationsCountAsBindingsAndReachTheInstalledBus) {
  Container c;
  EXPECT_FALSE(c.HasBinding<PopupClosed>());
  c.DeclareSignal<PopupClosed>();  // before the bus is installed, as a composition may do
  EXPECT_TRUE(c.HasBinding<PopupClosed>());
  c.Install<SignalBusInstaller>();
  // Declaring the signal a second time, now with the bus installed, does no harm.
  c.DeclareSignal<PopupClosed>();
  auto bus = c.Resolve<SignalBus>();
  int fired = 0;
  bus->Subscribe<PopupClosed>([&] { ++fired; });
  bus->Fire<PopupClosed>();
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace engine::di
