// The characters' special attacks of a level, on the game manager's object: entry i of pAttacks belongs to
// character i, and entry 3 is also character 2's special move. OnAttack (an animation event of a
// character's attack clip) places the chosen character's attack; OnAnimationPlay (the SPECIAL control)
// starts character 2's special move, whose state places entry 3's attack when it ends (PlayerAnimAttack).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "player/PlayerSpecialAttacks.h"

namespace game {

class AllAttacks : public ih::Component {
 public:
  static constexpr int kSpecialCharacter = 2;  // the one character with a special move
  static constexpr size_t kSpecialEntry = 3;   // the entry that move uses

  std::vector<PlayerSpecialAttacks> pAttacks;

  // The AllAttacks on the running level's game manager object; null (logged) when there is none.
  static AllAttacks* OfLevel();

  void Fields(ih::FieldVisitor& v) override { v("pAttacks", pAttacks); }
  static void Describe(ih::TypeBuilder<AllAttacks>& t);

  void OnAnimationPlay();
  void OnAttack();
  // Places entry `entry`'s attack at its attack point, turned as the point is turned.
  void PlaceAtPoint(size_t entry);

 private:
  const PlayerSpecialAttacks* Entry(size_t entry) const;
};

}  // namespace game
