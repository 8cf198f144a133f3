// Ray casts, sphere casts, overlaps and collider bounds.
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

namespace ih::test {
namespace {

using PhysicsQueryTest = PhysicsFixture;

// The box at z 10 is hit on its near face, half a unit closer: distance and point z are both 9.5,
// and the normal faces back along the ray.
TEST_F(PhysicsQueryTest, RaycastReportsPointNormalDistanceAndObject) {
  GameObject* box = FixedBox("Target", {0, 0, 10});
  RaycastHit hit;
  ASSERT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(9.5f, hit.distance, 1e-4f);
  EXPECT_NEAR(9.5f, hit.point.z, 1e-4f);
  EXPECT_NEAR(-1, hit.normal.z, 1e-4f);
  EXPECT_EQ(box, hit.gameObject());
  EXPECT_EQ(box->GetComponent<BoxCollider>(), hit.collider.get());
  // The fixed box gives a collider and an object but no rigid body, so code that reads a hit must
  // expect null here.
  EXPECT_EQ(nullptr, hit.rigidbody());

  // The limit of 9 ends half a unit short of the face at 9.5. The same hit is passed in again on
  // purpose: it still holds the box, so the next line can tell a reset from a struct that was
  // merely left alone.
  EXPECT_FALSE(world->Raycast({0, 0, 0}, {0, 0, 1}, hit, 9.0f));
  EXPECT_EQ(nullptr, hit.gameObject());  // reset on a miss
  EXPECT_FALSE(world->Raycast({0, 0, 0}, {0, 0, -1}, hit));
}

TEST_F(PhysicsQueryTest, UnlimitedRaysReachFarAndStayAccurate) {
  FixedBox("Near", {0, 0, 10});
  FixedBox("Far", {0, 5000, 0});
  RaycastHit hit;
  // These calls name no world: the static functions have to find the fixture's world themselves.
  // This one leaves the distance out, the next one passes kInfinity.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(9.5f, hit.distance, 1e-4f);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit, kInfinity));
  EXPECT_EQ("Far", hit.gameObject()->name());
  // The face is at 5000 - 0.5. The tolerance is wider than for the near box because floats near
  // 5000 are about 0.0005 apart.
  EXPECT_NEAR(4999.5f, hit.distance, 1e-2f);
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 1, 0}, hit));
  // A sphere cast reports how far the centre travels, not where the surface is: 4999.5 less the
  // radius of 0.5.
  EXPECT_NEAR(4999.0f, hit.distance, 1e-2f);
}

TEST_F(PhysicsQueryTest, LayerMasksChooseWhatRaysHit) {
  FixedBox("Default", {0, 0, 5}, 0);
  FixedBox("Ignored", {0, 0, 3}, kIgnoreRaycastLayer);
  FixedBox("Eight", {0, 0, 7}, 8);
  struct Case {
    uint32_t mask;
    const char* expected;  // nearest object hit, or null
  };
  // Along the ray the order is Ignored (z 3), Default (z 5), Eight (z 7), so each expected name is
  // the nearest box whose layer bit is set in the mask. Nothing lies on layer 9, which makes the
  // last case a miss.
  const Case cases[] = {
      {kDefaultRaycastLayers, "Default"},      // layer 2 skipped by default
      {1u << kIgnoreRaycastLayer, "Ignored"},  // but hit when asked for
      {kAllLayers, "Ignored"},
      {1u << 8, "Eight"},
      {1u << 9, nullptr},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = world->Raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity, c.mask);
    EXPECT_EQ(c.expected != nullptr, found) << c.mask;
    // On a miss the hit has no object to ask for a name, and a case that expects none has no name
    // to compare.
    if (found && c.expected) {
      EXPECT_EQ(c.expected, hit.gameObject()->name()) << c.mask;
    }
  }
}

// Two switches decide here: the world's setting and the query's own argument. The argument wins
// both ways: Ignore passes through the zone while the setting allows triggers, and Collide hits it
// after the setting has been turned off.
TEST_F(PhysicsQueryTest, TriggerShapesAreHitUnlessTheQueryOrSettingSaysNo) {
  GameObject* zone = FixedBox("Zone", {0, 0, 3});
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  FixedBox("Wall", {0, 0, 6});
  RaycastHit hit;
  const Vec3 origin{0}, ahead{0, 0, 1};
  ASSERT_TRUE(world->Raycast(origin, ahead, hit));
  EXPECT_EQ("Zone", hit.gameObject()->name());
  ASSERT_TRUE(world->Raycast(origin, ahead, hit, kInfinity, kDefaultRaycastLayers, QueryTriggers::Ignore));
  EXPECT_EQ("Wall", hit.gameObject()->name());

  world->SetQueriesHitTriggers(false);
  ASSERT_TRUE(world->Raycast(origin, ahead, hit));
  EXPECT_EQ("Wall", hit.gameObject()->name());
  ASSERT_TRUE(world->Raycast(origin, ahead, hit, kInfinity, kDefaultRaycastLayers, QueryTriggers::Collide));
  EXPECT_EQ("Zone", hit.gameObject()->name());
}

TEST_F(PhysicsQueryTest, RayStartingInsideAShapeSkipsIt) {
  Ground();
  GameObject* box = DynamicBox("Body", {0, 0.5f, 0});
  Steps(1);
  RaycastHit hit;
  // The ray starts at the box's centre, 0.5 above the ground, and is 0.6 long, so it can reach the
  // ground by a margin of 0.1. Were the box's own shape not skipped, a body could not look for the
  // ground beneath it this way.
  ASSERT_TRUE(world->Raycast(box->transform().position(), -kUp, hit, 0.5f + 0.1f));
  EXPECT_EQ("Ground", hit.gameObject()->name());
  EXPECT_NEAR(0.5f, hit.distance, 0.02f);
}

// No physics step runs between the changes and the queries, so each ray has to see the transform
// and the enabled flag as they are at the call. After the move the face is at 8 - 0.5 = 7.5.
TEST_F(PhysicsQueryTest, DisabledAndMovedCollidersAreSeenAsTheyAreNow) {
  GameObject* box = FixedBox("Box", {0, 0, 5});
  RaycastHit hit;
  ASSERT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 1}, hit));
  box->transform().SetPosition({0, 0, 8});
  ASSERT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(7.5f, hit.distance, 1e-4f);
  box->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(world->Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(PhysicsQueryTest, BodiesMovedThroughAParentAndNewLayersAreSeenByTheNextQuery) {
  GameObject* carrier = t->CreateObject("Carrier");
  GameObject* box = FixedBox("Box", {0, 0, 5});
  box->transform().SetParent(&carrier->transform());
  RaycastHit hit;
  ASSERT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // Nothing is set on the box itself; its world position goes from 5 to 8 through the parent
  // alone. A query that looked just for colliders whose own transform was written would still find
  // it at 5.
  carrier->transform().SetPosition({0, 0, 3});  // the box moves with it
  ASSERT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(7.5f, hit.distance, 1e-4f);
  // The layer changes without a step as well: the bit for layer 0 must stop matching at once and
  // the bit for layer 8 must start.
  box->SetLayer(8);
  EXPECT_FALSE(world->Raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity, 1u << 0));
  EXPECT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity, 1u << 8));
}

TEST_F(PhysicsQueryTest, RayNamesTheChildColliderItHits) {
  GameObject* body = Object("Body", {0, 0, 0});
  body->AddComponent<Rigidbody>()->SetUseGravity(false);
  body->AddComponent<BoxCollider>();
  // The arm has a collider but no Rigidbody, so its shape belongs to the parent's body. The hit
  // then names two objects: the collider is the arm's, the rigid body is the parent's.
  GameObject* arm = Object("Arm", {3, 0, 0}, body);
  auto* armShape = arm->AddComponent<SphereCollider>();
  RaycastHit hit;
  ASSERT_TRUE(world->Raycast({3, 5, 0}, -kUp, hit));
  EXPECT_EQ(armShape, hit.collider.get());
  EXPECT_EQ(&Body(body), hit.rigidbody());
  // From y 5 down to the top of a sphere of radius 0.5 at the origin's height.
  EXPECT_NEAR(4.5f, hit.distance, 1e-3f);
  ASSERT_TRUE(world->Raycast({0, 5, 0}, -kUp, hit));
  EXPECT_EQ(body, hit.gameObject());
}

TEST_F(PhysicsQueryTest, SphereCastHitsTheFirstObjectAhead) {
  GameObject* self = DynamicSphere("Self", {0, 0, 0});
  Body(self).SetKinematic(true);
  FixedBox("Near", {0.6f, 0, 6});  // off the axis: its near edge (x 0.1, z 5.5) is within the sphere's reach
  FixedBox("Far", {0, 0, 10});
  FixedBox("Aside", {2, 0, 3});  // too far to the side
  RaycastHit hit;
  ASSERT_TRUE(world->SphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, hit));  // starts inside "Self": skipped
  EXPECT_EQ("Near", hit.gameObject()->name());
  // Box edges are rounded by the collision margin (a few centimetres), hence the tolerances.
  const float travel = 5.5f - std::sqrt(0.3f * 0.3f - 0.1f * 0.1f);
  // The centre moves along x 0 and the box's edge is at x 0.1, z 5.5. They touch when they are 0.3
  // apart, which leaves sqrt(0.09 - 0.01) = 0.283 along z, so the centre has travelled 5.5 - 0.283
  // = 5.217.
  EXPECT_NEAR(travel, hit.distance, 0.02f);
  EXPECT_NEAR(0.1f, hit.point.x, 0.03f);
  EXPECT_NEAR(5.5f, hit.point.z, 0.02f);
  const Vec3 normal =
      (Vec3(0, 0, travel) - Vec3(0.1f, 0, 5.5f)) / 0.3f;  // from the edge to the sphere's centre
  // Both vectors have length 1, so the dot product is the cosine of the angle between them; 0.99
  // allows about 8 degrees for the rounded edge.
  EXPECT_GT(glm::dot(normal, hit.normal), 0.99f);

  ASSERT_TRUE(world->SphereCast({0, 0, 0}, 0.05f, {0, 0, 1}, hit));  // thin enough to pass "Near"
  EXPECT_EQ("Far", hit.gameObject()->name());
  // The face at 9.5 less the radius of 0.05.
  EXPECT_NEAR(9.45f, hit.distance, 0.01f);
  // Contact with "Near" comes at about 5.2, past the limit of 4. In the next cast the mask names
  // layer 1, where none of these objects lies.
  EXPECT_FALSE(world->SphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, hit, 4.0f));
  EXPECT_FALSE(world->SphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, hit, kInfinity, 1u << 1));
}

// A character's ground check: from inside its own body, down past a collider of a child (a foot) that the
// start does not overlap. Left out is the whole body, that child's shape with it; other bodies still count.
TEST_F(PhysicsQueryTest, SphereCastCanLeaveTheCastersWholeBodyOut) {
  GameObject* self = Object("Self", {0, 0, 0});
  self->AddComponent<Rigidbody>()->SetKinematic(true);
  self->AddComponent<CapsuleCollider>();
  // Without a Rigidbody of its own the foot is part of Self's body. Its top is at -1.5 + 0.3 =
  // -1.2, clear of the cast's start, which reaches down to -0.4, so skipping shapes that overlap
  // the start does not leave it out.
  GameObject* foot = Object("Foot", {0, -1.5f, 0}, self);
  foot->AddComponent<SphereCollider>()->SetRadius(0.3f);
  GameObject* other = Object("Other", {0, -2.5f, 0});
  other->AddComponent<Rigidbody>()->SetKinematic(true);
  other->AddComponent<SphereCollider>()->SetRadius(0.3f);
  FixedBox("Ground", {0, -4, 0});
  RaycastHit hit;
  ASSERT_TRUE(world->SphereCast({0, 0, 0}, 0.4f, -kUp, hit));
  EXPECT_EQ("Foot", hit.gameObject()->name());
  // Passing Self takes the foot away too, and the cast goes on to "Other", which has its own
  // Rigidbody and therefore still counts.
  ASSERT_TRUE(world->SphereCast({0, 0, 0}, 0.4f, -kUp, hit, kInfinity, kDefaultRaycastLayers,
                                QueryTriggers::UseGlobal, self));
  EXPECT_EQ("Other", hit.gameObject()->name());
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.4f, -kUp, hit, kInfinity, kDefaultRaycastLayers,
                                  QueryTriggers::UseGlobal, other));  // another object's body: not this one
  EXPECT_EQ("Foot", hit.gameObject()->name());
}

TEST_F(PhysicsQueryTest, OverlapSphereFindsTheCollidersItTouches) {
  FixedBox("Inside", {0, 0, 0});
  FixedBox("Edge", {2.4f, 0, 0});  // its face is 1.9 away
  FixedBox("Out", {0, 0, 3});      // 2.5 away
  FixedBox("Masked", {0, 1.5f, 0}, 8);
  std::vector<Collider*> found;
  // Within a radius of 2 are the box at the centre, "Edge" with its face at 1.9 and "Masked" with
  // its face at 1.5 - 0.5 = 1. With no mask given, layer 8 is included.
  EXPECT_EQ(3u, world->OverlapSphere({0, 0, 0}, 2, found));
  std::vector<std::string> names;
  for (Collider* c : found) names.push_back(c->gameObject().name());
  // Sorted so that the comparison does not depend on the order in which the query finds them.
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{"Edge", "Inside", "Masked"}), names);
  // Clearing the bit of layer 8 drops "Masked". The vector is the one used before, and the count
  // is still that of this query alone.
  EXPECT_EQ(2u, world->OverlapSphere({0, 0, 0}, 2, found, ~(1u << 8)));
}

TEST_F(PhysicsQueryTest, BoundsFollowPlacementAndScale) {
  GameObject* obj = Object("Shapes", {1, 2, 3});
  obj->transform().SetLocalScale({2, 1, 1});
  obj->transform().SetEulerAngles({0, 90, 0});  // local x now runs along world z
  // The four colliders sit on one object and share its position, scale and turn, so the
  // differences in the table come from their shapes.
  auto* box = obj->AddComponent<BoxCollider>();
  box->SetSize({1, 2, 3});
  box->SetCenter({0.5f, 0, 0});
  auto* sphere = obj->AddComponent<SphereCollider>();
  auto* capsule = obj->AddComponent<CapsuleCollider>();
  capsule->SetDirection(CapsuleDirection::X);
  auto* plane = obj->AddComponent<MeshCollider>();
  plane->SetMesh("Plane");
  struct Case {
    const Collider* collider;
    Vec3 center, extents;
  };
  // Extents are half sizes. The box is 2 x 2 x 3 after scaling; the turn swaps x and z, giving
  // 1.5, 1, 1, and moves its centre from z 3 to 3 - 1 = 2. The plane's top stays at the object's y
  // of 2, with the solid reaching 1 below it.
  const Case cases[] = {
      {box, {1, 2, 2}, {1.5f, 1, 1}},  // local x (size 1 × scale 2, centre 0.5 × 2) runs along world -z
      {sphere, {1, 2, 3}, {1, 1, 1}},  // largest scale sizes the radius
      {capsule, {1, 2, 3}, {0.5f, 0.5f, 2}},  // 2 long × 2 scale, lying along world z
      {plane, {1, 1.5f, 3}, {5, 0.5f, 10}},   // the solid below the ground's surface
  };
  for (const Case& c : cases) {
    const Bounds b = c.collider->bounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(c.center[axis], b.center[axis], 1e-4f) << c.collider->type().name << " axis " << axis;
      EXPECT_NEAR(c.extents[axis], b.extents[axis], 1e-4f) << c.collider->type().name << " axis " << axis;
    }
  }
}

TEST_F(PhysicsQueryTest, BadQueriesFindNothingAndLogOnce) {
  FixedBox("Box", {0, 0, 5});
  RaycastHit hit;
  EXPECT_FALSE(world->Raycast({0, 0, 0}, {0, 0, 0}, hit));
  // NaN needs a check of its own: each ordered comparison with it is false, so a test such as
  // "less than zero" lets it through.
  EXPECT_FALSE(world->Raycast({NAN, 0, 0}, {0, 0, 1}, hit));
  EXPECT_FALSE(world->SphereCast({0, 0, 0}, -1, {0, 0, 1}, hit));
  std::vector<Collider*> found;
  EXPECT_EQ(0u, world->OverlapSphere({0, 0, 0}, NAN, found));
  // Four bad queries have been made by now, and this text stands in the log once.
  EXPECT_EQ(1, t.log().Count("Physics query with a zero direction"));
  EXPECT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 2}, hit));  // any length of direction will do
}

}  // namespace
}  // namespace ih::test
