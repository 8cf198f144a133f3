// The follow camera: look sensitivities, pitch limits, walls between it and the character, new targets,
// and a drag that belongs to the interface.
#include "KitFixture.h"

namespace ih::test {
namespace {

class CameraFollowTest : public KitFixture {
 protected:
  CameraFollowTest() {
    Floor();
    player = Character();
    camera = FollowCamera(player);
    Seconds(0.2f);
  }

  // Moves a captured mouse by `dx`, `dy` counts in one frame.
  void Look(float dx, float dy) {
    input->SetPointerCaptured(true);
    Play("2 look " + std::to_string(dx) + " " + std::to_string(dy) + "\n");
    t.Frames(2);
    yawBefore = camera->yaw();
    pitchBefore = camera->pitch();
    t.Frames(2);
  }
  // Moves the free pointer from the middle by `dx`, `dy` canvas pixels, with its button held or not.
  void MovePointer(float dx, float dy, bool held) {
    input->SetPointerCaptured(false);
    Play(std::string("0 move 640 360\n") + (held ? "1 down mouse0\n" : "") + "2 move " +
         std::to_string(640 + dx) + " " + std::to_string(360 + dy) + "\n" + (held ? "3 up mouse0\n" : ""));
    t.Frames(2);
    yawBefore = camera->yaw();
    t.Frames(3);
  }

  GameObject* player = nullptr;
  ThirdPersonCamera* camera = nullptr;
  float yawBefore = 0, pitchBefore = 0;
};

TEST_F(CameraFollowTest, ACapturedMouseTurnsTheViewByTheMouseAxesTimesTheSensitivities) {
  // 10 counts of captured motion are 1 unit of "Mouse X" / "Mouse Y".
  for (float sensitivity : {1.0f, 2.0f}) {
    SCOPED_TRACE(sensitivity);
    camera->state.xMouseSensitivity = sensitivity;
    camera->state.yMouseSensitivity = sensitivity * 0.5f;
    camera->SetOrbit(0, 10);
    Look(10, -10);  // right and up
    EXPECT_NEAR(camera->yaw() - yawBefore, sensitivity, 1e-3f);
    EXPECT_NEAR(camera->pitch() - pitchBefore, -sensitivity * 0.5f, 1e-3f) << "moving up looks up";
  }
}

TEST_F(CameraFollowTest, AFreePointerTurnsTheViewOnlyWhileItDragsIt) {
  camera->state.xMouseSensitivity = 1;
  MovePointer(100, 0, false);
  EXPECT_FLOAT_EQ(camera->yaw(), yawBefore) << "a pointer passing over the view leaves it";
  MovePointer(100, 0, true);
  EXPECT_NEAR(camera->yaw() - yawBefore, 10, 1e-3f) << "a finger dragging the view turns it";
}

TEST_F(CameraFollowTest, PitchStaysWithinItsLimitsAndTheCameraLooksAtThePivot) {
  camera->state.yMouseSensitivity = 20;
  Look(0, -300);  // 30 units up
  EXPECT_FLOAT_EQ(camera->pitch(), camera->state.minPitch);
  Look(0, 300);
  EXPECT_FLOAT_EQ(camera->pitch(), camera->state.maxPitch);
  Seconds(1);  // looking up put the camera under the floor's surface; it eases back out

  const Vec3 pivot = player->transform().position() + kUp * camera->state.height;
  const Transform& view = camera->transform();
  const Vec3 toPivot = glm::normalize(pivot - view.position());
  EXPECT_GT(glm::dot(view.forward(), toPivot), 0.999f);
  EXPECT_NEAR(glm::length(pivot - view.position()), camera->state.distance, 0.05f);
}

TEST_F(CameraFollowTest, AWallBehindTheCharacterPullsTheCameraInFrontOfIt) {
  GameObject* wall = Object("Wall", {0, 2, -2.5f});
  wall->AddComponent<BoxCollider>()->SetSize({8, 6, 0.4f});
  camera->SetOrbit(0, 0);
  Seconds(0.2f);
  const float cameraZ = camera->transform().position().z;
  EXPECT_GT(cameraZ, -2.3f + camera->state.collisionRadius - 0.06f) << "kept on the character's side";
  EXPECT_LT(cameraZ, -1.5f);

  // Something that moves (a rigid body) between them does not push the camera around.
  GameObject* crate = Object("Crate", {0, 2.2f, -1});
  crate->AddComponent<BoxCollider>();
  crate->AddComponent<Rigidbody>()->SetKinematic(true);
  t->Destroy(wall);
  Seconds(1.5f);
  EXPECT_NEAR(camera->transform().position().z, -camera->state.distance, 0.1f) << "eased back out";
}

TEST_F(CameraFollowTest, ANewTargetIsFollowedFromBehindAtOnce) {
  GameObject* other = Object("Other", {10, 0, 5});
  other->transform().SetRotation(EulerDegrees(0, 90, 0));
  camera->SetTarget(other);
  EXPECT_NEAR(camera->yaw(), 90, 1e-3f);
  const Vec3 position = camera->transform().position();
  EXPECT_LT(position.x, 10 - camera->state.distance * 0.8f) << "behind the new target, which faces +x";
  EXPECT_NEAR(position.z, 5, 1e-3f);
}

TEST_F(CameraFollowTest, WithoutATargetItFollowsThePlayerOnceOneIsActive) {
  player->SetActive(false);
  GameObject* second = Object("Second Camera");
  auto* follow = second->AddComponent<ThirdPersonCamera>();
  Seconds(0.6f);
  EXPECT_EQ(follow->target.get(), nullptr);
  player->SetActive(true);
  Seconds(0.6f);
  EXPECT_EQ(follow->target.get(), player);
}

TEST_F(CameraFollowTest, ADragThatBeganOnTheInterfaceDoesNotTurnTheView) {
  GameObject* controls = t->Instantiate(TemplateRef{"TouchControls"}, Vec3(0), kIdentity);
  ASSERT_NE(controls, nullptr);
  Play("0 touch 640 20\n");  // shows the controls
  Seconds(1);
  const Rect stick =
      controls->transform().FindDescendant("Stick")->gameObject().GetComponent<UIElement>()->screenRect();
  const Vec2 c = stick.center() * Vec2(1280, 720) / ui->screenSize();
  Play("0 move " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n1 down mouse0\n3 move " +
       std::to_string(c.x + 300) + " " + std::to_string(c.y - 100) + "\n5 up mouse0\n");
  t.Frames(1);
  const float yaw = camera->yaw();
  t.Frames(7);
  EXPECT_FLOAT_EQ(camera->yaw(), yaw);
}

}  // namespace
}  // namespace ih::test
