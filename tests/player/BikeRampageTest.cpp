// The hover-bike riding into the objects marked for destruction: each is shoved, sounds, blows up a second
// later for 5 to 9 points of the level's score and is gone 4 s after that, once for each object however
// fast the bike comes and however often it touches one again.
#include <algorithm>
#include <string>

#include "BikeFixture.h"
#include "level/MyGameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "player/BikeRampage.h"

namespace game::test {
namespace {

using namespace ih;

class BikeRampageTest : public BikeTest {
 protected:
  BikeRampageTest() { Floor(); }

  // The level's game manager with what the rampage hits use: the score label, the clips, the explosion.
  MyGameManager& Manager() {
    GameObject* obj = t->CreateObject("GameManager");
    obj->AddComponent<AudioSource>()->playOnAwake = false;
    auto* manager = obj->AddComponent<MyGameManager>();
    manager->levelScoreTxt = t->CreateObject("LevelScoreTxt")->AddComponent<Text>();
    for (const char* clip : {"win", "hit1", "hit2", "shot", "explosion"}) manager->clips.push_back({clip});
    manager->ExplosionPrefab = {"Explosion"};
    return *manager;
  }
  // A crate of the game (tagged "rampage") standing on the floor.
  GameObject* Crate(Vec3 at) {
    GameObject* crate = t->Instantiate(TemplateRef{"Crate"}, at + Vec3(0, 0.6f, 0), kIdentity);
    EXPECT_NE(crate, nullptr);
    return crate;
  }
  int Played(const std::string& clip) {
    const auto& sounds = audio.nullDevice()->played();
    return static_cast<int>(
        std::count_if(sounds.begin(), sounds.end(), [&](const PlayedSound& s) { return s.clip == clip; }));
  }
  int Explosions() {
    int count = 0;
    for (GameObject* obj : t->objects()) count += obj->name() == "Explosion";
    return count;
  }

  void TearDown() override { MyGameManager::instance = nullptr; }
};

TEST_F(BikeRampageTest, EachObjectHitExplodesASecondLaterForItsOwnScoreAndIsGoneFourSecondsOn) {
  MyGameManager& manager = Manager();
  // A row close enough for the bike to hit all three within a second, each thrown off the bike's line away
  // from the next.
  Ref<GameObject> crates[] = {Crate({-0.4f, 0, 14}), Crate({0.4f, 0, 18}), Crate({-0.4f, 0, 22})};
  GameObject* box = t->CreateObject("Plain box");  // not marked for destruction
  box->transform().SetPosition({8, 0.5f, 14});
  box->AddComponent<BoxCollider>();
  box->AddComponent<Rigidbody>()->SetMass(25);
  GameObject* other = t->Instantiate(TemplateRef{"Bike"}, {8, 0, 0}, kIdentity);
  BikeController& bike = Bike();
  other->GetComponent<BikeController>()->SetRidden(true);
  bike.SetInput({1, 0, 0, 0, false});
  other->GetComponent<BikeController>()->SetInput({1, 0, 0, 0, false});

  float hitAt = -1;
  for (int frame = 0; frame < 180 && hitAt < 0; ++frame) {
    Seconds(kFrame);
    if (bike.gameObject().GetComponent<BikeRampage>()->pending() > 0) hitAt = t->time().time;
  }
  ASSERT_GT(hitAt, 0) << "the bike reached the first crate";
  EXPECT_EQ(1, Played("hit1") + Played("hit2")) << "the impact sounds at once";
  EXPECT_EQ(0, manager.levelScore) << "the score comes with the explosion";
  Seconds(2);
  EXPECT_EQ(3, Played("hit1") + Played("hit2"));
  EXPECT_EQ(3, Played("explosion"));
  EXPECT_EQ(3, Explosions()) << "one explosion for each crate, though all came within the second";
  EXPECT_GE(manager.levelScore, 15);
  EXPECT_LE(manager.levelScore, 27);
  EXPECT_EQ(std::to_string(manager.levelScore), manager.levelScoreTxt->text);
  for (const Ref<GameObject>& crate : crates)
    EXPECT_TRUE(crate) << "still there until 4 s after its explosion";

  // Touched again while they smoulder (a bike coming round, a crate bouncing back), they count no more.
  const int score = manager.levelScore;
  auto& rampage = *bike.gameObject().GetComponent<BikeRampage>();
  for (const Ref<GameObject>& crate : crates) rampage.OnContactBegin(Contact{crate.get(), {}, Vec3(0)});
  EXPECT_EQ(0, rampage.pending());
  Seconds(2);
  EXPECT_EQ(score, manager.levelScore);
  Seconds(2);
  for (const Ref<GameObject>& crate : crates) EXPECT_FALSE(crate) << "gone";
  EXPECT_EQ(score, manager.levelScore);
  EXPECT_EQ(3, Played("explosion")) << "the other bike's plain box is only pushed";
}

TEST_F(BikeRampageTest, WithoutAGameManagerTheBikeOnlyShovesWhatItHits) {
  GameObject* crate = Crate({0, 0, 12});
  BikeController& bike = Bike();
  bike.SetInput({1, 0, 0, 0, false});
  Seconds(4);
  EXPECT_TRUE(crate != nullptr && !crate->destroyed());
  EXPECT_GT(crate->transform().position().z, 14) << "shoved away";
  EXPECT_EQ(1, t.log().Count("rampage hit: no game manager")) << "said once";
  EXPECT_EQ(0, Explosions());
}

}  // namespace
}  // namespace game::test
