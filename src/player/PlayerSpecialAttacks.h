// One playable character's special attack, as the level's AllAttacks lists them: where it leaves the
// character, what it places and the animation state that performs it.
#pragma once

#include <string>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

namespace game {

struct PlayerSpecialAttacks {
  std::string index;  // label of the entry
  ih::Ref<ih::GameObject> attackpoint;
  ih::TemplateRef attackPrefab;
  std::string animationName;
  float attackDelayTime = 0;  // kept for the scene

  void Fields(ih::FieldVisitor& v) {
    v("index", index);
    v("attackpoint", attackpoint);
    v("attackPrefab", attackPrefab);
    v("animationName", animationName);
    v("attackDelayTime", attackDelayTime);
  }
};

}  // namespace game
