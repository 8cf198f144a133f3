// The battle at scale as a player opens it: a thousand of each kind of enemy, the mission and the kill
// target shown, and once OK is pressed the machines fire on the mech and the fighters press it.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/persist/Database.h"
#include "platform/persist/SettingsStore.h"
#include "platform/ui/Text.h"
#include "platform/weapons/ShotPool.h"
#include "world/AiCarController.h"
#include "world/HeliAI.h"

namespace game::test {
namespace {

using namespace ih;

class BattleSceneTest : public CombatTest {
 protected:
  BattleSceneTest() { t->AddService(std::make_unique<SettingsStore>(std::make_shared<Database>(""))); }
  template <class T>
  int CountOf() {
    return static_cast<int>(std::count_if(t->objects().begin(), t->objects().end(), [](const GameObject* o) {
      return o->GetComponent<T>() != nullptr;
    }));
  }
};

TEST_F(BattleSceneTest, AThousandOfEachKindOfEnemyFightTheMechOnceTheMissionIsAccepted) {
  ASSERT_TRUE(t->LoadSceneNow("Battle"));
  Frames(1);
  EXPECT_EQ(CountOf<HeliAI>(), 1000);
  EXPECT_EQ(CountOf<AiCarController>(), 1000);
  EXPECT_EQ(CountOf<EnemyAI>(), 1000);
  MyGameManager* manager = MyGameManager::instance.get();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->totalEnemiesTxt);
  EXPECT_EQ(manager->totalEnemiesTxt->text, "3000");
  EXPECT_TRUE(manager->InstructionPanel->activeSelf()) << "the mission waits for OK";
  manager->OK();
  GameObject* mech = manager->ActivePlayer();
  ASSERT_NE(mech, nullptr);
  const float full = mech->GetComponent<ThirdPersonController>()->currentHealth;
  Seconds(5);
  EXPECT_GT(ShotPool::Of(t.rt()).flyingCount(), 50u) << "the machines fire";
  EXPECT_LT(mech->GetComponent<ThirdPersonController>()->currentHealth, full) << "and the mech is hit";
}

}  // namespace
}  // namespace game::test
