#pragma once
// Touch scripts: play-throughs a designer writes by hand, played frame by frame on the
// current engine by the tests and by the game's own script option.
//
// One command a line; '#' starts a comment, blank lines are skipped. Points are "x,y" in
// screen pixels (origin at the bottom-left corner, y up), with no space inside. Counts are
// frames, and the word "frames" may follow any count. Object paths are quoted names from a
// root object down, separated by '/'.
//
//   tap X,Y                                     1 frame
//   tap-object "Canvas/Play"                    1 frame, at the centre of the object's rectangle
//   hold X,Y for N                              N + 1 frames (N >= 1), held through N
//   drag X,Y X,Y [X,Y ...] over N               N + 1 frames (N >= 1), evenly along the path
//   pinch X,Y from D to D over N                N + 1 frames (N >= 1); D: pixels between the
//                                               two fingers, on a horizontal line through X,Y
//   wait N                                      N frames (N >= 0)
//   leave for N                                 N frames (N >= 1) with the app in the
//                                               background: paused, then focus lost, before
//                                               the first; back (resumed, then focus
//                                               gained) before the frame after the last.
//                                               The frames still run, so time goes by
//   wait-until-object-active "Path" within N    0 to N frames: ends before the first frame in
//                                               which the object is active in the hierarchy;
//                                               fails when it is still not after N frames
//   wait-until-object-shown "Path" within N     0 to N frames, likewise until the object is
//                                               shown: active in the hierarchy, its world scale
//                                               not 0 on x or y, its graphic's alpha times the
//                                               alphas of the enabled canvas groups at and above
//                                               it above 0, and a raycast target (an enabled
//                                               graphic with raycastTarget, under no group that
//                                               blocks raycasts off); so a script waits for what
//                                               a player waits for, whatever the tuning's timings
//
// Any command may start with "at T" (or "at Ts"): T seconds of unscaled time after the script
// began. It then starts before the first frame at or after T, or right after the previous
// command when that ends later; a time earlier than a previous command's is refused.
//
// A command's touches are injected before the frames it takes (see Touches.h for the timing
// of each gesture); the next command starts in the frame after the last of them. Objects are
// looked up when their command starts.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/testing/Touches.h"

namespace engine {
class GameObject;
}

namespace engine::testing {

/// A script that cannot be read or cannot go on; the message starts with "<source>:<line>: ".
class TouchScriptError : public FormatException {
 public:
  TouchScriptError(const std::string& source, int line, const std::string& message);
  int Line() const { return line_; }
  std::string Kind() const override { return "TouchScriptError"; }

 private:
  int line_;
};

struct TouchCommand {
  enum class Kind { Tap, TapObject, Hold, Drag, Pinch, Wait, WaitUntilActive, WaitUntilShown, Leave };
  Kind kind = Kind::Wait;
  /// 1-based line in the source.
  int line = 0;
  /// The command as written, without its comment and extra spacing.
  std::string text;
  /// Tap and hold: one point; drag: the path; pinch: the centre.
  std::vector<glm::vec2> points;
  std::string objectPath;
  /// Hold, drag, pinch, wait and leave: their count; wait-until: the time-out.
  int frames = 0;
  float startDistance = 0;
  float endDistance = 0;
  /// "at T": microseconds of unscaled time after the script began; -1 when untimed.
  std::int64_t atUs = -1;
};

struct TouchScript {
  /// Names the script in errors (a file name, "inline").
  std::string source;
  std::vector<TouchCommand> commands;

  /// Throws TouchScriptError at the first bad line.
  static TouchScript Parse(std::string_view text, std::string source = "script");
  /// Reads and parses a file; IOException when it cannot be read.
  static TouchScript Load(const std::filesystem::path& path);
};

/// An object by path from a root of a loaded scene, inactive ones included; null when absent.
GameObject* FindObjectByPath(std::string_view path);

class TouchScriptPlayer {
 public:
  /// Plays on `engine`, which must be the current engine while it plays.
  TouchScriptPlayer(Engine& engine, TouchScript script);

  /// Queues the touches of the coming frame; call it before each Step. False, queuing
  /// nothing, once the script has ended. Throws TouchScriptError for a missing or inactive
  /// object to tap and for a wait that ran out.
  bool BeforeFrame();
  bool Finished() const { return index_ >= script_.commands.size(); }
  /// Line of the command playing now; 0 once finished.
  int CurrentLine() const;
  /// The command playing now; null once finished.
  const TouchCommand* CurrentCommand() const;
  /// Steps the engine until the script ends; returns the frames stepped.
  std::int64_t Play(double dt = kDefaultDelta);

 private:
  void Begin(const TouchCommand& command);
  [[noreturn]] void Fail(const TouchCommand& command, const std::string& message) const;

  Engine& engine_;
  TouchScript script_;
  std::size_t index_ = 0;
  bool started_ = false;
  TouchFrames plan_;
  std::size_t next_ = 0;
  int waited_ = 0;
  /// Unscaled time of the first BeforeFrame; -1 before it.
  std::int64_t startUs_ = -1;
};

}  // namespace engine::testing
