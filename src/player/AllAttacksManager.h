// A simple attack spawner on an object with a state machine: DoAttack (an animation event) places the
// attack at the spawn point; AttackAnimationPlay plays the state "ThrowAttack".
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class AllAttacksManager : public ih::Component {
 public:
  static constexpr const char* kThrowState = "ThrowAttack";

  ih::TemplateRef attackPrefab;
  ih::Ref<ih::GameObject> spawnPoint;

  void Fields(ih::FieldVisitor& v) override;
  static void Describe(ih::TypeBuilder<AllAttacksManager>& t);

  void DoAttack();
  void AttackAnimationPlay();
};

}  // namespace game
