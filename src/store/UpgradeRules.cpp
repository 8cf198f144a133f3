/*
 * Does the arithmetic and text of a stat upgrade and keeps no state: Step changes the caller's
 * value and price, Key writes into the caller's buffer, and Panel's result feeds Caption.
 */
#include "store/UpgradeRules.h"

#include <charconv>
#include <climits>

namespace game {

bool UpgradeRules::Step(int stat, bool up, float& value, int& price) {
  if (!CanStep(stat, value)) return false;
  const Range& range = kRanges[stat];
  if (up) {
    value += range.step;
    // Doubling stops at the int limits, so 1500000000 becomes INT_MAX. Halving drops the
    // remainder: 25 steps down to 12 and back up to 24.
    price = price > INT_MAX / 2 ? INT_MAX : price < INT_MIN / 2 ? INT_MIN : price * 2;
  } else {
    value -= range.step;
    price /= 2;
  }
  return true;
}

std::string_view UpgradeRules::Key(int price, int stat, int character, KeyBuffer& out) {
  // Three ints of up to 11 characters and two underscores need at most 35 of the 40 bytes.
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
