// The hover-bike course (assets/scenes/BikeSample.json) with the level's game manager: RIDE takes the
// bike where the mech stood, the ride smashes crates for the score, EXIT puts the mech beside the bike,
// upright on the ground, and the bike stays parked. And a steady ride allocates nothing.
#include <cmath>

#include "BikeFixture.h"
#include "level/MyGameManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "support/CountAllocations.h"

namespace game::test {
namespace {

using namespace ih;

class BikeSampleTest : public BikeTest {
 protected:
  BikeSampleTest() {
    EXPECT_TRUE(t->LoadSceneNow("BikeSample")) << (t.log().lines.empty() ? "" : t.log().lines.back());
    Seconds(kFrame);
    gm().OK();
    Seconds(0.5f);
  }
  ~BikeSampleTest() override { MyGameManager::instance = nullptr; }

  MyGameManager& gm() { return *MyGameManager::instance; }
  GameObject& mech() { return *gm().ActivePlayer(); }
  GameObject& bikeObject() { return *gm().Bike; }
  BikeController& bike() { return *bikeObject().GetComponent<BikeController>(); }
  // Into the saddle (or out of it) through the manager's fade.
  void Switch(int n) {
    gm().PlayerSwitch(n);
    Seconds(1.3f);
  }
};

float Flat(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

TEST_F(BikeSampleTest, RideTheCourseSmashCratesAndStepOffBesideTheBike) {
  const Vec3 stood = mech().transform().position();
  Switch(1);
  EXPECT_FALSE(mech().activeSelf());
  EXPECT_LT(Flat(stood, bike().transform().position()), 0.1f) << "the bike took the mech's place";
  EXPECT_TRUE(bike().ridden());
  EXPECT_EQ(gm().BikeCamera.get(), &Camera::main()->gameObject());

  Play("0 down w\n");
  Seconds(8);
  EXPECT_GT(gm().levelScore, 0) << "over the ramp and through the crates";
  EXPECT_EQ(std::to_string(gm().levelScore), gm().levelScoreTxt->text);
  Play("0 up w\n");
  Seconds(2);

  Switch(0);
  ASSERT_TRUE(mech().activeSelf());
  EXPECT_FALSE(bike().ridden());
  const Transform& m = mech().transform();
  EXPECT_NEAR(bike().markerDistance, Flat(m.position(), bike().transform().position()), 0.3f) << "beside it";
  EXPECT_GT((m.rotation() * kUp).y, 0.999f) << "upright";
  EXPECT_LT(m.position().y, 0.5f) << "on the ground";
  const Vec3 parked = bike().transform().position();
  Seconds(2);
  EXPECT_LT(Flat(parked, bike().transform().position()), 0.1f) << "the bike stays where it was left";
}

TEST_F(BikeSampleTest, ASteadyRideAllocatesNothing) {
  Switch(1);
  Play("0 down w\n60 down d\n90 up d\n");
  Seconds(1.5f);  // under way: every loop, spring, sound and particle has run
  const long before = ih::test::AllocationCount();
  Seconds(1);
  EXPECT_EQ(0, ih::test::AllocationCount() - before) << "allocations in one second of riding";
}

}  // namespace
}  // namespace game::test
