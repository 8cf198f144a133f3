// Particle emission and lifetime over game time.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTypes.h"
#include "support/TestRuntime.h"

namespace ih::test {
namespace {

// Checks emission, lifetime, motion and colour by letting time pass and then counting or reading
// the live particles. MakeSystem builds a system with continuous emission off, so the test itself
// supplies the bursts, the rate or a manual Emit. Time then moves in one of two ways: through
// runtime frames of kDt, which obey the time scale, or through a direct Simulate call on a single
// system. The expected counts depend on these fixed steps.
constexpr float kDt = 0.02f;  // 50 frames a second: cycle times land on frame boundaries

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterRenderTypes(); }
  // A system that emits only what a test sets up; `configure` runs before it wakes.
  ParticleSystem* MakeSystem(bool playOnAwake = true, void (*configure)(ParticleSystem&) = nullptr) {
    GameObject* obj = t->CreateObject("fx");
    // Held inactive while the component is added, so that it does not wake with its default rate
    // and playOnAwake before the lines below have replaced them.
    obj->SetActive(false);
    auto* ps = obj->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->playOnAwake = playOnAwake;
    if (configure) configure(*ps);
    obj->SetActive(true);
    return ps;
  }
  TestRuntime t;
};

TEST_F(ParticleSystemTest, BurstsFireOnceAtTheirTimeInEachCycle) {
  ParticleSystem* ps = MakeSystem(false);
  ps->duration = 1;
  ps->loop = true;
  // Outlasts the 1.52 s the steps cover, so no particle dies and the counts are running totals: 5,
  // 8, 13, 16.
  ps->startLifetime = 10;
  ps->bursts = {{0, 5}, {0.5f, 3}};
  ps->Play();
  struct Step {
    float untilTime;
    int expected;
  };
  // Game time at the end of each check (frames of kDt): burst at 0, at 0.5, then the next cycle.
  const Step steps[] = {{0.02f, 5}, {0.48f, 5}, {0.52f, 8}, {0.98f, 8}, {1.02f, 13}, {1.52f, 16}};
  float now = 0;
  for (const Step& s : steps) {
    // The slack keeps rounding in the summed frame times from adding a frame: reaching 0.02 takes
    // one frame, reaching 0.48 takes 23 more.
    while (now < s.untilTime - 1e-4f) {
      t->Frame(kDt);
      now += kDt;
    }
    EXPECT_EQ(s.expected, ps->particleCount()) << "at " << now << " s";
  }
}

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifetimeAndAOneShotSystemEnds) {
  ParticleSystem* ps = MakeSystem(false);
  ps->duration = 0.5f;
  ps->loop = false;
  ps->startLifetime = 1;
  ps->bursts = {{0, 4}};
  ps->Play();
  // The checks fall at 0.4 s, inside the 0.5 s cycle; at 0.6 s, when the cycle is over but the
  // particles have about 0.4 s left; and at 1.04 s, just past their lifetime of 1 s.
  t.Seconds(0.4f, kDt);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(4, ps->particleCount());
  t.Seconds(0.2f, kDt);
  EXPECT_FALSE(ps->isPlaying()) << "stops emitting after its duration";
  EXPECT_TRUE(ps->isAlive()) << "its particles live on";
  EXPECT_EQ(4, ps->particleCount());
  t.Seconds(0.44f, kDt);
  EXPECT_EQ(0, ps->particleCount());
  EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleSystemTest, RateEmitsOverTimeAndStopsWithEmission) {
  ParticleSystem* ps = MakeSystem();
  ps->rateOverTime = 20;
  // Outlives the three seconds of this test, so the count can only change through emission: 20 a
  // second for one second gives about 20.
  ps->startLifetime = 100;
  t.Seconds(1.0f, kDt);
  EXPECT_NEAR(20, ps->particleCount(), 1);
  ps->emissionEnabled = false;
  t.Seconds(1.0f, kDt);
  EXPECT_NEAR(20, ps->particleCount(), 1);
  // Emission is switched back on first, so that only Stop can explain the unchanged count.
  ps->emissionEnabled = true;
  ps->Stop();
  t.Seconds(1.0f, kDt);
  EXPECT_NEAR(20, ps->particleCount(), 1) << "a stopped system emits nothing";
}

TEST_F(ParticleSystemTest, GameTimeDrivesIt) {
  ParticleSystem* ps = MakeSystem();
  ps->bursts = {{0.1f, 2}};
  ps->startLifetime = 0.5f;
  t->SetTimeScale(0);
  t.Seconds(1.0f, kDt);
  EXPECT_EQ(0, ps->particleCount()) << "frozen while the time scale is 0";
  t->SetTimeScale(1);
  t.Seconds(0.2f, kDt);
  EXPECT_EQ(2, ps->particleCount());
}

TEST_F(ParticleSystemTest, MotionFollowsSpeedShapeAndGravity) {
  ParticleSystem* ps = MakeSystem(false);
  ps->shape = ParticleShape::Cone;
  // With no angle and no radius the cone has a single direction and a single starting point, which
  // makes the end position exact.
  ps->angle = 0;
  ps->radius = 0;
  ps->startSpeed = 2;
  ps->gravityModifier = 1;
  ps->transform().SetPosition({1, 2, 3});
  ps->transform().SetEulerAngles({0, 90, 0});  // emits along +x
  ps->Emit(1);
  ps->Simulate(0.5f);
  const Particle& p = ps->particles()[0];
  EXPECT_NEAR(2.0f, p.position.x, 1e-4f);
  // The single step updates the speed before the position: 9.81 * 0.5 = 4.905, then a drop of
  // 4.905 * 0.5 = 2.4525. That is twice the exact half g t squared, so splitting the step would
  // change the expected value.
  EXPECT_NEAR(2.0f - 9.81f * 0.25f, p.position.y, 1e-4f);
  EXPECT_NEAR(3.0f, p.position.z, 1e-4f);
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesAndTheCapHolds) {
  auto seeded = [](ParticleSystem& ps) {
    ps.randomSeed = 7;
    ps.shape = ParticleShape::Sphere;
    ps.maxParticles = 30;
  };
  ParticleSystem* a = MakeSystem(false, seeded);
  ParticleSystem* b = MakeSystem(false, seeded);
  // Asks for 20 more than maxParticles allows, so the seed and the cap are tested together.
  a->Emit(50);
  b->Emit(50);
  ASSERT_EQ(30, a->particleCount());
  ASSERT_EQ(30, b->particleCount());
  for (int i = 0; i < 30; ++i) EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverLifetime) {
  ParticleSystem* ps = MakeSystem(false);
  ps->startColor = {1, 0.5f, 0, 1};
  ps->colorOverLifetime = true;
  ps->endColor = {0, 0.5f, 1, 0};
  ps->startSize = 2;
  ps->endSize = 0.5f;
  ps->startLifetime = 2;
  ps->Emit(1);
  ps->Simulate(1);
  const Particle& p = ps->particles()[0];
  EXPECT_EQ((Color{0.5f, 0.5f, 0.5f, 0.5f}), ps->ColorOf(p));
  // endSize acts as a factor on startSize, not as a size: halfway through life the factor is (1 +
  // 0.5) / 2 = 0.75, and 2 * 0.75 = 1.5.
  EXPECT_FLOAT_EQ(1.5f, ps->SizeOf(p));
}

TEST_F(ParticleSystemTest, DeactivatingClearsAndReactivatingPlaysAgain) {
  ParticleSystem* ps = MakeSystem();
  ps->bursts = {{0, 3}};
  t.Frames(1, kDt);
  EXPECT_EQ(3, ps->particleCount());
  ps->gameObject().SetActive(false);
  EXPECT_EQ(0, ps->particleCount());
  // The burst at time 0 fires again because the cycle restarts; a count of 3 and not 6 shows that
  // the old particles stayed cleared.
  ps->gameObject().SetActive(true);
  t.Frames(1, kDt);
  EXPECT_EQ(3, ps->particleCount());
}

}  // namespace
}  // namespace ih::test
