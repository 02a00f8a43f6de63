/*
 * Animates a text's number as a tween node. Counter builds the node, gives it its length in
 * microseconds and launches it; each render then turns the tween position into a whole number and
 * writes it to the text. The text is held through a Ref and looked up again on each use, so a
 * render after it is gone does nothing.
 */
#include "engine/ui/CounterTween.h"

#include <cmath>
#include <memory>

#include "engine/scene/Ref.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/TweenNode.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class CounterNode final : public detail::TweenNode {
 public:
  CounterNode(engine::Text& target, std::int64_t from, std::int64_t to) : target_(target), from_(from), to_(to) {}

  bool Goto(std::int64_t t, bool callbacks) override { return GotoImpl(*this, t, callbacks); }
  bool Advance(std::int64_t t) override { return AdvanceImpl(*this, t); }

 protected:
  friend class detail::TweenNode;
  bool TargetAlive() const override { return static_cast<bool>(target_); }
  std::int64_t TargetInstance() const override {
    const engine::Text* t = target_.Get();
    return t ? t->GetInstanceID() : 0;
  }
  // Nothing to read at the start: both ends are fixed on construction, whatever the text shows.
  void Capture() override {}
  void Render(int, std::int64_t posUs, bool) override {
    engine::Text* t = target_.Get();
    if (!t) return;
    std::int64_t shown = to_;
    // From the end on, `to_` is shown directly, with no rounding or easing involved.
    if (posUs < durationUs) {
      const double span = static_cast<double>(to_ - from_);
      // From 100 to 200 at progress 0.256, the offset 25.6 rounds to 26 and 126 is shown.
      shown = from_ + static_cast<std::int64_t>(std::round(span * static_cast<double>(Progress(posUs))));
    }
    t->text = FormatNumber(shown, "N0");
  }

 private:
  Ref<engine::Text> target_;
  std::int64_t from_;
  std::int64_t to_;
};

}  // namespace

namespace Tweens {

Tween Counter(engine::Text& target, std::int64_t from, std::int64_t to, float duration) {
  auto node = std::make_shared<CounterNode>(target, from, to);
  node->durationUs = detail::SecondsToUs(duration);
  return Launch(std::move(node));
}

}  // namespace Tweens
}  // namespace engine
