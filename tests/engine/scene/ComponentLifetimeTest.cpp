#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Reactive.h"
#include "engine/core/ScopedConnection.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Counts the raises it hears in a member, so a handler left behind by a freed listener is a
// use after free under the address sanitizer; `heard` outlives it for builds without one.
class Listener : public Behaviour {
 public:
  Event<int>* source = nullptr;
  bool handToComponent = true;  // else kept in a member connection
  int received = 0;
  static inline int heard = 0;
  ScopedConnection connection;

 protected:
  void Awake() override {
    auto c = Connect(*source, [this](int v) {
      received += v;
      ++heard;
    });
    if (handToComponent) {
      std::move(c).AddTo(*this);
    } else {
      connection = std::move(c);
    }
  }
};

struct ListenerCase {
  const char* name;
  bool handToComponent;
  std::size_t handlersRightAfterDestroy;
};

TEST(ComponentLifetime, ADestroyedListenersHandlerIsGoneFromTheEvent) {
  const ListenerCase cases[] = {
      // Handed to the component: removed with its destroy callbacks.
      {"AddTo(component)", true, 0},
      // A member: removed when the component's memory goes, at the end of the stage.
      {"member connection", false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Event<int> source;  // outlives the engine and its objects
    Engine e;
    auto& go = GameObject::Create("Listener");
    auto& listener = go.AddComponent<Listener>([&](Listener& l) {
      l.source = &source;
      l.handToComponent = c.handToComponent;
    });
    source.Invoke(2);
    EXPECT_EQ(listener.received, 2);
    Listener::heard = 0;

    Object::DestroyImmediate(go);
    EXPECT_EQ(source.Count(), c.handlersRightAfterDestroy);
    e.Step();
    EXPECT_EQ(source.Count(), 0u);
    source.Invoke(5);  // would write into the freed listener
    EXPECT_EQ(Listener::heard, 0);
  }
}

// Logs its destruction and the release of each handle handed to it.
class Holder : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;

 protected:
  void OnDestroy() override { log->push_back("OnDestroy"); }
};

class Service : public IDisposable {
 public:
  explicit Service(std::vector<std::string>& log) : log_(log) {}
  void Dispose() override { log_.push_back("service"); }

 private:
  std::vector<std::string>& log_;
};

enum class Ending { DestroyComponent, DestroyObjectNow, EngineShutdown };

struct EndingCase {
  const char* name;
  Ending ending;
};

TEST(ComponentLifetime, HandlesTiedToAComponentAreReleasedOnceWhenItIsDestroyed) {
  const EndingCase cases[] = {
      {"component destroyed alone", Ending::DestroyComponent},
      {"object destroyed at once", Ending::DestroyObjectNow},
      {"engine shut down", Ending::EngineShutdown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    Subject<int> ticks;
    {
      auto e = std::make_unique<Engine>();
      auto& holder = GameObject::Create("Holder").AddComponent<Holder>([&log](Holder& h) { h.log = &log; });
      Disposable([&log] { log.push_back("handle"); }).AddTo(holder);
      ticks.Subscribe([](const int&) {}).AddTo(holder);
      AddTo(std::make_shared<Service>(log), holder);
      auto group = std::make_shared<CompositeDisposable>();
      group->Add(Disposable([&log] { log.push_back("group"); }));
      AddTo(group, holder);
      EXPECT_EQ(ticks.ObserverCount(), 1u);
      EXPECT_TRUE(log.empty());

      switch (c.ending) {
        case Ending::DestroyComponent:
          Object::Destroy(holder);
          e->Step();
          break;
        case Ending::DestroyObjectNow:
          Object::DestroyImmediate(holder.gameObject());
          break;
        case Ending::EngineShutdown:
          e.reset();
          break;
      }
      EXPECT_EQ(log, (std::vector<std::string>{"OnDestroy", "handle", "service", "group"}));
      EXPECT_EQ(ticks.ObserverCount(), 0u);
      if (e) e->Step();
    }
    EXPECT_EQ(log.size(), 4u) << "nothing is released twice";
  }
}

TEST(ComponentLifetime, AHandleTiedToADestroyedComponentIsReleasedAtOnce) {
  Engine e;
  std::vector<std::string> log;
  auto& holder = GameObject::Create("Holder").AddComponent<Holder>([&log](Holder& h) { h.log = &log; });
  Object::DestroyImmediate(holder);
  Disposable([&log] { log.push_back("late"); }).AddTo(holder);
  EXPECT_EQ(log, (std::vector<std::string>{"OnDestroy", "late"}));
}

}  // namespace
}  // namespace engine
