// Anchors, canvas scaling, and what layout passes leave out.
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UIFixture.h"

namespace ih::test {
namespace {

// Checks how interface rectangles follow from anchors and screen size, and which elements a layout
// pass collects. The first two tests call RectLayout and Canvas directly with tables of cases and
// need no scene. The others load the menu scene and call Layout by hand before looking, since the
// element list and the screen rectangles come from the latest pass. The last one uses a 1920x1080
// screen to tie drawing and input together: a scripted tap in reference pixels has to land on a
// scaled button.
TEST(RectLayoutTest, AnchorsPivotPositionAndSize) {
  const Rect parent{100, 50, 400, 200};
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
  };
  // The size is the anchors' span plus the size delta, not below zero, and the pivot says which
  // point of the rectangle sits at the anchor plus the position. For the bottom-right case the
  // anchor is at (500, 250), so x = 500 - 10 - 50 = 440 and y = 250 - 10 - 20 = 220.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
      {"moved right and down",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {20, 10},
       {100, 40},
       {270, 140, 100, 40}},
      {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 20}, {110, 60, 50, 20}},
      {"bottom-right, pivot at its own corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {50, 20},
       {440, 220, 50, 20}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 60, 380, 180}},
      {"full-width bar along the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30}, {100, 50, 400, 30}},
      {"negative size collapses", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-500, -500}, {300, 150, 0, 0}},
  };
  for (const Case& c : cases) {
    RectLayout layout;
    layout.anchorMin = c.anchorMin;
    layout.anchorMax = c.anchorMax;
    layout.pivot = c.pivot;
    layout.anchoredPosition = c.position;
    layout.sizeDelta = c.size;
    const Rect r = layout.Resolve(parent);
    EXPECT_EQ(c.expected, r) << c.what << ": got " << r.x << "," << r.y << " " << r.width << "x" << r.height;
  }
}

TEST(CanvasTest, ScaleFollowsTheScreen) {
  struct Case {
    CanvasScaleMode mode;
    float match;
    Vec2 screen;
    float expected;
  };
  // The ratios are to 1280 x 720. At 2560 x 720 they are 2 and 1: Expand takes the smaller, a
  // match of 0 the width's, 1 the height's, and 0.5 their geometric mean, sqrt(2), not the average
  // 1.5.
  const Case cases[] = {
      {CanvasScaleMode::Expand, 0, {1920, 1080}, 1.5f},
      {CanvasScaleMode::Expand, 0, {1280, 1024}, 1.0f},  // narrower: width decides
      {CanvasScaleMode::Expand, 0, {2560, 720}, 1.0f},   // wider: height decides
      {CanvasScaleMode::MatchWidthOrHeight, 0, {2560, 720}, 2.0f},
      {CanvasScaleMode::MatchWidthOrHeight, 1, {2560, 720}, 1.0f},
      {CanvasScaleMode::MatchWidthOrHeight, 0.5f, {2560, 720}, std::sqrt(2.0f)},
      {CanvasScaleMode::ConstantPixelSize, 0, {2560, 720}, 1.0f},
  };
  for (const Case& c : cases) {
    Canvas canvas;
    canvas.scaleMode = c.mode;
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(c.expected, canvas.ScaleFor(c.screen), 1e-5f) << c.screen.x << "x" << c.screen.y;
  }
}

class LayoutTest : public UIFixture {};

TEST_F(LayoutTest, InactiveObjectsAndDisabledComponentsAreLeftOut) {
  auto has = [&](const char* name) {
    for (UIElement* e : ui.tree().elements())
      if (e->gameObject().name() == name) return true;
    return false;
  };
  ui.Layout();
  EXPECT_TRUE(has("Play"));
  EXPECT_TRUE(has("Label")) << "children of active objects are laid out";
  EXPECT_FALSE(has("Accept")) << "the dialog starts inactive";

  Obj("Play").SetActive(false);
  // The button component is switched off while its object stays active, which is a different case
  // from Play's.
  Get<Button>("Confirm").SetEnabled(false);
  Obj("Dialog").SetActive(true);
  ui.Layout();
  EXPECT_FALSE(has("Play"));
  EXPECT_FALSE(has("Confirm"));
  EXPECT_TRUE(has("Accept"));
  std::string why;
  EXPECT_FALSE(ui.Click("Play", why)) << "hidden buttons take no clicks";

  Get<Canvas>("Canvas").SetEnabled(false);
  ui.Layout();
  EXPECT_FALSE(has("Accept")) << "a disabled canvas shows nothing";
}

// With a 1920x1080 screen the canvas scales by 1.5; taps stay in reference pixels.
class ScaledLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestUITypes();
    ASSERT_TRUE(t->LoadSceneNow("Menu")) << t.log().lines.back();
  }
  static RenderOptions FullHd() {
    RenderOptions o;
    o.width = 1920;
    o.height = 1080;
    return o;
  }
  TestRuntime t{"ui"};
  InputSystem& input = t->AddService(std::make_unique<InputSystem>());
  RenderSystem& render = t->AddService(std::make_unique<RenderSystem>(FullHd()));
  UISystem& ui = t->AddService(std::make_unique<UISystem>(&input, &render));
};

TEST_F(ScaledLayoutTest, RectanglesScaleWithTheScreenAndTapsStillLand) {
  ui.Layout();
  Button* play = nullptr;
  for (GameObject* obj : t->objects())
    if (obj->name() == "Play") play = obj->GetComponent<Button>();
  ASSERT_TRUE(play);
  // In reference pixels the button is 240 x 64 around (640, 260), so its left edge is (640 - 120)
  // * 1.5 = 780 and its top (260 - 32) * 1.5 = 342.
  EXPECT_EQ((Rect{780, 342, 360, 96}), play->screenRect());
  EXPECT_FLOAT_EQ(1.5f, play->canvasScale());

  std::string error;
  auto script = InputScript::Parse("0 tap 640 260\n", "t.txt", error);
  ASSERT_TRUE(script) << error;
  input.SetScript(std::move(*script));
  t->Frame(1.0f / 60);
  // The pointer is in screen pixels: 640 * 1.5 = 960 and 260 * 1.5 = 390.
  EXPECT_EQ(Vec2(960, 390), input.pointerPosition());
  t->Frame(1.0f / 60);
  EXPECT_EQ(1u, t->FindObjectOfType<ClickLog>()->hits.size());
}

}  // namespace
}  // namespace ih::test
