/*
 * Assembles a run: one function registers the component types of the platform and the game, the
 * other fills a Runtime with services according to the program's options. Services are built in
 * dependency order, since later ones take references to earlier ones or look them up in the
 * runtime. Storage comes first, then the frame systems, and stored settings and the input script
 * are applied at the end. A false return leaves the services added so far in the runtime.
 */
#include "Game.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ScriptedChecks.h"
#include "ads/AdsServices.h"
#include "ads/AdsTypes.h"
#include "frontend/FrontendTypes.h"
#include "frontend/PlayerSettings.h"
#include "level/LevelTypes.h"
#include "platform/adnet/AdnetTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/app/App.h"
#include "platform/app/DataFolder.h"
#include "platform/app/HttpClient.h"
#include "platform/app/Reachability.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputScript.h"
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
#include "platform/weapons/WeaponsTypes.h"
#include "player/PlayerTypes.h"
#include "store/Balance.h"
#include "store/StoreTypes.h"
#include "tools/ToolsTypes.h"
#include "world/WorldTypes.h"

namespace ih {

// Takes no runtime and is not called by AddServices, so the caller has to run it separately.
void RegisterAllTypes() {
  RegisterPhysicsTypes();
  RegisterNavTypes();
  RegisterAnimTypes();
  RegisterRenderTypes();
  RegisterUITypes();
  RegisterAudioTypes();
  RegisterKitPlayerTypes();
  RegisterKitEnemyTypes();
  RegisterWeaponsTypes();
  RegisterAdnetTypes();
  game::RegisterFrontendTypes();
  game::RegisterStoreTypes();
  game::RegisterPlayerTypes();
  game::RegisterLevelTypes();
  game::RegisterWorldTypes();
  game::RegisterToolsTypes();
  game::RegisterAdsTypes();
}

bool AddServices(Runtime& rt, const ProgramOptions& options) {
  // Comes before every service, so that the log file warning below and anything logged during the
  // later setup is written after the watch has begun.
  if (options.script) WatchLogForScript(rt, *options.script);
  auto& folder = rt.AddService(std::make_unique<DataFolder>(options.dataDir));
  if (!folder.Ready()) return false;
  // A log file that cannot be opened costs only a warning, unlike a data folder that is not ready,
  // which stops the start.
  if (std::string problem; !folder.LogFile().empty() && !SetLogFile(folder.LogFile(), &problem))
    LogWarning("The log file " + problem + "; this run keeps no log file");
  // Both stores are given the same Database, so settings and currency share one storage under the
  // data folder.
  auto database = std::make_shared<Database>(folder.Path());
  auto& settings = rt.AddService(std::make_unique<SettingsStore>(database));
  auto& currency = rt.AddService(std::make_unique<CurrencyStore>(database));
  // Before anything of the run can pay into or out of a balance that cannot be read.
  game::KeepUnreadableBalancesAside(settings, currency);
  // Runs without a window (tests, CI) log the addresses they would open instead of starting a browser.
  App::Spawner opener = SpawnDetached;
  if (options.presentation != PresentationMode::Window)
    opener = [](const std::vector<std::string>& argv) {
      Log("Not opening '" + argv.back() + "' in a run without a window");
      return true;
    };
  auto& app = rt.AddService(std::make_unique<App>(std::move(opener)));
  // The offline option wins over the environment, which is not even consulted when it is set.
  if (options.offline)
    app.ForceReachability(Reachability::NotReachable);
  else if (auto forced = ReachabilityFromEnvironment())
    app.ForceReachability(*forced);
  rt.AddService(std::make_unique<HttpClient>());

  // Systems take part in the frame in the order they are added.
  auto& input = rt.AddService(std::make_unique<InputSystem>());
  rt.AddService(std::make_unique<PhysicsWorld>());
  rt.AddService(std::make_unique<NavigationSystem>(rt, folder.NavMeshCacheFolder()));
  RenderOptions render;
  render.mode = options.presentation == PresentationMode::Window      ? RenderMode::Window
                : options.presentation == PresentationMode::Offscreen ? RenderMode::Offscreen
                                                                      : RenderMode::Null;
  render.fullscreen = options.fullscreen;
  render.width = options.width;
  render.height = options.height;
  // Has to follow the three assignments above, which would otherwise overwrite any stored size or
  // fullscreen choice put into `render`.
  game::UseStoredDisplay(render, options.windowSizeGiven);
  // Zero means different things in the next two options. A shadowMapSize of 0 counts as not given
  // and falls back to the stored value, then the default; a resolutionScale of 0 is taken as
  // given, and only a negative one such as -1 falls back to the store.
  render.shadowMapSize = options.shadowMapSize > 0
                             ? options.shadowMapSize
                             : rt.Service<SettingsStore>()->GetInt("ShadowMapSize", kDefaultShadowMapSize);
  render.resolutionScale = options.resolutionScale >= 0
                               ? options.resolutionScale
                               : rt.Service<SettingsStore>()->GetFloat("ResolutionScale", 0);
  auto& renderer = rt.AddService(std::make_unique<RenderSystem>(render));
  rt.AddService(std::make_unique<UISystem>(&input, &renderer));
  const game::AdsRunOptions ads{options.adsBaseUrl, options.adNetworkSettings,
                                options.presentation != PresentationMode::Window};
  if (!game::AddAdServices(rt, &settings, ads)) return false;
  // The capture refers to the RenderSystem owned by the runtime, not to a local, so the listener
  // still works after this function returns.
  input.AddEventListener([&renderer](const SDL_Event& e) { renderer.HandleEvent(e); });
  AudioSystem::Options audio;
  if (options.presentation != PresentationMode::Window) audio.device = AudioSystem::DeviceKind::Null;
  rt.AddService(std::make_unique<AudioSystem>(audio));
  // Is handed no service, so it waits until the settings store, renderer and audio are all in the
  // runtime.
  game::ApplyStoredSettings();
  AddScriptedChecks(rt);
  if (options.script) input.SetScript(*options.script);
  return true;
}

}  // namespace ih
