// The store scene of the game, played through its controls as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ads/AdsTypes.h"
#include "frontend/FrontendTypes.h"
#include "frontend/GameLinks.h"
#include "platform/adnet/AdnetTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/app/App.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kit/KitPlayerTypes.h"
#include "platform/kit/MeleeInput.h"
#include "platform/persist/CurrencyStore.h"
#include "platform/persist/SettingsStore.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UITypes.h"
#include "player/PlayerTypes.h"
#include "store/InAppPurchase.h"
#include "store/StoreTypes.h"
#include "support/TestRuntime.h"

namespace game::test {
namespace {

using namespace ih;

// Loads the game's own store scene instead of building one, and works it through named paths under
// the canvas. The services belong to the runtime and not to the scene, so balance, payments and
// settings carry over when a test enters the scene a second time.
class StoreSceneTest : public ::testing::Test {
 protected:
  StoreSceneTest() {
    // Types are registered before a scene or template is loaded, because the objects in them are
    // made of components from these modules.
    RegisterPhysicsTypes();
    RegisterAnimTypes();
    RegisterRenderTypes();
    RegisterUITypes();
    RegisterAudioTypes();
    RegisterKitPlayerTypes();
    RegisterStoreTypes();
    RegisterPlayerTypes();
    RegisterAdnetTypes();
    RegisterFrontendTypes();
    RegisterAdsTypes();
    auto database = std::make_shared<Database>("");
    settings = &t->AddService(std::make_unique<SettingsStore>(database));
    currency = &t->AddService(std::make_unique<CurrencyStore>(database));
    t->AddService(std::make_unique<PhysicsWorld>());
    t->AddService(
        std::make_unique<AudioSystem>(AudioSystem::Options{.device = AudioSystem::DeviceKind::Null}));
    // Replaces the launching of a program: the last argument, the address, is kept in `opened` and
    // success is reported, so no browser starts.
    t->AddService(std::make_unique<App>([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.back());
      return true;
    }));
  }

  // Each call loads the scene afresh and returns the store of that load, so use the new reference
  // after entering again. The frame lets the store start before anything is read. EXPECT is used
  // because ASSERT cannot leave a function that returns a value.
  InAppPurchase& Enter() {
    EXPECT_TRUE(t->LoadSceneNow("InApp"));
    t.Frames(1);
    EXPECT_TRUE(InAppPurchase::instance);
    return *InAppPurchase::instance;
  }
  // The object at `path` ("Offer/Buy": each name found below the one before it) under the canvas.
  GameObject& At(const std::string& path) {
    Transform* at = &t->Find("Canvas")->transform();
    // For "Offer/Buy" the first round takes characters 0 to 4, "Offer", and the second starts at
    // 6; with no slash left, the end is the length, 9, which gives "Buy". Then begin is 10, past
    // the length, and the loop ends. A name that is not found stops it at once.
    for (size_t begin = 0; at && begin <= path.size();) {
      const size_t end = std::min(path.find('/', begin), path.size());
      at = at->FindDescendant(path.substr(begin, end - begin));
      begin = end + 1;
    }
    if (!at) {
      // A reference must be returned even on failure, so the test is marked as failed and handed
      // the canvas.
      ADD_FAILURE() << "nothing at " << path;
      return *t->Find("Canvas");
    }
    return at->gameObject();
  }
  // Clicks a control of the canvas, named by its path under the canvas, and lets a frame pass.
  void Click(const std::string& path) {
    GameObject& control = At(path);
    // A player cannot press a hidden control, so a test may not either. A failed assertion leaves
    // just this helper; the test itself runs on.
    ASSERT_TRUE(control.activeInHierarchy()) << path;
    control.GetComponent<Button>()->Click();
    t.Frames(1);
  }
  const std::string& Caption(const std::string& path) {
    return At(path).GetComponentInChildren<Text>()->text;
  }

  ih::test::TestRuntime t;
  SettingsStore* settings = nullptr;
  CurrencyStore* currency = nullptr;
  std::vector<std::string> opened;  // addresses handed to the browser
};

TEST_F(StoreSceneTest, AFirstVisitBuysAMechUpgradesItAndTheUpgradeOutlivesTheVisit) {
  InAppPurchase& store = Enter();
  ASSERT_EQ(4u, store.Players.size());
  for (size_t i = 0; i < store.Players.size(); ++i) {
    GameObject& mech = *store.Players[i].player;
    EXPECT_EQ(i == 0, mech.activeSelf()) << mech.name();
    EXPECT_EQ("Player", mech.tag());
    EXPECT_FALSE(mech.GetComponent<MeleeInput>()->enabled()) << "the mechs on the stage take no input";
  }
  EXPECT_EQ("Selected", Caption("Upgrades/SpeedPanel/SpeedButton"))
      << "the stats asset holds the stage values";
  EXPECT_TRUE(At("Tutorial").activeSelf());
  EXPECT_EQ("1000", At("CashBox/Cash").GetComponent<Text>()->text);
  Click("Tutorial/GotIt");
  EXPECT_FALSE(At("Tutorial").activeSelf());
  EXPECT_EQ(1, settings->GetInt("tutorial1"));

  Click("Prev");  // the last and dearest mech
  Click("Offer/Buy");
  // With 1000 in hand the dearest mech is out of reach, so Buy brings up this dialog and not the
  // purchase question.
  EXPECT_TRUE(At("NotEnough").activeSelf());
  Click("NotEnough/Dialog/WatchVideo");
  EXPECT_EQ(InAppPurchase::kNoVideo, At("NotEnough/Dialog/Body").GetComponent<Text>()->text)
      << "the scene's sequencer has no plans yet";
  Click("NotEnough/Dialog/Cancel");
  EXPECT_FALSE(At("NotEnough").activeSelf());

  // The choice wraps around: Prev went from the first mech to the last, and Next returns to the
  // first, which costs 500 of the 1000.
  Click("Next");
  Click("Offer/Buy");
  Click("BuyCanvas/Dialog/Yes");
  EXPECT_EQ(500, currency->GetBalance("cash"));
  EXPECT_EQ("Owned", At("Offer/Price").GetComponent<Text>()->text);
  EXPECT_FALSE(At("Offer/Buy").activeSelf());

  const float speed = store.Players[0].speed;
  Click("Upgrades/SpeedPanel/Plus");
  EXPECT_EQ("Unlock", Caption("Upgrades/SpeedPanel/SpeedButton"));
  // Fitting the step takes two clicks, one to pay and one to commit, so the stats asset is checked
  // after the second.
  Click("Upgrades/SpeedPanel/SpeedButton");
  EXPECT_EQ("Select", Caption("Upgrades/SpeedPanel/SpeedButton"));
  Click("Upgrades/SpeedPanel/SpeedButton");
  EXPECT_EQ("Selected", Caption("Upgrades/SpeedPanel/SpeedButton"));
  EXPECT_EQ(speed + 5, store.playerIap->mPlayer[0].speed);
  // Checks just that something was paid, which leaves the step's price to the scene.
  EXPECT_GT(500, currency->GetBalance("cash"));

  // Gives the mech a second of physics to come to rest before its height is read.
  t.Seconds(1);
  EXPECT_NEAR(0.2f, store.Players[0].player->transform().position().y, 0.05f)
      << "the mech stands on the stage";
  Click("Offer/Play");
  EXPECT_EQ(0, settings->GetInt("PlayerIndex"));

  // Back in the store: the mech shows the stat it was fitted with, paid and selected, and the purchase stays.
  InAppPurchase& again = Enter();
  EXPECT_EQ(speed + 5, again.Players[0].speed);
  EXPECT_EQ("Selected", Caption("Upgrades/SpeedPanel/SpeedButton"));
  EXPECT_FLOAT_EQ((speed + 5) / 100,
                  At("Upgrades/SpeedPanel/Track/Fill").GetComponent<Image>()->fillAmount());
  EXPECT_EQ("Owned", At("Offer/Price").GetComponent<Text>()->text);
  EXPECT_FALSE(At("Tutorial").activeSelf());
  EXPECT_FALSE(At("InstructionPanel").activeSelf()) << "an owner is not told to get a mech";
}

TEST_F(StoreSceneTest, RateOpensTheRatingPageAndIsHiddenWithoutOne) {
  Enter();
  Click("Tutorial/GotIt");
  Click("TopBar/Rate");
  ASSERT_EQ(1u, opened.size());
  EXPECT_EQ(LinkAddress(Link::Rating), opened[0]);
  EXPECT_FALSE(opened[0].empty());

  // The button is looked at in a freshly loaded scene, so the setting has to change before
  // entering again.
  settings->SetString("RatingPageUrl", "");
  Enter();
  EXPECT_FALSE(At("TopBar/Rate").activeSelf());
}

TEST_F(StoreSceneTest, EveryStatPanelStepsItsOwnStat) {
  InAppPurchase& store = Enter();
  // Member pointers let one loop check the five panels: a button wired to another panel's stat
  // would leave this value unmoved and fail. Lean speed steps by 1 where the others step by 5.
  struct Panel {
    const char* path;
    float IAP::*value;
    float step;
  };
  const Panel panels[] = {{"Upgrades/SpeedPanel", &IAP::speed, 5},
                          {"Upgrades/GroundWeightFactorPanel", &IAP::groundWeightFactor, 5},
                          {"Upgrades/InAirPanel", &IAP::inAirSpeedRotation, 5},
                          {"Upgrades/WheeliePanel", &IAP::WheelieStrength, 5},
                          {"Upgrades/LeanSpeedPanel", &IAP::leanSpeed, 1}};
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.path);
    const float before = store.Players[0].*p.value;
    Click(std::string(p.path) + "/Plus");
    EXPECT_EQ(before + p.step, store.Players[0].*p.value);
    Click(std::string(p.path) + "/Minus");
    EXPECT_EQ(before, store.Players[0].*p.value);
  }
}

// The material the part `part` of `model` is drawn with.
const std::string& MaterialOf(GameObject& model, const char* part) {
  Transform* found = model.transform().FindDescendant(part);
  EXPECT_TRUE(found) << part;
  return found->gameObject().GetComponent<MeshRenderer>()->sharedMaterialName();
}

TEST_F(StoreSceneTest, APaintJobAndAPilotSkinBoughtInTheHangarAreWornWhereverTheirMechGoes) {
  InAppPurchase& store = Enter();
  Click("Tutorial/GotIt");
  GameObject& howler = *store.Players[0].player;
  Click("Offer/MotorcycleTexturePanel/NextScheme");
  EXPECT_EQ("WOODLAND", At("Offer/MotorcycleTexturePanel/Name").GetComponent<Text>()->text);
  Click("Offer/MotorcycleTexturePanel/PaintJobButton");
  // The paint job costs 300 of the 1000 starting cash, and the skin below costs 400 of the 700
  // left.
  EXPECT_EQ(700, currency->GetBalance("cash"));
  EXPECT_EQ("LiveryWoodlandPrimary", MaterialOf(howler, "Chest"));
  Click("Offer/BikerTexturePanel/NextScheme");
  Click("Offer/BikerTexturePanel/PilotSkinButton");
  EXPECT_EQ(300, currency->GetBalance("cash"));
  EXPECT_EQ("LiveryRacerJacket", MaterialOf(*t->Find("Pilot"), "Torso"));

  // In a level: the mech as its template makes it, and the hover-bike's rider while the Howler plays.
  settings->SetInt("PlayerIndex", 0);
  GameObject* mech = t->Instantiate(TemplateRef{"Mech_Howler"});
  GameObject* rider = t->Instantiate(TemplateRef{"BikerMan"});
  GameObject* brute = t->Instantiate(TemplateRef{"Mech_Brute"});
  ASSERT_TRUE(mech && rider && brute);
  // The new models get a frame to put on their liveries before their materials are read.
  t.Frames(1);
  EXPECT_EQ("LiveryWoodlandPrimary", MaterialOf(*mech, "Chest"));
  // A second part is checked because a livery paints several roles, each with its own material,
  // and one could be missed while the chest is right.
  EXPECT_EQ("LiveryWoodlandAccent", MaterialOf(*mech, "Mane"));
  EXPECT_EQ("LiveryRacerJacket", MaterialOf(*rider, "Torso"));
  EXPECT_EQ("LiveryRacerVisor", MaterialOf(*rider, "HelmetVisor"));
  EXPECT_EQ("MechBruteArmor", MaterialOf(*brute, "Chest")) << "the Brute keeps its factory paint";
}

// The rider finds its mech by store order ("PlayerIndex"), so the hangar, the catalogue and the templates
// must agree on it; and the models must have parts of every role the liveries paint.
TEST_F(StoreSceneTest, TheHangarsMechsNameThemselvesInTheCatalogueInStoreOrder) {
  InAppPurchase& store = Enter();
  const LiveryCatalogue& catalogue = LiveryCatalogue::Of(store.liveries);
  // A mismatch has to stop the test here, because the loop below reads catalogue.mechs with the
  // store's index.
  ASSERT_EQ(store.Players.size(), catalogue.mechs.size());
  // The roles that the parts of `model` play.
  auto rolesOf = [&](const GameObject& model) {
    std::vector<MeshRenderer*> renderers;
    // Inactive parts are counted too, as the mechs after the first are switched off on the stage.
    model.GetComponentsInChildren(renderers, true);
    std::set<std::string> roles;
    for (const MeshRenderer* r : renderers)
      if (const int role = catalogue.RoleOf(r->sharedMaterialName()); role >= 0)
        roles.insert(catalogue.roles[role].role);
    return roles;
  };
  // The check goes one way: a role the scheme paints must have a part, while parts whose material
  // plays no role (RoleOf below zero) are simply left out.
  auto expectAllRoles = [&](const GameObject& model, const LiveryScheme& scheme) {
    const std::set<std::string> roles = rolesOf(model);
    for (const LiveryMaterial& m : scheme.materials)
      EXPECT_TRUE(roles.contains(m.role)) << model.name() << " has no part of role " << m.role;
  };
  for (size_t i = 0; i < store.Players.size(); ++i) {
    const GameObject& mech = *store.Players[i].player;
    const LiveryPainter* paint = mech.GetComponent<LiveryPainter>();
    ASSERT_TRUE(paint) << mech.name();
    EXPECT_EQ(LiveryKind::PaintJob, paint->kind);
    EXPECT_EQ(catalogue.mechs[i], paint->mech);
    expectAllRoles(mech, catalogue.paintJobs[1]);
  }
  // The rider in the levels and the pilot in the hangar are separate models that wear the same
  // skins, so each is checked on its own.
  GameObject* rider = t->Instantiate(TemplateRef{"BikerMan"});
  ASSERT_TRUE(rider);
  expectAllRoles(*rider, catalogue.pilotSkins[1]);
  expectAllRoles(*t->Find("Pilot"), catalogue.pilotSkins[1]);
}

}  // namespace
}  // namespace game::test
