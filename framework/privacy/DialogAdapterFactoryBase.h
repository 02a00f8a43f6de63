#pragma once
// The factories of the privacy dialogs' adapters (terms, tracking, age check, GDPR): a new
// adapter on every call, so each run of a step starts from a fresh dialog.
#include <memory>

#include "engine/async/Task.h"

namespace Corvane::Framework::Privacy {

template <class TIAdapter>
class DialogAdapterFactoryBase {
 public:
  virtual ~DialogAdapterFactoryBase() = default;
  virtual std::shared_ptr<TIAdapter> Create() = 0;

 protected:
  DialogAdapterFactoryBase() = default;
};

/// A dialog the game supplies, completing with the player's answer.
template <class T>
class IDialogPresenter {
 public:
  virtual ~IDialogPresenter() = default;
  virtual engine::Task<T> ShowWithResultAsync() = 0;
};

}  // namespace Corvane::Framework::Privacy
