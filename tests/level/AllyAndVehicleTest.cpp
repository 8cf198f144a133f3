// The ally call and the switch between the mech and the vehicle, with their timings.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "platform/kit/MiniMap.h"
#include "platform/ui/Button.h"

namespace game::test {
namespace {

using namespace ih;

// A quaternion and its negative describe the same rotation, so the absolute dot product is
// compared with 1. Comparing the components would fail on a marker that is turned the same way but
// stored with the opposite sign.
void ExpectPlacedAt(const GameObject& marker, const GameObject& obj) {
  const Vec3 p = marker.transform().position(), q = obj.transform().position();
  EXPECT_NEAR(0.0f, glm::length(p - q), 1e-4f);
  EXPECT_NEAR(1.0f, std::abs(glm::dot(marker.transform().rotation(), obj.transform().rotation())), 1e-5f);
}

TEST_F(LevelTest, TwoAllyCallsFiveSecondsApartEachLastTenSecondsAndGiveTheButtonBackAtThirteen) {
  MyGameManager& m = LoadLevel();
  Button& button = *m.callAllyButton;
  const auto call = [&] {
    button.SetInteractable(false);  // what the scene's button does on its click
    m.CallAlly();
  };
  call();
  EXPECT_TRUE(t.log().Contains("AllyAnchor"));
  GameObject& ally = Named("Ally");
  EXPECT_NEAR(0.0f, glm::length(Vec3(3, 0, 19) - ally.transform().position()), 1e-4f);
  EXPECT_NEAR(1.0f, std::abs(glm::dot(EulerDegrees(0, 45, 0), ally.transform().rotation())), 1e-5f);
  Seconds(5.0f);
  call();

  struct Moment {
    float at;  // seconds after the first call
    int allies;
    bool buttonUsable;
  };
  // Each pair of moments lies one 0.125 s step before a change and then on it. The first ally goes
  // at 10 s and the second, called at 5 s, at 15 s. The button comes back at 13 s, counted from
  // the first call, although the second call came later.
  const Moment moments[] = {{9.875f, 2, false}, {10.0f, 1, false},  {12.875f, 1, false},
                            {13.0f, 1, true},   {14.875f, 1, true}, {15.0f, 0, true}};
  float now = 5.0f;
  for (const Moment& moment : moments) {
    Seconds(moment.at - now);
    now = moment.at;
    EXPECT_EQ(moment.allies, CountNamed("Ally")) << "at " << now << " s";
    EXPECT_EQ(moment.buttonUsable, button.interactable) << "at " << now << " s";
  }
  // The first call has already given the button back, so it is taken away again here; otherwise
  // its return by the second call at 5 + 13 = 18 s could not be seen.
  button.SetInteractable(false);
  Seconds(17.875f - now);
  EXPECT_FALSE(button.interactable);
  Seconds(kStep);
  EXPECT_TRUE(button.interactable) << "the second call's button is back at 18 s";
}

class VehicleTest : public LevelTest {
 protected:
  void SetUp() override {
    m = &LoadLevel();
    m->OK();
    map = t->CreateObject("MiniMap")->AddComponent<MiniMap>();
  }
  // Runs the switch in steps of 0.05 s and checks the swap at 1.2 s and the fade's end at 3.0 s.
  void Switch(int n, bool riding) {
    // `riding` is the state before the switch, so Mech0 must be active as `!riding` until the swap
    // and as `riding` after it. The waits add up to 1.15, 1.20, 2.95 and 3.00 s, one step to
    // either side of both deadlines.
    m->PlayerSwitch(n);
    EXPECT_TRUE(m->FadePanel->activeSelf());
    t.Seconds(1.15f, 0.05f);
    EXPECT_EQ(!riding, Named("Mech0").activeSelf()) << "swapped before 1.2 s";
    t.Seconds(0.05f, 0.05f);
    EXPECT_EQ(riding, Named("Mech0").activeSelf()) << "not swapped at 1.2 s";
    t.Seconds(1.75f, 0.05f);
    EXPECT_TRUE(m->FadePanel->activeSelf()) << "the fade ended before 3.0 s";
    t.Seconds(0.05f, 0.05f);
    EXPECT_FALSE(m->FadePanel->activeSelf()) << "the fade still shows at 3.0 s";
  }
  // Which of the objects the switch changes are active, in a fixed order.
  std::string Riding() {
    // The order is biker, fight camera, bike camera, sit button, exit button, main controls, bike
    // controls. On foot this gives "0101010", and riding is its exact complement, "1010101".
    std::string state;
    for (const GameObject* obj :
         {m->bikerMan.get(), m->FightCamera.get(), m->BikeCamera.get(), &m->forSitButton->gameObject(),
          &m->forExitButton->gameObject(), m->MainControls.get(), m->BikeControls.get()})
      state += obj->activeSelf() ? '1' : '0';
    return state;
  }

  MyGameManager* m = nullptr;
  MiniMap* map = nullptr;
};

TEST_F(VehicleTest, EnteringTakesTheMechsPlaceAndLeavingPutsTheMechAtTheVehicleMarker) {
  GameObject& mech = Named("Mech0");
  // The mech leaves its start for a spot and heading of its own, so the vehicle can match them
  // only by being put there.
  mech.transform().SetPosition({8, 0, -3});
  mech.transform().SetRotation(EulerDegrees(0, -60, 0));
  const std::string onFoot = "0101010";

  Switch(1, false);
  ExpectPlacedAt(mech, *m->Bike);
  EXPECT_TRUE(m->Bike->activeSelf());
  EXPECT_EQ("1010101", Riding());
  EXPECT_EQ(&Named("BikeMarker"), map->target());

  m->Bike->transform().SetPosition({20, 0, 5});  // the ride
  m->Bike->transform().SetRotation(EulerDegrees(0, 100, 0));
  Switch(0, true);
  ExpectPlacedAt(Named("BikeMarker"), mech);
  EXPECT_TRUE(m->Bike->activeSelf()) << "the vehicle stays where it was left";
  EXPECT_EQ(onFoot, Riding());
  EXPECT_EQ(&mech, map->target());
}

TEST_F(VehicleTest, ASwitchWithoutItsMarkerKeepsTheCharacterWhereItIs) {
  m->Bike->SetActive(false);  // no active "Respawn" object
  m->PlayerSwitch(0);
  // The wait of 1.25 s runs just past the swap at 1.2 s, so the lookup of the marker has happened
  // by the time the log is read.
  t.Seconds(1.25f, 0.05f);
  EXPECT_TRUE(Named("Mech0").activeSelf());
  EXPECT_TRUE(t.log().Contains("no active object tagged \"Respawn\""));
  EXPECT_NEAR(0.0f,
              glm::length(Named("Start1").transform().position() - Named("Mech0").transform().position()),
              1e-4f);
}

}  // namespace
}  // namespace game::test
