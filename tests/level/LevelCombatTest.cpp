// The level scene with physics and navigation: an idle mech in level 2 is worn down by the gun turret, the
// armed car and the helicopter until it falls and the revive offer appears.
#include <gtest/gtest.h>

#include <memory>

#include "Game.h"
#include "level/MyGameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/persist/Database.h"
#include "platform/persist/SettingsStore.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestRuntime.h"

namespace game::test {
namespace {

using namespace ih;

TEST(LevelCombatTest, TheMachinesWearDownAnIdleMechUntilTheReviveOfferAppears) {
  static const bool registered = [] {
    RegisterAllTypes();
    return true;
  }();
  (void)registered;
  ih::test::TestRuntime t{""};
  auto& settings = t->AddService(std::make_unique<SettingsStore>(std::make_shared<Database>("")));
  t->AddService(std::make_unique<PhysicsWorld>());
  t->AddService(std::make_unique<NavigationSystem>(t.rt()));
  t->AddService(std::make_unique<AudioSystem>(AudioSystem::Options{.device = AudioSystem::DeviceKind::Null}));
  settings.SetInt("CurrentLevel", 2);
  settings.SetInt("PlayerIndex", 0);
  ASSERT_TRUE(t->LoadSceneNow("MainScene"));
  t.Frames(1);
  MyGameManager& m = *MyGameManager::instance;
  m.OK();
  auto* controller = m.ActivePlayer()->GetComponent<ThirdPersonController>();
  const float full = controller->currentHealth;
  int frame = 0;
  for (; frame < 60 * 120 && !controller->isDead(); ++frame) t.Frames(1);
  EXPECT_GT(frame, 60 * 5) << "it takes a while";
  ASSERT_TRUE(controller->isDead()) << "health left " << controller->currentHealth << " of " << full;
  EXPECT_TRUE(m.RevivePanel->activeSelf());
  EXPECT_EQ(m.enemyKilled, 0);
}

}  // namespace
}  // namespace game::test
