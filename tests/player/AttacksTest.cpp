// Attack sequencing: character 2's special move from entry 3, OnAttack with the template's own rotation,
// enemy attack slots fired as their states end, the spawner, and blows heard at the camera.
#include <gtest/gtest.h>

#include "../world/CombatFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/render/Camera.h"
#include "player/AllAttacks.h"
#include "player/AllAttacksManager.h"
#include "player/AnimationAttack.h"
#include "player/AttackEvents.h"
#include "player/HitSounds.h"

namespace game::test {
namespace {

using namespace ih;

// Follows attacks from their trigger to the object they place in the scene. The fixture sets up
// four characters with one attack entry each, and Play makes one of them the active player. Player
// attacks come from a button, a direct call or an event in an animation clip; enemy attacks come
// from leaving an animation state, which fires the slot numbered in that state's behaviour. The
// tests let enough time pass for the animation to end, then count the placed objects and compare
// their position and rotation. The spawner and the blow sounds are checked on their own at the
// end.
class AttacksTest : public CombatTest {
 protected:
  AttacksTest() {
    Floor();
    // Four characters, one of each kind of mech; character 2 plays the level's machine with the special move.
    const char* templates[] = {"Mech_Howler", "Mech_Brute", "Mech_Stalker", "Mech_Titan"};
    std::vector<GameObject*> characters;
    for (int i = 0; i < 4; ++i) {
      GameObject* mech = t->Instantiate(TemplateRef{templates[i]}, {i * 5.0f, 0, 0}, kIdentity);
      // They stay inactive until Play picks one, so the controller assigned to character 2 below
      // is in place before it first becomes active.
      mech->SetActive(false);
      characters.push_back(mech);
    }
    characters[2]->GetComponent<Animator>()->controller = "MechStalkerSpecial";
    // Player, PlayerId and pAttacks share one index, so the placeholder has to go: left in, it
    // would shift the characters by one against their attack entries.
    MyGameManager& manager = Manager(nullptr);
    for (GameObject* c : characters) manager.Player.emplace_back(c);
    manager.Player.erase(manager.Player.begin());  // drop the placeholder Manager() put first
    attacks = manager.gameObject().AddComponent<AllAttacks>();
    for (int i = 0; i < 4; ++i) {
      GameObject* point = Object("AttackPoint", {i * 5.0f, 1.5f, 1}, characters[i]);
      // The point is turned by 30 degrees while the template is stored at 90, so the placed
      // object's rotation tells which of the two was used.
      point->transform().SetRotation(EulerDegrees(0, 30, 0));
      attacks->pAttacks.push_back({"entry", point, {"TestAttack"}, i == 3 ? "Special" : "Heavy", 0});
    }
  }

  // Takes an index from 0 to 3. It does not switch off the character played before; a test that
  // goes through several does that itself.
  GameObject& Play(int character) {
    MyGameManager& manager = *MyGameManager::instance;
    manager.PlayerId = character;
    GameObject& mech = *manager.Player[character];
    mech.SetActive(true);
    Frames(2);
    return mech;
  }

  AllAttacks* attacks = nullptr;
};

TEST_F(AttacksTest, TheSpecialButtonMovesOnlyCharacterTwoIntoTheStateOfEntryThree) {
  for (const int character : {0, 1, 3}) {
    SCOPED_TRACE(character);
    GameObject& mech = Play(character);
    // Cleared so that the check for "Done" covers this call alone.
    t.log().lines.clear();
    attacks->OnAnimationPlay();
    EXPECT_FALSE(t.log().Contains("Done"));
    EXPECT_NE(mech.GetComponent<Animator>()->CurrentStateName(), "Special");
    mech.SetActive(false);
  }
  GameObject& stalker = Play(2);
  attacks->OnAnimationPlay();
  EXPECT_TRUE(t.log().Contains("Done"));
  EXPECT_EQ(stalker.GetComponent<Animator>()->CurrentStateName(), "Special");
  EXPECT_EQ(Count("TestAttack"), 0);

  Seconds(1.3f);  // the move ends: entry 3's attack at entry 3's point, turned as the point is
  ASSERT_EQ(Count("TestAttack"), 1);
  const GameObject* placed = t->Find("TestAttack");
  const Transform& point = attacks->pAttacks[3].attackpoint->transform();
  EXPECT_EQ(placed->transform().position(), point.position());
  // A quaternion and its negative are the same turn, hence the absolute value.
  EXPECT_NEAR(std::abs(glm::dot(placed->transform().rotation(), point.rotation())), 1, 1e-5f);
}

TEST_F(AttacksTest, OnAttackPlacesTheCharactersEntryTurnedAsItsTemplateIsStored) {
  GameObject& brute = Play(1);
  brute.transform().SetRotation(EulerDegrees(0, -120, 0));  // however the character faces
  attacks->OnAttack();
  ASSERT_EQ(Count("TestAttack"), 1);
  const GameObject* placed = t->Find("TestAttack");
  EXPECT_EQ(placed->transform().position(), attacks->pAttacks[1].attackpoint->transform().position());
  EXPECT_NEAR(std::abs(glm::dot(placed->transform().rotation(), EulerDegrees(0, 90, 0))), 1, 1e-5f);

  // The heavy blow's clip raises OnAttack on the character, which hands it to the level's attacks.
  brute.AddComponent<AttackEvents>();
  brute.GetComponent<ThirdPersonController>()->HeavyStrike();
  Seconds(1.2f);
  // The attack placed by the direct call still exists, so the one from the clip makes two.
  EXPECT_EQ(Count("TestAttack"), 2);
}

TEST_F(AttacksTest, AnEnemyStateFiresItsSlotAsItEnds) {
  GameObject* enemy = Object("Enemy");
  auto* animator = enemy->AddComponent<Animator>();
  auto* ai = enemy->AddComponent<EnemyAI>();
  // Slots 0 and 1 hold bullets and slot 2 the attack, so a wrong slot would show up in the counts.
  // attackNumber counts from 0: 2 is the third slot, whose point is at (2, 1, 2).
  for (int slot = 0; slot < 3; ++slot) {
    GameObject* point = Object("SlotPoint", {float(slot), 1, 2}, enemy);
    point->transform().SetRotation(EulerDegrees(0, slot * 40.0f, 0));
    ai->attackPoint.emplace_back(point);
    ai->attackPrefab.push_back({slot == 2 ? "TestAttack" : "TestBullet"});
  }
  AnimationAttack third;
  third.attackNumber = 2;
  // The exit is called by hand with default state data, so no animation needs to run.
  third.OnStateExit(*animator, StateInfo{}, 0);
  third.OnStateExit(*animator, StateInfo{}, 0);
  EXPECT_EQ(Count("TestBullet"), 0);
  ASSERT_EQ(Count("TestAttack"), 2) << "each time the state is left";
  EXPECT_EQ(t->Find("TestAttack")->transform().position(), Vec3(2, 1, 2));
}

TEST_F(AttacksTest, ALevelFighterThrowsItsBoltAsItsStrikeEnds) {
  GameObject* fighter = t->Instantiate(TemplateRef{"Fighter"}, {0, 0, 10}, kIdentity);
  fighter->GetComponent<Animator>()->SetController("FighterGunner");
  auto* ai = fighter->GetComponent<EnemyAI>();
  // Both lists now hold a single entry, so the bolt can come from slot 0 alone.
  ai->attackPrefab = {{"TestBullet"}};
  ai->attackPoint = {Object("BoltPoint", {0.3f, 1.1f, 10.7f}, fighter)};
  Frames(1);
  fighter->GetComponent<Animator>()->Play("Strike");
  Seconds(1);
  EXPECT_EQ(Count("TestBullet"), 1);
}

TEST_F(AttacksTest, TheSpawnerPlacesAtItsPointAndNamesItsObject) {
  GameObject* thrower = Object("Thrower");
  auto* spawner = thrower->AddComponent<AllAttacksManager>();
  spawner->attackPrefab = {"TestBullet"};
  spawner->spawnPoint = Object("Hand", {1, 2, 3}, thrower);
  spawner->DoAttack();
  ASSERT_EQ(Count("TestBullet"), 1);
  EXPECT_EQ(t->Find("TestBullet")->transform().position(), Vec3(1, 2, 3));
  EXPECT_TRUE(t.log().Contains("Thrower"));
}

TEST_F(AttacksTest, BlowsAreHeardAtTheCameraAtFullVolume) {
  GameObject* cam = Object("Main Camera", {3, 4, -8});
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  GameObject& howler = Play(0);
  auto* sounds = howler.AddComponent<HitSounds>();
  sounds->RPunch = {"punch_right"};
  sounds->LPunch = {"punch_left"};
  sounds->RKick = {"kick_heavy"};
  // The first entry names std::pair so that the list's type can be deduced from it; the braced
  // entries after it follow that type.
  for (const auto& [call, clip] : {std::pair{&HitSounds::RightPunch, "punch_right"},
                                   {&HitSounds::LeftPunch, "punch_left"},
                                   {&HitSounds::Kick, "kick_heavy"}}) {
    (sounds->*call)();
    ASSERT_FALSE(played().empty());
    EXPECT_EQ(played().back().clip, clip);
    // The character was placed at the origin, so the camera's position cannot be mistaken for its
    // own.
    EXPECT_EQ(played().back().position, std::optional<Vec3>(Vec3(3, 4, -8)));
  }
  // The first light blow's clip calls out the right punch.
  howler.GetComponent<ThirdPersonController>()->LightStrike();
  // The last sound from the loop was the kick, so a right punch at the end of the list has to come
  // from the strike's clip.
  Seconds(0.5f);
  EXPECT_EQ(played().back().clip, "punch_right");
}

}  // namespace
}  // namespace game::test
