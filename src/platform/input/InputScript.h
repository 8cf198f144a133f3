// A recorded play-through: one input event per line, each at a frame number counted from the first
// frame of the run (scene loads do not restart the count).
//   <frame> down|up <key>   <frame> tap|move <x> <y>   <frame> click <button>   <frame> shot <file.png>
//   <frame> look <dx> <dy>  <frame> touch <x> <y>      <frame> quit
//   <frame> drag <x0> <y0> <x1> <y1> [<frames>]   (the pointer's button held from one point to the other)
//   <frame> expect <what> <arguments...> (a check of the game's state)
// '#' starts a comment; points are canvas reference pixels (1280x720). `look` is the motion of a captured
// mouse, in mouse counts (as SDL reports relative motion); `touch` is a finger's tap, as `tap` is the
// mouse's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace ih {

struct InputStep {
  enum class Kind { Down, Up, Tap, Move, Look, Touch, Click, Shot, Expect, Quit };
  int64_t frame = 0;
  Kind kind = Kind::Quit;
  int key = -1;       // Down, Up
  Vec2 point{0};      // Tap, Move, Touch: canvas pixels; Look: mouse counts
  std::string text;   // Click: button path, name or caption; Shot: file; Expect: what is checked
  std::string args;   // Expect: the rest of the line
  std::string where;  // "file:line", for messages
};

class InputScript {
 public:
  // Reads a script; on a malformed line returns nothing and sets `error` to "<file>:<line>: <what>".
  static std::optional<InputScript> Parse(std::string_view text, std::string_view fileName,
                                          std::string& error);
  // Far more than the longest soak run's script.
  static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
  // Reads a regular file of at most kMaxFileBytes (a FIFO or a device is refused without waiting on it).
  static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);

  // Steps in frame order (lines of one frame keep their order in the file).
  std::span<const InputStep> steps() const { return steps_; }

 private:
  std::vector<InputStep> steps_;
};

}  // namespace ih
