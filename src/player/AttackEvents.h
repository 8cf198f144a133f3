// On a playable character: hands the OnAttack event of its attack clip to the level's AllAttacks, which
// sits on the game manager's object rather than on the character whose animation raises it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class AttackEvents : public ih::Component {
 public:
  static void Describe(ih::TypeBuilder<AttackEvents>& t);
  void OnAttack();
};

}  // namespace game
