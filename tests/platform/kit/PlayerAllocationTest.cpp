// A mech walking, running, striking and aiming under its follow camera allocates nothing per frame.
#include <atomic>

#include "KitFixture.h"
#include "platform/audio/AudioSource.h"

namespace ih::test {
// The counting allocator is replaced once per executable (EnemyAllocationTest.cpp includes
// support/CountAllocations.h); its counter is an inline variable, declared here as that header does.
inline std::atomic<long> gAllocationCount{0};

namespace {

using PlayerAllocationTest = KitFixture;

TEST_F(PlayerAllocationTest, MovingStrikingAimingAndTheCameraAllocateNothing) {
  Floor();
  GameObject* wall = Object("Wall", {0, 2, -3});
  wall->AddComponent<BoxCollider>()->SetSize({6, 4, 0.5f});
  GameObject* mech = Mech("Mech_Howler");
  FollowCamera(mech);
  auto* controller = mech->GetComponent<ThirdPersonController>();
  // Each half runs the same moves: the first fills what is made on first use (sounds, tables), the
  // second is counted.
  std::string script;
  for (int half : {0, 240}) {
    for (const char* step :
         {"0 down w",        "0 down lshift",  "20 down mouse0", "22 up mouse0", "40 move 600 300",
          "50 move 700 340", "70 down q",      "90 down d",      "120 up q",     "120 up d",
          "130 down f",      "132 up f",       "150 down c",     "152 up c",     "170 down c",
          "172 up c",        "190 down space", "192 up space",   "230 up w",     "230 up lshift"}) {
      const std::string line = step;
      const size_t space = line.find(' ');
      script += std::to_string(half + std::stoi(line.substr(0, space))) + line.substr(space) + "\n";
    }
  }
  Play(script);
  t.Frames(240);
  // The null sound device records what it plays; give its record room first, as a long run would.
  auto* source = mech->GetComponent<AudioSource>();
  for (int i = 0; i < 40; ++i) source->PlayOneShot(controller->footstepSound);
  audio->nullDevice()->ClearPlayed();
  const Vec3 start = mech->transform().position();
  const long probe = gAllocationCount.load();
  ::operator delete(::operator new(8));
  ASSERT_GT(gAllocationCount.load(), probe) << "the counting allocator is linked in";
  const long before = gAllocationCount.load();
  t.Frames(240);
  EXPECT_EQ(gAllocationCount.load() - before, 0);
  EXPECT_GT(glm::length(mech->transform().position() - start), 5.0f) << "the counted frames did run about";
  EXPECT_FALSE(audio->nullDevice()->played().empty()) << "and were heard";
}

}  // namespace
}  // namespace ih::test
