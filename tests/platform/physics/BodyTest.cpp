// Rigid bodies under gravity, contacts and triggers, and how code drives them.
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/core/Runtime.h"

namespace ih::test {
namespace {

using PhysicsBodyTest = PhysicsFixture;

// The turn that leads from a to b, in degrees. It is normalised because glm::angle expects a unit
// quaternion and rounding may have moved the product off unit length.
float AngleDegrees(Quat a, Quat b) {
  return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

TEST_F(PhysicsBodyTest, FallingBodyRestsOnGroundWithOneContactBeginOnBoth) {
  GameObject* ground = Ground();
  GameObject* box = DynamicBox("Box", {0, 3, 0});
  ContactProbe& groundProbe = Probe(ground);
  ContactProbe& boxProbe = Probe(box);

  // The centre falls from 3 to 0.5, which takes about 0.7 s, or 36 steps. The remaining steps let
  // the box lie on the ground, where a lasting contact must not be reported as a new one.
  Steps(150);

  EXPECT_NEAR(0.5f, box->transform().position().y, 0.05f);
  ASSERT_EQ(1u, boxProbe.contacts.size());
  ASSERT_EQ(1u, groundProbe.contacts.size());
  const ContactProbe::Seen& seenByBox = boxProbe.contacts[0];
  EXPECT_EQ(ground, seenByBox.other);
  ASSERT_FALSE(seenByBox.points.empty());
  for (const ContactPoint& p : seenByBox.points) {
    EXPECT_NEAR(0, p.point.y, 1e-3f);  // on the ground's surface, under the box
    EXPECT_LE(std::abs(p.point.x), 0.5f);
    EXPECT_NEAR(1, p.normal.y, 1e-3f);  // away from the ground, towards the receiver
  }
  // Relative velocity is the other object's as seen from the receiver, so it points up for the
  // falling box. A drop of 2.5 gives sqrt(2 * 9.81 * 2.5), about 7, which leaves room above 5.
  EXPECT_GT(seenByBox.relativeVelocity.y, 5);  // the ground came at it at landing speed
  EXPECT_EQ(box, groundProbe.contacts[0].other);
  ASSERT_FALSE(groundProbe.contacts[0].points.empty());
  // The same contact from the ground's side: the normal points towards the receiver, so its sign
  // is reversed.
  EXPECT_NEAR(-1, groundProbe.contacts[0].points[0].normal.y, 1e-3f);
}

TEST_F(PhysicsBodyTest, KinematicBodyStaysUntilMadeDynamic) {
  Ground();
  GameObject* box = DynamicBox("Box", {0, 3, 0});
  Body(box).SetKinematic(true);
  Steps(25);
  EXPECT_FLOAT_EQ(3, box->transform().position().y);

  Body(box).SetKinematic(false);
  // Time spent kinematic must not build up falling speed, so the body starts from rest.
  EXPECT_EQ(Vec3(0), Body(box).velocity());
  // Half a second of free fall is about 1.2 units, which brings the box from 3 to about 1.8,
  // clearly under the limit of 2.5.
  Steps(25);
  EXPECT_LT(box->transform().position().y, 2.5f);
  Steps(100);
  EXPECT_NEAR(0.5f, box->transform().position().y, 0.05f);
}

TEST_F(PhysicsBodyTest, KinematicMovePushesDynamicBody) {
  GameObject* pusher = DynamicBox("Pusher", {0, 0.5f, 0});
  Body(pusher).SetKinematic(true);
  GameObject* crate = DynamicBox("Crate", {1.5f, 0.5f, 0});
  Body(crate).SetUseGravity(false);
  ContactProbe& probe = Probe(crate);
  for (int i = 0; i < 30; ++i) {
    // Each target is 0.05 beyond the current position, so 30 steps carry the pusher from 0 to 1.5.
    // The step between moves is needed for each one to be carried out.
    Body(pusher).MovePosition(Body(pusher).position() + Vec3(0.05f, 0, 0));
    Steps(1);
  }
  EXPECT_NEAR(1.5f, pusher->transform().position().x, 1e-4f);
  // The pusher's front face ends at 1.5 + 0.5 = 2, so the crate's centre should be near 2.5 or
  // beyond. The lower limit of 2.4 allows for slight overlap.
  EXPECT_GT(crate->transform().position().x, 2.4f);
  EXPECT_EQ(1u, probe.contacts.size());
}

TEST_F(PhysicsBodyTest, TriggerEnterIsReportedOncePerEntryToBoth) {
  GameObject* zone = Object("Zone", {0, 0, 0});
  zone->AddComponent<BoxCollider>()->SetTrigger(true);
  GameObject* visitor = DynamicSphere("Visitor", {5, 0, 0});
  Body(visitor).SetKinematic(true);
  ContactProbe& zoneProbe = Probe(zone);
  ContactProbe& visitorProbe = Probe(visitor);

  // One position per step. At 5 the sphere is well clear of the zone and at 0 it is inside, so the
  // entries fall on the second and seventh steps, and the steps spent inside add no report.
  const float path[] = {5, 0, 0, 0, 5, 5, 0, 0};  // in, stay, out, in again
  for (float x : path) {
    visitor->transform().SetPosition({x, 0, 0});
    Steps(1);
  }
  EXPECT_EQ(2u, zoneProbe.triggers.size());
  EXPECT_EQ(2u, visitorProbe.triggers.size());
  EXPECT_EQ(visitor, zoneProbe.triggers[0]);
  EXPECT_EQ(zone, visitorProbe.triggers[0]);
  EXPECT_TRUE(zoneProbe.contacts.empty());
}

// The zone fills heights 1.5 to 2.5, between the ball's start at 4 and the ground at 0. The ball
// must therefore cross it completely and give one trigger report and one contact, each naming a
// different object.
TEST_F(PhysicsBodyTest, DynamicBodyFallsThroughTriggerAndStillReportsIt) {
  Ground();
  GameObject* zone = Object("Zone", {0, 2, 0});
  zone->AddComponent<BoxCollider>()->SetTrigger(true);
  GameObject* ball = DynamicSphere("Ball", {0, 4, 0});
  ContactProbe& probe = Probe(ball);
  Steps(100);
  EXPECT_NEAR(0.5f, ball->transform().position().y, 0.05f);
  ASSERT_EQ(1u, probe.triggers.size());
  EXPECT_EQ(zone, probe.triggers[0]);
  ASSERT_EQ(1u, probe.contacts.size());
  EXPECT_EQ("Ground", probe.contacts[0].other->name());
}

TEST_F(PhysicsBodyTest, SettingVelocityReplacesAllThreeComponents) {
  GameObject* box = DynamicBox("Box", {0, 10, 0});
  Steps(10);
  // Ten steps of gravity give about -1.96. Without this speed the test could not tell replacing
  // the velocity from adding to it.
  ASSERT_LT(Body(box).velocity().y, -1);
  Body(box).SetVelocity({1, 2, 3});
  EXPECT_EQ(Vec3(1, 2, 3), Body(box).velocity());
  Steps(1);
  const Vec3 v = Body(box).velocity();
  EXPECT_FLOAT_EQ(1, v.x);
  // One step of gravity takes 0.1962 from the y speed just set, leaving about 1.804, while x and z
  // keep their values.
  EXPECT_NEAR(2 - 9.81f * 0.02f, v.y, 1e-4f);
  EXPECT_FLOAT_EQ(3, v.z);
}

TEST_F(PhysicsBodyTest, ForceModesChangeVelocityByTheirRules) {
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // after one 0.02 s step, 10 units pushed along x on a body of mass 2
  };
  // Force and Impulse are divided by the mass; Force and Acceleration are multiplied by the step
  // time. The expected speeds are therefore 0.1, 0.2, 5 and 10.
  const Case cases[] = {{ForceMode::Force, 10 * 0.02f / 2},
                        {ForceMode::Acceleration, 10 * 0.02f},
                        {ForceMode::Impulse, 10 / 2.0f},
                        {ForceMode::VelocityChange, 10}};
  float z = 0;
  for (const Case& c : cases) {
    // Each box gets its own z, 5 further on, because the earlier boxes stay in the world and must
    // not touch the new one.
    GameObject* box = DynamicBox("Box", {0, 0, z += 5}, 2);
    Body(box).SetUseGravity(false);
    Body(box).AddForce({10, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(c.expectedSpeed, Body(box).velocity().x, 1e-4f) << static_cast<int>(c.mode);
    Steps(1);  // a force lasts one step only
    EXPECT_NEAR(c.expectedSpeed, Body(box).velocity().x, 1e-4f) << static_cast<int>(c.mode);
  }
}

TEST_F(PhysicsBodyTest, DragSlowsByItsFactorPerStep) {
  GameObject* box = DynamicBox("Box", {0, 0, 0});
  Body(box).SetUseGravity(false);
  Body(box).SetDrag(5);
  Body(box).SetVelocity({10, 0, 0});
  Steps(1);
  // The speed is divided by 1 + drag * step, here 10 / 1.1 = 9.09. Multiplying by 1 - drag * step
  // would give 9 and fail.
  EXPECT_NEAR(10 / (1 + 5 * 0.02f), Body(box).velocity().x, 1e-4f);
}

TEST_F(PhysicsBodyTest, MoveRotationTurnsByTheAskedAngleEachStep) {
  GameObject* box = DynamicBox("Box", {0, 5, 0});
  Body(box).SetUseGravity(false);
  const Quat start = box->transform().rotation();
  const Quat degree = AngleAxisDegrees(1, kUp);
  for (int i = 0; i < 10; ++i) {
    Body(box).MoveRotation(Body(box).rotation() * degree);
    Steps(1);
  }
  EXPECT_NEAR(10, AngleDegrees(start, box->transform().rotation()), 0.01f);
  // Two moves in one step build on each other: the second starts from the first one's target.
  Body(box).MoveRotation(Body(box).rotation() * degree);
  Body(box).MoveRotation(Body(box).rotation() * degree);
  Steps(1);
  // Ten single degrees from the loop plus the two just made. If the second move had started from
  // the rotation before the first, the total would be 11.
  EXPECT_NEAR(12, AngleDegrees(start, box->transform().rotation()), 0.01f);
  EXPECT_NEAR(5, box->transform().position().y, 1e-4f);
}

TEST_F(PhysicsBodyTest, FrozenRotationKeepsBodyUpright) {
  GameObject* box = DynamicBox("Box", {0, 5, 0});
  Body(box).SetFreezeRotation(true, true, true);
  // Left free, this spin of about 3.7 radians per second would turn the box by some 21 degrees in
  // the five steps.
  Body(box).SetAngularVelocity({3, 2, 1});
  Steps(5);
  EXPECT_NEAR(0, AngleDegrees(kIdentity, box->transform().rotation()), 1e-3f);
}

TEST_F(PhysicsBodyTest, TransformMovedByCodeMovesTheBody) {
  Ground();
  GameObject* box = DynamicBox("Box", {0, 0.5f, 0});
  GameObject* ledge = Ground({0, -0.5f, 0}, {1, 1, 1});  // a fixed block, moved by code below
  // Both objects are already in the simulation before they are moved, so the new transforms have
  // to reach existing bodies and not just set where they start.
  Steps(20);
  box->transform().SetPosition({5, 3, 0});
  ledge->transform().SetPosition({5, 1.5f, 0});
  // The ledge's top is now at 1.5 + 0.5 = 2, so the box drops from 3 and rests with its centre at
  // 2.5. Had only the box moved, it would end at 0.5 on the ground.
  Steps(60);
  EXPECT_NEAR(5, box->transform().position().x, 0.01f);
  EXPECT_NEAR(2.5f, box->transform().position().y, 0.05f);  // on the moved block
}

TEST_F(PhysicsBodyTest, ChildOfBodyFollowsIt) {
  Ground();
  GameObject* box = DynamicBox("Box", {0, 3, 0});
  // The marker is placed one unit above the box and must keep that offset: the box rests at 0.5,
  // the marker at 1.5.
  GameObject* marker = Object("Marker", {0, 4, 0}, box);
  Steps(100);
  EXPECT_NEAR(1.5f, marker->transform().position().y, 0.05f);
}

TEST_F(PhysicsBodyTest, CollidersOnChildrenJoinTheBody) {
  Ground();
  GameObject* body = Object("Body", {0, 3, 0});
  // The Rigidbody is added before any collider, so shapes added later, on a child or on the object
  // itself, must still join it.
  body->AddComponent<Rigidbody>();
  GameObject* foot = Object("Foot", {0, 2, 0}, body);  // one unit below the body's origin
  foot->AddComponent<SphereCollider>()->SetRadius(0.5f);
  body->AddComponent<BoxCollider>();
  ContactProbe& probe = Probe(body);
  Steps(150);
  // The foot's lowest point is 1 + 0.5 = 1.5 below the body's origin, while the body's own box
  // reaches down only 0.5.
  EXPECT_NEAR(1.5f, body->transform().position().y, 0.05f);  // resting on the foot
  EXPECT_EQ(1u, probe.contacts.size());
  EXPECT_EQ(&Body(body), foot->GetComponent<SphereCollider>()->attachedRigidbody());
}

TEST_F(PhysicsBodyTest, TriggerColliderOnASolidBodySensesWithoutHoldingItUp) {
  Ground();
  GameObject* post = FixedBox("Post", {1.8f, 0.5f, 0});
  GameObject* body = DynamicBox("Body", {0, 3, 0});
  auto* sensor = body->AddComponent<SphereCollider>();
  // The post's nearest edge is 1.3 to the side at height 1, so the sensor reaches it when the
  // body's centre is at about 1 + sqrt(1.5 * 1.5 - 1.3 * 1.3) = 1.75. It reaches the ground only
  // at 1.5, which fixes the order of the two reports.
  sensor->SetRadius(1.5f);
  sensor->SetTrigger(true);
  ContactProbe& probe = Probe(body);
  Steps(150);
  EXPECT_NEAR(0.5f, body->transform().position().y, 0.05f);  // the box lands, the sensor passes through
  EXPECT_NEAR(0, body->transform().position().x, 0.01f);     // and does not push the post away
  ASSERT_EQ(2u, probe.triggers.size());                      // the post, then the ground
  EXPECT_EQ(post, probe.triggers[0]);
  EXPECT_EQ("Ground", probe.triggers[1]->name());
  ASSERT_EQ(1u, probe.contacts.size());
  EXPECT_EQ("Ground", probe.contacts[0].other->name());
}

TEST_F(PhysicsBodyTest, ScaleSizesTheShape) {
  Ground();
  GameObject* box = DynamicBox("Box", {0, 4, 0});
  box->transform().SetLocalScale({2, 2, 2});
  Steps(150);
  // Doubling the unit box makes its half height 1, so its centre rests at 1 where an unscaled box
  // would rest at 0.5.
  EXPECT_NEAR(1, box->transform().position().y, 0.05f);
}

TEST_F(PhysicsBodyTest, DisabledColliderTakesNoPart) {
  GameObject* ground = Ground();
  ground->GetComponent<BoxCollider>()->SetEnabled(false);
  GameObject* box = DynamicBox("Box", {0, 1, 0});
  ContactProbe& probe = Probe(box);
  Steps(50);
  // One second of free fall is about 4.9 units, so a box that nothing holds is far below -1 by
  // now.
  EXPECT_LT(box->transform().position().y, -1);
  EXPECT_TRUE(probe.contacts.empty());
  EXPECT_TRUE(Probe(ground).contacts.empty());

  // Enabled again it catches the next body.
  ground->GetComponent<BoxCollider>()->SetEnabled(true);
  GameObject* second = DynamicBox("Second", {0, 2, 0});
  Steps(100);
  EXPECT_NEAR(0.5f, second->transform().position().y, 0.05f);
}

TEST_F(PhysicsBodyTest, IgnoredLayersPassThroughEachOther) {
  GameObject* ground = Ground();
  ground->SetLayer(9);
  world->IgnoreLayerCollision(8, 9);
  GameObject* ghost = DynamicBox("Ghost", {0, 1, 0});
  ghost->SetLayer(8);
  GameObject* solid = DynamicBox("Solid", {3, 1, 0});
  Steps(60);
  EXPECT_LT(ghost->transform().position().y, -1);
  EXPECT_NEAR(0.5f, solid->transform().position().y, 0.05f);
  // The pair was set as 8, 9 and is asked for as 9, 8: the order of the layers must not matter.
  EXPECT_TRUE(world->GetIgnoreLayerCollision(9, 8));
  solid->SetLayer(8);  // a layer change takes effect on a body already resting
  // Falling for 0.6 s takes the box from 0.5 to about -1.3, so it has to start falling almost at
  // once to get below -1.
  Steps(30);
  EXPECT_LT(solid->transform().position().y, -1);
}

TEST_F(PhysicsBodyTest, GravitySettingAppliesToBodies) {
  EXPECT_EQ(Vec3(0, -9.81f, 0), world->gravity());
  GameObject* box = DynamicBox("Box", {0, 0, 0});
  GameObject* floating = DynamicBox("Floating", {5, 0, 0});
  Body(floating).SetUseGravity(false);
  world->SetGravity({2, 0, 0});
  Steps(1);
  // The new gravity of 2 along x over one 0.02 s step gives 0.04.
  EXPECT_NEAR(0.04f, Body(box).velocity().x, 1e-5f);
  EXPECT_EQ(Vec3(0), Body(floating).velocity());
}

TEST_F(PhysicsBodyTest, RemovingComponentsOrObjectsTakesBodiesOut) {
  GameObject* box = DynamicBox("Box", {0, 0, 0});
  GameObject* other = DynamicBox("Other", {5, 0, 0});
  Steps(1);
  EXPECT_EQ(2u, world->simulatedObjectCount());
  // Destroying an object and making it inactive both take its body out, but only the inactive one
  // can come back, as the next steps show.
  t->Destroy(box);
  other->SetActive(false);
  Steps(1);
  EXPECT_EQ(0u, world->simulatedObjectCount());
  other->SetActive(true);
  Steps(1);
  EXPECT_EQ(1u, world->simulatedObjectCount());
  t->Destroy(other->GetComponent<Rigidbody>());
  Steps(1);  // the collider stays, now fixed
  // Read after a step has run without the Rigidbody, so that later movement can only come from a
  // body that is still simulated.
  const float y = other->transform().position().y;
  Steps(5);
  EXPECT_EQ(y, other->transform().position().y);
  EXPECT_EQ(1u, world->simulatedObjectCount());
}

TEST_F(PhysicsBodyTest, MisuseIsLoggedOnceAndHarmsNothing) {
  Ground();
  GameObject* box = DynamicBox("Box", {0, 3, 0});
  const Vec3 bad(NAN, 0, 0);
  Body(box).SetVelocity(bad);
  Body(box).SetVelocity({0, kInfinity, 0});
  Body(box).AddForce(bad);
  // The two refused velocities differ, one NaN and one infinite, yet they share a single log
  // entry.
  EXPECT_EQ(1, t.log().Count("Rigidbody on 'Box': velocity is not a finite number"));

  GameObject* lost = DynamicBox("Lost", {0, 3, 0});
  lost->transform().SetPosition(bad);
  GameObject* bare = Object("Bare", {0, 5, 0});
  bare->AddComponent<Rigidbody>();
  Body(bare).SetMass(-1);
  Steps(100);
  EXPECT_EQ(1, t.log().Count("'Lost' has a placement that is not a finite number"));
  EXPECT_EQ(1, t.log().Count("Rigidbody on 'Bare' has no collider"));
  EXPECT_EQ(1, t.log().Count("Rigidbody on 'Bare': mass must be a positive number"));
  // A body whose placement is not finite is kept out of the simulation but not removed, so it can
  // return once its transform is finite again.
  EXPECT_FALSE(Body(lost).inSimulation());
  EXPECT_NEAR(0.5f, box->transform().position().y, 0.05f);  // the rest simulates on

  lost->transform().SetPosition({3, 3, 0});  // back to a finite place: back in
  Steps(100);
  EXPECT_NEAR(0.5f, lost->transform().position().y, 0.05f);
}

}  // namespace
}  // namespace ih::test
