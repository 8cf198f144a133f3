// The saved level progress: stars and unlocked flag per level (entry i is level number i + 1), a high
// score that stays 0, and whether the next initialisation should start afresh.
#pragma once

#include <cstdint>
#include <vector>

namespace game {

class LevelData {
 public:
  std::vector<int32_t> Stars;
  int32_t highScore = 0;
  std::vector<bool> Levels;
  bool IsGameStartedFirstTime = false;

  const std::vector<int32_t>& getStars() const { return Stars; }
  void setStars(std::vector<int32_t> stars) { Stars = std::move(stars); }
  int32_t getHighScore() const { return highScore; }
  void setHighScore(int32_t score) { highScore = score; }
  const std::vector<bool>& getLevels() const { return Levels; }
  void setLevels(std::vector<bool> levels) { Levels = std::move(levels); }
  bool getIsGameStartedFirstTime() const { return IsGameStartedFirstTime; }
  void setIsGameStartedFirstTime(bool firstTime) { IsGameStartedFirstTime = firstTime; }

  bool operator==(const LevelData&) const = default;
};

}  // namespace game
