#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Animator::Play(const std::string& state) {
  if (!state.empty()) {
    std::size_t found = states.size();
    for (std::size_t i = 0; i < states.size(); ++i) {
      if (states[i].name == state) {
        found = i;
        break;
      }
    }
    if (found == states.size()) {
      Debug::LogError("Animator on '" + gameObject().name() + "' has no state '" + state + "'.");
      return;
    }
    current_ = found;
  }
  normalizedTime_ = 0.0f;
  Apply();
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return current_ < states.size() ? states[current_].name : none;
}

void Animator::Update() {
  if (current_ >= states.size() || states[current_].length <= 0.0f) return;
  normalizedTime_ += Time::deltaTime() * speed / states[current_].length;
  Apply();
}

void Animator::Apply() {
  if (current_ >= states.size()) return;
  const auto& path = states[current_].path;
  if (path.empty()) return;
  RectTransform* rect = target ? target.Get() : GetComponent<RectTransform>();
  if (!rect) return;
  const float count = static_cast<float>(path.size());
  float phase = (normalizedTime_ - std::floor(normalizedTime_)) * count;
  auto index = static_cast<std::size_t>(phase);
  if (index >= path.size()) index = path.size() - 1;
  const glm::vec2 from = path[index];
  const glm::vec2 to = path[(index + 1) % path.size()];
  rect->SetAnchoredPosition(from + (to - from) * (phase - static_cast<float>(index)));
}

}  // namespace engine
