/*
 * Sums in 64 bits before clamping: balance 50 with 3 kills at 7 gives 50 + 21 + 100 = 171.
 */
#include "level/LevelObjective.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace game::LevelObjective {

int BalanceAfterWin(int balance, int kills, int perKill) {
  const int64_t after = int64_t{balance} + int64_t{kills} * perKill + kRewardBase;
  return static_cast<int>(std::clamp<int64_t>(after, INT_MIN, INT_MAX));
}

}  // namespace game::LevelObjective
