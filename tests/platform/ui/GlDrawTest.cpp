// Drawing through Dear ImGui on a real GL context (the offscreen driver on Mesa): the canvases and the
// overlay reach the frame, and a scripted shot captures them.
#include <filesystem>

#include "platform/render/ImageFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/UIFixture.h"

namespace ih::test {
namespace {

// Draws the menu scene on an offscreen GL context and reads the result back as pixels of a PNG, so
// the path from canvas and overlay to a saved image is tested in one go. A component paints a
// yellow box through the overlay, an input script asks for the shot, and the file is decoded and
// sampled. The fixture skips its test where no GL context exists and removes the image afterwards.
class YellowCorner : public Component {
 public:
  void OnOverlay() override { Overlay::Box({1180, 620, 100, 100}, {1, 0.9f, 0, 1}, 0); }
};

class GlDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestUITypes();
    if (!render.hasGL()) GTEST_SKIP() << "no GL context here: " << t.log().lines.back();
    ASSERT_TRUE(t->LoadSceneNow("Menu")) << t.log().lines.back();
  }
  void TearDown() override { std::filesystem::remove(shot); }
  static RenderOptions Offscreen() {
    RenderOptions o;
    o.mode = RenderMode::Offscreen;
    return o;
  }
  // Pixels are four bytes each, in rows from the top, so (560, 270) in a 1280-wide image starts at
  // byte (270 * 1280 + 560) * 4 = 1384640; x and y must lie inside the image.
  const uint8_t* PixelAt(const TextureData& image, int x, int y) {
    return &image.pixels[static_cast<size_t>((y * image.width + x) * 4)];
  }

  TestRuntime t{"ui"};
  InputSystem& input = t->AddService(std::make_unique<InputSystem>());
  RenderSystem& render = t->AddService(std::make_unique<RenderSystem>(Offscreen()));
  UISystem& ui = t->AddService(std::make_unique<UISystem>(&input, &render));
  std::filesystem::path shot = std::filesystem::temp_directory_path() / "ih_ui_gl_shot.png";
};

TEST_F(GlDrawTest, ScriptedShotShowsCanvasAndOverlay) {
  t->CreateObject("Corner")->AddComponent<YellowCorner>();
  std::string error;
  auto script = InputScript::Parse("1 shot " + shot.string() + "\n", "gl.txt", error);
  ASSERT_TRUE(script) << error;
  input.SetScript(std::move(*script));
  // Frames count from 0, so two of them reach the shot at frame 1.
  t.Frames(2);
  EXPECT_EQ(0, t->failedSteps());

  TextureData image;
  ASSERT_TRUE(LoadPng(shot, image, error)) << error;
  ASSERT_EQ(1280, image.width);
  const uint8_t* button = PixelAt(image, 560, 270);  // on Play, clear of its caption
  EXPECT_GT(button[2], button[0] + 60) << "the button's blue";
  const uint8_t* corner = PixelAt(image, 1250, 700);
  EXPECT_GT(corner[0], 200);
  EXPECT_GT(corner[1], 180);
  EXPECT_LT(corner[2], 60) << "the overlay's yellow box, drawn over everything";
}

}  // namespace
}  // namespace ih::test
