/*
 * Exercises the dependency container from binding to shutdown. A type lists its needs in a
 * Dependencies alias, which the container resolves in order and passes to the constructor, and an
 * Interfaces alias names the contracts it can be bound under. Bind calls choose contract, source
 * and lifetime, and AsSingle objects are built only when first needed. Many of the services write
 * to one shared Trace, bound by the fixture, so construction, start-up and disposal can be
 * compared as ordered lists.
 */
#include "engine/di/Container.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/di/ResourceBinding.h"
#include "engine/resources/Resources.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/Trace.h"

namespace engine::di {
namespace {

// Every service writes what happens to it to one trace, so tests read one ordered record.
using testing::Trace;

// Base of the services whose construction is watched. It runs before the derived class stores its
// own members, but after the container has built the arguments, so a "new" entry comes after those
// of the dependencies built for it.
struct Named {
  Named(std::shared_ptr<Trace> t, std::string n) : trace(std::move(t)), name(std::move(n)) {
    // Reads the members, because the parameters t and n have already been moved from.
    trace->Add("new " + name);
  }
  std::shared_ptr<Trace> trace;
  std::string name;
};

// --- dependency order ------------------------------------------------------------------------

struct C : Named {
  using Dependencies = DependsOn<Trace>;
  explicit C(std::shared_ptr<Trace> t) : Named(std::move(t), "C") {}
};
struct D : Named {
  using Dependencies = DependsOn<Trace>;
  explicit D(std::shared_ptr<Trace> t) : Named(std::move(t), "D") {}
};
struct A : Named {
  using Dependencies = DependsOn<Trace, C>;
  // The parameters follow the order in DependsOn; the two lists have to be changed together.
  A(std::shared_ptr<Trace> t, std::shared_ptr<C> c) : Named(std::move(t), "A"), c(std::move(c)) {}
  std::shared_ptr<C> c;
};
struct B : Named {
  using Dependencies = DependsOn<Trace, C, D>;
  // D is taken without a name and not kept: listing it only makes the container build it before B.
  B(std::shared_ptr<Trace> t, std::shared_ptr<C> c, std::shared_ptr<D>) : Named(std::move(t), "B"), c(std::move(c)) {}
  std::shared_ptr<C> c;
};
struct Root : Named {
  using Dependencies = DependsOn<Trace, A, B>;
  Root(std::shared_ptr<Trace> t, std::shared_ptr<A> a, std::shared_ptr<B> b)
      : Named(std::move(t), "Root"), a(std::move(a)), b(std::move(b)) {}
  std::shared_ptr<A> a;
  std::shared_ptr<B> b;
};

// Members are built as engine, trace, c and destroyed in reverse, so the container goes while the
// engine still exists. The constructor body runs after all three are ready, although it is written
// first.
struct ContainerTest : ::testing::Test {
  ContainerTest() { c.Bind<Trace>().FromInstance(trace); }
  Engine engine;
  std::shared_ptr<Trace> trace = std::make_shared<Trace>();
  Container c;
};

TEST_F(ContainerTest, BuildsDependenciesDepthFirstInArgumentOrderAndSinglesLazilyOnce) {
  // Bound in an order unrelated to the dependency order.
  c.Bind<Root>().AsSingle();
  c.Bind<D>().AsSingle();
  c.Bind<B>().AsSingle();
  c.Bind<A>().AsSingle();
  c.Bind<C>().AsSingle();
  EXPECT_TRUE(trace->Empty());

  auto root = c.Resolve<Root>();
  // Root asks for A, which needs C, so C and A come first. B then reuses that C, needs D as well,
  // and follows it; Root is last.
  EXPECT_EQ(trace->Texts(), (std::vector<std::string>{"new C", "new A", "new D", "new B", "new Root"}));
  EXPECT_EQ(root->a->c, root->b->c);
  EXPECT_EQ(c.Resolve<Root>(), root);
  EXPECT_EQ(trace->Size(), 5u);
}

struct Backoff : Named {
  using Dependencies = DependsOn<Trace>;
  explicit Backoff(std::shared_ptr<Trace> t) : Named(std::move(t), "Backoff") {}
};
struct Requester {
  using Dependencies = DependsOn<Backoff>;
  explicit Requester(std::shared_ptr<Backoff> b) : backoff(std::move(b)) {}
  std::shared_ptr<Backoff> backoff;
};
// Inherits both the constructor and the Dependencies alias, making a second type with the same
// needs that can be bound separately.
struct OtherRequester : Requester {
  using Requester::Requester;
};

TEST_F(ContainerTest, TransientGivesEveryRequesterItsOwnInstance) {
  c.Bind<Backoff>().AsTransient();
  c.Bind<Requester>().AsSingle();
  c.Bind<OtherRequester>().AsSingle();
  auto first = c.Resolve<Requester>();
  auto second = c.Resolve<OtherRequester>();
  EXPECT_NE(first->backoff, second->backoff);
  // Both results live until the comparison is done, so different addresses really mean two objects
  // and not a reused block of memory.
  EXPECT_NE(c.Resolve<Backoff>(), c.Resolve<Backoff>());
  EXPECT_EQ(c.Resolve<Requester>(), first);
  // Four Backoff objects: one for each requester and two from the direct resolves. The requesters
  // themselves write no entries.
  EXPECT_EQ(trace->Size(), 4u);
}

// --- contracts and ResolveAll ------------------------------------------------------------------

struct IStep {
  virtual ~IStep() = default;
  virtual std::string Id() const = 0;
};
struct IProvider {
  virtual ~IProvider() = default;
};
// Different values of N make unrelated types, so bindings of one contract can be told apart by Id.
template <int N>
struct Step : IStep, IProvider {
  using Interfaces = Contracts<IStep, IProvider>;
  std::string Id() const override { return "step" + std::to_string(N); }
};

struct StepsInstaller : Installer {
  void InstallBindings(Container& c) override {
    c.BindInterfacesTo<Step<2>>();
    // Installed between two bindings, so that step3 must appear at the place of this call and not
    // at the end of the list.
    c.Install<Inner>();
    c.BindInterfacesAndSelfTo<Step<4>>();
  }
  struct Inner : Installer {
    void InstallBindings(Container& c) override { c.Bind<IStep>().To<Step<3>>().AsSingle(); }
  };
};

TEST_F(ContainerTest, ResolveAllFollowsBindingOrderThroughNestedInstallers) {
  c.BindInterfacesTo<Step<1>, IStep>();
  c.Install<StepsInstaller>();
  c.Bind<IStep>().To<Step<5>>().AsTransient();

  std::vector<std::string> ids;
  for (auto& s : c.ResolveAll<IStep>()) ids.push_back(s->Id());
  EXPECT_EQ(ids, (std::vector<std::string>{"step1", "step2", "step3", "step4", "step5"}));

  // One shared instance under every contract of a binding, its own class included.
  auto providers = c.ResolveAll<IProvider>();
  // Two, not five: Step<2> and Step<4> are bound under all their Interfaces, while 1, 3 and 5 are
  // bound as IStep only.
  ASSERT_EQ(providers.size(), 2u);
  auto self = c.Resolve<Step<4>>();
  // IStep and IProvider are separate bases of one object and may have different addresses, so the
  // pointers are cast to the same base before they are compared.
  EXPECT_EQ(providers[1].get(), static_cast<IProvider*>(self.get()));
  EXPECT_EQ(c.ResolveAll<IStep>()[3].get(), static_cast<IStep*>(self.get()));

  EXPECT_TRUE(c.HasBinding<IProvider>());
  // BindInterfacesTo leaves out the class itself; BindInterfacesAndSelfTo adds it, which is why
  // Step<4> could be resolved above.
  EXPECT_FALSE(c.HasBinding<Step<1>>());
  // A contract without bindings gives an empty list here, where Resolve would throw.
  EXPECT_TRUE(c.ResolveAll<Root>().empty());
}

struct AllSteps {
  using Dependencies = DependsOn<All<IStep>, Container>;
  // All<IStep> arrives as a vector and Container as a reference, unlike ordinary dependencies,
  // which arrive as shared_ptr. The stored pointer does not keep the container alive.
  AllSteps(std::vector<std::shared_ptr<IStep>> s, Container& c) : steps(std::move(s)), container(&c) {}
  std::vector<std::shared_ptr<IStep>> steps;
  Container* container;
};

TEST_F(ContainerTest, DependencyListTakesEveryImplementationAndTheContainer) {
  c.Bind<IStep>().To<Step<7>>();
  c.Bind<IStep>().To<Step<8>>();
  c.Bind<AllSteps>().AsSingle();
  auto all = c.Resolve<AllSteps>();
  ASSERT_EQ(all->steps.size(), 2u);
  EXPECT_EQ(all->steps[1]->Id(), "step8");
  EXPECT_EQ(all->container, &c);
}

// --- errors ----------------------------------------------------------------------------------

struct INeverBound {
  virtual ~INeverBound() = default;
};
struct NeedsNeverBound {
  using Dependencies = DependsOn<INeverBound>;
  explicit NeedsNeverBound(std::shared_ptr<INeverBound>) {}
};
struct NeedsNeeds {
  using Dependencies = DependsOn<NeedsNeverBound>;
  explicit NeedsNeeds(std::shared_ptr<NeedsNeverBound>) {}
};
// Cycle1 has to name Cycle2 before it is defined; an incomplete type is enough for the alias and
// the shared_ptr parameter.
struct Cycle2;
struct Cycle1 {
  using Dependencies = DependsOn<Cycle2>;
  explicit Cycle1(std::shared_ptr<Cycle2>) {}
};
struct Cycle2 {
  using Dependencies = DependsOn<Cycle1>;
  explicit Cycle2(std::shared_ptr<Cycle1>) {}
};

TEST_F(ContainerTest, ResolveErrorsNameTheTypeAndWhoAskedForIt) {
  c.Bind<NeedsNeverBound>().AsSingle();
  c.Bind<NeedsNeeds>().AsSingle();
  c.Bind<IStep>().To<Step<1>>();
  c.Bind<IStep>().To<Step<2>>();
  c.Bind<Cycle1>().AsSingle();
  c.Bind<Cycle2>().AsSingle();
  c.Bind<IProvider>();  // no concrete type given

  // Runs a resolve and returns its error text, so that whole messages can be compared. Only
  // InvalidOperationException is caught; another exception type escapes and fails the test.
  auto message = [&](auto resolve) {
    try {
      resolve();
    } catch (const InvalidOperationException& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  const std::string ns = "engine::di::(anonymous namespace)::";
  EXPECT_EQ(message([&] { c.Resolve<INeverBound>(); }),
            "Unable to resolve '" + ns + "INeverBound': nothing is bound to it");
  // The chain runs from the outermost request inward: NeedsNeeds wants NeedsNeverBound, which
  // wants the unbound INeverBound.
  EXPECT_EQ(message([&] { c.Resolve<NeedsNeeds>(); }),
            "Unable to resolve '" + ns + "INeverBound': nothing is bound to it, required by " + ns + "NeedsNeeds -> " +
                ns + "NeedsNeverBound");
  EXPECT_EQ(message([&] { c.Resolve<IStep>(); }),
            "Unable to resolve '" + ns + "IStep': 2 bindings match (ResolveAll takes them all)");
  // The chain ends with the type it began with, so the full loop can be read from the message.
  EXPECT_EQ(message([&] { c.Resolve<Cycle1>(); }),
            "Circular dependency: " + ns + "Cycle1 -> " + ns + "Cycle2 -> " + ns + "Cycle1");
  EXPECT_NE(message([&] { c.Resolve<IProvider>(); }).find("has no source"), std::string::npos);

  // A failed build leaves nothing half-made behind: the same error again, not a false cycle.
  EXPECT_EQ(message([&] { c.Resolve<NeedsNeeds>(); }).find("Unable to resolve"), 0u);
  // For an unbound type TryResolve returns null where Resolve throws.
  EXPECT_EQ(c.TryResolve<INeverBound>(), nullptr);
  EXPECT_FALSE(c.HasBinding<INeverBound>());
}

// --- start-up and shutdown -----------------------------------------------------------------------

template <int N>
struct Service : IInitializable, IDisposable {
  using Dependencies = DependsOn<Trace>;
  using Interfaces = Contracts<IInitializable, IDisposable>;
  explicit Service(std::shared_ptr<Trace> t) : trace(std::move(t)) {}
  void Initialize() override { trace->Add("init " + std::to_string(N)); }
  void Dispose() override {
    trace->Add("dispose " + std::to_string(N));
    // Thrown after the entry is written, so the trace shows the call even though it fails.
    if (N == 2) throw std::runtime_error("dispose 2 failed");
  }
  std::shared_ptr<Trace> trace;
};
// Disposable under its contract but never asked for: it must not be built at shutdown.
struct NeverUsed : IDisposable {
  // The constructor itself reports the failure, so merely building the object fails the test.
  NeverUsed() { ADD_FAILURE() << "built only to be disposed"; }
  void Dispose() override {}
};

TEST_F(ContainerTest, InitializeAndDisposeEachObjectOnceInBindingOrder) {
  // Attached before any service runs, so that the message from the failing Dispose is captured.
  testing::LogRecorder log(engine);
  c.BindInterfacesTo<Service<1>>();
  c.BindInterfacesAndSelfTo<Service<2>>();
  c.Bind<IDisposable>().To<NeverUsed>().AsSingle();
  c.BindInterfacesTo<Service<3>>();
  // The same object reached through a second binding still gets each call once.
  c.Bind<IInitializable, IDisposable>().FromMethod([](Container& c) { return c.Resolve<Service<2>>(); });

  c.Initialize();
  // The repeated calls here and below must add nothing, since an object gets Initialize and
  // Dispose at most once.
  c.Initialize();
  c.Dispose();
  c.Dispose();
  // Disposal follows binding order as well, not its reverse. The exception from service 2 does not
  // leave the container's Dispose and does not keep service 3 from its turn.
  EXPECT_EQ(trace->Texts(),
            (std::vector<std::string>{"init 1", "init 2", "init 3", "dispose 1", "dispose 2", "dispose 3"}));
  ASSERT_EQ(engine.Console().UnhandledErrors().size(), 1u);
  EXPECT_TRUE(log.Contains("Unhandled exception in Dispose of engine::di::(anonymous namespace)::Service<2>: "
                           "std::exception: dispose 2 failed"));
}

struct NeedsNeverBoundInit : IInitializable {
  using Dependencies = DependsOn<INeverBound>;
  explicit NeedsNeverBoundInit(std::shared_ptr<INeverBound>) {}
  void Initialize() override { ADD_FAILURE() << "never built"; }
};

TEST_F(ContainerTest, InitializeLogsAFailureAndGoesOn) {
  // The binding that cannot be resolved comes first, so "init 1" shows that its failure did not
  // stop the ones after it.
  c.Bind<IInitializable>().To<NeedsNeverBoundInit>();
  c.BindInterfacesTo<Service<1>>();
  c.Initialize();
  EXPECT_EQ(trace->Texts(), (std::vector<std::string>{"init 1"}));
  ASSERT_EQ(engine.Console().UnhandledErrors().size(), 1u);
  EXPECT_NE(engine.Console().UnhandledErrors()[0].find("INeverBound': nothing is bound"), std::string::npos);
}

// --- sources -------------------------------------------------------------------------------------

struct Settings : IInjectable {
  int value = 0;
  std::shared_ptr<Trace> injected;
  // Fetches what the object needs after it exists, since one filled from JSON gets nothing through
  // its constructor.
  void Inject(Container& c) override { injected = c.Resolve<Trace>(); }
  // Lists only value as read from JSON; injected is left out because it comes from the container.
  static constexpr auto JsonMembers() { return std::tuple{JsonMember("value", &Settings::value)}; }
};
struct Plain {
  int value = 0;
  static constexpr auto JsonMembers() { return std::tuple{JsonMember("value", &Plain::value)}; }
};

TEST_F(ContainerTest, FromResourceGivesAnInjectedNewCopyAndNamesWhatIsMissing) {
  Resources::RegisterAsset("GameSettings", ordered_json{{"value", 7}});
  // AsTransient runs the source again at each resolve, hence two separate copies below, both
  // loaded and injected.
  c.Bind<Settings>().FromMethod(FromResource<Settings>("GameSettings")).AsTransient();
  c.Bind<Plain>().FromMethod(FromResource<Plain>("Missing"));

  auto first = c.Resolve<Settings>();
  auto second = c.Resolve<Settings>();
  EXPECT_NE(first, second);
  EXPECT_EQ(first->value, 7);
  EXPECT_EQ(first->injected, trace);
  try {
    c.Resolve<Plain>();
    // Reached only if nothing was thrown; without it a missing exception would let the test pass.
    ADD_FAILURE() << "no error";
  } catch (const InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Resource 'Missing' could not be loaded as 'engine::di::(anonymous namespace)::Plain'");
  }
}

TEST_F(ContainerTest, FromInstanceAndFromMethodGiveWhatTheyAreGiven) {
  Step<1> owned_elsewhere;  // a raw pointer is not owned: ASan reports a bad free otherwise
  auto shared = std::make_shared<Step<2>>();
  c.Bind<IStep>().FromInstance(&owned_elsewhere);
  c.Bind<IProvider>().FromInstance(shared);
  int calls = 0;
  c.Bind<Settings>().FromMethod([&](Container&) {
    ++calls;
    return std::make_shared<Settings>();
  });
  EXPECT_EQ(c.Resolve<IStep>().get(), &owned_elsewhere);
  EXPECT_EQ(c.Resolve<IProvider>().get(), static_cast<IProvider*>(shared.get()));
  auto settings = c.Resolve<Settings>();
  // No lifetime was named, yet the binding keeps its first result: the second resolve returns the
  // same object without calling the method again.
  EXPECT_EQ(c.Resolve<Settings>(), settings);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(settings->injected, nullptr);  // a method injects what it makes itself
}

struct Popup {
  std::string name;
  int order;
};
// Deriving from Factory gives this signature a type of its own, which can then be bound and
// resolved like other types.
struct PopupFactory : Factory<std::shared_ptr<Popup>, std::string> {
  using Factory::Factory;
};
// A factory class of its own, built by the container with its dependencies.
struct CountingPopupFactory {
  using Dependencies = DependsOn<Trace>;
  explicit CountingPopupFactory(std::shared_ptr<Trace> t) : trace(std::move(t)) {}
  std::shared_ptr<Popup> Create(std::string name) {
    trace->Add("popup " + name);
    // The counter is raised before it is stored, so orders start at 1. The name is moved only
    // here, after the trace entry has used it.
    return std::make_shared<Popup>(Popup{std::move(name), ++made});
  }
  std::shared_ptr<Trace> trace;
  int made = 0;
};
using PlainFactory = Factory<int, int>;

TEST_F(ContainerTest, FactoriesCreateThroughWhatTheyWereBoundWith) {
  c.BindFactory<PopupFactory>().FromFactory<CountingPopupFactory>();
  c.BindFactory<PlainFactory>().FromMethod([](Container& c, int x) { return x + c.ResolveAll<Trace>().size(); });
  auto popups = c.Resolve<PopupFactory>();
  // The factory is shared too: resolving it twice gives one object.
  EXPECT_EQ(popups, c.Resolve<PopupFactory>());
  auto a = popups->Create("rate");
  auto b = popups->Create("update");
  EXPECT_EQ(a->order, 1);
  EXPECT_EQ(b->order, 2);  // one custom factory behind every Create
  EXPECT_EQ(trace->Texts(), (std::vector<std::string>{"popup rate", "popup update"}));
  // The fixture binds one Trace, so ResolveAll returns one entry and Create(41) gives 41 + 1 = 42.
  EXPECT_EQ(c.Resolve<PlainFactory>()->Create(41), 42);
  // A factory constructed directly, not resolved from a container, has nothing behind it to create
  // with, so Create throws.
  EXPECT_THROW(PlainFactory().Create(1), InvalidOperationException);
}

}  // namespace
}  // namespace engine::di
