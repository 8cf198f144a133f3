/*
 * Ties each front end component class to a text name in the global type registry, all in one
 * function that has to run before these components are looked up by name.
 */
#include "frontend/FrontendTypes.h"

#include "frontend/AudioSettings.h"
#include "frontend/BindingList.h"
#include "frontend/DontDestroyOnLoadScritpt.h"
#include "frontend/IconGrid.h"
#include "frontend/LevelManger.h"
#include "frontend/Levels.h"
#include "frontend/LinkButtons.h"
#include "frontend/Loading.h"
#include "frontend/MainMenu.h"
#include "frontend/SceneToLoad.h"
#include "frontend/SettingsScreen.h"
#include "frontend/loadingPanel.h"
#include "frontend/privacy.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void RegisterFrontendTypes() {
  ih::TypeRegistry& registry = ih::TypeRegistry::Global();
  // The name is a literal of its own, so renaming a class does not change it; odd spellings and
  // lower-case initials are part of the name that lookups have to match.
  registry.Register<LevelManger>("LevelManger");
  registry.Register<Levels>("Levels");
  registry.Register<IconGrid>("IconGrid");
  registry.Register<MainMenu>("MainMenu");
  registry.Register<Loading>("Loading");
  registry.Register<loadingPanel>("loadingPanel");
  registry.Register<SceneToLoad>("SceneToLoad");
  registry.Register<privacy>("privacy");
  registry.Register<AudioSettings>("AudioSettings");
  registry.Register<LinkButtons>("LinkButtons");
  registry.Register<DontDestroyOnLoadScritpt>("DontDestroyOnLoadScritpt");
  registry.Register<SettingsScreen>("SettingsScreen");
  registry.Register<BindingList>("BindingList");
}

}  // namespace game
