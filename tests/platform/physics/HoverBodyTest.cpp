// Hover springs under a rigid body, and the forces at a point they are made of.
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/HoverBody.h"

namespace ih::test {
namespace {

class HoverBodyTest : public PhysicsFixture {
 protected:
  // A 1 x 0.5 x 2 box on four springs at its bottom corners (inside the box), `length` long.
  HoverBody& Hovercraft(Vec3 position, float mass = 1, float length = 1) {
    GameObject* obj = Object("Hovercraft", position);
    obj->AddComponent<BoxCollider>()->SetSize({1, 0.5f, 2});
    obj->AddComponent<Rigidbody>()->SetMass(mass);
    auto* hover = obj->AddComponent<HoverBody>();
    hover->points = {{-0.4f, -0.2f, -0.9f}, {0.4f, -0.2f, -0.9f}, {-0.4f, -0.2f, 0.9f}, {0.4f, -0.2f, 0.9f}};
    hover->length = length;
    hover->stiffness = 40;
    hover->damping = 12;
    return *hover;
  }
};

TEST_F(HoverBodyTest, ItFloatsWhereTheSpringsCarryItsWeightWhateverItsMass) {
  Ground({0, -0.5f, 0}, {40, 1, 40});
  HoverBody& light = Hovercraft({-5, 1, 0}, 1);
  HoverBody& heavy = Hovercraft({5, 1, 0}, 400);
  Steps(200);
  // Springs compressed by g / stiffness carry the body: the points end that far short of their length.
  const float pointHeight = 1 - 9.81f / 40;
  for (HoverBody* hover : {&light, &heavy}) {
    EXPECT_NEAR(pointHeight + 0.2f, hover->transform().position().y, 0.01f) << hover->gameObject().name();
    EXPECT_EQ(4, hover->groundedCount());
    EXPECT_NEAR(1, hover->groundNormal().y, 1e-4f);
    EXPECT_NEAR(9.81f / 40, hover->springs()[0].compression, 0.01f);
  }
}

TEST_F(HoverBodyTest, ItStandsOnSolidGroundOnlyAndNeverPullsTheBodyDown) {
  Ground({0, -0.5f, 0}, {40, 1, 40});
  GameObject* mist = FixedBox("Mist", {0, 1.5f, 0});  // a trigger between the body and the ground
  mist->GetComponent<BoxCollider>()->SetTrigger(true);
  mist->transform().SetLocalScale({6, 1, 6});
  HoverBody& hover = Hovercraft({0, 3, 0});
  Steps(200);
  EXPECT_NEAR(1 - 9.81f / 40 + 0.2f, hover.transform().position().y, 0.01f) << "it sank through the trigger";

  // Thrown up, it leaves the springs behind: they let go rather than hold it to the ground, so it flies
  // as high as a stone thrown as fast.
  const float start = hover.transform().position().y;
  Body(&hover.gameObject()).SetVelocity({0, 6, 0});
  Steps(10);
  EXPECT_FALSE(hover.grounded());
  EXPECT_GT(hover.transform().position().y, start + 6 * 0.2f - 0.5f * 9.81f * 0.2f * 0.2f - 0.05f);
  EXPECT_EQ(kUp, hover.groundNormal());
}

TEST_F(HoverBodyTest, ValuesThatCannotCarryABodyAreReportedAndReplaced) {
  Ground();
  HoverBody& hover = Hovercraft({0, 1, 0});
  hover.length = -2;
  hover.damping = NAN;
  Steps(1);
  EXPECT_EQ(1, hover.length);
  EXPECT_EQ(0, hover.damping);
  EXPECT_TRUE(t.log().Contains("length -2"));
  EXPECT_TRUE(t.log().Contains("damping nan"));
}

TEST_F(HoverBodyTest, AForceAtAPointPushesTheBodyAndTurnsItAboutItsCentre) {
  world->SetGravity({0, 0, 0});
  GameObject* centred = DynamicBox("Centred", {-5, 0, 0});
  GameObject* offset = DynamicBox("Offset", {5, 0, 0});
  Steps(1);
  Body(centred).AddForceAtPosition({0, 0, 50}, {-5, 0, 0}, ForceMode::Impulse);
  Body(offset).AddForceAtPosition({0, 0, 50}, {5.5f, 0, 0}, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(50, Body(centred).velocity().z, 1e-3f);
  EXPECT_NEAR(50, Body(offset).velocity().z, 1e-3f) << "the whole push moves it, wherever it lands";
  EXPECT_NEAR(0, glm::length(Body(centred).angularVelocity()), 1e-4f);
  // A push forwards on the right edge turns the box to the left (about -y).
  EXPECT_LT(Body(offset).angularVelocity().y, -1);
  const Vec3 spin = Body(offset).angularVelocity();
  const Vec3 edge = offset->transform().position() + Vec3(0.5f, 0, 0);
  const Vec3 expected = Body(offset).velocity() + glm::cross(spin, edge - offset->transform().position());
  const Vec3 actual = Body(offset).GetPointVelocity(edge);
  EXPECT_NEAR(expected.x, actual.x, 1e-3f);
  EXPECT_NEAR(expected.z, actual.z, 1e-3f);
}

}  // namespace
}  // namespace ih::test
