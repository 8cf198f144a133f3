/*
 * Turns the text of an input script into a list of InputSteps sorted by frame. Load reads the file
 * and passes it to Parse, which cuts it into lines, drops comments and blanks, and gives each
 * remaining line to a LineParser of its own. A line yields one step, except `drag`, which is
 * spread over several frames. The first malformed line ends the reading with its file and line
 * number in `error`, and no partial script is returned.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/SafeFile.h"
#include "platform/input/Keys.h"

namespace ih {
namespace {

constexpr float kCanvasWidth = 1280, kCanvasHeight = 720;
// Limit for each axis of a `look`, in either direction.
constexpr float kMaxMotion = 10000;

// Stripping '\r' as well lets files with CRLF line ends parse like the others.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Splits off the first word of `rest`.
std::string_view NextWord(std::string_view& rest) {
  rest = Trim(rest);
  const auto end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  // The remainder is trimmed too, so `rest.empty()` reliably means that nothing but blanks was
  // left on the line.
  rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
  return word;
}

// The whole word has to be the number: for "12x" from_chars stops at the x, and the word is
// refused. An empty word fails as well, which is how missing arguments are caught.
template <class T>
bool ParseNumber(std::string_view word, T& value) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// Serves a single line: `where_` is fixed at construction, and `error_` refers to the caller's
// string, which has to outlive the parser.
class LineParser {
 public:
  LineParser(std::string_view fileName, int line, std::string& error)
      : where_(std::string(fileName) + ":" + std::to_string(line)), error_(error) {}

  // Appends the steps of one line to `out`; false (with the error set) for a malformed line.
  bool Parse(std::string_view text, std::vector<InputStep>& out) {
    std::optional<InputStep> step = ParseStep(text, out);
    if (step) out.push_back(std::move(*step));
    return step.has_value();
  }

 private:
  // One step; a `drag` adds its leading steps to `out` itself and gives back its last.
  std::optional<InputStep> ParseStep(std::string_view text, std::vector<InputStep>& out) {
    std::string_view rest = text;
    InputStep step;
    step.where = where_;
    const std::string_view frame = NextWord(rest);
    // The frame is an integer, so "1.5" is refused here because parsing stops at the point.
    if (!ParseNumber(frame, step.frame) || step.frame < 0)
      return Fail("expected a frame number (0 or more), got '" + std::string(frame) + "'");
    const std::string_view verb = NextWord(rest);
    if (verb.empty()) return Fail("expected an event after the frame number");
    if (verb == "down" || verb == "up") {
      step.kind = verb == "down" ? InputStep::Kind::Down : InputStep::Kind::Up;
      const std::string_view key = NextWord(rest);
      if (key.empty()) return Fail(std::string(verb) + " needs a key name");
      step.key = KeyIndex(key);
      if (step.key < 0) return Fail("unknown key '" + std::string(key) + "'");
    } else if (verb == "tap" || verb == "move" || verb == "touch") {
      step.kind = verb == "tap"    ? InputStep::Kind::Tap
                  : verb == "move" ? InputStep::Kind::Move
                                   : InputStep::Kind::Touch;
      if (!ParsePoint(rest, step.point)) return std::nullopt;
    } else if (verb == "drag") {
      // The pointer goes to the first point, holds its primary button, moves to the second point in
      // equal steps over <frames> frames (default 10) and lets go the frame after.
      Vec2 from{0}, to{0};
      if (!ParsePoint(rest, from) || !ParsePoint(rest, to)) return std::nullopt;
      // An absent count keeps the default of 10; a word that is present has to be a whole number
      // from 1 to 600.
      int64_t frames = 10;
      if (const std::string_view count = NextWord(rest);
          !count.empty() && (!ParseNumber(count, frames) || frames < 1 || frames > 600))
        return Fail("a drag takes 1 to 600 frames, not '" + std::string(count) + "'");
      // Checked here and not left to the end of the function, because `add` writes to `out`
      // directly and a bad line should add nothing.
      if (!rest.empty()) return Fail("unexpected '" + std::string(rest) + "' at the end of the line");
      const auto add = [&](int64_t at, InputStep::Kind kind, Vec2 point) {
        InputStep s = step;
        s.frame = at;
        s.kind = kind;
        s.point = point;
        s.key = keys::kMouse0;
        out.push_back(std::move(s));
      };
      // A drag at frame 10 from x 0 to x 100 over 4 frames gives Move and Down at 10, Moves to 25,
      // 50, 75 and 100 at frames 11 to 14, and Up at 15. Move precedes Down so that the button
      // goes down at the starting point.
      add(step.frame, InputStep::Kind::Move, from);
      add(step.frame, InputStep::Kind::Down, from);
      for (int64_t i = 1; i <= frames; ++i)
        add(step.frame + i, InputStep::Kind::Move, from + (to - from) * (static_cast<float>(i) / frames));
      step.frame += frames + 1;
      step.kind = InputStep::Kind::Up;
      step.key = keys::kMouse0;
    } else if (verb == "look") {
      step.kind = InputStep::Kind::Look;
      if (!ParseMotion(rest, step.point)) return std::nullopt;
    } else if (verb == "click") {
      step.kind = InputStep::Kind::Click;
      // Takes the rest of the line, so a caption may contain spaces, but not '#', which Parse has
      // already cut off as a comment.
      step.text = std::string(rest);
      if (step.text.empty()) return Fail("'click' needs a button path, name or caption");
      rest = {};
    } else if (verb == "shot") {
      step.kind = InputStep::Kind::Shot;
      step.text = std::string(rest);
      if (step.text.empty()) return Fail("'shot' needs a file name");
      // At least one character must precede ".png". The length test also has to come first, as
      // size() - 4 would wrap around for shorter names. The comparison is case sensitive, so
      // ".PNG" is refused.
      if (step.text.size() < 5 || step.text.substr(step.text.size() - 4) != ".png")
        return Fail("'shot' writes PNG files; the name must end in .png");
      rest = {};
    } else if (verb == "expect") {
      step.kind = InputStep::Kind::Expect;
      step.text = std::string(NextWord(rest));
      if (step.text.empty()) return Fail("'expect' needs what to check and its arguments");
      step.args = std::string(rest);
      rest = {};
    } else if (verb == "quit") {
      step.kind = InputStep::Kind::Quit;
    } else {
      return Fail("unknown event '" + std::string(verb) +
                  "' (down, up, tap, move, drag, look, touch, click, shot, expect, quit)");
    }
    // Catches surplus words after verbs with a fixed number of arguments; the verbs that take free
    // text empty `rest` themselves.
    if (!rest.empty()) return Fail("unexpected '" + std::string(rest) + "' at the end of the line");
    return step;
  }

  // from_chars also accepts "inf" and "nan", and a NaN would slip through the range comparisons,
  // hence the isfinite tests. The canvas edges count as inside: 1280 720 is a valid point.
  bool ParsePoint(std::string_view& rest, Vec2& point) {
    const std::string_view x = NextWord(rest), y = NextWord(rest);
    if (!ParseNumber(x, point.x) || !ParseNumber(y, point.y) || !std::isfinite(point.x) ||
        !std::isfinite(point.y)) {
      Fail("expected two numbers x y, got '" + std::string(x) + " " + std::string(y) + "'");
      return false;
    }
    if (point.x < 0 || point.x > kCanvasWidth || point.y < 0 || point.y > kCanvasHeight) {
      Fail("point lies outside the 1280x720 canvas");
      return false;
    }
    return true;
  }
  // Relative motion: two numbers, each within what one frame of a mouse can bring.
  bool ParseMotion(std::string_view& rest, Vec2& motion) {
    const std::string_view x = NextWord(rest), y = NextWord(rest);
    if (!ParseNumber(x, motion.x) || !ParseNumber(y, motion.y) || !std::isfinite(motion.x) ||
        !std::isfinite(motion.y)) {
      Fail("expected two numbers dx dy, got '" + std::string(x) + " " + std::string(y) + "'");
      return false;
    }
    if (std::abs(motion.x) > kMaxMotion || std::abs(motion.y) > kMaxMotion) {
      Fail("a motion of more than 10000 counts in one frame");
      return false;
    }
    return true;
  }
  // Returns nullopt so that ParseStep can record the message and give up in one statement;
  // ParsePoint and ParseMotion use only the message and return false.
  std::nullopt_t Fail(const std::string& what) {
    error_ = where_ + ": " + what;
    return std::nullopt;
  }

  std::string where_;
  std::string& error_;
};

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view fileName,
                                              std::string& error) {
  InputScript script;
  int lineNumber = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before blank and comment lines are skipped, so the numbers in messages match the
    // file.
    ++lineNumber;
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    if (!LineParser(fileName, lineNumber, error).Parse(line, script.steps_)) return std::nullopt;
  }
  // Lines need not be in frame order, and a drag reaches past the lines after it: with 10 frames
  // from frame 10 it ends at 21, so a step at 12 belongs in between. The sort must be stable to
  // keep a drag's Move before its Down within one frame.
  std::stable_sort(script.steps_.begin(), script.steps_.end(),
                   [](const InputStep& a, const InputStep& b) { return a.frame < b.frame; });
  return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
  std::string text;
  FileError problem;
  // A file that cannot be read is reported without a line number; errors in its content get theirs
  // from Parse.
  if (!ReadFile(file, text, problem, kMaxFileBytes, Links::Follow)) {
    error = file.string() + ": the input script " + problem.text;
    return std::nullopt;
  }
  return Parse(text, file.string(), error);
}

}  // namespace ih
