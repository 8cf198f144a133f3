// One row of a level scene's table of levels: the mission text, the content to show, where the character
// starts, and the two targets that win the level.
#pragma once

#include <string>

#include "platform/core/GameObject.h"

namespace game {

struct PlayerData {
  std::string Name;                            // for the scene's author; the game does not read it
  std::string Instruction;                     // mission text, typed out at the start
  ih::Ref<ih::GameObject> Level;               // root of the level's content, shown at the start
  ih::Ref<ih::GameObject> LevelStartPosition;  // the character takes its world position and rotation
  int totalEnemiesToKill = 0;
  int totalScoreToDo = 0;

  void Fields(ih::FieldVisitor& v) {
    v("Name", Name);
    v("Instruction", Instruction);
    v("Level", Level);
    v("LevelStartPosition", LevelStartPosition);
    v("totalEnemiesToKill", totalEnemiesToKill);
    v("totalScoreToDo", totalScoreToDo);
  }
};

}  // namespace game
