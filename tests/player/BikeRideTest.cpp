// The hover-bike on the real template and the real physics: it floats, drives, brakes and reverses, leans
// into turns, lifts its nose, jumps and lands, rights itself, keeps its respawn marker beside it, shows
// each committed stat in the ride, and is drawn smoothly between physics steps.
#include <algorithm>
#include <cmath>
#include <ostream>

#include "BikeFixture.h"
#include "platform/physics/Rigidbody.h"

namespace game::test {
namespace {

using namespace ih;

// Degrees the nose points up, and the lean to the right.
float Pitch(const BikeController& bike) {
  // The height of the unit forward vector is the sine of the pitch. Rounding can push it slightly
  // past 1, where asin would give NaN, hence the clamp.
  return glm::degrees(std::asin(std::clamp((bike.transform().rotation() * kForward).y, -1.0f, 1.0f)));
}
float Roll(const BikeController& bike) {
  // The right-hand vector dips when the bike leans right, so the sign is flipped to make that lean
  // positive.
  return glm::degrees(std::asin(std::clamp(-(bike.transform().rotation() * kRight).y, -1.0f, 1.0f)));
}
// Yaw is 0 facing +z and 90 facing +x. It wraps at 180 degrees, so subtracting two readings only
// works for turns that stay clear of that point.
float Yaw(const BikeController& bike) {
  const Vec3 f = bike.transform().rotation() * kForward;
  return glm::degrees(std::atan2(f.x, f.z));
}

// Leaves pitch at 0, unlike the w key, so a bike driven with this asks for no tipping in the air.
BikeInput Throttle(float throttle = 1) {
  BikeInput in;
  in.throttle = throttle;
  return in;
}

class BikeRideTest : public BikeTest {
 protected:
  BikeRideTest() { Floor(); }

  // A ramp for a bike riding towards +z at `x`: 9 long, rising 2.8 to its top edge at `topZ`.
  void Ramp(float x, float topZ) {
    // The slope is about 17.3 degrees and 9.43 long. The box is 1 thick and placed by its centre,
    // so the centre sits half a unit below the surface along its normal; that is where the cosine
    // and sine terms come from. With topZ at 30 the surface climbs from z 21 to 30.
    const float angle = std::atan2(2.8f, 9.0f);
    const float slope = std::hypot(9.0f, 2.8f);
    Block({x, 1.4f - 0.5f * std::cos(angle), topZ - 4.5f + 0.5f * std::sin(angle)}, {6, 1, slope},
          -glm::degrees(angle));
    // Its top is at 2.7, a little under the ramp's 2.8 edge, so the block does not stick out above
    // the riding surface.
    Block({x, 1.35f, topZ + 0.5f}, {6, 2.7f, 1});  // under the top edge
  }
};

TEST_F(BikeRideTest, AHigherCommittedSpeedMakesTheBikeFasterOverTheSameInput) {
  // Each bike takes the stats in force when it is created, so the slow one keeps 50 after the
  // value is raised to 75.
  Stats().speed = 50;
  BikeController& slow = Bike({-6, 0, 0});
  Stats().speed = 75;
  BikeController& fast = Bike({6, 0, 0});
  for (BikeController* bike : {&slow, &fast}) bike->SetInput(Throttle());
  Seconds(150 * 0.02f);  // 150 physics steps at full throttle
  EXPECT_GT(fast.forwardSpeed(), slow.forwardSpeed() + 2);
  EXPECT_GT(fast.transform().position().z, slow.transform().position().z + 3);
  // Three seconds show the difference in pull; these five more let both bikes level off before
  // they are compared with their own top speeds.
  Seconds(5);
  EXPECT_NEAR(slow.tuning().topSpeed, slow.forwardSpeed(), 0.3f) << "each settles at its own top speed";
  EXPECT_NEAR(fast.tuning().topSpeed, fast.forwardSpeed(), 0.3f);
  EXPECT_GT(fast.tuning().topSpeed, slow.tuning().topSpeed + 5);
}

TEST_F(BikeRideTest, ItFloatsAtItsRideHeightAndHoldsStillParkedEvenOnASlope) {
  BikeController& flat = Bike();
  EXPECT_NEAR(0.3f, flat.transform().position().y, 0.03f);
  EXPECT_TRUE(flat.grounded());
  EXPECT_NEAR(0, Pitch(flat), 0.5f);
  EXPECT_NEAR(0, Roll(flat), 0.5f);

  Block({40, 2, 0}, {12, 1, 20}, -15);  // a slope rising towards +z
  // Created directly and not through Bike(), which would set it ridden; this bike has to stay
  // without a rider.
  GameObject* obj = t->Instantiate(TemplateRef{"Bike"}, {40, 3.5f, 0}, kIdentity);
  auto& parked = *obj->GetComponent<BikeController>();
  Seconds(1);
  const Vec3 settled = parked.transform().position();
  Seconds(3);
  EXPECT_LT(glm::distance(settled, parked.transform().position()), 0.2f)
      << "nobody rides it: it must not roll away";
  EXPECT_NEAR(15, Pitch(parked), 2) << "it lies along the slope";
}

TEST_F(BikeRideTest, BrakingStopsTheBikeAndThenBacksItUp) {
  BikeController& bike = Bike();
  Ride(bike, Throttle(), 200);
  BikeInput brake;
  brake.brake = 1;
  // 60 steps are 1.2 s. The same held brake first stops the bike and, in the next call, drives it
  // backwards.
  Ride(bike, brake, 60);
  EXPECT_LT(bike.forwardSpeed(), 1) << "from top speed to a stop in just over a second";
  Ride(bike, brake, 200);
  EXPECT_NEAR(-5, bike.forwardSpeed(), 0.3f) << "then in reverse, slowly";
  Ride(bike, {}, 200);
  EXPECT_NEAR(0, bike.forwardSpeed(), 0.05f) << "let go, it coasts to a stop";
}

TEST_F(BikeRideTest, SteeringLeansIntoTheTurnAtSpeedAndTurnsOnTheSpotStandingStill) {
  struct Case {
    float steer;
    bool moving;
  } cases[] = {{1, true}, {-1, true}, {1, false}, {-1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "steer " << c.steer << (c.moving ? " at speed" : " standing"));
    // Earlier bikes stay in the world, so each case gets a lane of its own: x is 30 and -30 for
    // the moving cases, 130 and 70 for the standing ones, all on the 400-wide floor.
    BikeController& bike = Bike({c.steer * 30 + (c.moving ? 0 : 100), 0, 0});
    if (c.moving) Ride(bike, Throttle(), 150);
    BikeInput turn = Throttle(c.moving ? 1.0f : 0.0f);
    turn.steer = c.steer;
    const float before = Yaw(bike);
    Ride(bike, turn, 25);
    // Multiplying by the steer makes a left turn count as positive too, so one bound serves both
    // directions. The bikes start facing +z, far from the wrap in Yaw.
    EXPECT_GT(c.steer * (Yaw(bike) - before), 20) << "it turns towards the steering";
    if (c.moving) {
      EXPECT_GT(c.steer * Roll(bike), 25) << "and leans into the turn";
      EXPECT_GT(bike.forwardSpeed(), 12) << "without losing its speed";
    } else {
      EXPECT_LT(std::abs(Roll(bike)), 2) << "standing, it turns upright";
    }
    // Input stays set until replaced, so the bike is let go here and does not keep circling during
    // the next case.
    Ride(bike, {}, 100);
  }
}

TEST_F(BikeRideTest, ItJumpsTheRampAndLandsUprightAndGoingOn) {
  Ramp(0, 30);
  BikeController& bike = Bike();
  bike.SetInput(Throttle());
  float airborne = 0, highest = 0;
  bool landed = false;
  for (int frame = 0; frame < 360 && !landed; ++frame) {
    Seconds(kFrame);
    // The surface ends at z 30, so counting only beyond 25 ignores a brief loss of contact at the
    // foot of the ramp. The landing test needs some air time first, or the approach would already
    // count as landed.
    if (!bike.grounded() && bike.transform().position().z > 25) airborne += kFrame;
    highest = std::max(highest, bike.transform().position().y);
    landed = airborne > 0 && bike.grounded();
  }
  EXPECT_GT(airborne, 0.8f);
  EXPECT_GT(highest, 3.5f);
  Seconds(1);
  EXPECT_TRUE(bike.grounded());
  EXPECT_LT(std::abs(Pitch(bike)), 5);
  EXPECT_LT(std::abs(Roll(bike)), 5);
  EXPECT_GT(bike.forwardSpeed(), 12);
  EXPECT_GT(bike.transform().position().z, 55) << "well beyond the ramp";
}

TEST_F(BikeRideTest, AKeyHeldFromTheTakeOffTipsNothingUntilItIsPressedAgain) {
  Ramp(0, 30);
  Ramp(20, 30);
  BikeController& steady = Bike({0, 0, 0});
  BikeController& tipped = Bike({20, 0, 0});
  BikeInput gas = Throttle();
  gas.pitch = 1;  // w: throttle on the ground, nose down in the air
  steady.SetInput(gas);
  tipped.SetInput(gas);
  float steadiest = 0, deepest = 0;
  int frames = 0;
  // Waits until the second bike is both off the ground and past the ramp's edge; the 400 frames
  // only keep a bike that never takes off from looping forever.
  for (; frames < 400 && (tipped.grounded() || tipped.transform().position().z < 30); ++frames)
    Seconds(kFrame);
  tipped.SetInput({});  // let go in the air ...
  // Three frames are 0.05 s, long enough for at least two physics steps of 0.02 s to see the key
  // released before it is pressed again.
  Seconds(kFrame * 3);
  tipped.SetInput(gas);  // ... and press again
  for (int frame = 0; frame < 30; ++frame) {
    Seconds(kFrame);
    // Both bikes are measured over the same half second and only while airborne, so the pitch of a
    // landing does not count. The steady bike has had the same wish since the start.
    if (!steady.grounded()) steadiest = std::max(steadiest, std::abs(Pitch(steady)));
    if (!tipped.grounded()) deepest = std::max(deepest, -Pitch(tipped));
  }
  EXPECT_LT(steadiest, 20) << "held through the take-off, w does not tip the bike over";
  EXPECT_GT(deepest, 30) << "pressed again in the air, it tips the nose down";
}

TEST_F(BikeRideTest, ABikeOnItsSideRightsItself) {
  GameObject* obj = t->Instantiate(TemplateRef{"Bike"}, {0, 0.7f, 0}, EulerDegrees(0, 30, 88));
  auto& bike = *obj->GetComponent<BikeController>();
  bike.SetRidden(true);
  Seconds(3);
  // An up vector with y above 0.98 is within about 11.5 degrees of vertical.
  EXPECT_GT((bike.transform().rotation() * kUp).y, 0.98f);
  EXPECT_TRUE(bike.grounded());
}

TEST_F(BikeRideTest, TheRespawnMarkerStaysBesideTheBikeUprightOnTheGroundAndClearOfWalls) {
  struct Case {
    const char* where;
    float wallLeft, wallRight;  // distance of a wall from the bike's middle, 0 for none
    float side;                 // -1 on the bike's left, 1 on its right
    float distance;
  } cases[] = {{"in the open", 0, 0, -1, 2.4f},
               {"with a wall on its left", 1.5f, 0, 1, 2.4f},
               {"between two walls, nearer on the left", 1.4f, 2.2f, 1, 1.5f}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    x += 40;
    // The wall is 1 thick, so its centre lies another 0.5 out to put the near face at the given
    // distance. For x 80 and 1.5 the centre is at 78 and the face at 78.5.
    if (c.wallLeft > 0) Block({x - c.wallLeft - 0.5f, 1.5f, 0}, {1, 3, 10});
    if (c.wallRight > 0) Block({x + c.wallRight + 0.5f, 1.5f, 0}, {1, 3, 10});
    BikeController& bike = Bike({x, 0, 0});
    BikeInput lean;
    lean.steer = 0.01f;
    Ride(bike, lean, 5);
    const GameObject& marker = *bike.respawnMarker;
    const Vec3 at = marker.transform().position();
    // Positions are compared with the spawn x, as a hundredth of full steer for five steps barely
    // moves the bike. Between two walls the marker stands at 1.5, short of the wall at 2.2.
    EXPECT_NEAR(c.side * c.distance, at.x - x, 0.1f);
    EXPECT_NEAR(0, at.y, 0.05f) << "on the ground under the floating bike";
    EXPECT_NEAR(1, (marker.transform().rotation() * kUp).y, 1e-4f) << "upright";
  }

  // Wherever the ride goes, the marker faces the way the bike does.
  BikeController& bike = Bike({0, 0, 60});
  BikeInput turn = Throttle();
  turn.steer = 1;
  Ride(bike, turn, 60);
  const Vec3 ahead = bike.respawnMarker->transform().rotation() * kForward;
  EXPECT_NEAR(Yaw(bike), glm::degrees(std::atan2(ahead.x, ahead.z)), 2);
}

TEST_F(BikeRideTest, TheDrawnBikeMovesOnEveryFrameThoughItsBodyMovesFiveTimesInSix) {
  BikeController& bike = Bike();
  // Five seconds of throttle bring the bike near a steady speed, so the even spacing checked below
  // is not blurred by acceleration.
  Ride(bike, Throttle(), 250);
  const Transform& hull = *bike.transform().FindDescendant("Hull");
  int stills = 0;
  float lastBody = bike.transform().position().z, lastDrawn = bike.displayPosition().z;
  for (int frame = 0; frame < 60; ++frame) {
    Seconds(kFrame);
    const float body = bike.transform().position().z, drawn = bike.displayPosition().z;
    // Exact equality is meant: on a frame without a physics step the body is not moved at all, so
    // its z is the same value.
    if (body == lastBody) ++stills;
    // A step of 0.15 to 0.35 per frame equals 9 to 21 m/s at 60 frames a second. A drawn position
    // that copied the body would stand still on some frames and fail here.
    EXPECT_GT(drawn - lastDrawn, 0.15f) << "frame " << frame;
    EXPECT_LT(drawn - lastDrawn, 0.35f) << "frame " << frame;
    lastBody = body;
    lastDrawn = drawn;
    // The model is drawn where the bike is drawn.
    const Vec3 hullAt = bike.displayPosition() + bike.displayRotation() * Vec3(0, 0.95f, 0);
    EXPECT_NEAR(0, glm::distance(hullAt, hull.position()), 1e-3f) << "frame " << frame;
  }
  EXPECT_EQ(10, stills) << "50 physics steps in 60 frames";
}

// Each of the other stats, low and then high, on a bike of its own ridden the same way.
struct StatCase {
  const char* stat;
  // A pointer to the member, so one test body can set whichever stat the case names.
  float IAPItem::*field;
  float low, high;
  float dropHeight;  // the bike starts this high above the floor
  // Rides the bike and measures what the stat changes; the higher stat must give more.
  float (*measure)(BikeTest& test, BikeController& bike);
};

// GoogleTest finds this function by its name and argument type and prints the stat's description
// for the parameter.
void PrintTo(const StatCase& c, std::ostream* out) {
  *out << c.stat;
}

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BikeStatTest : public BikeRideTest, public ::testing::WithParamInterface<StatCase> {};

// Two seconds at full throttle, then `then` for `seconds`.
void AtSpeed(BikeTest& test, BikeController& bike, BikeInput then, float seconds) {
  test.Ride(bike, Throttle(), 100);
  // The cast drops any fraction of a step: 1.2 s becomes 60 steps and 0.1 s becomes 5.
  test.Ride(bike, then, static_cast<int>(seconds * 50));
}

const StatCase kStatCases[] = {
    {"lean speed: the lean a tenth of a second into a turn", &IAPItem::leanSpeed, 3, 7, 0,
     [](BikeTest& test, BikeController& bike) {
       BikeInput steer = Throttle();
       steer.steer = 1;
       AtSpeed(test, bike, steer, 0.1f);
       return Roll(bike);
     }},
    {"wheelie strength: the nose lifted", &IAPItem::wheelieSpeed, 50, 75, 0,
     [](BikeTest& test, BikeController& bike) {
       BikeInput wheelie = Throttle();
       wheelie.wheelie = true;
       AtSpeed(test, bike, wheelie, 1.2f);
       return Pitch(bike);
     }},
    {"in-air rotation speed: the nose tipped in a third of a second", &IAPItem::inAirSpeed, 50, 75, 60,
     [](BikeTest& test, BikeController& bike) {
       BikeInput noseDown;
       noseDown.pitch = 1;
       // Dropped from 60 up, the bike is still falling after these 15 steps, so only its turning
       // in the air is measured.
       test.Ride(bike, noseDown, 15);
       return -Pitch(bike);
     }},
    {"ground weight: how little a drop from 3 m bounces back", &IAPItem::weight, 50, 75, 3,
     [](BikeTest& test, BikeController& bike) {
       float lowest = 100, rebound = -100;
       for (int frame = 0; frame < 120; ++frame) {
         test.Seconds(BikeTest::kFrame);
         const float y = bike.transform().position().y;
         lowest = std::min(lowest, y);
         // The rebound counts only once the bike has sunk below its ride height of about 0.3;
         // otherwise the height of the fall itself would be the maximum.
         if (lowest < 0.3f) rebound = std::max(rebound, y);
       }
       // Negated because a heavier bike should bounce less, while the test expects the larger stat
       // to give the larger number.
       return -rebound;
     }},
};

TEST_P(BikeStatTest, TheHigherStatShowsInTheRide) {
  const StatCase& c = GetParam();
  float measured[2];
  for (int i = 0; i < 2; ++i) {
    // The stat is written before the bike is created. The first bike stays in the world, so the
    // second starts 20 units to the side.
    Stats().*c.field = i == 0 ? c.low : c.high;
    GameObject* obj = t->Instantiate(TemplateRef{"Bike"}, {i * 20.0f, c.dropHeight, 0}, kIdentity);
    auto& bike = *obj->GetComponent<BikeController>();
    bike.SetRidden(true);
    // A bike on the floor settles first. A dropped one is measured from its first frame, since
    // waiting would use up part of the fall.
    if (c.dropHeight == 0) Seconds(1);
    measured[i] = c.measure(*this, bike);
  }
  EXPECT_GT(measured[1], measured[0] + 1e-3f) << "low " << measured[0] << ", high " << measured[1];
}

// Each entry becomes a test with its own fixture, so a stat changed for one case does not carry
// over to the next.
INSTANTIATE_TEST_SUITE_P(Stats, BikeStatTest, ::testing::ValuesIn(kStatCases));

}  // namespace
}  // namespace game::test
