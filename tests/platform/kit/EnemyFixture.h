// The kit runtime with the enemy side registered, and helpers for fighters and their ground.
#pragma once

#include <deque>
#include <vector>

#include "KitFixture.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/KitEnemyTypes.h"
#include "platform/nav/NavMeshAgent.h"

namespace ih::test {

class EnemyFixture : public KitFixture {
 protected:
  EnemyFixture() { RegisterKitEnemyTypes(); }

  // A walkable floor with its navigation mesh baked.
  GameObject* Arena(Vec3 size = {40, 1, 40}) {
    GameObject* floor = Floor(size);
    EXPECT_TRUE(nav->Bake());
    return floor;
  }

  // A fighter from the game's template; its fields may still be changed before the next frame.
  EnemyAI* Fighter(Vec3 position, Quat rotation = kIdentity) {
    GameObject* obj = t->Instantiate(TemplateRef{"Fighter"}, position, rotation);
    EXPECT_NE(obj, nullptr);
    return obj ? obj->GetComponent<EnemyAI>() : nullptr;
  }

  // Records every death report of `enemy`.
  std::vector<int>& Deaths(EnemyAI* enemy) {
    auto& seen = deaths_.emplace_back();
    enemy->onDeath.AddListener([&seen](int mode) { seen.push_back(mode); });
    return seen;
  }

 private:
  std::deque<std::vector<int>> deaths_;  // stable addresses for the listeners
};

}  // namespace ih::test
