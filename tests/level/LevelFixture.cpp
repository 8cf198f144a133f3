/*
 * Prepares the world that the level tests share and offers ways to look into it. The constructor
 * registers the component types and adds the settings and sound services; LoadLevel then stores
 * the choices and loads the scene, which depends on all of these being in place. Named, CountNamed
 * and Board read the resulting objects without changing them.
 */
#include "LevelFixture.h"

#include "frontend/FrontendTypes.h"
#include "frontend/StoredSettings.h"
#include "frontend/privacy.h"
#include "level/LevelTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kit/KitEnemyTypes.h"
#include "platform/kit/KitPlayerTypes.h"
#include "platform/persist/Database.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/UITypes.h"
#include "platform/weapons/WeaponsTypes.h"
#include "player/PlayerTypes.h"
#include "world/WorldTypes.h"

namespace game::test {

using namespace ih;

void RegisterLevelTestTypes() {
  // Each test builds a new fixture, but the static initialiser runs the registrations once per
  // process.
  static const bool once = [] {
    RegisterUITypes();
    RegisterAudioTypes();
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    RegisterKitPlayerTypes();
    RegisterKitEnemyTypes();
    RegisterWeaponsTypes();
    RegisterFrontendTypes();
    RegisterLevelTypes();
    RegisterPlayerTypes();
    RegisterWorldTypes();
    return true;
  }();
  (void)once;
}

// The comma operator registers the types before the first service is added. Members are
// initialised in the order they are declared, so t exists before either service.
LevelTest::LevelTest()
    : settings((RegisterLevelTestTypes(),
                t->AddService(std::make_unique<SettingsStore>(std::make_shared<Database>(""))))),
      audio(t->AddService(
          std::make_unique<AudioSystem>(AudioSystem::Options{.device = AudioSystem::DeviceKind::Null}))) {}

MyGameManager& LevelTest::LoadLevel(int level, int player, bool firstFrame) {
  // A level is reached past the privacy notice; a test of a player who declined stores otherwise first.
  if (!settings.HasKey(keys::Policy)) settings.SetInt(keys::Policy, privacy::kAgreed);
  settings.SetInt("CurrentLevel", level);
  settings.SetInt("PlayerIndex", player);
  EXPECT_TRUE(t->LoadSceneNow("Level"));
  // Without this frame a test can change the loaded scene before its first update.
  if (firstFrame) t.Frames(1, kStep);
  return gm();
}

GameObject& LevelTest::Named(const std::string& name) {
  // The first match wins when several objects share the name.
  for (GameObject* obj : t->objects())
    if (obj->name() == name) return *obj;
  ADD_FAILURE() << "no object named " << name;
  static GameObject none("none");
  return none;
}

int LevelTest::CountNamed(const std::string& name) {
  int count = 0;
  for (const GameObject* obj : t->objects()) count += obj->name() == name;
  return count;
}

std::string LevelTest::Board() {
  MyGameManager& m = gm();
  // The order must match the parameters of PanelActivation: "010000000" means that LevelFailPanel
  // alone is active.
  const GameObject* objects[] = {m.LevelUpPanel.get(),
                                 m.LevelFailPanel.get(),
                                 m.LevelPausePanel.get(),
                                 m.RevivePanel.get(),
                                 m.SettingPanel.get(),
                                 &m.PanelButtons[16]->gameObject(),
                                 &m.PanelButtons[17]->gameObject(),
                                 &m.PanelButtons[18]->gameObject(),
                                 m.InstructionPanel.get()};
  std::string board;
  for (const GameObject* obj : objects) board += obj->activeSelf() ? '1' : '0';
  return board;
}

}  // namespace game::test
