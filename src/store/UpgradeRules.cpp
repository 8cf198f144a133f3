/*
 * Computes stat upgrades from the range table, keeping no state between calls. Step moves a value
 * and its price together, and StepTo repeats Step on copies, so a refusal leaves the caller's pair
 * untouched.
 */
#include "store/UpgradeRules.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace game {

bool UpgradeRules::Step(int stat, bool up, float& value, int& price) {
  if (!CanStep(stat, value)) return false;
  const Range& range = kRanges[stat];
  if (up) {
    value += range.step;
    // Doubling saturates instead of overflowing: 1073741824 becomes INT_MAX.
    price = price > INT_MAX / 2 ? INT_MAX : price < INT_MIN / 2 ? INT_MIN : price * 2;
  } else {
    value -= range.step;
    // Halving drops the remainder: 25 becomes 12, and stepping up again gives 24.
    price /= 2;
  }
  return true;
}

bool UpgradeRules::StepTo(int stat, float target, float& value, int& price) {
  const Range& range = kRanges[stat];
  const int steps = static_cast<int>(std::lround((target - value) / range.step));
  if (std::abs(value + static_cast<float>(steps) * range.step - target) > 1e-3f) return false;
  float stepped = value;
  int steppedPrice = price;
  for (int i = 0; i < std::abs(steps); ++i) {
    // Step alone takes 75 to 80 in a 50 to 75 range; here that overshoot is refused.
    if (!Step(stat, steps > 0, stepped, steppedPrice) || stepped < range.lowest || stepped > range.highest)
      return false;
  }
  value = target;
  price = steppedPrice;
  return true;
}

std::string_view UpgradeRules::Key(int price, int stat, int character, KeyBuffer& out) {
  // Three ints of up to 11 characters and two underscores need at most 35 of the 40.
  char* end = out + sizeof(out);
  char* p = std::to_chars(out, end, price).ptr;
  *p++ = '_';
  p = std::to_chars(p, end, stat).ptr;
  *p++ = '_';
  p = std::to_chars(p, end, character).ptr;
  return {out, static_cast<size_t>(p - out)};
}

UpgradeRules::PanelState UpgradeRules::Panel(bool paid, bool matchesCommitted) {
  if (paid && !matchesCommitted) return PanelState::Select;
  return matchesCommitted ? PanelState::Selected : PanelState::Unlock;
}

const char* UpgradeRules::Caption(PanelState state) {
  switch (state) {
    case PanelState::Select:
      return "Select";
    case PanelState::Selected:
      return "Selected";
    case PanelState::Unlock:
      return "Unlock";
  }
  return "";
}

}  // namespace game
