// The game manager's parts on their own: the vehicle switch on a handful of objects, the win's reward at
// the edges of the balance, the native ad panels' closing with their fillers, and how a scene reference
// that was left out is reported.
#include <gtest/gtest.h>

#include <climits>

#include "LevelFixture.h"
#include "ads/AdmobNativeAd.h"
#include "ads/FbNativeAd.h"
#include "level/LevelObjective.h"
#include "level/VehicleSwitch.h"
#include "platform/ui/Button.h"

namespace game::test {
namespace {

using namespace ih;

// Checks three helpers of the game manager: the arithmetic of a win's reward, the exchange of
// character and bike, and the closing of the native ad panels. The vehicle tests build a few
// objects in their own fixture and compare their active states as a string of digits around each
// swap. Where a result does not show on an object, such as a missing reference or a released ad,
// the log is the evidence.
TEST(LevelObjectiveTest, TheWinsRewardSaturatesAtTheEdgesOfTheBalance) {
  struct Case {
    int balance, kills, perKill, after;
  };
  // The balance gains 100 plus kills times perKill: 40 + 100 + 10 x 5 = 190. INT_MAX - 50 would
  // gain 190 and stops at INT_MAX. In the last row the product alone no longer fits an int, so
  // limiting just the final sum would come too late. A negative balance is added to like any
  // other.
  const Case cases[] = {{0, 0, 9, 100},
                        {40, 10, 5, 190},
                        {INT_MAX - 50, 10, 9, INT_MAX},
                        {INT_MIN, 0, 5, INT_MIN + 100},
                        {0, INT_MAX, 9, INT_MAX}};
  for (const Case& c : cases)
    EXPECT_EQ(c.after, LevelObjective::BalanceAfterWin(c.balance, c.kills, c.perKill))
        << c.balance << " + " << c.kills << " x " << c.perKill;
}

class VehicleSwitchTest : public LevelTest {
 protected:
  GameObject* Make(const char* name, bool active, const char* tag = nullptr) {
    GameObject* obj = t->CreateObject(name);
    if (tag) obj->SetTag(tag);
    obj->SetActive(active);
    return obj;
  }
  Button* MakeButton(const char* name, bool active) { return Make(name, active)->AddComponent<Button>(); }

  VehicleSwitchTest() {
    // Default member initializers run before this body, so the rider, cameras, controls and
    // buttons declared below already exist here.
    owner = Make("Owner", true)->AddComponent<MyGameManager>();
    mech = Make("Mech", true, VehicleSwitch::kMechTag);
    mech->transform().SetPosition({3, 0, 4});
    bike = Make("Bike", false);
    // The marker is not among the references handed to VehicleSwitch; its tag and its place under
    // the bike are what tie it to the swap.
    marker = Make("Marker", true, VehicleSwitch::kVehicleMarkerTag);
    marker->transform().SetParent(&bike->transform(), false);
    marker->transform().SetLocalPosition({1, 0, 0});
  }

  std::string Shown() {
    std::string shown;
    // The digits follow this order: mech, bike, rider, fight camera, bike view, sit, exit,
    // controls, bike controls. Changing it means rewriting the expected strings.
    for (const GameObject* obj : {mech, bike, rider.get(), fight.get(), bikeView.get(), &sit->gameObject(),
                                  &exit->gameObject(), controls.get(), bikeControls.get()})
      shown += obj->activeSelf() ? '1' : '0';
    return shown;
  }

  MyGameManager* owner = nullptr;
  GameObject* mech = nullptr;
  GameObject* bike = nullptr;
  GameObject* marker = nullptr;
  Ref<GameObject> bikeRef, rider{Make("Rider", false)}, fight{Make("Fight", true)},
      bikeView{Make("View", false)}, controls{Make("Controls", true)},
      bikeControls{Make("BikeControls", false)};
  Ref<Button> sit{MakeButton("Sit", true)}, exit{MakeButton("Exit", false)};
};

TEST_F(VehicleSwitchTest, OneSwapEachWayMirrorsTheOther) {
  bikeRef = bike;
  const VehicleSwitch swap{*owner, {bikeRef, rider, fight, bikeView, controls, bikeControls, sit, exit}};
  EXPECT_EQ("100101010", Shown());
  swap.Swap(VehicleSwitch::Direction::IntoVehicle, mech);
  // Each of the nine digits is the opposite of the starting string "100101010". The way back
  // differs in one digit, the bike's, which stays 1.
  EXPECT_EQ("011010101", Shown());
  EXPECT_NEAR(0.0f, glm::length(Vec3(3, 0, 4) - bike->transform().position()), 1e-5f)
      << "the bike takes the mech's place";
  // Moving the bike between the swaps shows that the mech gets off where the bike is now: marker
  // offset (1, 0, 0) on (10, 0, 0) gives (11, 0, 0).
  bike->transform().SetPosition({10, 0, 0});
  swap.Swap(VehicleSwitch::Direction::OutOfVehicle, mech);
  EXPECT_EQ("110101010", Shown()) << "the bike stays where it was left";
  EXPECT_NEAR(0.0f, glm::length(Vec3(11, 0, 0) - mech->transform().position()), 1e-5f)
      << "the mech gets off at the marker";
}

TEST_F(VehicleSwitchTest, EachReferenceLeftOutIsReportedOnceAndTheRestStillSwitches) {
  const Ref<GameObject> none;
  const Ref<Button> noButton;
  const VehicleSwitch swap{*owner, {none, rider, none, bikeView, controls, bikeControls, noButton, exit}};
  swap.Swap(VehicleSwitch::Direction::IntoVehicle, mech);
  // Going in, the bike has to be both shown and placed, yet its absence may be logged just once.
  EXPECT_EQ(1, t.log().Count("MyGameManager on 'Owner': Bike is not set; skipped"));
  EXPECT_EQ(1, t.log().Count("MyGameManager on 'Owner': FightCamera is not set; skipped"));
  EXPECT_EQ(1, t.log().Count("MyGameManager on 'Owner': forSitButton is not set; skipped"));
  EXPECT_FALSE(mech->activeSelf());
  EXPECT_TRUE(rider->activeSelf() && bikeView->activeSelf() && bikeControls->activeSelf());
}

TEST_F(LevelTest, NativeDestroyClosesEachOpenPanelAndHasItsFillerReleaseItsAd) {
  MyGameManager& m = LoadLevel();
  // The fillers are added while both panels are closed, so the first NativeDestroy finds them
  // present with nothing to close and must log nothing.
  m.AdmobNativepnl->AddComponent<AdmobNativeAd>();
  m.nativePnl->AddComponent<FbNativeAd>();
  const char* admobRelease = "content ad ";
  const char* audienceRelease = "NativeAdTest was destroyed!";

  m.NativeDestroy();
  EXPECT_EQ(0, t.log().Count(admobRelease) + t.log().Count(audienceRelease)) << "none open: nothing";

  m.AdmobNativepnl->SetActive(true);
  m.nativePnl->SetActive(true);
  m.NativeDestroy();
  EXPECT_FALSE(m.AdmobNativepnl->activeSelf() || m.nativePnl->activeSelf());
  EXPECT_EQ(1, t.log().Count(admobRelease));
  EXPECT_EQ(1, t.log().Count(audienceRelease));
}

}  // namespace
}  // namespace game::test
