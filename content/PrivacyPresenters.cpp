#include "content/PrivacyPresenters.h"

#include "engine/async/CompletionSource.h"
#include "engine/core/NativeDialog.h"

namespace Corvane::Content {

engine::Task<int> AgeCheckPresenter::ShowWithResultAsync() {
  engine::CompletionSource<int> source;
  engine::NativeDialog::Show(Title, Message, {Buttons[0], Buttons[1], Buttons[2]}, [source](int index) mutable {
    // A platform may report an index outside the buttons: the youngest band is the safe reading.
    source.TrySetResult(Ages[index >= 0 && index <= 2 ? index : 2]);
  });
  return source.Task();
}

engine::Task<bool> GdprPresenter::ShowWithResultAsync() {
  engine::CompletionSource<bool> source;
  engine::NativeDialog::Show(Title, Message, {Accept, Decline},
                             [source](int index) mutable { source.TrySetResult(index == 0); });
  return source.Task();
}

}  // namespace Corvane::Content
