// The hover-bike's controls as the player works them: keys and the gamepad's stand-ins through the
// scripted input, the touch stick and pedals, switching the controls off, and a won level.
#include <memory>

#include "BikeFixture.h"
#include "level/MyGameManager.h"
#include "platform/kit/TouchStick.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/RectLayout.h"
#include "player/BikeControls.h"

namespace game::test {
namespace {

using namespace ih;

// Ties a bike and its on-screen controls together, so a test plays input through Play and reads
// the result both from the controls and from bike.input().
class BikeControlsTest : public BikeTest {
 protected:
  // Ride() runs inside bike's initializer and also sets controls. This works because controls is
  // declared before bike: its nullptr initializer has already run and cannot wipe what Ride()
  // stored.
  BikeControlsTest() : bike(Ride()) {}

  BikeController& Ride() {
    Floor();
    BikeController& b = Bike();
    // The controls on a canvas of their own: the stick bottom left, the three pedals bottom right.
    GameObject* root = t->CreateObject("BikeControls");
    root->AddComponent<Canvas>();
    controls = root->AddComponent<BikeControls>();
    controls->bike = &b;
    controls->stick = Place<TouchStick>(root, "Stick", {-440, 160}, {230, 230});
    controls->gasButton = Place<HoldButton>(root, "Gas", {520, 200}, {140, 140});
    controls->brakeButton = Place<HoldButton>(root, "Brake", {360, 230}, {110, 110});
    controls->wheelieButton = Place<HoldButton>(root, "Wheelie", {520, 40}, {110, 110});
    return b;
  }

  // A control `size` across, centred `offset` from the middle of the screen (y down).
  template <class T>
  T* Place(GameObject* root, const char* name, Vec2 offset, Vec2 size) {
    GameObject* obj = t->CreateObject(name, root);
    auto* layout = obj->AddComponent<RectLayout>();
    layout->anchoredPosition = offset;
    layout->sizeDelta = size;
    return obj->AddComponent<T>();
  }
  // Turns an offset from the middle into the script's screen coordinates, taking (640, 360) as the
  // middle: the stick's {-440, 160} becomes 200 across and 520 down.
  static std::string At(Vec2 offset) {
    return std::to_string(640 + offset.x) + " " + std::to_string(360 + offset.y);
  }

  BikeControls* controls = nullptr;
  BikeController& bike;
};

TEST_F(BikeControlsTest, KeysAndTheGamepadsStandInsAskForThrottleBrakeSteerPitchAndWheelie) {
  struct Case {
    const char* key;
    BikeInput expected;
  } cases[] = {
      {"w", {1, 0, 0, 1, false}},      {"up", {1, 0, 0, 1, false}},    {"s", {0, 1, 0, -1, false}},
      {"down", {0, 1, 0, -1, false}},  {"a", {0, 0, -1, 0, false}},    {"left", {0, 0, -1, 0, false}},
      {"d", {0, 0, 1, 0, false}},      {"right", {0, 0, 1, 0, false}}, {"space", {0, 0, 0, 0, true}},
      {"lshift", {1, 0, 0, 0, false}},  // the gamepad's right trigger
      {"mouse1", {0, 1, 0, 0, false}},  // and its left trigger
  };
  for (const Case& c : cases) {
    Play(std::string("0 down ") + c.key + "\n");
    Seconds(2 * kFrame);
    EXPECT_EQ(c.expected, controls->Read()) << c.key;
    EXPECT_EQ(c.expected, bike.input()) << c.key << ": handed to the bike";
    // The release is what keeps the cases apart: a key left down would add its input to the next
    // case.
    Play(std::string("0 up ") + c.key + "\n");
    Seconds(2 * kFrame);
    EXPECT_EQ(BikeInput{}, bike.input()) << c.key << " let go";
  }
  Play("0 down w\n0 down d\n0 down space\n");
  Seconds(2 * kFrame);
  EXPECT_EQ((BikeInput{1, 0, 1, 1, true}), bike.input()) << "keys together";
}

TEST_F(BikeControlsTest, TheTouchStickSteersAndDrivesAndThePedalsActWhileHeld) {
  const Vec2 stick{-440, 160};
  // The pointer reaches the stick's centre before the press, so the drag starts from the middle.
  // With y pointing down, {80, -80} is right and up, from (200, 520) to (280, 440).
  Play("0 move " + At(stick) + "\n1 down mouse0\n2 move " + At(stick + Vec2(80, -80)) + "\n");
  Seconds(4 * kFrame);
  EXPECT_GT(bike.input().throttle, 0.5f) << "pushed up and right";
  EXPECT_GT(bike.input().steer, 0.5f);
  // The stick sets pitch along with throttle, as w does; the gas pedal below must leave pitch at
  // 0.
  EXPECT_EQ(bike.input().throttle, bike.input().pitch);
  Play("0 up mouse0\n");
  Seconds(2 * kFrame);
  EXPECT_EQ(BikeInput{}, bike.input());

  struct Case {
    const char* pedal;
    Vec2 at;
    BikeInput expected;
  } pedals[] = {{"gas", {520, 200}, {1, 0, 0, 0, false}},
                {"brake", {360, 230}, {0, 1, 0, 0, false}},
                {"wheelie", {520, 40}, {0, 0, 0, 0, true}}};
  for (const Case& c : pedals) {
    // The move comes a frame before the press, so the button goes down with the pointer already on
    // the pedal.
    Play("0 move " + At(c.at) + "\n1 down mouse0\n");
    Seconds(6 * kFrame);
    EXPECT_EQ(c.expected, bike.input()) << c.pedal << " held";
    Play("0 up mouse0\n");
    Seconds(2 * kFrame);
    EXPECT_EQ(BikeInput{}, bike.input()) << c.pedal << " let go";
  }
}

TEST_F(BikeControlsTest, SwitchedOffTheControlsParkTheBike) {
  Play("0 down w\n");
  Seconds(2);
  ASSERT_GT(bike.forwardSpeed(), 10);
  controls->gameObject().SetActive(false);  // the level's switch back to the mech
  // Checked before another frame runs, so switching off must itself clear the input and the rider,
  // not wait for an update.
  EXPECT_FALSE(bike.ridden());
  EXPECT_EQ(BikeInput{}, bike.input());
  Seconds(3);
  EXPECT_NEAR(0, bike.forwardSpeed(), 0.05f) << "w still held, but nobody rides";
  controls->gameObject().SetActive(true);
  // No new key press is played: w has been down since the start, so the controls must pick up a
  // key that is already held.
  Seconds(1);
  EXPECT_TRUE(bike.ridden());
  EXPECT_GT(bike.forwardSpeed(), 4) << "back on, it drives again";
}

TEST_F(BikeControlsTest, AWonLevelStopsTheRiderAsItStopsTheMech) {
  GameObject* level = t->CreateObject("GameManager");
  auto* manager = level->AddComponent<MyGameManager>();
  Play("0 down w\n");
  Seconds(1);
  ASSERT_GT(bike.forwardSpeed(), 4);
  manager->lUp = true;
  Seconds(5);
  EXPECT_EQ(BikeInput{}, bike.input());
  EXPECT_NEAR(0, bike.forwardSpeed(), 0.05f) << "it coasts to a stop, w still held";
  // The pointer is static and outlives this test's runtime; left set, it would lead the next test
  // to a manager that is gone.
  MyGameManager::instance = nullptr;
}

}  // namespace
}  // namespace game::test
