// The rules of the five stat upgrades, apart from any screen: each stat's range and step, what a step up
// or down does to its value and price (double up, halve down in whole numbers), the stored key that marks
// a price step of a stat of a character paid ("<price>_<stat>_<character>"), and the state of a stat's
// panel that follows from that key and the committed value.
#pragma once

#include <string_view>

namespace game {

class UpgradeRules {
 public:
  static constexpr int kStats = 5;
  static constexpr int kLeanSpeed = 4;

  struct Range {
    float lowest, highest, step;
  };
  // In stat-number order: speed, ground weight factor, in-air rotation, wheelie, lean speed.
  static constexpr Range kRanges[kStats] = {{50, 75, 5}, {50, 75, 5}, {50, 75, 5}, {50, 75, 5}, {3, 7, 1}};
  // What the screen shows of a value, so that every stat reads on one scale of 0 to 100 (the bars fill
  // that share): lean speed 3 to 7 shows as 30 to 70.
  static constexpr float kShownScale[kStats] = {1, 1, 1, 1, 10};
  static float Shown(int stat, float value) { return value * kShownScale[stat]; }

  // Whether stat `stat` can step from `value`: only from inside its range.
  static bool CanStep(int stat, float value) {
    return value >= kRanges[stat].lowest && value <= kRanges[stat].highest;
  }
  // Steps `value` of stat `stat` up or down with its price. A value already outside the range is left as
  // it is (false): the bounds are tested before the step, so one step may end beyond them.
  static bool Step(int stat, bool up, float& value, int& price);
  // Steps `value` with its price to `target` as the step controls would; false, changing nothing, when
  // whole steps within the range do not reach it.
  static bool StepTo(int stat, float target, float& value, int& price);

  // The key text, written into `out`; valid while `out` is.
  using KeyBuffer = char[40];
  static std::string_view Key(int price, int stat, int character, KeyBuffer& out);

  enum class PanelState { Select, Selected, Unlock };
  // A paid step whose value differs from the committed one can be selected; a value equal to the
  // committed one is selected; anything else must be unlocked (paid) first.
  static PanelState Panel(bool paid, bool matchesCommitted);
  static const char* Caption(PanelState state);
};

}  // namespace game
