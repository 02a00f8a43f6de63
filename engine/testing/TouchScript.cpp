/*
 * Turns touch script text into commands and plays them one frame at a time. Parse gives each line
 * to a LineParser, which cuts it into tokens, and ParseCommand takes these from left to right; the
 * first mistake throws with its source and line. TouchScriptPlayer then walks the commands by
 * index: BeforeFrame starts the current one through Begin, which lays out its frames, and queues
 * one frame's touches a call, so one Step must follow each call that returns true. Objects are
 * looked up while playing, so a path may name one that does not exist yet at parsing.
 */
#include "engine/testing/TouchScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/detail/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {
namespace {

using Kind = TouchCommand::Kind;

// Remembers the quotes, so that a quoted word cannot pass for a keyword, a number or a point.
struct Token {
  std::string text;
  bool quoted = false;
};

// A cursor over one line's tokens. The constructor splits the whole line, so an unclosed quote
// throws before any command is read. The source name is held by reference and must outlive the
// parser.
class LineParser {
 public:
  LineParser(const std::string& source, int line, std::string_view text) : source_(source), line_(line) {
    Split(text);
  }

  bool Empty() const { return tokens_.empty(); }
  /// The line as written, without its comment and extra spacing.
  std::string Text() const {
    // Built from all the tokens, wherever the cursor stands, so it gives the full command even
    // after parsing: "tap   10,20  # go" becomes "tap 10,20".
    std::string out;
    for (const Token& t : tokens_) {
      if (!out.empty()) out += ' ';
      out += t.quoted ? '"' + t.text + '"' : t.text;
    }
    return out;
  }
  [[noreturn]] void Fail(const std::string& message) const { throw TouchScriptError(source_, line_, message); }

  std::string Word(const char* what) {
    const Token& t = Next(what);
    if (t.quoted) Fail(std::string("expected ") + what + ", got \"" + t.text + "\"");
    return t.text;
  }
  void Expect(const char* word) {
    if (AtEnd() || tokens_[at_].quoted || tokens_[at_].text != word)
      Fail(std::string("expected '") + word + "'" + Got());
    ++at_;
  }
  std::string Quoted(const char* what) {
    if (AtEnd() || !tokens_[at_].quoted) Fail(std::string("expected ") + what + " in quotes" + Got());
    std::string text = tokens_[at_++].text;
    // Split keeps an empty pair of quotes as a token, so this case gets past the check for a
    // missing one.
    if (text.empty()) Fail(std::string(what) + " is empty");
    return text;
  }
  // A comma alone decides. A misspelt point such as "10,x" therefore reaches Point and fails there
  // with its own message, instead of ending a drag's path early.
  bool NextIsPoint() const { return !AtEnd() && !tokens_[at_].quoted && tokens_[at_].text.find(',') != std::string::npos; }
  glm::vec2 Point() {
    if (!NextIsPoint()) Fail("expected a point x,y" + Got());
    const std::string text = tokens_[at_++].text;
    // Cut at the first comma, and each half must be a number in full: "10,20,30" fails on "20,30",
    // and "10," on its empty half.
    const auto comma = text.find(',');
    float x = 0, y = 0;
    if (!ParseFloat(text.substr(0, comma), x) || !ParseFloat(text.substr(comma + 1), y))
      Fail("'" + text + "' is not a point x,y");
    return {x, y};
  }
  float Distance() {
    const std::string text = Word("a distance in pixels");
    float d = 0;
    if (!ParseFloat(text, d) || d < 0) Fail("'" + text + "' is not a distance in pixels (a number, not negative)");
    return d;
  }
  /// A frame count of at least `least`, with an optional "frames" after it.
  int Frames(int least) {
    const std::string text = Word("a number of frames");
    int n = 0;
    // from_chars stops quietly at the first character it cannot use, so the end is compared too:
    // "12x" and "3.5" are refused. A number too big for int comes back as an error in ec.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < least)
      Fail("'" + text + "' is not a number of frames (a whole number, at least " + std::to_string(least) + ")");
    if (!AtEnd() && !tokens_[at_].quoted && tokens_[at_].text == "frames") ++at_;
    return n;
  }
  bool NextIs(const char* word) const { return !AtEnd() && !tokens_[at_].quoted && tokens_[at_].text == word; }
  /// Seconds, not negative, with an optional "s" glued on; as microseconds.
  std::int64_t Seconds() {
    std::string text = Word("a time in seconds");
    const std::string shown = text;
    // A lone "s" keeps its letter and fails below as a number. The message uses the copy, which
    // still has the suffix.
    if (text.size() > 1 && text.back() == 's') text.pop_back();
    double t = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), t);
    // Written as !(t >= 0) so that NaN, which from_chars can read, is refused along with negative
    // times.
    if (ec != std::errc() || end != text.data() + text.size() || !(t >= 0) || t > kMaxSeconds)
      Fail("'" + shown + "' is not a time in seconds (a number, not negative)");
    // Whole microseconds, to compare directly with the engine's unscaled clock: "1.5s" gives
    // 1500000.
    return std::llround(t * 1e6);
  }
  void End() {
    if (!AtEnd()) Fail("unexpected '" + tokens_[at_].text + "' at the end of the command");
  }

 private:
  bool AtEnd() const { return at_ >= tokens_.size(); }
  std::string Got() const { return AtEnd() ? ", got the end of the line" : ", got '" + tokens_[at_].text + "'"; }
  const Token& Next(const char* what) {
    if (AtEnd()) Fail(std::string("expected ") + what + ", got the end of the line");
    return tokens_[at_++];
  }
  // A day of game time; more would be a typo.
  static constexpr double kMaxSeconds = 86400;
  static bool ParseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
  }
  // Quotes are handled before words, so a '#' or a space between them is plain text; there is no
  // escape for a quote inside. A carriage return counts as space, which lets files with Windows
  // line ends parse.
  void Split(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
      const char c = text[i];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
      } else if (c == '#') {
        break;
      } else if (c == '"') {
        const auto close = text.find('"', i + 1);
        if (close == std::string_view::npos) Fail("a quote is not closed");
        tokens_.push_back({std::string(text.substr(i + 1, close - i - 1)), true});
        i = close + 1;
      } else {
        std::size_t end = i;
        // A word also ends at a '#' or a quote glued to it: "10,20#go" gives the token "10,20" and
        // then a comment.
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' && text[end] != '#' &&
               text[end] != '"')
          ++end;
        tokens_.push_back({std::string(text.substr(i, end - i)), false});
        i = end;
      }
    }
  }

  const std::string& source_;
  int line_;
  std::vector<Token> tokens_;
  std::size_t at_ = 0;
};

TouchCommand ParseCommand(LineParser& p, int line) {
  TouchCommand c;
  c.line = line;
  // Without this prefix atUs stays -1, which the player takes as untimed.
  if (p.NextIs("at")) {
    p.Expect("at");
    c.atUs = p.Seconds();
  }
  const std::string verb = p.Word("a command");
  if (verb == "tap") {
    c.kind = Kind::Tap;
    c.points.push_back(p.Point());
  } else if (verb == "tap-object") {
    c.kind = Kind::TapObject;
    c.objectPath = p.Quoted("an object path");
  } else if (verb == "hold") {
    c.kind = Kind::Hold;
    c.points.push_back(p.Point());
    p.Expect("for");
    c.frames = p.Frames(1);
  } else if (verb == "drag") {
    c.kind = Kind::Drag;
    // Two points are demanded outright; more are taken for as long as the next token holds a
    // comma, so "over" ends the path.
    c.points.push_back(p.Point());
    c.points.push_back(p.Point());
    while (p.NextIsPoint()) c.points.push_back(p.Point());
    p.Expect("over");
    c.frames = p.Frames(1);
  } else if (verb == "pinch") {
    c.kind = Kind::Pinch;
    c.points.push_back(p.Point());
    p.Expect("from");
    c.startDistance = p.Distance();
    p.Expect("to");
    c.endDistance = p.Distance();
    p.Expect("over");
    c.frames = p.Frames(1);
  } else if (verb == "wait") {
    c.kind = Kind::Wait;
    // Zero is allowed here: the plan is then empty and the player goes on to the next command in
    // the same call. Gestures ask for at least 1 because their frame plans refuse less.
    c.frames = p.Frames(0);
  } else if (verb == "leave") {
    c.kind = Kind::Leave;
    p.Expect("for");
    c.frames = p.Frames(1);
  } else if (verb == "wait-until-object-active" || verb == "wait-until-object-shown") {
    c.kind = verb == "wait-until-object-active" ? Kind::WaitUntilActive : Kind::WaitUntilShown;
    c.objectPath = p.Quoted("an object path");
    p.Expect("within");
    c.frames = p.Frames(0);
  } else {
    p.Fail("unknown command '" + verb +
           "' (tap, tap-object, hold, drag, pinch, wait, leave, wait-until-object-active, wait-until-object-shown)");
  }
  p.End();
  return c;
}

// Why an object a player could see and tap is not shown yet; empty once it is.
std::string NotShownBecause(GameObject& object) {
  // The first check that fails gives the reason, which ends up in the time-out message of the
  // wait.
  if (!object.activeInHierarchy()) return "it is inactive";
  const glm::vec3 scale = object.transform().lossyScale();
  // Only an exact 0 hides the object; a negative, mirrored scale passes.
  if (scale.x == 0 || scale.y == 0) return "its scale is 0";
  const Graphic* graphic = object.GetComponent<Graphic>();
  if (!graphic || !graphic->enabled() || !graphic->raycastTarget) return "it is not a raycast target";
  float alpha = graphic->color.a;
  // The walk starts at the object itself and goes up to its root. Alphas multiply, so a graphic at
  // 0.5 under a group at 0.5 counts as shown with 0.25, while a single group at 0 hides it.
  // Disabled groups have no say.
  for (Transform* t = &object.transform(); t; t = t->parent()) {
    for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!group->blocksRaycasts) return "a canvas group over it blocks raycasts off";
      alpha *= group->alpha;
    }
  }
  if (!(alpha > 0)) return "its alpha is 0";
  return {};
}

std::string FormatSeconds(std::int64_t us) {
  std::ostringstream text;
  text << static_cast<double>(us) / 1e6;
  return text.str();
}

}  // namespace

TouchScriptError::TouchScriptError(const std::string& source, int line, const std::string& message)
    : FormatException(source + ":" + std::to_string(line) + ": " + message), line_(line) {}

TouchScript TouchScript::Parse(std::string_view text, std::string source) {
  TouchScript script;
  script.source = std::move(source);
  int line = 0;
  // Below any real time, so a first command "at 0" is accepted.
  std::int64_t lastAtUs = -1;
  std::size_t begin = 0;
  // The bound includes text.size(), so the empty piece after a final newline is read as one more
  // blank line. Blank lines count too, which keeps the numbers in step with an editor's.
  while (begin <= text.size()) {
    const auto end = text.find('\n', begin);
    const auto length = end == std::string_view::npos ? text.size() - begin : end - begin;
    ++line;
    LineParser parser(script.source, line, text.substr(begin, length));
    if (!parser.Empty()) {
      TouchCommand command = ParseCommand(parser, line);
      command.text = parser.Text();
      if (command.atUs >= 0) {
        // Equal times pass, and the later command simply follows the earlier one. Untimed commands
        // leave lastAtUs alone, so "at 2", an untimed tap and "at 1" still fail at the third.
        if (command.atUs < lastAtUs)
          parser.Fail("the time " + FormatSeconds(command.atUs) + " s is earlier than a previous command's " +
                      FormatSeconds(lastAtUs) + " s");
        lastAtUs = command.atUs;
      }
      script.commands.push_back(std::move(command));
    }
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  return script;
}

TouchScript TouchScript::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IOException("Cannot read the touch script '" + path.string() + "'.");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw IOException("Cannot read the touch script '" + path.string() + "'.");
  // Only the file name goes into error messages, not its directory.
  return Parse(text.str(), path.filename().string());
}

GameObject* FindObjectByPath(std::string_view path) {
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  World* world = World::TryCurrent();
  if (!world) return nullptr;
  // Roots may share a name: when the rest of the path is not found under one, the search goes on
  // to the next. A path without a slash gives the first root of that name.
  for (GameObject* root : world->LoadedRoots()) {
    if (root->name() != rootName) continue;
    if (rest.empty()) return root;
    if (Transform* found = root->transform().Find(rest)) return &found->gameObject();
  }
  return nullptr;
}

TouchScriptPlayer::TouchScriptPlayer(Engine& engine, TouchScript script) : engine_(engine), script_(std::move(script)) {}

int TouchScriptPlayer::CurrentLine() const { return Finished() ? 0 : script_.commands[index_].line; }

const TouchCommand* TouchScriptPlayer::CurrentCommand() const { return Finished() ? nullptr : &script_.commands[index_]; }

void TouchScriptPlayer::Fail(const TouchCommand& command, const std::string& message) const {
  throw TouchScriptError(script_.source, command.line, message);
}

// Resets the per-command state and lays out the frames. The two wait-until kinds leave the plan
// empty, since BeforeFrame polls for them instead.
void TouchScriptPlayer::Begin(const TouchCommand& c) {
  plan_.clear();
  next_ = 0;
  waited_ = 0;
  switch (c.kind) {
    case Kind::Tap: plan_ = TapFrames(c.points.front()); break;
    case Kind::TapObject: {
      GameObject* target = FindObjectByPath(c.objectPath);
      if (!target) Fail(c, "no object \"" + c.objectPath + "\"");
      if (!target->activeInHierarchy()) Fail(c, "\"" + c.objectPath + "\" is not active");
      if (!dynamic_cast<RectTransform*>(&target->transform()))
        Fail(c, "\"" + c.objectPath + "\" is not on the screen (no RectTransform)");
      // The centre is worked out once, as the command starts.
      plan_ = TapFrames(ScreenCentreOf(*target));
      break;
    }
    case Kind::Hold: plan_ = HoldFrames(c.points.front(), c.frames); break;
    case Kind::Drag: plan_ = DragFrames(c.points, c.frames); break;
    case Kind::Pinch: plan_ = PinchFrames(c.points.front(), c.startDistance, c.endDistance, c.frames); break;
    // Makes that many empty touch lists, so idle frames run through the same path as gestures.
    case Kind::Wait: plan_.resize(static_cast<std::size_t>(c.frames)); break;
    case Kind::Leave:
      // A phone pauses the app as it leaves, then takes the focus.
      engine_.SetPaused(true);
      engine_.SetFocused(false);
      plan_.resize(static_cast<std::size_t>(c.frames));
      break;
    case Kind::WaitUntilActive:
    case Kind::WaitUntilShown: break;
  }
}

// Each pass of the loop either claims the coming frame and returns true, or finishes a command and
// tries the next. Commands that need no frame are thus passed over within one call.
bool TouchScriptPlayer::BeforeFrame() {
  const std::int64_t now = engine_.GetClock().unscaledTimeUs;
  // Script time runs from the first call, not from construction.
  if (startUs_ < 0) startUs_ = now;
  while (!Finished()) {
    const TouchCommand& c = script_.commands[index_];
    // Returning true with nothing queued lets a frame go by. For "at 1" with frames 0.3 s apart on
    // this clock, the calls at 0, 0.3, 0.6 and 0.9 wait and the one at 1.2 starts the command.
    if (!started_ && c.atUs >= 0 && now - startUs_ < c.atUs) return true;
    if (!started_) {
      Begin(c);
      started_ = true;
    }
    if (c.kind == Kind::WaitUntilActive || c.kind == Kind::WaitUntilShown) {
      // Looked up afresh on each call, as the object may be created or destroyed during the wait.
      GameObject* target = FindObjectByPath(c.objectPath);
      std::string notYet;
      if (!target) {
        notYet = "still does not exist";
      } else if (c.kind == Kind::WaitUntilActive) {
        if (!target->activeInHierarchy()) notYet = "exists but stays inactive";
      } else if (const std::string why = NotShownBecause(*target); !why.empty()) {
        notYet = "exists but is not shown (" + why + ")";
      }
      if (!notYet.empty()) {
        // The check comes before the count: "within 2" lets two frames run and fails on the third
        // call, while "within 0" must hold at once.
        if (waited_ >= c.frames)
          Fail(c, "\"" + c.objectPath + "\" " + notYet + " after " + std::to_string(c.frames) + " frames");
        ++waited_;
        return true;
      }
    } else if (next_ < plan_.size()) {
      Inject(engine_, plan_[next_++]);
      return true;
    }
    // Reached once the plan has run out, in the call before the following frame, so the app is
    // back before the next command starts.
    if (c.kind == Kind::Leave) {
      engine_.SetPaused(false);
      engine_.SetFocused(true);
    }
    // The loop goes straight on, so the next command can use this same frame and no idle one falls
    // between two commands.
    ++index_;
    started_ = false;
  }
  return false;
}

// The count leaves out the last, false call: a tap followed by "wait 3" returns 4.
std::int64_t TouchScriptPlayer::Play(double dt) {
  std::int64_t frames = 0;
  while (BeforeFrame()) {
    engine_.Step(dt);
    ++frames;
  }
  return frames;
}

}  // namespace engine::testing
