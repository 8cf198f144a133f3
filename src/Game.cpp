#include "Game.h"

#include <memory>

#include "ads/AdsTypes.h"
#include "frontend/DontDestroyOnLoadScritpt.h"
#include "frontend/IconGrid.h"
#include "frontend/LevelManger.h"
#include "frontend/Levels.h"
#include "frontend/Loading.h"
#include "frontend/MainMenu.h"
#include "frontend/MasterVolume.h"
#include "frontend/SceneToLoad.h"
#include "frontend/loadingPanel.h"
#include "frontend/privacy.h"
#include "level/EnemyKillReport.h"
#include "level/HUD.h"
#include "level/MyGameManager.h"
#include "level/RampageHit.h"
#include "level/SetTargets.h"
#include "platform/anim/AnimTypes.h"
#include "platform/app/App.h"
#include "platform/app/DataFolder.h"
#include "platform/app/HttpClient.h"
#include "platform/app/Reachability.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/KitEnemyTypes.h"
#include "platform/kit/KitPlayerTypes.h"
#include "platform/nav/NavTypes.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/persist/CurrencyStore.h"
#include "platform/persist/Database.h"
#include "platform/persist/SettingsStore.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITypes.h"
#include "player/MouseRotator.h"
#include "player/RerazuroCameraController.h"
#include "player/RerazuroCameraZoom.h"
#include "player/RerazuroFollowTargetPos.h"
#include "player/RotateController.h"
#include "player/SmoothLookAt.h"
#include "player/TargetFollow.h"
#include "store/ActiveSwitch.h"
#include "store/InAppPurchase.h"

namespace ih {

namespace {

template <class T>
void Register(const char* name) {
  TypeRegistry::Global().Register<T>(name);
}

void RegisterGameTypes() {
  // front end and saved progress
  Register<game::LevelManger>("LevelManger");
  Register<game::Levels>("Levels");
  Register<game::IconGrid>("IconGrid");
  Register<game::MainMenu>("MainMenu");
  Register<game::Loading>("Loading");
  Register<game::loadingPanel>("loadingPanel");
  Register<game::SceneToLoad>("SceneToLoad");
  Register<game::privacy>("privacy");
  Register<game::DontDestroyOnLoadScritpt>("DontDestroyOnLoadScritpt");
  // cameras and view controllers
  Register<game::RerazuroCameraController>("RerazuroCameraController");
  Register<game::RerazuroCameraZoom>("RerazuroCameraZoom");
  Register<game::RerazuroFollowTargetPos>("RerazuroFollowTargetPos");
  Register<game::MouseRotator>("MouseRotator");
  Register<game::SmoothLookAt>("SmoothLookAt");
  Register<game::TargetFollow>("TargetFollow");
  // level play
  Register<game::MyGameManager>("MyGameManager");
  Register<game::RampageHit>("RampageHit");
  Register<game::EnemyKillReport>("EnemyKillReport");
  Register<game::HUD>("HUD");
  Register<game::SetTargets>("SetTargets");
  // shows and hides panels from control bindings
  Register<game::ActiveSwitch>("ActiveSwitch");
  Register<game::InAppPurchase>("InAppPurchase");
  Register<game::RotateController>("RotateController");
  // advertising
  RegisterAdsTypes();
}

}  // namespace

void RegisterAllTypes() {
  RegisterPhysicsTypes();
  RegisterNavTypes();
  RegisterAnimTypes();
  RegisterRenderTypes();
  RegisterUITypes();
  RegisterAudioTypes();
  RegisterKitPlayerTypes();
  RegisterKitEnemyTypes();
  RegisterGameTypes();
}

bool AddServices(Runtime& rt, const ProgramOptions& options) {
  auto& folder = rt.AddService(std::make_unique<DataFolder>(options.dataDir));
  if (!folder.Ready()) return false;
  SetLogFile(folder.File("ironhowl.log"));
  auto database = std::make_shared<Database>(folder.Path());
  rt.AddService(std::make_unique<SettingsStore>(database));
  rt.AddService(std::make_unique<CurrencyStore>(database));
  auto& app = rt.AddService(std::make_unique<App>());
  if (options.offline)
    app.ForceReachability(Reachability::NotReachable);
  else if (auto forced = ReachabilityFromEnvironment())
    app.ForceReachability(*forced);
  rt.AddService(std::make_unique<HttpClient>());

  // Systems take part in the frame in the order they are added.
  auto& input = rt.AddService(std::make_unique<InputSystem>());
  rt.AddService(std::make_unique<PhysicsWorld>());
  rt.AddService(std::make_unique<NavigationSystem>(rt));
  RenderOptions render;
  render.mode = options.presentation == PresentationMode::Window      ? RenderMode::Window
                : options.presentation == PresentationMode::Offscreen ? RenderMode::Offscreen
                                                                      : RenderMode::Null;
  render.fullscreen = options.fullscreen;
  auto& renderer = rt.AddService(std::make_unique<RenderSystem>(render));
  rt.AddService(std::make_unique<UISystem>(&input, &renderer));
  input.AddEventListener([&renderer](const SDL_Event& e) { renderer.HandleEvent(e); });
  AudioSystem::Options audio;
  if (options.presentation != PresentationMode::Window) audio.device = AudioSystem::DeviceKind::Null;
  rt.AddService(std::make_unique<AudioSystem>(audio));
  game::ApplyStoredVolume();
  return true;
}

}  // namespace ih
