/*
 * Holds name constants that can be passed to SoundService's Get, Has and Play in place of repeated
 * literals. An effect is found only if its authored soundName, once trimmed, matches the constant
 * in exact case.
 */
#pragma once
// The effect names the template itself plays (the buttons) or that every game authors.
namespace Corvane::SoundSystem {

struct SoundType {
  // These are plain character pointers, so == between two of them compares addresses, not text.
  // All is written out by hand: a new name must be added there too, or code that walks the array
  // misses it.
  struct Common {
    static constexpr const char* ButtonDown = "ButtonDown";
    static constexpr const char* ButtonUp = "ButtonUp";
    static constexpr const char* ButtonTap = "ButtonTap";
    static constexpr const char* ButtonInactive = "ButtonInactive";
    static constexpr const char* ButtonEnabled = "ButtonEnabled";
    static constexpr const char* ButtonDisabled = "ButtonDisabled";
    static constexpr const char* ButtonTick = "ButtonTick";
    static constexpr const char* PopupAppear = "PopupAppear";
    static constexpr const char* PopupDisappear = "PopupDisappear";
    static constexpr const char* Confetti = "Confetti";
    static constexpr const char* Swoosh = "Swoosh";
    static constexpr const char* TeskSpawn = "TeskSpawn";
    static constexpr const char* TeskReach = "TeskReach";
    static constexpr const char* Unlock = "Unlock";

    /// Every name above, in that order.
    static constexpr const char* All[] = {ButtonDown,   ButtonUp,      ButtonTap,      ButtonInactive, ButtonEnabled,
                                          ButtonDisabled, ButtonTick,  PopupAppear,    PopupDisappear, Confetti,
                                          Swoosh,       TeskSpawn,     TeskReach,      Unlock};
  };
};

}  // namespace Corvane::SoundSystem
