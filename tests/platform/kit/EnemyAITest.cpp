/*
 * Puts a templated fighter in a simulated scene, mostly with a baked floor and a player, steps
 * frames and checks what it did: chasing, striking, flashing when hit, dying and placing attack
 * templates. Settings such as sight range or death mode are changed after the fighter is created
 * and before the next frame runs. Damage to the fighter comes from direct calls, and results are
 * read from its state, its agent, the physics layers, the log and the recorded death reports. The
 * death test runs one body over a table of modes, and the attack slot tests share one armed
 * fighter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavObstacle.h"
#include "platform/render/MeshRenderer.h"

namespace ih::test {
namespace {

// Differs from the floor's layer 0, so ignoring contacts between this layer and dead bodies leaves
// the pieces resting on the floor.
constexpr int kPlayerLayer = 8;
// At this step a quarter of a second is 15 frames, which the path refresh test counts on.
constexpr float kFrame = 1.0f / 60.0f;

class EnemyAITest : public EnemyFixture {
 protected:
  GameObject* Player(Vec3 at) {
    GameObject* p = Character(at);
    p->SetLayer(kPlayerLayer);
    return p;
  }
  static float Health(GameObject* player) {
    return player->GetComponent<ThirdPersonController>()->currentHealth;
  }
  // Distance on the ground plane, leaving height out: (0, 0, 0) to (3, 5, 4) gives 5.
  static float Flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
};

TEST_F(EnemyAITest, ChasesAroundAWallAndStrikesInRangeWithItsCooldown) {
  Arena();
  GameObject* wall = Object("Wall", {0, 1, 6});
  // The obstacle shapes the navigation mesh and the collider blocks bodies, so both get the same
  // size. Arena() baked the floor before the wall existed, hence the second bake.
  wall->AddComponent<NavObstacle>()->size = {10, 2, 1};
  wall->AddComponent<BoxCollider>()->SetSize({10, 2, 1});
  ASSERT_TRUE(nav->Bake());
  GameObject* player = Player({0, 0, 0});
  EnemyAI* ai = Fighter({0, 0, 12}, AngleAxisDegrees(180, kUp));
  ai->sightRange = 30;

  // The wall spans x from -5 to 5 and both characters start at x = 0, so a way round it must swing
  // out to about 5, while a straight walk would stay near 0.
  float widest = 0;
  float elapsed = 0;
  // Stops at the first attack or after 12 simulated seconds; the assertion after the loop tells
  // the two apart.
  for (; elapsed < 12 && ai->state() != EnemyState::Attack; elapsed += kFrame) {
    t.Frames(1, kFrame);
    widest = std::max(widest, std::abs(ai->transform().position().x));
  }
  ASSERT_EQ(ai->state(), EnemyState::Attack) << "never came into range";
  EXPECT_GT(widest, 4.5f) << "walked through the wall instead of round it";
  EXPECT_LE(Flat(ai->transform().position(), player->transform().position()), ai->attackRange);

  // Every blow takes exactly one attack's damage, and blows are at least the cool-down apart.
  std::vector<float> blows;
  float before = Health(player);
  for (float time = 0; time < 9; time += kFrame) {
    t.Frames(1, kFrame);
    const float now = Health(player);
    if (now < before) {
      // Health is compared frame by frame, so two blows landing in one frame would show up as a
      // double drop and fail here.
      EXPECT_FLOAT_EQ(before - now, ai->attackDamage);
      blows.push_back(time);
    }
    before = now;
  }
  // Three blows give at least two gaps to measure; with fewer than two the loop below would check
  // nothing and still pass.
  ASSERT_GE(blows.size(), 3u);
  for (size_t i = 1; i < blows.size(); ++i) EXPECT_GE(blows[i] - blows[i - 1], ai->attackCooldown) << i;
}

TEST_F(EnemyAITest, RefreshesItsPathFourTimesASecondNotEveryFrame) {
  Arena();
  GameObject* player = Player({0, 0, 0});
  EnemyAI* ai = Fighter({0, 0, 15});
  ai->sightRange = 40;
  // Half a second gets the chase going, while 15 m of ground keeps the fighter out of striking
  // range.
  t.Seconds(0.5f);
  NavMeshAgent* agent = ai->gameObject().GetComponent<NavMeshAgent>();
  ASSERT_EQ(ai->state(), EnemyState::Chase);

  // Frames until the agent heads for `spot`, after the player is put there.
  auto framesUntilHeadingFor = [&](Vec3 spot) {
    player->transform().SetPosition(spot);
    for (int frame = 1; frame <= 30; ++frame) {
      t.Frames(1, kFrame);
      // Within a metre counts as heading there. The spots used lie 8 and 16 m from where the
      // player stood before, so a stale destination cannot match.
      if (Flat(agent->destination(), spot) < 1) return frame;
    }
    // Larger than both upper limits below, so an agent that never turns to the spot fails the
    // test.
    return 99;
  };
  // The player moves at an unknown point in the refresh cycle, so the wait may be anything up to a
  // full 15 frames, plus one of slack.
  EXPECT_LE(framesUntilHeadingFor({8, 0, 0}), 16);
  // Right after a refresh the next one is a quarter second away.
  const int next = framesUntilHeadingFor({-8, 0, 0});
  EXPECT_GE(next, 13);
  EXPECT_LE(next, 16);
}

TEST_F(EnemyAITest, IgnoresAFarPlayerUntilHitThenChasesFromAnywhere) {
  Arena();
  GameObject* player = Player({0, 0, 0});
  EnemyAI* ai = Fighter({0, 0, 18});
  // Shorter than the 18 m to the player, so the fighter has to stay idle until it is hit.
  ai->sightRange = 10;
  t.Seconds(1.5f);
  EXPECT_EQ(ai->state(), EnemyState::Idle);
  EXPECT_EQ(ai->target(), nullptr);
  EXPECT_NEAR(ai->transform().position().z, 18, 0.05f);

  // The second argument names who dealt the blow. That character becomes the target even though it
  // stands beyond the sight range.
  ai->TakeDamage(5, player);
  EXPECT_EQ(ai->state(), EnemyState::Hit);
  EXPECT_FLOAT_EQ(ai->health, ai->maxHealth - 5);
  t.Seconds(2);
  EXPECT_EQ(ai->target(), player);
  EXPECT_LT(ai->transform().position().z, 15);
}

TEST_F(EnemyAITest, HitFlashesTheModelAndGivesItsColoursBack) {
  Arena();
  GameObject* player = Player({0, 0, -20});
  EnemyAI* ai = Fighter({0, 0, 0});
  MeshRenderer* torso = ai->transform().FindDescendant("Torso")->gameObject().GetComponent<MeshRenderer>();
  MeshRenderer* visor = ai->transform().FindDescendant("Visor")->gameObject().GetComponent<MeshRenderer>();
  // Gives the visor a colour of its own while the torso keeps its material's, so both ways of
  // restoring are covered: putting an override back and removing one.
  visor->SetColor({0, 1, 0, 1});
  t.Frames(1);

  ai->TakeDamage(1, player);
  EXPECT_TRUE(torso->hasColorOverride());
  EXPECT_NE(visor->color(), (Color{0, 1, 0, 1}));
  // If this hit saved the current colours again, it would take the flash for the original and the
  // visor would not return to green.
  ai->TakeDamage(1, player);  // a second hit while flashing
  t.Seconds(0.5f);
  EXPECT_FALSE(torso->hasColorOverride());
  EXPECT_EQ(visor->color(), (Color{0, 1, 0, 1}));
}

TEST_F(EnemyAITest, NonsenseDamageChangesNothing) {
  Arena();
  EnemyAI* ai = Fighter({0, 0, 0});
  t.Frames(1);
  // Each value goes wrong differently if let through: -10 would raise health above its maximum,
  // infinity would kill, and NaN slips past a plain "amount <= 0" check because comparing with it
  // is false.
  for (float amount :
       {0.0f, -10.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    ai->TakeDamage(amount, nullptr);
  EXPECT_FLOAT_EQ(ai->health, ai->maxHealth);
  EXPECT_EQ(ai->state(), EnemyState::Idle);
}

// ---- death ----

struct DeathCase {
  DeathMode mode;
  bool looseAtOnce;  // pieces are loose rigid bodies on the frame of death
  bool looseLater;   // ... two seconds after it
  // Becomes the last part of the generated test's name.
  const char* name;
};

class EnemyDeathTest : public EnemyAITest, public ::testing::WithParamInterface<DeathCase> {};

// Counts each mesh renderer under the fighter as one piece. Loose pieces are still found, because
// they are moved directly under the fighter's root and not out of it.
std::vector<Transform*> Pieces(EnemyAI* ai) {
  std::vector<MeshRenderer*> renderers;
  ai->gameObject().GetComponentsInChildren<MeshRenderer>(renderers);
  std::vector<Transform*> pieces;
  for (MeshRenderer* r : renderers) pieces.push_back(&r->transform());
  return pieces;
}

// A loose piece hangs directly under the root, has its own rigid body and is on the dead body
// layer. One piece missing any of these makes the result false; an empty list gives true.
bool AllLoose(EnemyAI* ai) {
  for (Transform* piece : Pieces(ai))
    if (piece->parent() != &ai->transform() || !piece->gameObject().GetComponent<Rigidbody>() ||
        piece->gameObject().layer() != EnemyAI::kDeadBodyLayer)
      return false;
  return true;
}

// Not the opposite of AllLoose: a half-loosened body makes both false, which is why the death test
// asks both questions.
bool NoneLoose(EnemyAI* ai) {
  for (Transform* piece : Pieces(ai))
    if (piece->parent() == &ai->transform() || piece->gameObject().GetComponent<Rigidbody>()) return false;
  return true;
}

TEST_P(EnemyDeathTest, DiesOnceInItsModeAndStopsBlocking) {
  const DeathCase c = GetParam();
  Arena();
  GameObject* player = Player({0, 0, -20});
  EnemyAI* ai = Fighter({0, 0, 0});
  ai->deathMode = c.mode;
  std::vector<int>& deaths = Deaths(ai);
  t.Frames(2);
  Transform* torso = ai->transform().FindDescendant("Torso");
  // Taken after two frames and before any damage, as the height the fall is measured against.
  const float standingTorso = torso->position().y;

  ai->TakeDamage(20, player);
  EXPECT_FALSE(ai->isDead());
  EXPECT_TRUE(deaths.empty());
  ai->TakeDamage(100, player);
  // A blow to a body already dead must neither push health below 0 nor send a second death report.
  ai->TakeDamage(10, player);
  ASSERT_TRUE(ai->isDead());
  EXPECT_EQ(ai->health, 0);
  EXPECT_EQ(deaths, std::vector<int>{static_cast<int>(c.mode)});

  auto* agent = ai->gameObject().GetComponent<NavMeshAgent>();
  EXPECT_TRUE(agent->isStopped);
  EXPECT_FALSE(agent->enabled());
  EXPECT_FALSE(ai->gameObject().GetComponent<CapsuleCollider>()->enabled());
  // Checked with no frame stepped since the blow, so a ragdoll has to come apart inside TakeDamage
  // itself.
  EXPECT_EQ(AllLoose(ai), c.looseAtOnce);
  if (!c.looseAtOnce) {
    EXPECT_TRUE(NoneLoose(ai));
  }
  const Vec3 root = ai->transform().position();

  t.Seconds(2.5f);
  EXPECT_EQ(deaths.size(), 1u);
  // Compared exactly: the pieces may fall, but the root they hang from must not move at all.
  EXPECT_EQ(ai->transform().position(), root) << "a dead fighter does not walk";
  auto* animator = ai->gameObject().GetComponent<Animator>();
  if (c.mode != DeathMode::Ragdoll) {
    EXPECT_EQ(animator->CurrentStateName(), "Die");
  }
  EXPECT_LT(torso->position().y, standingTorso - 0.4f) << "the body went down";
  if (c.looseLater) {
    EXPECT_TRUE(AllLoose(ai));
    // With the two layers ignoring each other, the remains cannot get in the player's way.
    EXPECT_TRUE(physics->GetIgnoreLayerCollision(EnemyAI::kDeadBodyLayer, kPlayerLayer));
    // The floor's top is at y = 0, so a piece much below it has fallen through.
    for (Transform* piece : Pieces(ai)) EXPECT_GT(piece->position().y, -0.2f) << piece->gameObject().name();
  } else {
    EXPECT_TRUE(NoneLoose(ai));
    EXPECT_EQ(torso->parent()->gameObject().name(), "Body");
  }
}

// Ragdoll is loose from the first frame, AnimationWithRagdoll plays its animation before coming
// loose, and Animation keeps its hierarchy throughout.
INSTANTIATE_TEST_SUITE_P(Modes, EnemyDeathTest,
                         ::testing::Values(DeathCase{DeathMode::Animation, false, false, "Animation"},
                                           DeathCase{DeathMode::AnimationWithRagdoll, false, true,
                                                     "AnimationWithRagdoll"},
                                           DeathCase{DeathMode::Ragdoll, true, true, "Ragdoll"}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(EnemyAITest, AKillBeforeItsFirstFrameSticks) {
  Arena();
  GameObject* player = Player({0, 0, -3});
  EnemyAI* ai = Fighter({0, 0, 0});
  std::vector<int>& deaths = Deaths(ai);
  // No frame has run yet, so whatever the fighter sets up on its first one must not refill its
  // health or start a chase after the player 3 m away.
  ai->TakeDamage(1000, player);  // e.g. caught in a blast as it is placed
  t.Seconds(1);
  EXPECT_TRUE(ai->isDead());
  EXPECT_EQ(ai->health, 0);
  EXPECT_EQ(deaths.size(), 1u);
  EXPECT_FALSE(ai->gameObject().GetComponent<NavMeshAgent>()->enabled());
  EXPECT_NEAR(ai->transform().position().z, 0, 1e-4f);
}

TEST_F(EnemyAITest, PiecesStaySolidWhenThePlayerSharesTheGroundsLayer) {
  Arena();
  GameObject* player = Character({0, 0, -20});  // layer 0, like the floor
  EnemyAI* ai = Fighter({0, 0, 0});
  ai->deathMode = DeathMode::Ragdoll;
  t.Frames(1);
  ai->TakeDamage(1000, player);
  t.Seconds(2);
  // Ignoring layer 0 for the player's sake would also drop the pieces through the floor, so the
  // pair must keep colliding.
  EXPECT_FALSE(physics->GetIgnoreLayerCollision(EnemyAI::kDeadBodyLayer, 0));
  for (Transform* piece : Pieces(ai)) EXPECT_GT(piece->position().y, -0.2f) << piece->gameObject().name();
}

// ---- attack slots ----

class EnemyAttackSlotTest : public EnemyAITest {
 protected:
  // A fighter turned a quarter round with three attack points at distinct places and angles.
  EnemyAI* Armed() {
    EnemyAI* ai = Fighter({2, 0, 3}, AngleAxisDegrees(90, kUp));
    for (int i = 0; i < 3; ++i) {
      GameObject* point = Object(("Point" + std::to_string(i)).c_str(), Vec3(0), &ai->gameObject());
      // Set in local space after Object() has placed the point in world space, so it turns with
      // the fighter. Point 1 ends up at (0.5, 1.2, 0.8), tilted by -20 degrees.
      point->transform().SetLocalPosition({0.5f * i, 1.2f, 0.8f});
      point->transform().SetLocalRotation(AngleAxisDegrees(-20.0f * i, kRight));
      ai->attackPoint.emplace_back(point);
    }
    // Slot 1 alone holds the flare, so a shot taken from the wrong slot shows in its name.
    ai->attackPrefab = {TemplateRef{"EnemyTestBolt"}, TemplateRef{"EnemyTestFlare"},
                        TemplateRef{"EnemyTestBolt"}};
    return ai;
  }
  std::vector<GameObject*> Shots() {
    std::vector<GameObject*> shots;
    t->FindAllWithTag("EnemyShot", shots);
    return shots;
  }
};

TEST_F(EnemyAttackSlotTest, PlacesSlotTemplateAtSlotPointEachTime) {
  EnemyAI* ai = Armed();
  t.Frames(1);
  const Transform& point = ai->attackPoint[1]->transform();
  // Fires the slot once by message name and once by direct call; each must place its own shot,
  // hence two.
  ASSERT_TRUE(ai->gameObject().SendMessage("OnMechAttack", Arg::Int(1)));
  ai->OnMechAttack(1);
  const std::vector<GameObject*> shots = Shots();
  ASSERT_EQ(shots.size(), 2u);
  for (GameObject* shot : shots) {
    EXPECT_EQ(shot->name(), "Flare");
    EXPECT_EQ(shot->transform().parent(), nullptr);
    EXPECT_LT(glm::distance(shot->transform().position(), point.position()), 1e-4f);
    // A quaternion and its negative are the same rotation, so the sign is dropped. A dot of 0.9999
    // allows about 1.6 degrees of difference.
    EXPECT_GT(std::abs(glm::dot(shot->transform().rotation(), point.rotation())), 0.9999f);
  }
}

TEST_F(EnemyAttackSlotTest, AMissingSlotIsLoggedAndPlacesNothing) {
  struct Case {
    int slot;
    const char* expected;
  };
  // Covers an index past the end, a negative one, an emptied template and a missing point. The log
  // is not cleared between cases, but each expected text names its own slot, so an earlier message
  // cannot satisfy a later case.
  for (const Case& c :
       {Case{5, "attack slot 5 has no template"}, Case{-1, "attack slot -1 has no template"},
        Case{1, "attack slot 1 has no template"}, Case{2, "attack slot 2 has no attack point"}}) {
    EnemyAI* ai = Armed();
    ai->attackPrefab[1] = TemplateRef{};
    // Leaves points 0 and 1, so slot 2 still has a template but nowhere to place it.
    ai->attackPoint.resize(2);
    t.Frames(1);
    ai->OnMechAttack(c.slot);
    EXPECT_TRUE(t.log().Contains(c.expected)) << c.slot;
    EXPECT_TRUE(Shots().empty()) << c.slot;
    t->Destroy(&ai->gameObject());
  }
}

}  // namespace
}  // namespace ih::test
