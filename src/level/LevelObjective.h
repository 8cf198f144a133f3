// What wins a level and what the win pays: both targets met at once (kills and level score, each at least
// its target), and a reward of 100 plus every kill times one draw from 5 to 9, added to the balance.
#pragma once

#include "level/PlayerData.h"

namespace game::LevelObjective {

constexpr int kRewardBase = 100;
constexpr int kRewardPerKillMin = 5;
constexpr int kRewardPerKillMax = 9;

inline bool Met(const PlayerData& level, int kills, int score) {
  return kills >= level.totalEnemiesToKill && score >= level.totalScoreToDo;
}

// The balance after the win's reward, `perKill` being the draw. It saturates rather than wraps: a damaged
// balance near the limit must not turn negative.
int BalanceAfterWin(int balance, int kills, int perKill);

}  // namespace game::LevelObjective
