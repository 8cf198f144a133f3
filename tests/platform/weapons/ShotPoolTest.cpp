// The shot pool: flight from the frame after launch, the sweep that meets what lies on the way (never
// tunnelling through thin walls, never meeting triggers or masked layers), the handler's verdict, what a
// shot starts inside, the bodies touching where it stopped, fading, expiry, pauses and scene loads, and
// frames that launch and fly shots without allocating.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/weapons/ShotPool.h"
#include "support/CountAllocations.h"
#include "support/TestRuntime.h"

namespace ih::test {
namespace {

// Writes down every hit and expiry, and stops at whatever is not named in `flyOnThrough`.
class Recorder final : public ShotHandler {
 public:
  // Holds copies of the hit's values and of the shot's age at that moment, so a test can still
  // read them after the shot has faded or been dropped.
  struct Met {
    GameObject* object;
    Vec3 point;
    Vec3 normal;
    bool first;
    float age;
  };
  // Records the hit before giving the verdict, so things flown through appear in `hits` as well,
  // in the order they were met.
  ShotVerdict OnHit(const Shot& shot, const ShotHit& hit) override {
    hits.push_back({hit.object, hit.point, hit.normal, hit.first, shot.age});
    return hit.object->name() == flyOnThrough ? ShotVerdict::FlyOn : ShotVerdict::Stop;
  }
  void OnExpired(const Shot&) override { ++expired; }

  std::vector<Met> hits;
  std::string flyOnThrough;
  int expired = 0;
};

class ShotPoolTest : public ::testing::Test {
 protected:
  // The fade time of 0.25 s given here sets how long a stopped shot stays listed, and the frame
  // counts in the thin wall test depend on it.
  ShotPoolTest() {
    physics = &t->AddService(std::make_unique<PhysicsWorld>());
    pool = &ShotPool::Of(t.rt());
    kind = pool->AddKind(recorder, 0.25f);
  }

  // Centred on the line flown by shots from `Along`, with its faces half the thickness either side
  // of `z`: a wall at 5 that is 0.05 thick is met at 4.975.
  GameObject* Wall(const char* name, float z, float thickness = 0.05f, int layer = 0) {
    GameObject* wall = t->CreateObject(name);
    wall->SetLayer(layer);
    wall->transform().SetPosition({0, 1, z});
    wall->AddComponent<BoxCollider>()->SetSize({4, 4, thickness});
    return wall;
  }
  // A shot from (0, 1, 0) along +z.
  Shot Along(float speed, float radius = 0.1f) {
    Shot shot;
    shot.position = {0, 1, 0};
    shot.velocity = {0, 0, speed};
    shot.radius = radius;
    shot.lifetime = 5;
    shot.kind = kind;
    return shot;
  }
  // Looks the shot up anew on each call. Don't keep the reference across frames, since the pool's
  // list changes as shots are launched and dropped.
  const Shot& Only() const {
    EXPECT_EQ(pool->shots().size(), 1u);
    return pool->shots().front();
  }

  TestRuntime t;
  PhysicsWorld* physics = nullptr;
  ShotPool* pool = nullptr;
  Recorder recorder;
  ShotKind kind = 0;
};

TEST_F(ShotPoolTest, AShotFliesFromTheFrameAfterItsLaunchAndFallsWithItsGravity) {
  Shot shot = Along(10);
  shot.gravity = {0, -10, 0};
  pool->Launch(shot);
  t.Frames(1, 0.1f);
  EXPECT_NEAR(Only().position.z, 1, 1e-4f);
  // The fall is exact for constant gravity, half of 10 * 0.1 * 0.1 = 0.05. Adding speed and then
  // moving would give 0.1, and the error would depend on the frame length.
  EXPECT_NEAR(Only().position.y, 1 - 0.05f, 1e-4f);
  t.Frames(9, 0.1f);
  EXPECT_NEAR(Only().position.z, 10, 1e-3f);
  EXPECT_NEAR(Only().position.y, 1 - 5, 1e-3f) << "one second of fall";
  EXPECT_NEAR(Only().age, 1, 1e-4f);
  EXPECT_EQ(Only().origin, Vec3(0, 1, 0));
}

// Launches one shot from its frame hook, as a gun does.
class Launcher final : public Component {
 public:
  // Launches from inside the frame, unlike the other tests, which launch between frames. Clearing
  // the shot keeps the second frame from launching another.
  void Update() override {
    if (shot) ShotPool::Of(RT()).Launch(*shot);
    shot.reset();
  }
  std::optional<Shot> shot;
};

TEST_F(ShotPoolTest, AShotLaunchedDuringAFrameFirstMovesInTheNext) {
  t->CreateObject("Gun")->AddComponent<Launcher>()->shot = Along(10);
  t.Frames(1, 0.1f);
  // Compared exactly, because a shot that has not been moved at all still has its launch position
  // bit for bit.
  EXPECT_EQ(Only().position, Vec3(0, 1, 0));
  t.Frames(1, 0.1f);
  EXPECT_NEAR(Only().position.z, 1, 1e-4f);
}

TEST_F(ShotPoolTest, AFastShotMeetsAThinWallOnItsWayAndStopsTouchingIt) {
  GameObject* wall = Wall("Wall", 5);
  pool->Launch(Along(300));  // 5 units a frame: far more than the wall is thick
  t.Frames(3);
  ASSERT_EQ(recorder.hits.size(), 1u);
  const Recorder::Met& met = recorder.hits[0];
  EXPECT_EQ(met.object, wall);
  EXPECT_TRUE(met.first);
  EXPECT_NEAR(met.point.z, 5 - 0.025f, 1e-3f);
  EXPECT_NEAR(met.normal.z, -1, 1e-4f) << "the surface's normal, facing the shot";
  EXPECT_EQ(Only().state, ShotState::Stopped);
  EXPECT_NEAR(Only().position.z, 5 - 0.025f - 0.1f, 1e-3f) << "its sphere touching the wall";
  // The centre travels 4.875 units at 300 a second, which is 0.01625 s, just short of the whole
  // frame's 0.01667. Adding the full frame to the age would fail here.
  EXPECT_NEAR(Only().age, (5 - 0.025f - 0.1f) / 300, 1e-4f) << "its age stops at the moment of the hit";
  // The shot stopped in the first frame, so after these 13 frames at most 0.22 s have passed, less
  // than the 0.25 s fade. The six further frames below take it past 0.3 s.
  t.Frames(10);
  EXPECT_EQ(recorder.hits.size(), 1u) << "a stopped shot meets nothing more";
  EXPECT_EQ(pool->shots().size(), 1u) << "it fades for its kind's time";
  t.Frames(6);
  EXPECT_TRUE(pool->shots().empty());
}

TEST_F(ShotPoolTest, WhatItMayFlyOnThroughIsPassedAndTheNextThingOnTheWayIsMet) {
  Wall("Ghost", 2);
  GameObject* wall = Wall("Wall", 3);
  recorder.flyOnThrough = "Ghost";
  // One frame covers 5 units, past the faces at 1.975 and 2.975, so the sweep has to go on from
  // the first hit within the same frame.
  pool->Launch(Along(300));
  t.Frames(2);
  ASSERT_EQ(recorder.hits.size(), 2u) << "both in the same frame's sweep";
  EXPECT_EQ(recorder.hits[0].object->name(), "Ghost");
  EXPECT_EQ(recorder.hits[1].object, wall);
}

TEST_F(ShotPoolTest, TriggersAndLayersOutsideItsMaskAreNeverMet) {
  Wall("Zone", 2)->GetComponent<BoxCollider>()->SetTrigger(true);
  Wall("OtherLayer", 3, 0.05f, 5);
  GameObject* wall = Wall("Wall", 4);
  Shot shot = Along(60);
  // Only bit 5 is cleared, so the last wall, on layer 0, can still be met. Ten frames carry the
  // shot 10 units, past all three walls if none stopped it.
  shot.layerMask = kAllLayers & ~LayerBit(5);
  pool->Launch(shot);
  t.Frames(10);
  ASSERT_EQ(recorder.hits.size(), 1u);
  EXPECT_EQ(recorder.hits[0].object, wall);
}

TEST_F(ShotPoolTest, AShotLaunchedInsideSomethingMeetsItAtOnce) {
  // The box reaches from z -1 to 1 around the launch point. Two frames move the shot only a third
  // of a unit, so the hit cannot come from reaching the far face.
  GameObject* box = Wall("Box", 0, 2);
  pool->Launch(Along(10));
  t.Frames(2);
  ASSERT_EQ(recorder.hits.size(), 1u);
  EXPECT_EQ(recorder.hits[0].object, box);
  EXPECT_EQ(Only().state, ShotState::Stopped);
}

TEST_F(ShotPoolTest, TheBodiesTouchingAShotWhereItStopsMeetItToo) {
  GameObject* wall = Wall("Wall", 5, 0.2f);
  GameObject* post = t->CreateObject("Post");
  // Beside the way of a 0.3 sphere, 0.01 clear of it, up to the wall: it touches the sphere where it stops.
  post->transform().SetPosition({0.41f, 1, 4.45f});
  post->AddComponent<BoxCollider>()->SetSize({0.2f, 2, 0.9f});
  Wall("Far", 9);
  // The sphere stops at z 4.6, its front on the wall's face at 4.9, and the post spans 4.0 to 4.9
  // beside it. The post's side is at x 0.31 against a radius of 0.3, so the check at the stop must
  // reach slightly beyond the sphere.
  pool->Launch(Along(30, 0.3f));
  t.Frames(30);
  ASSERT_EQ(recorder.hits.size(), 2u);
  EXPECT_EQ(recorder.hits[0].object, wall);
  EXPECT_TRUE(recorder.hits[0].first);
  EXPECT_EQ(recorder.hits[1].object, post);
  EXPECT_FALSE(recorder.hits[1].first);
}

TEST_F(ShotPoolTest, WhatItsSphereOverlapsWhereTheFrameWouldHaveTakenItMeetsItToo) {
  GameObject* floor = t->CreateObject("Floor");
  floor->transform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
  GameObject* gun = t->CreateObject("Gun");  // just past where the shot grazes the floor
  gun->transform().SetPosition({0, 1, 5.15f});
  gun->AddComponent<BoxCollider>()->SetSize({2, 2, 1.7f});
  Shot shot = Along(0, 0.2f);
  shot.position = {0, 0.6f, 0};
  shot.velocity = Vec3(0, -0.5f, 5) * 60.0f;  // in one frame from 0.6 high down to 0.1, 5 ahead
  // The sphere touches the floor at height 0.2, four fifths of the way, at z 4. Its front is then
  // at 4.2, still 0.1 short of the gun's face at 4.3, so only the frame's intended end at z 5
  // overlaps the gun.
  pool->Launch(shot);
  t.Frames(1);
  ASSERT_EQ(recorder.hits.size(), 2u);
  EXPECT_EQ(recorder.hits[0].object, floor);
  EXPECT_EQ(recorder.hits[1].object, gun);
  EXPECT_FALSE(recorder.hits[1].first);
}

TEST_F(ShotPoolTest, AColliderOfARigidBodyIsMetAsThatBodysObject) {
  GameObject* car = t->CreateObject("Car");
  car->transform().SetPosition({0, 1, 6});
  // Kinematic, so gravity does not pull the car out of the line of fire. The only collider is on
  // the child, yet the hit must name the object with the body.
  car->AddComponent<Rigidbody>()->SetKinematic(true);
  GameObject* door = t->CreateObject("Door", car);
  door->AddComponent<SphereCollider>()->SetRadius(1);
  pool->Launch(Along(60));
  t.Frames(20);
  ASSERT_EQ(recorder.hits.size(), 1u);
  EXPECT_EQ(recorder.hits[0].object, car);
}

TEST_F(ShotPoolTest, AShotThatFliesItsLifetimeIsDroppedAtOnceAndPausesHoldEverything) {
  Shot shot = Along(1);
  shot.lifetime = 0.5f;
  pool->Launch(shot);
  t.Frames(1, 0.1f);
  t->SetTimeScale(0);
  // These 20 frames would add 2 s, four times the lifetime, if paused time counted.
  t.Frames(20, 0.1f);
  EXPECT_NEAR(Only().position.z, 0.1f, 1e-5f) << "a paused game holds its shots";
  t->SetTimeScale(1);
  t.Frames(3, 0.1f);
  // Four unpaused frames make an age of 0.4. The fifth reaches 0.5 and drops the shot without the
  // fade that a stopped one gets.
  EXPECT_EQ(recorder.expired, 0);
  t.Frames(1, 0.1f);
  EXPECT_EQ(recorder.expired, 1);
  EXPECT_TRUE(pool->shots().empty());
}

TEST_F(ShotPoolTest, AShotOfAKindNeverAddedIsLeftOutAndAScenesShotsGoWithIt) {
  Shot stray = Along(1);
  stray.kind = 7;
  pool->Launch(stray);
  EXPECT_TRUE(pool->shots().empty());
  EXPECT_TRUE(t.log().Contains("no such kind"));
  pool->Launch(Along(1));
  // Called directly instead of loading a scene; the shot dropped here is still in flight.
  pool->SceneLoaded();
  EXPECT_TRUE(pool->shots().empty());
}

TEST_F(ShotPoolTest, FramesThatLaunchFlyAndStopShotsAllocateNothing) {
  Wall("Wall", 20, 1);
  const auto frame = [&](int i) {
    if (i % 2 == 0) pool->Launch(Along(200));
    t.Frames(1);
  };
  for (int i = 0; i < 200; ++i) frame(i);  // the pool and the physics world reach their working size
  // Room for the recorder's own entries, whose growth would otherwise be counted as the pool's
  // allocations.
  recorder.hits.reserve(recorder.hits.size() + 200);
  const long before = AllocationCount();
  for (int i = 0; i < 200; ++i) frame(i);
  EXPECT_EQ(0, AllocationCount() - before);
  // Each round launches 100 shots, so more than 150 hits in total can only be reached if shots
  // also landed during the counted round.
  EXPECT_GT(recorder.hits.size(), 150u);
}

}  // namespace
}  // namespace ih::test
