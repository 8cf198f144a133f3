// The Score Shop scene played through its controls: characters bought with the score that levels pay
// ("TotalScore"), the first one always owned, and the video bonus paid for every rewarded video watched
// to the end while the shop is open, whoever asked for it.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "ads/AdsSequence.h"
#include "ads/AdsTypes.h"
#include "ads/FakeAdapters.h"
#include "frontend/FrontendTypes.h"
#include "platform/adnet/AdService.h"
#include "platform/adnet/AdnetTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/kit/KitPlayerTypes.h"
#include "platform/persist/CurrencyStore.h"
#include "platform/persist/SettingsStore.h"
#include "platform/persist/Transaction.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITypes.h"
#include "player/PlayerTypes.h"
#include "store/InAppPurchases.h"
#include "store/StoreTypes.h"
#include "support/TestRuntime.h"

namespace game::test {
namespace {

using namespace ih;

// Plays the Shop scene by clicking its controls by path and comparing labels, the stored score and
// the owned keys. The constructor registers types and services, a test stores its score, and only
// then does Enter() load the scene and put fake ad networks in place. Each click is followed by
// one frame, so its effects are visible when the helper returns. Videos are reported from another
// thread and paid in the next frame. The settings connect it all, holding the score, the owned
// mechs and the mech chosen for play.
class ShopSceneTest : public ::testing::Test {
 protected:
  ShopSceneTest() {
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
    // Settings and currency share one database, so a transaction on it covers the score, the cash
    // and the owned mechs together.
    auto database = std::make_shared<Database>("");
    settings = &t->AddService(std::make_unique<SettingsStore>(database));
    t->AddService(std::make_unique<CurrencyStore>(database)).SetBalance("cash", 700);
    t->AddService(std::make_unique<PhysicsWorld>());
    t->AddService(
        std::make_unique<AudioSystem>(AudioSystem::Options{.device = AudioSystem::DeviceKind::Null}));
    t->AddService(std::make_unique<AdService>(settings));
    settings->SetInt("Policy", 2);
  }

  InAppPurchases& Enter() {
    EXPECT_TRUE(t->LoadSceneNow("Shop")) << t.log().lines.back();
    t.Frames(1);
    shop = t->FindObjectOfType<InAppPurchases>();
    EXPECT_TRUE(shop);
    // The constructor creates no AdsSequence, so its instance is touched only after the scene has
    // loaded. The fakes must be in before any click can ask for a video.
    InstallFakes(*AdsSequence::instance, journal);
    // Fills slot 3 with the rewarded video that the shop's button asks for. The journal then shows
    // which network was called.
    AdsSequence::instance->InspectorRewardAdsInit({"UNITYADSREWARDEDVIDEO"}, 3);
    return *shop;
  }
  // Follows a path such as "Offer/Price" name by name. Each name is searched among all
  // descendants, so levels between two names may be left out. A missing name fails the test but
  // returns the canvas, which keeps the reference valid.
  GameObject& At(const std::string& path) {
    Transform* at = &t->Find("Canvas")->transform();
    for (size_t begin = 0; at && begin <= path.size();) {
      // The last name has no slash after it, so its end is cut to the path's length. For
      // "Offer/Price", 11 characters long, begin goes 0, 6, 12, and 12 ends the loop.
      const size_t end = std::min(path.find('/', begin), path.size());
      at = at->FindDescendant(path.substr(begin, end - begin));
      begin = end + 1;
    }
    EXPECT_TRUE(at) << path;
    return at ? at->gameObject() : *t->Find("Canvas");
  }
  const std::string& Label(const std::string& path) { return At(path).GetComponentInChildren<Text>()->text; }
  void Click(const std::string& path) {
    GameObject& control = At(path);
    // A hidden control cannot be clicked by a player, so this fails first. The assertion leaves
    // only Click(), and the test itself goes on.
    ASSERT_TRUE(control.activeInHierarchy()) << path;
    control.GetComponent<Button>()->Click();
    t.Frames(1);
  }
  // A rewarded video watched to the end and closed, reported on a network's thread.
  void VideoCompleted() {
    // Joining makes sure both reports are in before the frame that handles them on the main
    // thread.
    std::thread([] {
      AdsSequence::onRewardedVideoAdCompleted();
      AdsSequence::onRewardedVideoAdClosed();
    }).join();
    t.Frames(1);
  }
  int Score() { return settings->GetInt("TotalScore"); }

  ih::test::TestRuntime t;
  // Both pointers refer to objects the runtime owns. The shop's is good only while its scene is
  // loaded, so nothing may use it after Play.
  SettingsStore* settings = nullptr;
  InAppPurchases* shop = nullptr;
  AdJournal journal;
};

TEST_F(ShopSceneTest, TheFirstMechIsOwnedAndTheOthersCostScoreWhileCashIsShownForTheHangar) {
  settings->SetInt("TotalScore", 40);
  InAppPurchases& s = Enter();
  ASSERT_EQ(4u, s.Players.size());
  // Ownership is stored under the name of the character's item, and entering the shop writes it
  // for the first one.
  EXPECT_EQ(1, settings->GetInt(s.Players[0].item->name()));
  EXPECT_EQ("Owned", Label("Offer/Price"));
  EXPECT_TRUE(At("Offer/Play").activeSelf());
  EXPECT_FALSE(At("Offer/Buy").activeSelf());
  EXPECT_EQ("40", Label("TopBar/ScoreBox/Score"));
  EXPECT_EQ("700", Label("Balances/Cash")) << "the hangar's balance, shown beside the score";

  Click("Next");
  EXPECT_EQ(std::to_string(s.Players[1].price), Label("Offer/Price"));
  Click("Offer/Buy");
  EXPECT_TRUE(At("NotEnough").activeSelf());
  Click("NotEnough/Dialog/Cancel");
  EXPECT_EQ(40, Score());
  EXPECT_EQ(700, t->Service<CurrencyStore>()->GetBalance("cash")) << "the shop never spends cash";
}

TEST_F(ShopSceneTest, EveryVideoWatchedWhileTheShopIsOpenPaysItsBonusAndAnEqualScoreBuys) {
  InAppPurchases& s = Enter();
  Click("Next");
  Click("Offer/Buy");
  Click("NotEnough/Dialog/WatchVideo");
  EXPECT_EQ((std::vector<std::string>{"Unity rewardedVideo"}), journal.calls) << "the button asks for slot 3";
  VideoCompleted();
  VideoCompleted();  // any video, whoever asked for it
  // Each completed video pays once, also the second one, which no button asked for.
  EXPECT_EQ(2 * s.VidoeWatchBonus, Score());
  EXPECT_FALSE(At("NotEnough").activeSelf());
  // The purchase below relies on this equality: the score matches the price exactly, is accepted,
  // and drops to 0.
  ASSERT_EQ(2 * s.VidoeWatchBonus, s.Players[1].price) << "the scene prices the second mech at two videos";

  Click("Offer/Buy");
  Click("BuyCanvas/Dialog/Yes");
  EXPECT_EQ(0, Score());
  EXPECT_EQ(1, settings->GetInt(s.Players[1].item->name())) << "owned in the hangar too";
  EXPECT_EQ("Owned", Label("Offer/Price"));
  // Calls the confirmation directly, since the screen no longer offers Buy for an owned mech.
  s.Buy_Yes();
  EXPECT_EQ(0, Score()) << "an owned mech is never paid for twice";

  Click("Offer/Play");
  EXPECT_EQ(1, settings->GetInt("PlayerIndex"));
  // Leaving the scene must remove the shop's handler. Otherwise the next video would call into a
  // shop that is gone.
  EXPECT_EQ(0u, AdsSequence::onRewardedVideoAdCompletedEvent.HandlerCount()) << "the shop has gone";
  VideoCompleted();
  EXPECT_EQ(0, Score());
}

TEST_F(ShopSceneTest, APurchaseThatCannotBeStoredTakesNoScoreAndSaysSo) {
  settings->SetInt("TotalScore", 5000);
  InAppPurchases& s = Enter();
  Click("Next");
  Click("Offer/Buy");
  {
    // Another write of the same moment failed: the purchase is rolled back with it.
    Transaction failing(settings->database());
    // The store refuses a NaN, and a refused write dooms the whole transaction, including the
    // purchase made inside it.
    settings->SetFloat("Sensitivity", std::nanf(""));
    Click("BuyCanvas/Dialog/Yes");
  }
  EXPECT_TRUE(At("PurchaseFailed").activeSelf());
  EXPECT_EQ(5000, Score());
  EXPECT_EQ("5000", Label("TopBar/ScoreBox/Score"));
  EXPECT_EQ(0, settings->GetInt(s.Players[1].item->name()));
  Click("PurchaseFailed/Dialog/Ok");
  // The same purchase is repeated after the block has ended, to show that the failure left nothing
  // behind that would stop it.
  Click("Offer/Buy");
  Click("BuyCanvas/Dialog/Yes");
  EXPECT_EQ(5000 - s.Players[1].price, Score());
  EXPECT_EQ("Owned", Label("Offer/Price"));
}

}  // namespace
}  // namespace game::test
