// The controls as the player works them: keys through the scripted input, the two movement switches,
// movement relative to the view, the aiming flags of a mech's state machine and the touch controls.
#include "KitFixture.h"
#include "platform/kit/TouchStick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace ih::test {
namespace {

// Provides only the floor; each test places its own character and camera, since some need several
// in turn or a mech instead of the plain character.
class PlayerInputTest : public KitFixture {
 protected:
  PlayerInputTest() { Floor(); }

  // A character and a camera following it, settled; `yaw` turns the view about the vertical.
  GameObject* PlaceCharacter(float yaw = 0, GameObject* character = nullptr) {
    // Null means the plain character. Passing a mech keeps it where its template was placed.
    GameObject* c = character ? character : Character();
    camera = FollowCamera(c);
    camera->SetOrbit(yaw, 15);
    // Lets the body and the camera come to rest, so that a start position taken afterwards holds
    // no leftover settling motion.
    Seconds(0.3f);
    return c;
  }

  // The camera of the latest PlaceCharacter call. It dangles once a test destroys that camera,
  // until the next call sets it again.
  ThirdPersonCamera* camera = nullptr;
};

TEST_F(PlayerInputTest, TheTwoSwitchesStopMovementInputEachOnItsOwnAxis) {
  struct Case {
    bool horizontal, vertical;
    bool movesSideways, movesForward;
  };
  // All four combinations, so a switch that also affected the other axis would fail one of the
  // mixed rows.
  const Case cases[] = {{true, true, true, true},
                        {false, true, false, true},
                        {true, false, true, false},
                        {false, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "horizontal " << c.horizontal << ", vertical " << c.vertical);
    GameObject* player = PlaceCharacter();
    auto* melee = player->GetComponent<MeleeInput>();
    melee->useHorizontalInput = c.horizontal;
    melee->useVerticalInput = c.vertical;
    const Vec3 start = player->transform().position();
    // Both keys are held together in every row, so the switches alone decide the result. With the
    // view at yaw 0, d is +x and w is +z.
    Play("0 down w\n0 down d\n60 up w\n60 up d\n");
    Seconds(1);
    const Vec3 moved = player->transform().position() - start;
    EXPECT_EQ(moved.x > 0.5f, c.movesSideways) << moved.x;
    EXPECT_EQ(moved.z > 0.5f, c.movesForward) << moved.z;
    // The tight bound matters only for the row with both switches off, where the character must
    // stay put. For the others 100 is merely a generous ceiling.
    EXPECT_LT(std::abs(moved.x) + std::abs(moved.z), c.movesSideways || c.movesForward ? 100.0f : 0.05f);
    // The next row builds a new pair with the same tags, so the old character and camera have to
    // go first.
    t->Destroy(player);
    t->Destroy(&camera->gameObject());
    Seconds(0.1f);
  }
}

TEST_F(PlayerInputTest, WMovesForwardAsTheViewLooks) {
  for (float yaw : {0.0f, 90.0f, -135.0f}) {
    SCOPED_TRACE(testing::Message() << "view yaw " << yaw);
    GameObject* player = PlaceCharacter(yaw);
    const Vec3 start = player->transform().position();
    Play("0 down w\n50 up w\n");
    Seconds(1.2f);
    const Vec3 moved = player->transform().position() - start;
    // Yaw turns from +z towards +x: 0 gives (0, 0, 1), 90 gives (1, 0, 0) and -135 gives about
    // (-0.71, 0, -0.71).
    const Vec3 viewForward{std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw))};
    EXPECT_GT(glm::dot(moved, viewForward), 1.5f);
    // Up cross forward is the view's right, +x at yaw 0, so this bounds the sideways drift in both
    // directions.
    EXPECT_LT(std::abs(glm::dot(moved, glm::cross(kUp, viewForward))), 0.1f);
    EXPECT_GT(glm::dot(player->transform().forward(), viewForward), 0.98f)
        << "turned to face the way it walks";
    t->Destroy(player);
    t->Destroy(&camera->gameObject());
    Seconds(0.1f);
  }
}

TEST_F(PlayerInputTest, CrouchAndAimInputDriveTheAnimatorFlags) {
  GameObject* mech = PlaceCharacter(0, Mech("Mech_Howler"));
  auto* animator = mech->GetComponent<Animator>();
  auto* controller = mech->GetComponent<ThirdPersonController>();
  // Reads the animator anew at each call, as the pair crouching, strafing.
  auto flags = [&] { return std::pair(animator->GetBool("IsCrouching"), animator->GetBool("IsStrafing")); };
  ASSERT_EQ(flags(), std::pair(false, false));

  Play("0 down c\n1 up c\n");  // c toggles
  Seconds(0.1f);
  EXPECT_EQ(flags(), std::pair(true, false));
  Play("0 down c\n1 up c\n");
  Seconds(0.1f);
  EXPECT_EQ(flags(), std::pair(false, false));

  Play("0 down q\n");  // q aims while held
  Seconds(0.1f);
  EXPECT_EQ(flags(), std::pair(false, true));
  Play("0 up q\n");
  Seconds(0.1f);
  EXPECT_EQ(flags(), std::pair(false, false));

  Play("0 down mouse1\n");  // so does the right button, once held past a click
  Seconds(0.5f);
  EXPECT_EQ(flags(), std::pair(false, true));
  // A long hold is aiming only, so neither the hold nor the release that follows may count as a
  // click and start the strike.
  EXPECT_FALSE(controller->isStriking());
  Play("0 up mouse1\n");
  Seconds(0.1f);
  EXPECT_EQ(flags(), std::pair(false, false));
  EXPECT_FALSE(controller->isStriking());

  // Three frames are short enough for a click, so the release strikes, and the aiming flag must
  // not be left on.
  Play("0 down mouse1\n3 up mouse1\n");  // a short right click is the heavy strike instead
  Seconds(0.1f);
  EXPECT_TRUE(controller->isStriking());
  EXPECT_FALSE(animator->GetBool("IsStrafing"));
}

TEST_F(PlayerInputTest, WhileAimingTheCharacterFacesTheViewAndSteps) {
  GameObject* player = PlaceCharacter(0);
  // Turns only the view, after the character was placed facing +z, so facing the view later proves
  // that aiming turned it.
  camera->SetOrbit(60, 15);
  const Vec3 start = player->transform().position();
  // q is never released, so aiming lasts for the whole step. Without it the character would turn
  // to its walking direction, 90 degrees off the view.
  Play("0 down q\n0 down d\n60 up d\n");
  Seconds(1.2f);
  const Vec3 view{std::sin(glm::radians(60.0f)), 0, std::cos(glm::radians(60.0f))};
  EXPECT_GT(glm::dot(player->transform().forward(), view), 0.99f);
  const Vec3 moved = player->transform().position() - start;
  EXPECT_GT(glm::dot(moved, glm::cross(kUp, view)), 1.0f) << "d steps to the right of the view";
}

// Adds a mech and the touch controls to the floor and camera, and lets a second pass so the
// controls are shown and linked before a test begins.
class TouchControlsTest : public PlayerInputTest {
 protected:
  TouchControlsTest() {
    player = PlaceCharacter(0, Mech("Mech_Howler"));
    controls = t->Instantiate(TemplateRef{"TouchControls"}, Vec3(0), kIdentity);
    Play("0 touch 640 20\n");  // the controls show for a player on a touch screen
    Seconds(1);
  }
  // Null when no descendant has that name or it lacks the component. Callers that dereference the
  // result at once count on the template having the part.
  template <class T>
  T* Part(const char* name) const {
    Transform* found = controls->transform().FindDescendant(name);
    return found ? found->gameObject().GetComponent<T>() : nullptr;
  }
  // The centre of a control in canvas reference pixels (the script's space).
  Vec2 CentreOf(const UIElement& e) const {
    // Screen rectangles are in real pixels, so they are scaled to 1280 by 720: on a 1920 by 1080
    // screen, (960, 540) becomes (640, 360).
    return e.screenRect().center() * Vec2(1280, 720) / ui->screenSize();
  }

  GameObject* player = nullptr;
  GameObject* controls = nullptr;
};

TEST_F(TouchControlsTest, TheControlsShowAfterATouchAndHideAfterAKey) {
  auto* canvas = controls->GetComponent<Canvas>();
  EXPECT_TRUE(canvas->enabled());
  Play("0 down w\n1 up w\n");
  t.Frames(3);
  EXPECT_FALSE(canvas->enabled()) << "keyboard input hides them";
  // The hit test works in screen pixels, so CentreOf's scaling is undone. Hidden controls must not
  // catch the pointer either.
  EXPECT_NE(ui->tree().HitTest(CentreOf(*Part<TouchStick>("Stick")) * ui->screenSize() / Vec2(1280, 720)),
            Part<TouchStick>("Stick"));
  Play("0 touch 640 20\n");
  t.Frames(2);
  EXPECT_TRUE(canvas->enabled());
}

TEST_F(TouchControlsTest, DraggingTheStickWalksAndAPressOnItStrikesNothing) {
  auto* stick = Part<TouchStick>("Stick");
  ASSERT_NE(stick, nullptr);
  ASSERT_TRUE(player->GetComponent<MeleeInput>()->touchStick.get() == stick)
      << "the link hands the stick over";
  const Vec2 c = CentreOf(*stick);
  const Vec3 start = player->transform().position();
  // Canvas y grows downwards, so 200 less is a drag upwards, which the stick reports as positive
  // y. The button stays down until frame 70, well after the first check.
  Play("0 move " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n1 down mouse0\n2 move " +
       std::to_string(c.x) + " " + std::to_string(c.y - 200) + "\n70 up mouse0\n");
  Seconds(0.5f);
  EXPECT_GT(stick->value().y, 0.9f);
  // The same button strikes when pressed elsewhere, so the stick has to claim this press.
  EXPECT_FALSE(player->GetComponent<ThirdPersonController>()->isStriking()) << "the press was the stick's";
  Seconds(1);
  EXPECT_GT(player->transform().position().z - start.z, 1.5f);
  EXPECT_EQ(stick->value(), Vec2(0)) << "let go, the stick springs back";
}

TEST_F(TouchControlsTest, ButtonsReachTheCharacterAndFireIsLeftToTheLevel) {
  auto* controller = player->GetComponent<ThirdPersonController>();
  Play("0 click Crouch\n");
  Seconds(0.1f);
  EXPECT_TRUE(controller->isCrouching());
  Play("0 click Aim\n");
  Seconds(0.1f);
  EXPECT_TRUE(controller->isStrafing());
  Play("0 click Strike\n");
  Seconds(0.05f);
  EXPECT_TRUE(controller->isStriking());
  // Gives the strike time to end before the jump is asked for.
  Seconds(1);
  Play("0 click Jump\n");
  // Short enough that the character is still rising, which the upward speed below checks.
  Seconds(0.15f);
  EXPECT_FALSE(controller->isGrounded());
  EXPECT_GT(player->GetComponent<Rigidbody>()->velocity().y, 1);
  EXPECT_EQ(t->failedSteps(), 0);

  auto* fire = Part<Button>("Fire");
  ASSERT_NE(fire, nullptr);
  // The template leaves the button without any binding, so a level can attach its own action.
  EXPECT_TRUE(fire->onClick.bindings.empty());
}

TEST_F(TouchControlsTest, TheControlsFollowWhicheverCharacterIsActive) {
  // A level keeps its characters switched off until the mission starts, then shows the chosen one.
  GameObject* other = Mech("Mech_Brute", {6, 0, 0});
  other->SetActive(false);
  Seconds(0.1f);
  player->SetActive(false);
  other->SetActive(true);
  // The link may take a moment to notice the change of character, so the stick is checked only
  // after half a second.
  Seconds(0.5f);
  EXPECT_TRUE(other->GetComponent<MeleeInput>()->touchStick.get() == Part<TouchStick>("Stick"));
  Play("0 click Crouch\n");
  Seconds(0.1f);
  EXPECT_TRUE(other->GetComponent<ThirdPersonController>()->isCrouching());
  // The character that was switched off must not react to the button as well.
  EXPECT_FALSE(player->GetComponent<ThirdPersonController>()->isCrouching());
}

}  // namespace
}  // namespace ih::test
