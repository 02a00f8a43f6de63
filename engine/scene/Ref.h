#pragma once
// Generation-checked weak handles to scene objects. Every reference kept across frames
// (between components, in lists, in services) is a Ref<T>: once the object is destroyed
// the handle reads absent instead of dangling.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/errors.h"

namespace engine {

class Object;

namespace detail {

struct ObjectHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: never registered
  /// False once the object is destroyed (its slot has moved on to another generation).
  bool Alive() const;
};

const ObjectHandle& HandleOf(const Object& object);

/// While Instantiate copies a hierarchy, every Ref copied is noted so that a Ref aimed
/// inside the original can be pointed at the matching copy afterwards.
struct RefFixup {
  void* ref;
  std::uint32_t sourceIndex;
  void (*rebind)(void* ref, Object* target);
};
inline std::vector<RefFixup>* g_refFixups = nullptr;
void NoteRefCopy(void* ref, std::uint32_t sourceIndex, void (*rebind)(void*, Object*));
void ForgetRef(void* ref);

template <class T>
const Object* AsObject(const T* p) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return static_cast<const Object*>(p);
  } else {
    return dynamic_cast<const Object*>(p);
  }
}

}  // namespace detail

/// Weak handle to a GameObject, a Component, or an interface a component implements.
/// Reads absent (false, Get() null) when empty or when its object has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Bind(p); }
  Ref(T& p) { Bind(&p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
  Ref(const Ref<U>& other) {
    if (U* u = other.Get()) Bind(static_cast<T*>(u));
  }

  Ref(const Ref& other) : ptr_(other.ptr_), handle_(other.handle_) { NoteCopy(); }
  Ref(Ref&& other) noexcept : ptr_(other.ptr_), handle_(other.handle_) { NoteCopy(); }
  Ref& operator=(const Ref& other) {
    ptr_ = other.ptr_;
    handle_ = other.handle_;
    NoteCopy();
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept { return *this = static_cast<const Ref&>(other); }
  Ref& operator=(std::nullptr_t) {
    ptr_ = nullptr;
    handle_ = {};
    return *this;
  }
  ~Ref() {
    if (detail::g_refFixups) detail::ForgetRef(this);
  }

  /// The object, or null when empty or destroyed.
  T* Get() const { return ptr_ && handle_.Alive() ? ptr_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  /// Throws ObjectDisposedException on an absent object rather than dereferencing null.
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }

  /// A handle of another type to the same object (dynamic cast); empty when it is not one.
  template <class U>
  Ref<U> As() const {
    if (T* p = Get()) return Ref<U>(dynamic_cast<U*>(p));
    return {};
  }

  /// Same live object (two absent handles are equal, as are an absent one and nullptr).
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return detail::AsObject(Get()) == detail::AsObject(other.Get());
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  template <class U>
  friend class Ref;

  T& Checked() const {
    T* p = Get();
    if (!p) throw ObjectDisposedException("Ref", ptr_ ? "The object has been destroyed." : "The reference is empty.");
    return *p;
  }
  void Bind(T* p) {
    const Object* o = p ? detail::AsObject(p) : nullptr;
    if (!o) {
      ptr_ = nullptr;
      handle_ = {};
      return;
    }
    ptr_ = p;
    handle_ = detail::HandleOf(*o);
  }
  void NoteCopy() {
    if (detail::g_refFixups && handle_.Alive()) detail::NoteRefCopy(this, handle_.index, &Rebind);
  }
  static void Rebind(void* self, Object* target) {
    auto* ref = static_cast<Ref*>(self);
    if (T* p = dynamic_cast<T*>(target)) ref->Bind(p);
  }

  T* ptr_ = nullptr;
  detail::ObjectHandle handle_;
};

}  // namespace engine
