// The hover-bike's chase camera: behind and above the bike looking ahead of it, round after it through a
// turn, in front of a wall rather than behind it, out from under the bike, wider at speed.
#include <cmath>

#include "BikeFixture.h"
#include "platform/render/Camera.h"
#include "player/BikeCamera.h"

namespace game::test {
namespace {

using namespace ih;

class BikeCameraTest : public BikeTest {
 protected:
  BikeCameraTest() { Floor(); }

  BikeCamera& Chase(BikeController& bike, GameObject* parent = nullptr) {
    GameObject* obj = t->CreateObject("BikeCamera", parent);
    obj->SetTag("MainCamera");
    obj->AddComponent<Camera>()->fieldOfView = 60;
    auto* chase = obj->AddComponent<BikeCamera>();
    chase->target = &bike.gameObject();
    return *chase;
  }
  // How far behind the bike the camera is, along the bike's heading, and how squarely (1: right behind).
  static float Behind(const BikeCamera& camera, const BikeController& bike, float* square = nullptr) {
    Vec3 back = bike.displayPosition() - camera.transform().position();
    back.y = 0;
    Vec3 heading = bike.displayRotation() * kForward;
    heading.y = 0;
    heading = glm::normalize(heading);
    if (square) *square = glm::dot(glm::normalize(back), heading);
    return glm::dot(back, heading);
  }
};

TEST_F(BikeCameraTest, ItRidesBehindAndAboveLookingAheadAndSwingsRoundThroughATurn) {
  BikeController& bike = Bike();
  BikeCamera& camera = Chase(bike);
  bike.SetInput({1, 0, 0, 0, false});
  Seconds(2);
  float square = 0;
  EXPECT_GT(Behind(camera, bike, &square), 6);
  EXPECT_GT(square, 0.99f);
  EXPECT_GT(camera.transform().position().y, bike.displayPosition().y + 2);
  const Vec3 view = camera.transform().rotation() * kForward;
  const Vec3 toLook = glm::normalize(camera.lookPoint() - camera.transform().position());
  EXPECT_GT(glm::dot(view, toLook), 0.9999f) << "it looks at its look point";
  EXPECT_GT(camera.lookPoint().z, bike.displayPosition().z + 3) << "which lies ahead of the bike";

  bike.SetInput({1, 0, 1, 0, false});  // a right turn ...
  Seconds(1.1f);
  Behind(camera, bike, &square);
  EXPECT_LT(square, 0.98f) << "the camera swings round after the bike, not at once";
  bike.SetInput({1, 0, 0, 0, false});  // ... then straight on
  Seconds(1.5f);
  EXPECT_GT(Behind(camera, bike, &square), 6);
  EXPECT_GT(square, 0.98f) << "behind it again";
}

TEST_F(BikeCameraTest, AWallBehindTheBikeBringsTheCameraInFrontOfIt) {
  Block({0, 2, -3}, {10, 4, 1});  // its face 2.5 behind the bike
  BikeController& bike = Bike();
  BikeCamera& camera = Chase(bike);
  Seconds(0.5f);
  EXPECT_GT(camera.transform().position().z, -2.5f);
  EXPECT_GT(Behind(camera, bike), 1) << "still behind the bike";
}

TEST_F(BikeCameraTest, ACameraUnderItsBikeLeavesItAndStillFollows) {
  BikeController& bike = Bike();
  BikeCamera& camera = Chase(bike, &bike.gameObject());
  Seconds(kFrame);
  EXPECT_EQ(nullptr, camera.transform().parent());
  bike.SetInput({1, 0, 0, 0, false});
  Seconds(2);
  EXPECT_GT(Behind(camera, bike), 6);
}

TEST_F(BikeCameraTest, TheViewWidensWithSpeed) {
  BikeController& bike = Bike();
  BikeCamera& camera = Chase(bike);
  Seconds(kFrame);
  const Camera& lens = *camera.gameObject().GetComponent<Camera>();
  EXPECT_NEAR(60, lens.fieldOfView, 0.01f);
  bike.SetInput({1, 0, 0, 0, false});
  Seconds(5);
  EXPECT_NEAR(60 + camera.speedFieldOfView, lens.fieldOfView, 0.5f) << "at top speed";
}

}  // namespace
}  // namespace game::test
