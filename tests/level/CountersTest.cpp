// What feeds the counters: the character's rampage hits and the enemy fighters' deaths.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "level/EnemyKillReport.h"
#include "level/RampageBlast.h"
#include "level/RampageHit.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

using namespace ih;

class CountersTest : public LevelTest {
 protected:
  // Both components are in place before the object becomes active. `hit` is kept so that a test
  // can ask whether an explosion is pending.
  GameObject* MakeCharacter() {
    GameObject* character = t->CreateObject("Character");
    character->SetActive(false);
    character->AddComponent<ThirdPersonController>();
    hit = character->AddComponent<RampageHit>();
    character->SetActive(true);
    return character;
  }
  GameObject* MakeTarget(const char* name, const char* tag = RampageBlast::kTag) {
    GameObject* target = t->CreateObject(name);
    target->SetTag(tag);
    return target;
  }
  // The contact is handed straight to the controller with only `other` filled in, so a hit needs
  // neither a physics world nor colliders. The character must come from MakeCharacter, because its
  // controller is used unchecked.
  void Touch(GameObject& character, GameObject& other) {
    Contact contact;
    contact.other = &other;
    character.GetComponent<ThirdPersonController>()->OnContactBegin(contact);
  }
  GameObject* ExplosionOn(const GameObject& obj) {
    Transform* child = obj.transform().FindDescendant("Explosion");
    return child ? &child->gameObject() : nullptr;
  }

  RampageHit* hit = nullptr;
};

TEST_F(CountersTest, RampageHitShovesTheObjectThenBlowsItUpForAScoreAndRemovesIt) {
  PhysicsWorld& physics = t->AddService(std::make_unique<PhysicsWorld>());
  // Without gravity the upward speed measured below comes from the push alone.
  physics.SetGravity(Vec3(0));
  MyGameManager& m = LoadLevel();
  GameObject* character = MakeCharacter();
  character->transform().SetRotation(EulerDegrees(0, 90, 0));  // facing +x
  GameObject* crate = MakeTarget("Crate");
  crate->SetActive(false);
  crate->transform().SetPosition({10, 0, 0});
  crate->AddComponent<BoxCollider>();
  Rigidbody* body = crate->AddComponent<Rigidbody>();
  body->SetMass(4);
  crate->SetActive(true);
  t.Frames(1, 0.02f);
  // Sounds played while the level loaded are dropped, so that the hit is entry 0 of the list and
  // the explosion entry 1.
  audio.nullDevice()->ClearPlayed();

  Touch(*character, *crate);
  ASSERT_EQ(1u, played().size());
  EXPECT_TRUE(played()[0].clip == "hit1" || played()[0].clip == "hit2") << played()[0].clip;
  EXPECT_FLOAT_EQ(3.0f, played()[0].volume);
  t.Frames(1, 0.02f);  // one physics step of the push: (f.x, 0.2, f.z) × 2000 over 0.02 s on 4 kg
  // A force of 2000 for 0.02 s on 4 kg gives 2000 × 0.02 / 4 = 10 for a direction of length 1
  // along x, and 0.2 of that, 2, upwards.
  const Vec3 v = body->velocity();
  EXPECT_NEAR(10.0f, v.x, 0.1f);
  EXPECT_NEAR(2.0f, v.y, 0.05f);
  EXPECT_NEAR(0.0f, v.z, 0.05f);

  // Counted from the touch, the checks fall at 0.92 s and 1.12 s, on either side of the explosion
  // at one second. The later pair falls at 4.92 s and 5.12 s, around the removal four seconds
  // after the explosion.
  t.Seconds(0.9f, 0.02f);
  EXPECT_EQ(nullptr, ExplosionOn(*crate));
  EXPECT_EQ(0, m.levelScore);
  t.Seconds(0.2f, 0.02f);
  GameObject* explosion = ExplosionOn(*crate);
  ASSERT_NE(nullptr, explosion);
  EXPECT_NEAR(0.0f, glm::length(explosion->transform().localPosition()), 1e-4f);
  // The crate may have turned under the push, but the explosion must stand upright in the world,
  // so its world rotation is compared and not its local one.
  EXPECT_NEAR(1.0f, std::abs(glm::dot(kIdentity, explosion->transform().rotation())), 1e-5f);
  EXPECT_GE(m.levelScore, 5);
  EXPECT_LE(m.levelScore, 9);
  EXPECT_EQ(std::to_string(m.levelScore), m.levelScoreTxt->text);
  ASSERT_EQ(2u, played().size());
  EXPECT_EQ("explosion", played()[1].clip);
  EXPECT_FLOAT_EQ(8.0f, played()[1].volume);

  t.Seconds(3.8f, 0.02f);
  EXPECT_EQ(1, CountNamed("Crate"));
  t.Seconds(0.2f, 0.02f);
  EXPECT_EQ(0, CountNamed("Crate"));
}

TEST_F(CountersTest, OnlyObjectsTaggedRampageAreHit) {
  LoadLevel();
  GameObject* character = MakeCharacter();
  Touch(*character, *MakeTarget("Wall", "Untagged"));
  // The pending call is checked as well as the sound, since an explosion would otherwise show only
  // a second later.
  EXPECT_FALSE(hit->IsInvoking("Explode"));
  EXPECT_TRUE(played().empty());
}

TEST_F(CountersTest, TwoHitsWithinASecondBothBlowUpTheSecondObject) {
  MyGameManager& m = LoadLevel();
  GameObject* character = MakeCharacter();
  GameObject* first = MakeTarget("First");
  GameObject* second = MakeTarget("Second");
  Touch(*character, *first);
  Seconds(0.5f);
  Touch(*character, *second);
  // The touches come at 0 s and 0.5 s, so their explosions fall due at 1.0 s and 1.5 s. Both use
  // the object touched last: the second target gets two children and the score is twice 5 to 9,
  // while the first is neither blown up nor removed.
  Seconds(1.0f);
  EXPECT_EQ(nullptr, ExplosionOn(*first));
  EXPECT_EQ(2u, second->transform().childCount());
  EXPECT_GE(m.levelScore, 10);
  EXPECT_LE(m.levelScore, 18);
  Seconds(5.0f);
  EXPECT_EQ(1, CountNamed("First"));
  EXPECT_EQ(0, CountNamed("Second"));
}

TEST_F(CountersTest, AFighterKilledByAnAnimatedDeathCountsOnceAndIsRemovedFourSecondsLater) {
  struct Case {
    DeathMode mode;
    bool counted;
  };
  for (const Case& c : {Case{DeathMode::Animation, true}, Case{DeathMode::AnimationWithRagdoll, true},
                        Case{DeathMode::Ragdoll, false}}) {
    SCOPED_TRACE("death mode " + std::to_string(static_cast<int>(c.mode)));
    // The level is loaded anew for each mode, so the counter and its text start again. The ragdoll
    // case relies on this when it expects 0 and an empty text after two cases that each counted
    // one.
    MyGameManager& m = LoadLevel();
    GameObject* fighter = t->CreateObject("Fighter");
    fighter->SetActive(false);
    EnemyAI* enemy = fighter->AddComponent<EnemyAI>();
    // The mode is set while the fighter is still inactive, ahead of the frame that starts it and
    // the blow that kills it.
    enemy->deathMode = c.mode;
    fighter->AddComponent<EnemyKillReport>();
    fighter->SetActive(true);
    t.Frames(1, kStep);

    enemy->TakeDamage(1000, nullptr);
    enemy->onDeath.Invoke(static_cast<int>(c.mode));  // a repeated report is not counted again
    EXPECT_EQ(c.counted ? 1 : 0, m.enemyKilled);
    EXPECT_EQ(c.counted ? "1" : "", m.KilledEnemiesTxt->text);
    // The checks come at 3.875 s and 4.125 s after the death, around the removal at four seconds.
    // A fighter whose death was not counted is still there at the second check.
    Seconds(3.875f);
    EXPECT_EQ(1, CountNamed("Fighter"));
    Seconds(0.25f);
    EXPECT_EQ(c.counted ? 0 : 1, CountNamed("Fighter"));
  }
}

}  // namespace
}  // namespace game::test
