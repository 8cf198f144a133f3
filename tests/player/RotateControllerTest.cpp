// The store's turntable camera: its drift, the drag it follows, its zoom and the character it circles.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <utility>
#include <vector>

#include "ViewTestFixture.h"
#include "platform/persist/CurrencyStore.h"
#include "platform/persist/SettingsStore.h"
#include "platform/render/Camera.h"
#include "player/RotateController.h"
#include "store/InAppPurchase.h"

namespace game::test {
namespace {

using namespace ih;

// The expected values below are worked out for this step, so each frame in these tests has to run
// with it and not with a default.
constexpr float kDt = 1.0f / 60.0f;

class RotateControllerTest : public ViewTest {
 protected:
  RotateControllerTest() {
    // The settings and the currency share one database, and both services are in place before the
    // store component is created.
    auto database = std::make_shared<Database>("");
    t->AddService(std::make_unique<SettingsStore>(database));
    t->AddService(std::make_unique<CurrencyStore>(database));
    characters[0] = Make("Howler", Vec3(0));
    characters[1] = Make("Brute", Vec3(4, 0, 2));
    // The store shows one character at a time and begins with the first, so the second starts
    // hidden.
    characters[1]->SetActive(false);
    store = Make("Store")->AddComponent<InAppPurchase>();
    store->Players.resize(2);
    store->Players[0].player = characters[0];
    store->Players[1].player = characters[1];
    GameObject* cam = Make("Main Camera", Vec3(0, 2, -6));
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    turntable = cam->AddComponent<RotateController>();
  }

  // Turn of the camera about the vertical through `centre` during one frame, in degrees.
  float TurnOfOneFrame(Vec3 centre) {
    // Multiplying by this drops the height, so the angle is measured in the horizontal plane and
    // the camera's height does not distort it.
    const Vec3 flat(1, 0, 1);
    const Vec3 before = (camera->transform().position() - centre) * flat;
    t.Frames(1, kDt);
    return TurnAbout(kUp, before, (camera->transform().position() - centre) * flat);
  }
  // Plays input lines whose frame numbers count from the next frame.
  void PlayFromNextFrame(const std::vector<std::pair<int, std::string>>& lines) {
    std::string script;
    // input.frame() is the number of the frame last run, so step 0 lands on the next one: after
    // frame 7 it becomes frame 8.
    for (const auto& [frame, step] : lines)
      script += std::to_string(input.frame() + 1 + frame) + " " + step + "\n";
    Play(script);
  }

  GameObject* characters[2] = {};
  InAppPurchase* store = nullptr;
  Camera* camera = nullptr;
  RotateController* turntable = nullptr;
};

TEST_F(RotateControllerTest, LeftAloneItDriftsATenthOfADegreePerFrameAndZoomsOutToSixty) {
  camera->fieldOfView = 50;
  const float distance = glm::length(camera->transform().position());
  t.Seconds(3, kDt);
  EXPECT_NEAR(0.1f, turntable->x, 1e-4f);
  EXPECT_NEAR(0.1f, TurnOfOneFrame(Vec3(0)), 1e-3f);
  EXPECT_NEAR(distance, glm::length(camera->transform().position()), 1e-3f);
  EXPECT_NEAR(2.0f, camera->transform().position().y, 1e-4f) << "the orbit is about the vertical";
  // Each frame closes 1/60 of the gap to 60. Starting from 50, the gap of 10 shrinks over 180
  // frames to about 0.5, which gives roughly 59.5: close to the goal but not yet there.
  EXPECT_GT(camera->fieldOfView, 59.0f);
  EXPECT_LT(camera->fieldOfView, 60.0f);
}

TEST_F(RotateControllerTest, ADragCountsAtMostTwoUnitsOfMouseMovementAFrame) {
  struct Case {
    int pixels;  // 0.1 units of "Mouse X" each
    float goal;  // the orbit step x heads for: limited movement × rotateSpeed
  };
  // 50 pixels are 5 units, cut to 2, and with a rotate speed of 5 the goal is 10. 10 pixels are 1
  // unit, under the limit, so the goal is 5. A button held without movement heads for 0, not for
  // the drift of 0.1.
  for (const Case& c : {Case{50, 10}, Case{-50, -10}, Case{10, 5}, Case{0, 0}}) {
    SCOPED_TRACE(c.pixels);
    // The first frame parks the pointer with the button up, so the next one sees exactly the
    // wanted movement. Press and movement share that frame, which makes it the single frame of
    // drag to be measured.
    PlayFromNextFrame({{0, "move 640 360"},
                       {1, "down mouse0"},
                       {1, "move " + std::to_string(640 + c.pixels) + " 360"},
                       {2, "up mouse0"}});
    t.Frames(1, kDt);
    const float before = turntable->x;
    const float turn = TurnOfOneFrame(Vec3(0));
    // The step x covers kDt * 5 = 1/12 of the way to its goal in a frame: from 0 toward 10 it
    // would reach about 0.83.
    EXPECT_NEAR(before + (c.goal - before) * kDt * 5, turntable->x, 1e-5f);
    EXPECT_NEAR(turntable->x, turn, 1e-3f);
    t.Frames(1, kDt);
    // Clears what the drag left behind, so the next case starts near rest.
    turntable->x = 0;
  }
}

TEST_F(RotateControllerTest, TheFieldOfViewHeadsForFiftyWhileDraggingWithinFiftyToSixty) {
  struct Case {
    bool held;
    float from, after;  // one frame later
  };
  // Without a drag the view moves 1/60 of the way to 60 and is not limited, so 40 and 70 stay
  // outside the range. With a drag it is first brought into 50 to 60 and then moved toward 50: 70
  // becomes 60 and then about 59.83, while 40 becomes 50 at once.
  const Case cases[] = {{false, 40, 40 + 20 * kDt},
                        {false, 70, 70 - 10 * kDt},
                        {true, 70, 60 - 10 * kDt},
                        {true, 40, 50},
                        {true, 55, 55 - 5 * kDt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.held) + " from " + std::to_string(c.from));
    if (c.held) PlayFromNextFrame({{0, "down mouse0"}, {1, "up mouse0"}});
    camera->fieldOfView = c.from;
    t.Frames(1, kDt);
    EXPECT_NEAR(c.after, camera->fieldOfView, 1e-4f);
    // Runs the frame of the release, so the button is up again before the next case.
    t.Frames(1, kDt);
  }
  PlayFromNextFrame({{0, "down mouse0"}});
  t.Seconds(10, kDt);
  EXPECT_NEAR(50, camera->fieldOfView, 0.01f);
}

TEST_F(RotateControllerTest, ItCirclesTheCharacterTheStoreShows) {
  t.Frames(1, kDt);
  EXPECT_EQ(characters[0], turntable->target.get());
  store->Next();
  const Vec3 centre = characters[1]->transform().position();
  // Taken before the turntable notices the change. The camera keeps its place and circles the new
  // centre at whatever distance it already has, so the radius must be the same afterwards.
  const float distance = glm::length(camera->transform().position() - centre);
  EXPECT_GT(TurnOfOneFrame(centre), 0.0f);
  EXPECT_EQ(characters[1], turntable->target.get());
  EXPECT_NEAR(distance, glm::length(camera->transform().position() - centre), 1e-3f);

  t->Destroy(&store->gameObject());
  // This frame lets the removal of the store take effect; the position is compared only from the
  // next one on.
  t.Frames(1, kDt);
  const Vec3 still = camera->transform().position();
  t.Frames(1, kDt);
  EXPECT_FALSE(turntable->target);
  EXPECT_EQ(still, camera->transform().position()) << "without a store there is nothing to circle";
}

TEST_F(RotateControllerTest, TheStartEventIsInvokedOnceWhenTheTurntableIsCreated) {
  GameObject* holder = Make("Second Camera");
  // On an inactive object the component does not wake yet, which leaves time to add the listener.
  // On an active one the event could be over before anyone listens.
  holder->SetActive(false);
  auto* second = holder->AddComponent<RotateController>();
  int invoked = 0;
  second->StartEvent.AddListener([&invoked] { ++invoked; });
  holder->SetActive(true);
  // Further frames show that the event is not repeated.
  t.Frames(3, kDt);
  EXPECT_EQ(1, invoked);
}

}  // namespace
}  // namespace game::test
