/*
 * Records bindings, finds them by contract and produces their objects. bindings_ owns each
 * binding, while byContract_ points to the same ones in the order they were added, which is the
 * order ResolveAll, Initialize and Dispose follow. A resolve goes through FindOne to Produce,
 * whose create function may call back into the container for dependencies; the resolving_ stack
 * follows that nesting, to name the path in errors. Initialize and Dispose log a failing object
 * and carry on with the rest.
 */
#include "engine/di/Container.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine::di {

namespace {
std::string Demangle(const char* mangled) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  // The demangler allocates with malloc, so the result is released with free; on failure it is
  // null, which free accepts, and the mangled name is used.
  std::free(demangled);
  return name;
}
}  // namespace

std::string TypeName(const std::type_info& type) { return Demangle(type.name()); }

std::string detail::Binding::Name() const {
  if (concrete) return TypeName(*concrete);
  return contracts.empty() ? std::string("?") : Demangle(contracts.front().name());
}

void SignalBusInstaller::InstallBindings(Container& container) {
  container.Bind<SignalBus>().FromInstance(container.SignalBusInstance());
}

Container::Container() : signalBus_(std::make_shared<SignalBus>()) {}
Container::~Container() {
  // The world may outlive the container: its injector must find nobody to call.
  for (auto& link : sceneLinks_) link->container = nullptr;
}

detail::Binding& Container::AddBinding(std::vector<std::type_index> contracts) {
  auto binding = std::make_unique<detail::Binding>();
  for (auto& c : contracts) {
    // A contract listed twice is indexed once; otherwise FindOne would count this binding as two
    // matches and refuse it.
    if (std::find(binding->contracts.begin(), binding->contracts.end(), c) != binding->contracts.end()) continue;
    binding->contracts.push_back(c);
    byContract_[c].push_back(binding.get());
  }
  bindings_.push_back(std::move(binding));
  // Each binding has its own heap allocation, so this reference and the pointers in byContract_
  // stay valid while bindings_ grows.
  return *bindings_.back();
}

detail::Binding& Container::ReplaceBinding(const std::vector<std::type_index>& contracts) {
  // Looking up the first contract is enough to find the candidate; the set comparison below checks
  // the others. Bind and Rebind guarantee that there is a first one.
  const auto it = byContract_.find(contracts.front());
  const auto found = it == byContract_.end() ? std::vector<detail::Binding*>{} : it->second;
  if (found.size() != 1) {
    throw InvalidOperationException("Cannot rebind '" + Demangle(contracts.front().name()) + "': " +
                                    (found.empty() ? std::string("nothing is bound to it")
                                                   : std::to_string(found.size()) + " bindings match"));
  }
  detail::Binding& binding = *found.front();
  const std::string name = binding.Name();
  std::unordered_set<std::type_index> given(contracts.begin(), contracts.end());
  std::unordered_set<std::type_index> bound(binding.contracts.begin(), binding.contracts.end());
  // Compared as sets, so neither the order nor a repeated contract matters.
  if (given != bound) {
    std::string listed;
    for (const auto& c : binding.contracts) listed += (listed.empty() ? "" : ", ") + Demangle(c.name());
    throw InvalidOperationException("Cannot rebind '" + name + "': its binding is under " + listed +
                                    "; rebind exactly those contracts");
  }
  // Objects already built may hold the old instance, and a replacement would leave two versions in
  // use.
  if (binding.handedOut || binding.resolving) {
    throw InvalidOperationException("Cannot rebind '" + name + "': it was already resolved");
  }
  // Clears the source but keeps the binding's address, contracts and position. Until a new source
  // is given, Produce refuses it for lack of a create function.
  binding.concrete = nullptr;
  binding.upcasts.clear();
  binding.create = nullptr;
  binding.instance.reset();
  binding.single = true;
  return binding;
}

std::vector<detail::Binding*> Container::Find(const std::type_info& contract) const {
  auto it = byContract_.find(std::type_index(contract));
  // Returns a copy, so a caller's loop stays valid even if creating an object adds bindings under
  // the same contract.
  return it == byContract_.end() ? std::vector<detail::Binding*>{} : it->second;
}

std::string Container::ResolutionPath() const {
  std::string path;
  for (auto* b : resolving_) {
    if (!path.empty()) path += " -> ";
    path += b->Name();
  }
  return path;
}

detail::Binding* Container::FindOne(const std::type_info& contract, bool required) const {
  auto found = Find(contract);
  if (found.size() == 1) return found.front();
  // Optional lookups forgive only a missing binding: with several matches TryResolve throws just
  // as Resolve does.
  if (found.empty() && !required) return nullptr;
  std::string message = "Unable to resolve '" + TypeName(contract) + "': ";
  message += found.empty() ? "nothing is bound to it"
                           : std::to_string(found.size()) + " bindings match (ResolveAll takes them all)";
  if (!resolving_.empty()) message += ", required by " + ResolutionPath();
  throw InvalidOperationException(message);
}

std::pair<detail::Binding*, std::shared_ptr<void>> Container::Produce(detail::Binding* binding) {
  // A stored single is returned before the cycle check, so it can be requested again while other
  // objects are being built.
  if (binding->single && binding->instance) {
    binding->handedOut = true;
    return {binding, binding->instance};
  }
  if (!binding->create) {
    throw InvalidOperationException("The binding of '" + binding->Name() +
                                    "' has no source: say To<T>(), FromInstance or FromMethod");
  }
  // If A needs B and B needs A, the second request for A finds its flag set and reports "A -> B ->
  // A" instead of recursing without end.
  if (binding->resolving) {
    throw InvalidOperationException("Circular dependency: " + ResolutionPath() + " -> " + binding->Name());
  }
  binding->resolving = true;
  resolving_.push_back(binding);
  // The destructor also runs when create throws. Without it the flag would stay set and the next
  // resolve would be mistaken for a cycle.
  struct Unwind {
    Container* c;
    detail::Binding* b;
    ~Unwind() {
      b->resolving = false;
      c->resolving_.pop_back();
    }
  } unwind{this, binding};
  std::shared_ptr<void> made = binding->create(*this);
  // Stored only after create succeeds, so a failed single is tried afresh on the next resolve. A
  // transient is not stored, and each request makes another.
  if (binding->single) binding->instance = made;
  binding->handedOut = true;
  return {binding, made};
}

void Container::Initialize() {
  if (initialized_) return;
  // Set before any work, so a nested call from an object being built or initialized returns at
  // once.
  initialized_ = true;
  // Everything is built first, so each Initialize runs on a fully composed object graph.
  std::vector<std::pair<std::shared_ptr<IInitializable>, std::string>> targets;
  std::unordered_set<IInitializable*> seen;
  for (detail::Binding* b : Find(typeid(IInitializable))) {
    try {
      auto object = Cast<IInitializable>(Produce(b));
      // Two bindings may lead to one object, which is then initialized once. Holding the shared
      // pointer keeps a transient alive until its turn in the second loop.
      if (seen.insert(object.get()).second) targets.emplace_back(std::move(object), b->Name());
    } catch (...) {
      Debug::LogUnhandled(std::current_exception(), "creating " + b->Name() + " for Initialize");
    }
  }
  for (auto& [object, name] : targets) {
    try {
      object->Initialize();
    } catch (...) {
      Debug::LogUnhandled(std::current_exception(), "Initialize of " + name);
    }
  }
}

void Container::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  // An object given with FromInstance is stored at binding time, so it is disposed even if nobody
  // resolved it. Produce stores no transient objects, which are left to their holders.
  std::unordered_set<IDisposable*> seen;
  for (detail::Binding* b : Find(typeid(IDisposable))) {
    // Only what exists: nothing is built at shutdown just to be disposed.
    if (!b->instance) continue;
    auto object = Cast<IDisposable>({b, b->instance});
    if (!seen.insert(object.get()).second) continue;
    try {
      object->Dispose();
    } catch (...) {
      Debug::LogUnhandled(std::current_exception(), "Dispose of " + b->Name());
    }
  }
}

}  // namespace engine::di
