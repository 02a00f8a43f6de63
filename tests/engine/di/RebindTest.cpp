// Rebind: a test replaces one binding of a composition it did not write.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/di/Container.h"

namespace engine::di {
namespace rebind_test {

using Strings = std::vector<std::string>;

struct IStep {
  virtual ~IStep() = default;
  virtual std::string Name() const = 0;
};
struct IShop {
  virtual ~IShop() = default;
};
struct Step : IStep {
  explicit Step(std::string n = "real") : name(std::move(n)) {}
  std::string Name() const override { return name; }
  std::string name;
};
struct Fake : IStep {
  std::string Name() const override { return "fake"; }
};
// One object answers to three contracts, so a single binding for it turns up under IStep, IShop
// and IDisposable alike. The counter shows how often the container disposed of it.
struct Store : IStep, IShop, IDisposable {
  std::string Name() const override { return "store"; }
  void Dispose() override { ++disposed; }
  int disposed = 0;
};
struct FakeStore : IStep, IShop, IDisposable {
  std::string Name() const override { return "fake store"; }
  void Dispose() override { ++disposed; }
  int disposed = 0;
};

// ResolveAll returns the steps in the order their bindings stand, so comparing these names checks
// both which objects are bound and where.
Strings Names(Container& c) {
  Strings names;
  for (const auto& step : c.ResolveAll<IStep>()) names.push_back(step->Name());
  return names;
}

TEST(Rebind, ReplacesTheBindingWhereItStandsInTheOrder) {
  Container c;
  c.Bind<IStep>().FromInstance(std::make_shared<Step>("first"));
  c.Bind<IStep>().FromInstance(std::make_shared<Step>("second"));
  c.BindInterfacesTo<Store, IStep, IShop, IDisposable>().AsSingle();
  c.Bind<IStep>().FromInstance(std::make_shared<Step>("last"));

  auto fake = std::make_shared<FakeStore>();
  // The contracts are the same three as in the binding above but listed in another order: they are
  // matched as a set, not as a sequence. The fake takes the third place in the list instead of
  // going to the end.
  c.Rebind<IShop, IStep, IDisposable>().FromInstance(fake);

  EXPECT_EQ(Names(c), (Strings{"first", "second", "fake store", "last"}));
  // IShop is the second base, so its address inside the object can differ from that of the
  // FakeStore. The cast gives the IShop address that Resolve hands out.
  EXPECT_EQ(c.Resolve<IShop>().get(), static_cast<IShop*>(fake.get()));
  // The new object takes part in the lifetime callbacks under the old binding's contracts.
  c.Dispose();
  // One call, although the object is bound under three contracts.
  EXPECT_EQ(fake->disposed, 1);
}

TEST(Rebind, TakesEverySourceAndLifetimeOfBind) {
  Container c;
  c.Bind<IStep>().To<Step>().AsSingle();
  c.Rebind<IStep>().To<Fake>().AsTransient();
  EXPECT_EQ(c.Resolve<IStep>()->Name(), "fake");
  // AsTransient has taken the place of the old AsSingle, so two resolves make two objects. Both
  // pointers live until the comparison ends, so the second object cannot reuse the first one's
  // address.
  EXPECT_NE(c.Resolve<IStep>(), c.Resolve<IStep>());

  Container m;
  m.Bind<IStep>().FromInstance(std::make_shared<Step>());
  m.Rebind<IStep>().FromMethod([](Container&) { return std::make_shared<Step>("made"); });
  EXPECT_EQ(m.Resolve<IStep>()->Name(), "made");
  // With no lifetime named, the method's result is kept: both resolves give the same object.
  EXPECT_EQ(m.Resolve<IStep>(), m.Resolve<IStep>());
}

TEST(Rebind, RefusesWhatItCannotReplaceCleanly) {
  // The lambdas capture nothing, which is what lets them convert to plain function pointers in
  // this table.
  struct Case {
    const char* what;
    void (*compose)(Container&);
    void (*rebind)(Container&);
    const char* message;
  };
  const Case cases[] = {
      {"unbound", [](Container&) {}, [](Container& c) { c.Rebind<IStep>().To<Fake>(); }, "nothing is bound to it"},
      {"ambiguous",
       [](Container& c) {
         c.Bind<IStep>().To<Step>();
         c.Bind<IStep>().To<Fake>();
       },
       [](Container& c) { c.Rebind<IStep>().To<Fake>(); }, "2 bindings match"},
      {"fewer contracts", [](Container& c) { c.BindInterfacesTo<Store, IStep, IShop, IDisposable>(); },
       [](Container& c) { c.Rebind<IStep>().To<Fake>(); }, "rebind exactly those contracts"},
      {"already resolved",
       [](Container& c) {
         c.Bind<IStep>().To<Step>();
         // A single resolve is enough to make the later rebind fail.
         c.Resolve<IStep>();
       },
       [](Container& c) { c.Rebind<IStep>().To<Fake>(); }, "already resolved"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Container c;
    // Composing stays outside the try, so an error thrown there fails the test instead of passing
    // for a refused rebind.
    k.compose(c);
    try {
      k.rebind(c);
      ADD_FAILURE() << "no error";
    } catch (const InvalidOperationException& e) {
      EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos) << e.what();
    }
  }
  // A refused rebind leaves the binding as it was.
  Container c;
  c.BindInterfacesTo<Store, IStep, IShop, IDisposable>();
  EXPECT_THROW(c.Rebind<IStep>().To<Fake>(), InvalidOperationException);
  // The old binding is still there and no fake was added beside it, so the refusal comes before
  // the list of bindings changes.
  EXPECT_EQ(Names(c), Strings{"store"});
}

}  // namespace rebind_test
}  // namespace engine::di
