// What gets drawn, in which order: canvas commands follow the hierarchy, the overlay follows call order,
// canvases marked above the overlay come after it, and partly filled images cut the right shape.
#include <cmath>
#include <numbers>

#include "platform/ui/Canvas.h"
#include "platform/ui/FillGeometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIFixture.h"

namespace ih::test {
namespace {

using Kind = UICommand::Kind;

// Draws a box, a label and a texture into the overlay, then a second label.
class OverlayPainter : public Component {
 public:
  // Makes exactly four commands a pass, the count the tests below rely on. The order of kinds,
  // box, text, image, text, would change if the overlay grouped its commands by kind.
  void OnOverlay() override {
    Overlay::Box({10, 10, 300, 80});
    TextStyle style;
    style.fontSize = 24;
    style.wrap = true;
    Overlay::Label({20, 20, 280, 30}, "Leap range: 40", style);
    Overlay::DrawTexture({600, 320, 64, 64}, TextureRef{"crosshair"});
    Overlay::Label({20, 60, 280, 30}, "Angle: 35", style);
  }
};

class DrawTest : public UIFixture {};

TEST_F(DrawTest, OverlayKeepsCallOrderAndIgnoresCallsOutsideItsPass) {
  t->CreateObject("Painter")->AddComponent<OverlayPainter>();
  t.Frames(1);
  const UIDrawList& overlay = ui.overlayCommands();
  // A command does not carry its string as such; StringOf has to be asked of the same list that
  // holds the command.
  const auto commands = overlay.commands();
  ASSERT_EQ(4u, commands.size());
  EXPECT_EQ(Kind::Box, commands[0].kind);
  EXPECT_EQ((Rect{10, 10, 300, 80}), commands[0].rect);
  EXPECT_EQ(Kind::Text, commands[1].kind);
  EXPECT_EQ("Leap range: 40", overlay.StringOf(commands[1]));
  EXPECT_EQ(24.0f, commands[1].text.fontSize);
  EXPECT_TRUE(commands[1].text.wrap);
  EXPECT_EQ(Kind::Image, commands[2].kind);
  EXPECT_EQ("crosshair", overlay.StringOf(commands[2]));
  EXPECT_EQ("Angle: 35", overlay.StringOf(commands[3]));

  // The frame is over, so this call comes outside the pass: it is dropped with a log line instead
  // of joining the finished list.
  Overlay::Label({0, 0, 10, 10}, "late");
  EXPECT_EQ(4u, ui.overlayCommands().commands().size());
  EXPECT_TRUE(t.log().Contains("outside the overlay pass"));
  t.Frames(1);
  // The painter draws again, so a list that was not emptied first would hold eight.
  EXPECT_EQ(4u, ui.overlayCommands().commands().size()) << "each pass starts afresh";
}

TEST_F(DrawTest, CanvasCommandsFollowTheHierarchyAndSkipHiddenParts) {
  t.Frames(1);
  auto texts = [&] {
    std::vector<std::string> out;
    const UIDrawList& list = ui.canvasCommands();
    for (const UICommand& c : list.commands())
      if (c.kind == Kind::Text) out.emplace_back(list.StringOf(c));
    return out;
  };
  EXPECT_EQ((std::vector<std::string>{"Play Game", "OK", "Locked", "\xE2\x9C\x93"}), texts())
      << "captions in hierarchy order, then the toggle's check mark";
  Obj("Dialog").SetActive(true);
  Get<Toggle>("Sound").SetIsOn(false);
  t.Frames(1);
  // The second OK is the opened dialog's, which comes last in the hierarchy, and the check mark is
  // gone because the toggle is off.
  EXPECT_EQ((std::vector<std::string>{"Play Game", "OK", "Locked", "OK"}), texts());
}

TEST_F(DrawTest, ACanvasMarkedAboveTheOverlayDrawsAfterItWhateverItsSortOrder) {
  GameObject* top = t->CreateObject("AdLike");
  // Hidden while it is put together, so the canvas first becomes active with its order and its
  // flag already set.
  top->SetActive(false);
  auto* canvas = top->AddComponent<Canvas>();
  canvas->sortOrder = -5;
  canvas->aboveOverlay = true;
  top->AddComponent<RectLayout>();
  top->AddComponent<Text>()->text = "covers all";
  top->SetActive(true);
  t->CreateObject("Painter")->AddComponent<OverlayPainter>();
  t.Frames(1);
  // The text must be missing from the ordinary canvas list as well as present in the top one, or
  // it would be drawn twice.
  for (const UICommand& c : ui.canvasCommands().commands())
    EXPECT_NE("covers all", ui.canvasCommands().StringOf(c));
  const auto above = ui.topCommands().commands();
  ASSERT_EQ(1u, above.size());
  EXPECT_EQ("covers all", ui.topCommands().StringOf(above[0]));
  EXPECT_EQ(4u, ui.overlayCommands().commands().size()) << "the overlay is drawn between the two";
}

TEST_F(DrawTest, ImagesDrawTheirClampedFill) {
  auto& health = Get<Image>("Health");
  // Finds the image's command by its exact screen rectangle, as images here have no caption to
  // look for. It searches anew at each call because the commands are made again each frame.
  auto fillOf = [&]() -> const UICommand* {
    for (const UICommand& c : ui.canvasCommands().commands())
      if (c.kind == Kind::Image && c.rect == health.screenRect()) return &c;
    return nullptr;
  };
  t.Frames(1);
  ASSERT_TRUE(fillOf());
  EXPECT_EQ(0.5f, fillOf()->fill.amount);
  health.SetFillAmount(3);
  t.Frames(1);
  EXPECT_EQ(1.0f, fillOf()->fill.amount);
  health.SetFillAmount(0);
  t.Frames(1);
  EXPECT_EQ(nullptr, fillOf()) << "an empty fill draws nothing";
}

// A quarter of the 200 width is 50, so a cut from the right starts at 100 + 200 - 50 = 250 and at
// u = 0.75. With y growing downwards, vertical origin 0 is the bottom: 100 + 50 - 12.5 = 137.5.
// The uv holds an offset and a size, cut in the same proportion as the rectangle, so the picture
// is cropped and not squeezed.
TEST(FillGeometryTest, LinearFillsCutFromTheirOrigin) {
  const Rect r{100, 100, 200, 50};
  const Vec4 uv{0, 0, 1, 1};
  struct Case {
    FillMethod method;
    int origin;
    Rect rect;
    Vec4 uv;
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, {100, 100, 50, 50}, {0, 0, 0.25f, 1}},
      {FillMethod::Horizontal, 1, {250, 100, 50, 50}, {0.75f, 0, 0.25f, 1}},
      {FillMethod::Vertical, 0, {100, 137.5f, 200, 12.5f}, {0, 0.75f, 1, 0.25f}},
      {FillMethod::Vertical, 1, {100, 100, 200, 12.5f}, {0, 0, 1, 0.25f}},
  };
  for (const Case& c : cases) {
    ImageFill fill;
    fill.method = c.method;
    fill.origin = c.origin;
    fill.amount = 0.25f;
    const FilledPart part = LinearFill(r, uv, fill);
    EXPECT_EQ(c.rect, part.rect) << static_cast<int>(c.method) << "/" << c.origin;
    EXPECT_EQ(c.uv, part.uv) << static_cast<int>(c.method) << "/" << c.origin;
  }
}

// Point 0 is the hub, and each neighbouring pair of later points forms a triangle with it. The
// absolute value lets both sweep directions count as positive, and fewer than three points give 0.
float FanArea(const RadialPolygon& poly) {
  float area = 0;
  for (int i = 1; i + 1 < poly.count; ++i) {
    const Vec2 a = poly.points[i] - poly.points[0], b = poly.points[i + 1] - poly.points[0];
    area += std::abs(a.x * b.y - a.y * b.x) / 2;
  }
  return area;
}

TEST(FillGeometryTest, RadialFillSweepsFromItsOriginAndStaysInsideTheRect) {
  const Rect square{0, 0, 100, 100};
  for (int origin = 0; origin < 4; ++origin) {
    for (bool clockwise : {true, false}) {
      // Eighths end on a corner or an edge's middle, where the square's area and the angle agree.
      for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.875f, 1.0f}) {
        ImageFill fill{FillMethod::Radial, origin, clockwise, amount};
        const RadialPolygon poly = RadialFill(square, fill);
        SCOPED_TRACE(std::to_string(origin) + (clockwise ? " cw " : " ccw ") + std::to_string(amount));
        // An eighth clockwise from the top is the triangle (50, 50), (50, 0), (100, 0), whose area
        // is 1250, or 0.125 of 10000.
        EXPECT_NEAR(amount * 10000, FanArea(poly), 1.0f);
        for (int i = 0; i < poly.count; ++i) {
          EXPECT_GE(poly.points[i].x, -1e-3f);
          EXPECT_LE(poly.points[i].x, 100 + 1e-3f);
          EXPECT_GE(poly.points[i].y, -1e-3f);
          EXPECT_LE(poly.points[i].y, 100 + 1e-3f);
        }
      }
    }
  }
  // A quarter clockwise from the top covers the top-right quarter.
  const RadialPolygon quarter = RadialFill(square, {FillMethod::Radial, 0, true, 0.25f});
  // Starts at 1 to check the rim and skip the hub. With y growing downwards, the upper half has y
  // up to 50.
  for (int i = 1; i < quarter.count; ++i) {
    EXPECT_GE(quarter.points[i].x, 50 - 1e-3f);
    EXPECT_LE(quarter.points[i].y, 50 + 1e-3f);
  }
  // An empty sweep gives no points at all, not even the hub.
  EXPECT_EQ(0, RadialFill(square, {FillMethod::Radial, 0, true, 0}).count);

  // A round image sweeps its inscribed circle.
  for (float amount : {0.1f, 0.5f, 1.0f}) {
    const RadialPolygon disc = RadialFill(square, {FillMethod::Radial, 2, false, amount}, true);
    // Straight chords lie inside the circle, so the area falls a little short of the true sector.
    // At a full turn the tolerance is 25 in about 7854, which takes at least 46 equal chords to
    // meet.
    EXPECT_NEAR(amount * std::numbers::pi_v<float> * 2500, FanArea(disc), amount * 2500 * 0.01f) << amount;
    for (int i = 1; i < disc.count; ++i) EXPECT_NEAR(50, glm::length(disc.points[i] - Vec2(50, 50)), 1e-3f);
  }
}

}  // namespace
}  // namespace ih::test
