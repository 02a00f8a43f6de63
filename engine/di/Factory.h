#pragma once
// A factory handed out by the container: Create(args...) runs the creation it was bound with.
// Game code names its own factory type by deriving (`struct Factory : di::Factory<R, A> {
// using di::Factory<R, A>::Factory; };`) and binds it with Container::BindFactory.
#include <functional>
#include <utility>

#include "engine/core/errors.h"

namespace engine::di {

template <class TResult, class... Args>
class Factory {
 public:
  using Result = TResult;
  using Function = std::function<TResult(Args...)>;

  Factory() = default;
  explicit Factory(Function create) : create_(std::move(create)) {}
  virtual ~Factory() = default;

  /// Creates one value; throws InvalidOperationException when nothing was bound to create it.
  TResult Create(Args... args) const {
    if (!create_) throw InvalidOperationException("Factory has no creation bound");
    return create_(std::forward<Args>(args)...);
  }

 private:
  Function create_;
};

namespace detail {
template <class TResult, class... Args>
Factory<TResult, Args...>* FactoryBase(Factory<TResult, Args...>*);

template <class TFactory>
using FactoryBaseOf = std::remove_pointer_t<decltype(FactoryBase(static_cast<TFactory*>(nullptr)))>;
}  // namespace detail

}  // namespace engine::di
