// Any text as a scripted-input file: the parser never crashes, refuses with a message naming the line,
// and what it accepts is in frame order with every step valid for its kind.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = ih::InputScript::Parse(text, "fuzz.input", error);
  if (!script) {
    if (!error.starts_with("fuzz.input:")) std::abort();
    return 0;
  }
  int64_t frame = 0;
  for (const ih::InputStep& step : script->steps()) {
    if (step.frame < frame) std::abort();
    frame = step.frame;
    const bool keyed = step.kind == ih::InputStep::Kind::Down || step.kind == ih::InputStep::Kind::Up;
    if (keyed != (step.key >= 0)) std::abort();
    const bool pointed = step.kind == ih::InputStep::Kind::Tap || step.kind == ih::InputStep::Kind::Move;
    if (pointed && (step.point.x < 0 || step.point.x > 1280 || step.point.y < 0 || step.point.y > 720))
      std::abort();
  }
  return 0;
}
