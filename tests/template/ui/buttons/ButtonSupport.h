#pragma once
// A stage for the button tests: a root canvas to tap on, and a sound service with one effect
// per common button sound whose plays the tests count. Frames are a binary-exact 1/64 s.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/SceneBuilder.h"
#include "engine/testing/UiObject.h"
#include "template/ui/sound/SoundComponent.h"
#include "template/ui/sound/SoundService.h"
#include "template/ui/sound/SoundType.h"
#include "tests/template/ui/UiFrames.h"

namespace Corvane::testing {

using Common = SoundSystem::SoundType::Common;
inline const std::vector<std::string> kButtonSounds = {Common::ButtonDown,    Common::ButtonUp,
                                                       Common::ButtonTap,     Common::ButtonInactive,
                                                       Common::ButtonEnabled, Common::ButtonDisabled};

/// The presets played so far, oldest first.
inline std::vector<engine::HapticPreset> Presets() {
  std::vector<engine::HapticPreset> presets;
  for (const auto& pulse : engine::Haptics::Pulses()) {
    if (pulse.kind == engine::HapticPulse::Kind::Preset) presets.push_back(pulse.preset);
  }
  return presets;
}

class ButtonStage {
 public:
  explicit ButtonStage(bool withSounds = true) : canvas(engine::testing::UiObject::MakeCanvas("UI")) {
    if (!withSounds) return;
    engine::testing::SceneBuilder scene;
    auto root = scene.Object("SoundService");
    sounds = &root.Add<SoundSystem::SoundService>();
    for (const auto& name : kButtonSounds) {
      auto effect = scene.Object(name, root);
      effect.Add<engine::AudioSource>([](engine::AudioSource& s) { s.playOnAwake = false; });
      effect.Add<SoundSystem::SoundComponent>([&](SoundSystem::SoundComponent& s) {
        s.soundName = name;
        s.clips = {{name, 0.25f}};
      });
    }
  }

  /// A UI object with an image and a UI button at `at`, and a T beside them; init(T&) runs
  /// before it wakes.
  template <class T, class Init>
  T& Add(const std::string& name, glm::vec2 at, Init&& init) {
    engine::testing::SceneBuilder scene;
    engine::testing::UiObject ui(name, canvas);
    ui.At(at).Size({200, 120}).AddImage().AddButton();
    return ui.object().AddComponent<T>(std::forward<Init>(init));
  }
  template <class T>
  T& Add(const std::string& name, glm::vec2 at = {}) {
    return Add<T>(name, at, [](T&) {});
  }

  /// How often each button sound has played, by name; sounds never played are left out.
  std::map<std::string, int> Played() const {
    std::map<std::string, int> played;
    if (!sounds) return played;
    for (const auto& ref : sounds->SoundList()) {
      auto* effect = ref.Get();
      auto* source = effect ? effect->AudioSource() : nullptr;
      const int plays = source ? source->playCount() + source->oneShotCount() : 0;
      if (plays > 0) played[effect->SoundName()] = plays;
    }
    return played;
  }

  engine::Canvas& canvas;
  SoundSystem::SoundService* sounds = nullptr;
};

}  // namespace Corvane::testing

namespace Corvane::testing {

/// "tap down up" switches as a trace label.
inline std::string Describe(bool tap, bool down, bool up) {
  return std::string(tap ? "tap" : "-") + " " + (down ? "down" : "-") + " " + (up ? "up" : "-");
}

}  // namespace Corvane::testing
