// A button held down as a pedal: held from the press until the pointer lets go, whatever the pointer does
// meanwhile, and never left held by a press the interface dropped.
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/ui/HoldButton.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UIFixture.h"

namespace ih::test {
namespace {

class HoldButtonTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    GameObject* obj = t->CreateObject("Pedal", &Obj("Canvas"));
    auto* layout = obj->AddComponent<RectLayout>();
    layout->anchoredPosition = {-400, -200};  // centre (240, 160) of the 1280 x 720 canvas
    layout->sizeDelta = {160, 80};
    pedal = obj->AddComponent<HoldButton>();
    pedal->onClick.AddListener([this] { ++clicks; });
  }

  // Plays `steps` ({frame, action}) counting frames from the next frame the test runs.
  void PlayFromNow(std::initializer_list<std::pair<int, const char*>> steps) {
    std::string script;
    for (const auto& [frame, action] : steps)
      script += std::to_string(input.frame() + 1 + frame) + " " + action + "\n";
    Play(script);
  }

  HoldButton* pedal = nullptr;
  int clicks = 0;
};

TEST_F(HoldButtonTest, ItIsHeldFromThePressOnItUntilThePointerLetsGo) {
  PlayFromNow({{0, "move 240 160"}, {1, "down mouse0"}, {3, "move 700 500"}, {5, "up mouse0"}});
  t.Frames(1);
  EXPECT_FALSE(pedal->Held()) << "the pointer only hovers";
  t.Frames(1);
  EXPECT_TRUE(pedal->Held());
  t.Frames(2);
  EXPECT_TRUE(pedal->Held()) << "a thumb drifting off the pedal keeps it pressed";
  t.Frames(2);
  EXPECT_FALSE(pedal->Held());
  EXPECT_EQ(0, clicks) << "let go away from it: no click";

  PlayFromNow({{0, "move 240 160"}, {1, "down mouse0"}, {3, "up mouse0"}});
  t.Frames(4);
  EXPECT_EQ(1, clicks) << "let go on it, it clicks like any button";
}

TEST_F(HoldButtonTest, APressElsewhereOrOneTheInterfaceDropsHoldsNothing) {
  PlayFromNow({{0, "move 640 600"}, {1, "down mouse0"}, {2, "move 240 160"}});
  t.Frames(3);
  EXPECT_FALSE(pedal->Held()) << "pressed elsewhere, then slid onto it";

  PlayFromNow({{0, "up mouse0"}, {1, "move 240 160"}, {2, "down mouse0"}});
  t.Frames(3);
  ASSERT_TRUE(pedal->Held());
  pedal->interactable = false;  // for a frame: the interface drops the press without a release
  EXPECT_FALSE(pedal->Held());
  t.Frames(1);
  pedal->interactable = true;
  t.Frames(1);
  EXPECT_FALSE(pedal->Held()) << "a dropped press stays dropped";
  pedal->gameObject().SetActive(false);
  EXPECT_FALSE(pedal->Held());
}

}  // namespace
}  // namespace ih::test
