#pragma once
// The dependency-injection container.
//
// Composition: installers run in the order they are installed (a nested Install runs at once,
// inside its parent). A binding maps one or more contracts to one concrete type and a source:
//   c.Bind<ILogger>().To<Logger>().AsSingle();
//   c.BindInterfacesTo<AudioService>();                 // contracts from AudioService::Interfaces
//   c.BindInterfacesAndSelfTo<Handler, IHandler, IDisposable>();   // or listed at the call
//   c.Bind<Backoff>().AsTransient();
//   c.Bind<Settings>().FromMethod(di::FromResource<Settings>("GameSettings"));   // ResourceBinding.h
//   c.Bind<IClock>().FromInstance(clock);
// Bindings are single (one instance, created on first resolve) unless AsTransient.
//
// Constructor injection: C++ has no reflection, so a class lists its constructor's arguments
//   using Dependencies = di::DependsOn<ILogger, di::All<IStep>, di::Container>;
//   Session(std::shared_ptr<ILogger>, std::vector<std::shared_ptr<IStep>>, di::Container&);
// An entry I gives std::shared_ptr<I> (Resolve), All<I> gives every implementation in binding
// order (ResolveAll), Container gives the container itself. Entries are resolved one after
// another, each with its whole dependency tree, before the next (depth-first, argument order).
// Without a list the class is built from (Container&) if it has such a constructor, else
// default-constructed. An object the container creates that implements IInjectable is then
// injected (field injection).
//
// Start-up and shutdown: Initialize() calls IInitializable::Initialize of every binding under
// that contract, in binding order, once per object; Dispose() calls IDisposable::Dispose of every
// instance that exists under that contract, in binding order, once per object. Only bindings made
// under those contracts take part: a class that derives from IDisposable without listing it is
// left to whoever owns its disposal. A throw from either is logged as unhandled and the others go on.
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Reactive.h"
#include "engine/core/errors.h"
#include "engine/di/Factory.h"
#include "engine/di/SignalBus.h"
#include "engine/di/TypeName.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::di {

class Container;
Disposable InjectSceneObjects(Container& container);

/// Fills a container; installers run in the order they are installed.
class Installer {
 public:
  virtual ~Installer() = default;
  virtual void InstallBindings(Container& container) = 0;
};

/// Start-up callback, run once by Container::Initialize after composition.
class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

/// Shutdown callback, run once by Container::Dispose.
using IDisposable = engine::IDisposable;

/// Opt-in field injection: called once the object is created by the container, and for scene
/// components before they wake.
class IInjectable {
 public:
  virtual ~IInjectable() = default;
  virtual void Inject(Container& container) = 0;
};

/// A class's constructor arguments, in order (see the header comment).
template <class... Ts>
struct DependsOn {};
/// A class's contracts for BindInterfacesTo / BindInterfacesAndSelfTo.
template <class... Is>
struct Contracts {};
/// Dependency entry: every implementation of I, in binding order.
template <class I>
struct All {};

/// Binds the container's signal bus, so code can be given the SignalBus.
class SignalBusInstaller : public Installer {
 public:
  void InstallBindings(Container& container) override;
};

namespace detail {

template <class D>
struct Dep {
  using Type = std::shared_ptr<D>;
  static Type Get(Container& c);
};
template <class I>
struct Dep<All<I>> {
  using Type = std::vector<std::shared_ptr<I>>;
  static Type Get(Container& c);
};
template <>
struct Dep<Container> {
  using Type = Container&;
  static Container& Get(Container& c) { return c; }
};

template <class T>
concept HasDependencies = requires { typename T::Dependencies; };
template <class T>
concept HasInterfaces = requires { typename T::Interfaces; };

template <class T>
constexpr bool Newable = !std::is_abstract_v<T> &&
                         (HasDependencies<T> || std::is_constructible_v<T, Container&> ||
                          std::is_default_constructible_v<T>);

struct Binding {
  using Upcast = void* (*)(void*);
  std::vector<std::type_index> contracts;
  std::unordered_map<std::type_index, Upcast> upcasts;
  const std::type_info* concrete = nullptr;
  // Makes one object of the concrete type; the pointer is to the concrete object.
  std::function<std::shared_ptr<void>(Container&)> create;
  bool single = true;
  std::shared_ptr<void> instance;
  bool resolving = false;
  // Set once an object of this binding has been handed out; from then on it cannot be rebound.
  bool handedOut = false;

  std::string Name() const;
};

// The tie between a container and the world that injects scene objects from it; either side
// clears its pointer when it goes.
struct SceneLink {
  Container* container = nullptr;
  World* world = nullptr;
};

template <class T, class I>
void* UpcastTo(void* p) {
  return static_cast<I*>(static_cast<T*>(p));
}

}  // namespace detail

/// Source and lifetime of one binding whose concrete type is T.
template <class T>
class ConcreteBinder {
 public:
  explicit ConcreteBinder(detail::Binding& binding) : binding_(&binding) {}

  /// One instance for everybody, created when first resolved (the default).
  ConcreteBinder& AsSingle() {
    binding_->single = true;
    return *this;
  }
  /// A new instance for every requester.
  ConcreteBinder& AsTransient() {
    binding_->single = false;
    return *this;
  }
  /// Built by the container with its dependencies (the default where T can be built).
  ConcreteBinder& FromNew();
  /// This very object. A raw pointer is not owned: it must outlive the container's use of it.
  ConcreteBinder& FromInstance(std::shared_ptr<T> instance) {
    if (!instance) throw ArgumentNullException("instance");
    binding_->instance = std::shared_ptr<void>(instance);
    binding_->create = [instance](Container&) { return std::shared_ptr<void>(instance); };
    binding_->single = true;
    return *this;
  }
  ConcreteBinder& FromInstance(T* instance) { return FromInstance(std::shared_ptr<T>(std::shared_ptr<void>(), instance)); }
  /// Whatever the method returns (null is an error). The method injects what it makes itself.
  ConcreteBinder& FromMethod(std::function<std::shared_ptr<T>(Container&)> method) {
    if (!method) throw ArgumentNullException("method");
    binding_->instance.reset();
    binding_->create = [method = std::move(method)](Container& c) -> std::shared_ptr<void> {
      std::shared_ptr<T> made = method(c);
      if (!made) throw InvalidOperationException("The method bound for '" + TypeName<T>() + "' returned null");
      return made;
    };
    return *this;
  }

 private:
  detail::Binding* binding_;
};

/// The contracts of a binding that has no concrete type yet.
template <class... Cs>
class Binder {
  using First = std::tuple_element_t<0, std::tuple<Cs...>>;

 public:
  explicit Binder(detail::Binding& binding) : binding_(&binding) {}

  /// The concrete type behind every contract; built by the container unless a source follows.
  template <class T>
  ConcreteBinder<T> To() {
    static_assert((std::is_base_of_v<Cs, T> && ...), "the concrete type must derive from every contract");
    binding_->concrete = &typeid(T);
    binding_->upcasts.clear();
    ((binding_->upcasts[std::type_index(typeid(Cs))] = &detail::UpcastTo<T, Cs>), ...);
    ConcreteBinder<T> binder(*binding_);
    if constexpr (detail::Newable<T>) binder.FromNew();
    return binder;
  }
  /// The source's own type is the concrete type.
  template <class T>
  ConcreteBinder<T> FromInstance(std::shared_ptr<T> instance) {
    return To<T>().FromInstance(std::move(instance));
  }
  template <class T>
  ConcreteBinder<T> FromInstance(T* instance) {
    return To<T>().FromInstance(instance);
  }
  template <class F>
  auto FromMethod(F method) {
    using T = typename std::invoke_result_t<F&, Container&>::element_type;
    return To<T>().FromMethod(std::function<std::shared_ptr<T>(Container&)>(std::move(method)));
  }
  // With one contract and nothing else said, the contract is its own concrete type.
  ConcreteBinder<First> AsSingle() { return To<First>().AsSingle(); }
  ConcreteBinder<First> AsTransient() { return To<First>().AsTransient(); }

 private:
  detail::Binding* binding_;
};

/// How a bound factory creates its values.
template <class TFactory>
class FactoryBinder {
  using Base = detail::FactoryBaseOf<TFactory>;

 public:
  explicit FactoryBinder(detail::Binding& binding) : binding_(&binding) {}

  /// method(container, args...) makes each value.
  template <class F>
  void FromMethod(F method);
  /// A TCustom built by the container (once, on first use) makes each value with Create(args...).
  template <class TCustom>
  void FromFactory();

 private:
  detail::Binding* binding_;
};

class Container {
 public:
  Container();
  ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  // --- composition ----------------------------------------------------------------------
  template <class TInstaller, class... Args>
  void Install(Args&&... args) {
    TInstaller installer(std::forward<Args>(args)...);
    installer.InstallBindings(*this);
  }
  void Install(Installer& installer) { installer.InstallBindings(*this); }

  /// A binding under these contracts; say the concrete type with To<T>() or a source.
  template <class... Cs>
  Binder<Cs...> Bind() {
    static_assert(sizeof...(Cs) > 0, "bind at least one contract");
    return Binder<Cs...>(AddBinding({std::type_index(typeid(Cs))...}));
  }
  /// For tests: replaces the one binding under exactly these contracts in place (it keeps its
  /// position in the binding order); say the new source as after Bind. Throws
  /// InvalidOperationException when no binding or several match, when its contracts differ
  /// from these, or once it has handed out an object.
  template <class... Cs>
  Binder<Cs...> Rebind() {
    static_assert(sizeof...(Cs) > 0, "rebind at least one contract");
    return Binder<Cs...>(ReplaceBinding({std::type_index(typeid(Cs))...}));
  }
  /// T under its interfaces: those listed here, or T::Interfaces (a di::Contracts<...>).
  template <class T, class... Is>
  ConcreteBinder<T> BindInterfacesTo() {
    if constexpr (sizeof...(Is) > 0) {
      return Bind<Is...>().template To<T>();
    } else {
      static_assert(detail::HasInterfaces<T>, "declare `using Interfaces = di::Contracts<...>` or list them");
      return BindListed<T, false>(typename T::Interfaces{});
    }
  }
  /// T under its interfaces and its own type.
  template <class T, class... Is>
  ConcreteBinder<T> BindInterfacesAndSelfTo() {
    if constexpr (sizeof...(Is) > 0) {
      return Bind<T, Is...>().template To<T>();
    } else {
      static_assert(detail::HasInterfaces<T>, "declare `using Interfaces = di::Contracts<...>` or list them");
      return BindListed<T, true>(typename T::Interfaces{});
    }
  }
  /// A single TFactory (a di::Factory<R, Args...> or a class derived from it).
  template <class TFactory>
  FactoryBinder<TFactory> BindFactory() {
    return FactoryBinder<TFactory>(AddBinding({std::type_index(typeid(TFactory))}));
  }

  /// Declares a signal on the container's bus; the signal then counts as bound (HasBinding).
  template <class TSignal>
  void DeclareSignal() {
    signalBus_->DeclareSignal<TSignal>();
  }
  /// The container's own signal bus (what SignalBusInstaller binds).
  const std::shared_ptr<SignalBus>& SignalBusInstance() const { return signalBus_; }

  // --- resolution -------------------------------------------------------------------------
  /// The one implementation of I; throws InvalidOperationException naming I when none or several are bound.
  template <class I>
  std::shared_ptr<I> Resolve() {
    return Cast<I>(Produce(FindOne(typeid(I), true)));
  }
  /// As Resolve, but null when I is not bound.
  template <class I>
  std::shared_ptr<I> TryResolve() {
    detail::Binding* b = FindOne(typeid(I), false);
    return b ? Cast<I>(Produce(b)) : nullptr;
  }
  /// Every implementation of I, in binding order.
  template <class I>
  std::vector<std::shared_ptr<I>> ResolveAll() {
    std::vector<std::shared_ptr<I>> all;
    for (detail::Binding* b : Find(typeid(I))) all.push_back(Cast<I>(Produce(b)));
    return all;
  }
  template <class I>
  bool HasBinding() const {
    return !Find(typeid(I)).empty() || signalBus_->IsDeclared<I>();
  }

  /// Builds a T with its dependencies without binding it (then injects it when IInjectable).
  template <class T>
  std::shared_ptr<T> Instantiate() {
    std::shared_ptr<T> made;
    if constexpr (detail::HasDependencies<T>) {
      made = Construct<T>(typename T::Dependencies{});
    } else if constexpr (std::is_constructible_v<T, Container&>) {
      made = std::make_shared<T>(*this);
    } else {
      static_assert(std::is_default_constructible_v<T>,
                    "declare `using Dependencies = di::DependsOn<...>` or give a (Container&) constructor");
      made = std::make_shared<T>();
    }
    InjectIfInjectable(made.get());
    return made;
  }

  /// Field injection into an object the container did not create (e.g. a copy of an asset).
  void Inject(IInjectable& target) { target.Inject(*this); }
  /// Injects the IInjectable components of a scene object, then of its children depth-first
  /// in sibling order (SceneInjection.cpp). Errors reach the caller.
  void InjectGameObject(GameObject& object);
  /// True while this container injects the new objects of that world (InjectSceneObjects).
  bool InjectsSceneObjectsOf(const World& world) const {
    for (auto& link : sceneLinks_)
      if (link->container == this && link->world == &world) return true;
    return false;
  }

  // --- lifetime ------------------------------------------------------------------------------
  /// Runs every IInitializable once, in binding order; later calls do nothing.
  void Initialize();
  /// Disposes every existing IDisposable once, in binding order; later calls do nothing.
  void Dispose();
  bool IsInitialized() const { return initialized_; }
  bool IsDisposed() const { return disposed_; }

 private:
  template <class>
  friend class ConcreteBinder;
  template <class>
  friend class FactoryBinder;
  friend Disposable InjectSceneObjects(Container& container);

  template <class T, bool Self, class... Is>
  ConcreteBinder<T> BindListed(Contracts<Is...>) {
    static_assert(Self || sizeof...(Is) > 0, "T::Interfaces is empty");
    if constexpr (Self) {
      return Bind<T, Is...>().template To<T>();
    } else {
      return Bind<Is...>().template To<T>();
    }
  }

  template <class T, class... Ds>
  std::shared_ptr<T> Construct(DependsOn<Ds...>) {
    // Braced initialisation evaluates left to right: this is what fixes the argument order.
    std::tuple<typename detail::Dep<Ds>::Type...> args{detail::Dep<Ds>::Get(*this)...};
    return std::apply([](auto&&... a) { return std::make_shared<T>(std::forward<decltype(a)>(a)...); },
                      std::move(args));
  }

  template <class T>
  void InjectIfInjectable(T* object) {
    if constexpr (std::is_base_of_v<IInjectable, T>) static_cast<IInjectable*>(object)->Inject(*this);
  }

  template <class I>
  std::shared_ptr<I> Cast(const std::pair<detail::Binding*, std::shared_ptr<void>>& produced) {
    auto& [binding, object] = produced;
    void* raw = binding->upcasts.at(std::type_index(typeid(I)))(object.get());
    return std::shared_ptr<I>(object, static_cast<I*>(raw));
  }

  detail::Binding& AddBinding(std::vector<std::type_index> contracts);
  detail::Binding& ReplaceBinding(const std::vector<std::type_index>& contracts);
  std::vector<detail::Binding*> Find(const std::type_info& contract) const;
  detail::Binding* FindOne(const std::type_info& contract, bool required) const;
  std::pair<detail::Binding*, std::shared_ptr<void>> Produce(detail::Binding* binding);
  std::string ResolutionPath() const;

  std::vector<std::unique_ptr<detail::Binding>> bindings_;
  std::unordered_map<std::type_index, std::vector<detail::Binding*>> byContract_;
  std::vector<const detail::Binding*> resolving_;
  std::shared_ptr<SignalBus> signalBus_;
  std::vector<std::shared_ptr<detail::SceneLink>> sceneLinks_;
  bool initialized_ = false;
  bool disposed_ = false;
};

// --- definitions that need the whole Container ------------------------------------------------

template <class D>
typename detail::Dep<D>::Type detail::Dep<D>::Get(Container& c) {
  return c.Resolve<D>();
}
template <class I>
typename detail::Dep<All<I>>::Type detail::Dep<All<I>>::Get(Container& c) {
  return c.ResolveAll<I>();
}

template <class T>
ConcreteBinder<T>& ConcreteBinder<T>::FromNew() {
  static_assert(detail::Newable<T>, "the container cannot build this type");
  binding_->instance.reset();
  binding_->create = [](Container& c) -> std::shared_ptr<void> { return c.Instantiate<T>(); };
  return *this;
}

template <class TFactory>
template <class F>
void FactoryBinder<TFactory>::FromMethod(F method) {
  binding_->concrete = &typeid(TFactory);
  binding_->upcasts[std::type_index(typeid(TFactory))] = &detail::UpcastTo<TFactory, TFactory>;
  binding_->create = [method = std::move(method)](Container& c) -> std::shared_ptr<void> {
    Container* container = &c;
    return std::make_shared<TFactory>(typename Base::Function([container, method](auto&&... args) {
      return method(*container, std::forward<decltype(args)>(args)...);
    }));
  };
}

template <class TFactory>
template <class TCustom>
void FactoryBinder<TFactory>::FromFactory() {
  FromMethod([custom = std::shared_ptr<std::shared_ptr<TCustom>>(std::make_shared<std::shared_ptr<TCustom>>())](
                 Container& c, auto&&... args) {
    if (!*custom) *custom = c.Instantiate<TCustom>();
    return (*custom)->Create(std::forward<decltype(args)>(args)...);
  });
}

}  // namespace engine::di
