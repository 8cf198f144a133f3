// The camera's aimed shot: the crosshair rectangle, aiming only while crouching or strafing, and the one
// pending shot that leaves once the centre of view meets something.
#include <gtest/gtest.h>

#include "../world/CombatFixture.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "player/CameraRayCaster.h"

namespace game::test {
namespace {

using namespace ih;

// Tests the camera component that draws the crosshair, probes along the centre of view and fires.
// A press only marks a shot as pending; it leaves when the character is aiming and the probe meets
// something, in whichever order these come about. The fixture therefore puts a wall in front of
// the camera and a controllable character in the scene, and the tests change one condition at a
// time, running frames after each change so that the component sees it.
TEST(CrosshairTest, SitsInTheMiddleOfTheScreenInWholePixels) {
  // Half of the space left over, with the fraction cut: for 63 x 33 on 1280 x 720, (1280 - 63) / 2
  // = 608.5 gives 608 and (720 - 33) / 2 = 343.5 gives 343.
  const struct {
    int sw, sh, tw, th;
    Vec4 expected;
  } cases[] = {{1920, 1080, 64, 64, {928, 508, 64, 64}},
               {1921, 1080, 64, 64, {928, 508, 64, 64}},  // the half pixel is dropped
               {1280, 720, 63, 33, {608, 343, 63, 33}},
               {32, 32, 64, 64, {-16, -16, 64, 64}}};  // larger than the screen: truncated towards zero
  for (const auto& c : cases) EXPECT_EQ(CameraRayCaster::CrosshairRect(c.sw, c.sh, c.tw, c.th), c.expected);
}

class AimedShotTest : public CombatTest {
 protected:
  AimedShotTest() {
    Floor();
    mech = t->Instantiate(TemplateRef{"Mech_Howler"}, Vec3(0), kIdentity);
    Manager(mech);
    controller = mech->GetComponent<ThirdPersonController>();
    // The wall stands across the camera's line of view: from (1, 3, -3) along +z the centre ray
    // meets it, so a level camera has a target.
    wall = Object("Wall", {0, 2, 20});
    wall->AddComponent<BoxCollider>()->SetSize({40, 8, 1});
    GameObject* cam = Object("Main Camera", {1, 3, -3});
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    caster = cam->AddComponent<CameraRayCaster>();
    caster->Bullet = {"TestBullet"};
    caster->attackClip = {"shot"};
    Frames(2);
  }

  void Aim(bool on) {
    controller->SetStrafe(on);
    Frames(2);
  }
  // Counts from the start of the test, not since the last call.
  int ShotSounds() {
    return static_cast<int>(std::count_if(played().begin(), played().end(),
                                          [](const PlayedSound& s) { return s.clip == "shot"; }));
  }

  GameObject* mech = nullptr;
  GameObject* wall = nullptr;
  ThirdPersonController* controller = nullptr;
  CameraRayCaster* caster = nullptr;
};

TEST_F(AimedShotTest, PressesWhileNotAimingLeaveOneShotThatGoesOnceTheCharacterAims) {
  caster->OnShoot();
  Frames(3);
  caster->OnShoot();
  Frames(3);
  EXPECT_EQ(Count("TestBullet"), 0);
  EXPECT_TRUE(caster->shoot);

  Aim(true);
  EXPECT_EQ(Count("TestBullet"), 1) << "two presses, one shot";
  EXPECT_FALSE(caster->shoot);
  EXPECT_EQ(ShotSounds(), 1);
  EXPECT_TRUE(caster->hit.gameObject() == wall);
  const GameObject* shot = t->Find("TestBullet");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->transform().position(), Vec3(1, 3, -3) + Vec3(0, 0, 0.1f)) << "0.1 along world z";
  EXPECT_EQ(shot->transform().rotation(), caster->transform().rotation());
  EXPECT_EQ(caster->position, CameraRayCaster::CrosshairRect(1280, 720, 0, 0))
      << "no renderer: a 0 x 0 texture";
}

TEST_F(AimedShotTest, CrouchingAimsTooAndTheProbeNamesWhatItMeetsOncePerChange) {
  controller->SetCrouch(true);
  Frames(2);
  EXPECT_TRUE(caster->hit.gameObject() == wall);
  // The same wall stays in view for ten more frames and must not be logged again.
  Frames(10);
  const auto named = std::count(t.log().lines.begin(), t.log().lines.end(), "Wall");
  EXPECT_EQ(named, 1);
}

TEST_F(AimedShotTest, AimingAtTheEmptySkyKeepsTheShotPendingUntilTheViewMeetsSomething) {
  // Aiming is on in this test, so the missing hit is what holds the shot back; levelling the
  // camera releases it within one frame.
  caster->transform().SetRotation(EulerDegrees(-60, 0, 0));  // up, over the wall
  caster->OnShoot();
  Aim(true);
  EXPECT_EQ(Count("TestBullet"), 0);
  EXPECT_TRUE(caster->shoot);
  caster->transform().SetRotation(kIdentity);
  Frames(1);
  EXPECT_EQ(Count("TestBullet"), 1);
}

TEST_F(AimedShotTest, ASwitchedOffCasterNeitherProbesNorShoots) {
  // Aiming starts first, with the wall in view, so the switched-off component is what stops the
  // shot.
  Aim(true);
  caster->SetEnabled(false);  // the level is won or failed
  caster->OnShoot();
  Frames(5);
  EXPECT_EQ(Count("TestBullet"), 0);
}

}  // namespace
}  // namespace game::test
