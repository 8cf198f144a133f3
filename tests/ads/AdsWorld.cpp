/*
 * Builds the world the advertising tests run in. The constructor registers the component types,
 * adds the services to the runtime, then sets the policy and reachability, makes the networks
 * quick and fills the inventory with one creative for each of three formats. Tests then move time
 * on through Frames, which lets the service's callbacks finish between frames, and press controls
 * through Click.
 */
#include "AdsWorld.h"

#include "ads/AdAvailable.h"
#include "ads/AdsTypes.h"
#include "frontend/FrontendTypes.h"
#include "platform/adnet/AdnetTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UITypes.h"

namespace game::test {

// Each text is made from the id, so "inter" gives "inter headline" and a text on screen can be
// traced to its creative.
ih::AdCreative TestCreative(const std::string& id, ih::AdFormat format) {
  ih::AdCreative c;
  c.id = id;
  c.format = format;
  c.headline = id + " headline";
  c.body = id + " body";
  c.advertiser = id + " advertiser";
  c.socialContext = id + " social";
  c.callToAction = id + " action";
  c.closeLock = 1;
  c.duration = 2;
  return c;
}

namespace {
bool RegisterTypes() {
  ih::RegisterUITypes();
  ih::RegisterRenderTypes();
  ih::RegisterAdnetTypes();
  RegisterFrontendTypes();
  RegisterAdsTypes();
  return true;
}
}  // namespace

// Members are built in the header's order: the runtime exists before the first AddService, and
// input and settings before the services that take their addresses. The comma operator runs
// RegisterTypes ahead of them all.
AdsWorld::AdsWorld(ih::Reachability reach)
    : settings((RegisterTypes(),
                t->AddService(std::make_unique<ih::SettingsStore>(std::make_shared<ih::Database>(""))))),
      app(t->AddService(std::make_unique<ih::App>([](const std::vector<std::string>&) { return true; }))),
      http(t->AddService(std::make_unique<ih::HttpClient>())),
      input(t->AddService(std::make_unique<ih::InputSystem>())),
      ui(t->AddService(std::make_unique<ih::UISystem>(&input, nullptr))),
      service(t->AddService(std::make_unique<ih::AdService>(&settings))) {
  settings.SetInt("Policy", 2);
  app.ForceReachability(reach);
  // The tests show interstitials back to back: the networks' frequency cap is off.
  for (const char* network : {"AdMob", "AudienceNetwork", "UnityAds", "AppLovin", "StartApp"}) {
    Override(std::string(network) + ".Latency=0.1");
    Override(std::string(network) + ".MinInterval=0");
  }
  service.inventory().Add(TestCreative("inter", ih::AdFormat::Interstitial));
  service.inventory().Add(TestCreative("video", ih::AdFormat::Rewarded));
  ih::AdCreative native = TestCreative("native", ih::AdFormat::Native);
  native.picture.width = native.picture.height = 4;
  native.icon.width = native.icon.height = 4;
  service.inventory().Add(native);
}

AdsWorld::~AdsWorld() {
  // These flags are static and outlive the world, so a reward left loaded would carry over into
  // the next test of the process.
  adAvailable::UnityRewardLoaded = adAvailable::AdmobRewardLoaded = adAvailable::FbRewardLoaded = false;
}

void AdsWorld::Override(const std::string& setting) {
  std::string error;
  EXPECT_TRUE(service.settings().Override(setting, error)) << error;
}

void AdsWorld::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    t.Frames(1, kDt);
    service.WaitForCallbacks();
  }
}

AdsSequence& AdsWorld::Sequencer() {
  AdsSequence* ads = t->CreateObject("AdsSequence")->AddComponent<AdsSequence>();
  // One frame lets the new component start before the caller uses it.
  Frames(1);
  return *ads;
}

bool AdsWorld::Click(std::string_view name) {
  std::string why;
  return ui.Click(name, why);
}

}  // namespace game::test
