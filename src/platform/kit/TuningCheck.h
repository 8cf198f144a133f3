// Settings that would break a character are replaced by a working value, with one line naming the
// character and the setting, so a scene with a slip still plays.
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace ih {

class TuningCheck {
 public:
  // `who` opens every line, e.g. "ThirdPersonController on 'Mech': ".
  explicit TuningCheck(std::string who) : who_(std::move(who)) {}

  // Values that are not finite and above 0 become `fallback`.
  void Positive(float& value, float fallback, const char* name) const;
  void Positive(int& value, int fallback, const char* name) const;
  // A part of a move in normalised time: kept within 0..1, its start before its end.
  static void Window(Vec2& window);

 private:
  std::string who_;
};

}  // namespace ih
