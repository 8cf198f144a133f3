// Frames drawn through the offscreen driver (Mesa llvmpipe) and read back; and the Null mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Light.h"
#include "platform/render/MeshInstances.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Terrain.h"
#include "support/TestRuntime.h"

namespace ih::test {
namespace {

namespace fs = std::filesystem;

// Builds small scenes in a TestRuntime, draws them at 320 by 180 without a visible window and
// judges the result by single pixels and by the renderer's counters. OffscreenTest supplies
// helpers that place cameras, shapes and lights; Capture then runs a frame, saves it as a PNG and
// loads it into `image`, which Pixel and PixelAt read. After a change to the scene, Capture must
// therefore run again before pixels are compared. Derived fixtures choose quality or resolution in
// their constructors, because SetUp reads those when it creates the RenderSystem. The tests at the
// end run the renderer with no GL context.
struct Rgb {
  int r, g, b;
};

class OffscreenTest : public ::testing::Test {
 protected:
  // Registers the component types, then adds the renderer to the runtime. Where no GL context can
  // be made the test is skipped rather than failed, with the last log line as the reason.
  void SetUp() override {
    RegisterRenderTypes();
    RenderOptions options;
    options.mode = RenderMode::Offscreen;
    options.width = 320;
    options.height = 180;
    options.quality = quality;
    options.resolutionScale = resolutionScale;
    // The runtime takes ownership; `render` only points at the service and is valid as long as `t`
    // lives.
    render = &t->AddService(std::make_unique<RenderSystem>(options));
    if (!render->hasGL()) {
      const std::string why = t.log().lines.empty() ? "unknown" : t.log().lines.back();
      GTEST_SKIP() << "no GL context could be made: " << why;
    }
    shot = fs::temp_directory_path() / ("ih_render_shot_" + std::to_string(::getpid()) + ".png");
  }
  // Also runs after a skipped SetUp or when no shot was written, so the error code is taken and
  // ignored instead of letting remove throw.
  void TearDown() override {
    std::error_code ignored;
    fs::remove(shot, ignored);
  }

  GameObject* Object(const char* name, Vec3 position, Vec3 euler = Vec3(0)) {
    GameObject* obj = t->CreateObject(name);
    obj->transform().SetPosition(position);
    obj->transform().SetEulerAngles(euler);
    return obj;
  }
  // Stands at the origin looking along +z, so positive z is "ahead" in these tests. The tag is
  // what makes it Camera::main(), which PixelAt relies on.
  Camera* MainCamera() {
    GameObject* obj = Object("Main Camera", {0, 0, 0});
    obj->SetTag("MainCamera");
    return obj->AddComponent<Camera>();
  }
  // The colour is set on the renderer and overrides the material's; a test that wants the
  // material's own colour has to clear it.
  MeshRenderer* Shape(const char* mesh, Vec3 position, Color color) {
    auto* r = Object(mesh, position)->AddComponent<MeshRenderer>();
    r->SetMesh(mesh);
    r->SetColor(color);
    return r;
  }
  // The light type stays at its default, for which only the rotation matters: euler (0, 0, 0)
  // shines along +z and (90, 0, 0) straight down.
  Light* Sun(Vec3 euler, float intensity = 1) {
    auto* light = Object("Sun", {0, 10, 0}, euler)->AddComponent<Light>();
    light->intensity = intensity;
    return light;
  }
  RenderSettings* Look() { return Object("Look", {0, 0, 0})->AddComponent<RenderSettings>(); }
  // Pixel of the last screenshot where the main camera sees `world`.
  Rgb PixelAt(Vec3 world) {
    // Screen y counts up from the bottom while image rows count down from the top, so the row is
    // 179 - y. Nothing is clamped: `world` must be inside the main camera's view.
    const Vec3 at = Camera::main()->WorldToScreenPoint(world);
    return Pixel(static_cast<int>(at.x), 179 - static_cast<int>(at.y));
  }
  // Pixel of the last screenshot, x from the left and y from the top.
  Rgb Pixel(int x, int y) {
    // Four bytes per pixel, rows from the top: (160, 90) starts at byte (90 * 320 + 160) * 4 =
    // 115840.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
  }
  // Returns void because the ASSERT macros require it, so the picture is left in `image`. The
  // frame runs first, so that changes made since the last capture are in the shot.
  void Capture() {
    t.Frames(1);
    ASSERT_TRUE(render->Screenshot(shot.string()));
    std::string error;
    ASSERT_TRUE(LoadPng(shot, image, error)) << error;
    ASSERT_EQ(320, image.width);
    ASSERT_EQ(180, image.height);
  }

  TestRuntime t{"render"};
  // Read once in SetUp, so a derived fixture has to set this and the scale in its constructor; a
  // change in the test body comes too late.
  RenderQuality quality = RenderQuality::Auto;
  // Zero leaves the scale to the renderer, which offscreen settles on full size.
  float resolutionScale = 0;
  RenderSystem* render = nullptr;
  fs::path shot;
  TextureData image;
};

TEST_F(OffscreenTest, ALitRedBoxAheadFillsTheMiddle) {
  MainCamera();
  Shape("Box", {0, 0, 5}, {1, 0, 0, 1});
  Sun({0, 0, 0});  // shining along +z, onto the face that looks at the camera
  Capture();
  // The centre of the 320 by 180 frame.
  const Rgb centre = Pixel(160, 90);
  EXPECT_GT(centre.r, 200) << "the near face is lit, so it is the front face that was kept";
  EXPECT_LT(centre.g, 60);
  EXPECT_LT(centre.b, 60);
  const Rgb corner = Pixel(5, 5);
  EXPECT_FALSE(corner.r > 150 && corner.g < 60) << "the sky, not the box, in the corner";
  EXPECT_EQ(render->ScreenWidth(), 320);
  EXPECT_GE(render->stats().drawCalls, 2);  // sky and one batch
}

TEST_F(OffscreenTest, ThingsAppearWhereTheCameraMathsSaysTheyAre) {
  Camera* cam = MainCamera();
  cam->transform().SetEulerAngles({0, 30, 0});
  // Two to the right, one up and eight ahead in the camera's own frame, turned into world space,
  // so the sphere stays in view despite the 30 degree turn.
  const Vec3 spot = cam->transform().position() + cam->transform().rotation() * Vec3(2, 1, 8);
  Shape("Sphere", spot, {0, 1, 0, 1});
  Sun({45, 30, 0});
  Capture();
  const Vec3 screen = cam->WorldToScreenPoint(spot);
  const Rgb at = Pixel(static_cast<int>(screen.x), 179 - static_cast<int>(screen.y));
  EXPECT_GT(at.g, 100);
  EXPECT_LT(at.r, 80);
  // The same row with x mirrored: a left-right mix-up between the drawing and the camera maths
  // would put the sphere here. Green is compared with blue so that pale sky does not count as
  // green.
  const Rgb mirrored = Pixel(319 - static_cast<int>(screen.x), 179 - static_cast<int>(screen.y));
  EXPECT_LT(mirrored.g - mirrored.b, 60) << "nothing green on the other side";
}

TEST_F(OffscreenTest, ACornerCameraDrawsOverTheMainView) {
  MainCamera();
  Sun({50, 0, 0});
  GameObject* top = Object("Minimap", {0, 40, 0}, {90, 0, 0});
  auto* minimap = top->AddComponent<Camera>();
  minimap->orthographic = true;
  minimap->orthographicSize = 10;
  // Fractions of the frame, measured from the bottom left: x runs from 240 to 320, and the upper
  // quarter is image rows 0 to 44. (300, 10) falls inside and (200, 10) outside.
  minimap->rect = {0.75f, 0.75f, 0.25f, 0.25f};
  // Draws after the main camera; the other way round the main view would cover the corner.
  minimap->depth = 1;
  minimap->clearFlags = CameraClear::SolidColor;
  minimap->backgroundColor = {0, 0, 1, 1};
  Capture();
  const Rgb corner = Pixel(300, 10);  // top right
  EXPECT_EQ(0, corner.r);
  EXPECT_EQ(255, corner.b);
  const Rgb outside = Pixel(200, 10);
  EXPECT_NE(255, outside.b);
}

TEST_F(OffscreenTest, ParticlesAndSpotLightsDraw) {
  MainCamera();
  auto* ground = Object("Ground", {0, -1, 6})->AddComponent<MeshRenderer>();
  ground->SetMesh("Plane");
  ground->SetColor({1, 1, 1, 1});
  auto* spot = Object("Spot", {0, 3, 6}, {90, 0, 0})->AddComponent<Light>();
  spot->lightType = LightType::Spot;
  // Yellow has no blue, so a white floor lit by this lamp alone must come back with almost none.
  spot->color = {1, 1, 0, 1};
  spot->intensity = 2;
  spot->range = 10;
  spot->spotAngle = 40;
  auto* fx = Object("Sparks", {2.0f, 0.5f, 6})->AddComponent<ParticleSystem>();
  // No steady emission: the 20 particles come from Emit alone, which makes the count below exact.
  // With no start speed they are still at the emitter when the frame is drawn.
  fx->rateOverTime = 0;
  fx->speedVariation = 1;
  fx->startSpeed = 0;
  fx->startColor = {0, 1, 1, 1};
  fx->Emit(20);
  // Black ambient light leaves the spot as the floor's only light, so outside its cone the floor
  // must be dark.
  Look()->ambientColor = {0, 0, 0, 1};
  Capture();

  const Vec3 lit = Camera::main()->WorldToScreenPoint({0, -1, 6});
  const Rgb underSpot = Pixel(static_cast<int>(lit.x), 179 - static_cast<int>(lit.y));
  EXPECT_GT(underSpot.r, 150);
  EXPECT_LT(underSpot.b, 40) << "yellow spot light on a white floor";
  // The lamp hangs 4 above the floor. Even with 40 degrees taken from the axis its pool would
  // reach only 4 * tan(40) = 3.4, so x = -4 is outside yet still on the plane, which ends at -5.
  const Vec3 dark = Camera::main()->WorldToScreenPoint({-4, -1, 6});
  EXPECT_LT(Pixel(static_cast<int>(dark.x), 179 - static_cast<int>(dark.y)).r, 40) << "outside the cone";

  const Vec3 sparks = Camera::main()->WorldToScreenPoint({2.0f, 0.5f, 6});
  const Rgb glow = Pixel(static_cast<int>(sparks.x), 179 - static_cast<int>(sparks.y));
  EXPECT_GT(glow.g, 100);
  EXPECT_GT(glow.b, 100);
  EXPECT_EQ(20, render->stats().particles);
}

// The full-quality shaders (four shadow taps, trilinear filtering) are what a GPU draws with.
class FullQualityTest : public OffscreenTest {
 protected:
  // The base class's SetUp runs after construction and passes this quality on to the renderer.
  FullQualityTest() { quality = RenderQuality::Full; }
};

TEST_F(OffscreenTest, TheSunCastsShadowsWhenAsked) {
  Camera* cam = MainCamera();
  cam->transform().SetPosition({0, 6, -6});
  cam->transform().SetEulerAngles({45, 0, 0});
  auto* ground = Object("Ground", {0, 0, 0})->AddComponent<MeshRenderer>();
  ground->SetMesh("Plane");
  ground->SetColor({1, 1, 1, 1});
  ground->SetCastShadows(false);  // it only takes shadows
  MeshRenderer* box = Shape("Box", {0, 2, 0}, {1, 1, 1, 1});
  Light* sun = Sun({90, 0, 0});  // straight down
  // The box spans -0.5 to 0.5 in x and z, so under a vertical sun `below` is in its shadow and
  // `aside` is not. The camera sees `below` past the front of the box: its line of sight is at z =
  // -1.7 at the height of the box's underside.
  const Vec3 below(0, 0, -0.3f), aside(2.5f, 0, -0.3f);

  Capture();
  EXPECT_LT(PixelAt(below).r + 60, PixelAt(aside).r) << "the box shades the ground under it";
  box->SetCastShadows(false);
  Capture();
  EXPECT_NEAR(PixelAt(aside).r, PixelAt(below).r, 3) << "a renderer told not to cast no longer does";
  // Casting is switched back on so that the light's own switch is the only thing that can remove
  // the shadow in the last capture.
  box->SetCastShadows(true);
  sun->shadows = false;
  Capture();
  EXPECT_NEAR(PixelAt(aside).r, PixelAt(below).r, 3);
}

TEST_F(FullQualityTest, ShadowsAndTexturesDrawWithTheFullShadersToo) {
  Camera* cam = MainCamera();
  cam->transform().SetPosition({0, 6, -6});
  cam->transform().SetEulerAngles({45, 0, 0});
  Material ground;
  ground.name = "Patterned";
  ground.texture = "sand";
  ground.detailTexture = "grain";
  // Registers the material under its name, through which SetMaterial refers to it; there is no
  // file behind "Patterned".
  render->materials().Add(ground);
  auto* floor = Object("Ground", {0, 0, 0})->AddComponent<MeshRenderer>();
  floor->SetMesh("Plane");
  floor->SetMaterial(0, "Patterned");
  Shape("Box", {0, 2, 0}, {1, 1, 1, 1});
  Sun({90, 0, 0});
  Capture();
  EXPECT_LT(PixelAt({0, 0, -0.3f}).r + 60, PixelAt({2.5f, 0, -0.3f}).r);
}

class HalfResolutionTest : public OffscreenTest {
 protected:
  // Set before SetUp builds the renderer, as with the quality above.
  HalfResolutionTest() { resolutionScale = 0.5f; }
};

// The 3D view drawn at half the size is stretched over the whole frame, corner cameras included.
TEST_F(HalfResolutionTest, TheViewStillCoversTheFrame) {
  EXPECT_EQ(0.5f, render->resolutionScale());
  EXPECT_FALSE(render->scalesResolution()) << "a fixed scale does not follow the frame time";
  MainCamera();
  Shape("Box", {0, 0, 5}, {1, 0, 0, 1});
  Sun({0, 0, 0});
  GameObject* top = Object("Minimap", {0, 40, 0}, {90, 0, 0});
  auto* minimap = top->AddComponent<Camera>();
  // Still a fraction of the whole frame, so the corner view covers the same output pixels as at
  // full resolution.
  minimap->rect = {0.75f, 0.75f, 0.25f, 0.25f};
  minimap->depth = 1;
  minimap->clearFlags = CameraClear::SolidColor;
  minimap->backgroundColor = {0, 0, 1, 1};
  Capture();
  EXPECT_GT(Pixel(160, 90).r, 200);
  EXPECT_LT(Pixel(160, 90).g, 60);
  EXPECT_EQ(255, Pixel(300, 10).b) << "the corner camera, top right";
  EXPECT_NE(255, Pixel(200, 10).b);
  EXPECT_NE(255, Pixel(5, 175).b) << "and nowhere else";
}

TEST_F(OffscreenTest, OffscreenFramesKeepTheFullResolution) {
  EXPECT_EQ(1.0f, render->resolutionScale());
  EXPECT_FALSE(render->scalesResolution()) << "screenshots are drawn the same however long frames take";
}

// Four hundred placed copies: one call for the depth pre-pass, one to shade them, one for the sky.
TEST_F(OffscreenTest, PlacedInstancesDrawInOneCallPerPass) {
  MainCamera();
  // A shadow pass would draw the boxes once more and spoil the exact count of draw calls.
  Sun({0, 0, 0})->shadows = false;
  auto* shots = Object("Shots", {0, 0, 0})->AddComponent<MeshInstances>();
  shots->mesh = "Box";
  // A 20 by 20 grid: i % 20 is the column and the whole-number division i / 20 the row. The factor
  // 0.55 applies to the grid only, so i = 0 lands at (-5.225, -5.225, 12). Boxes one unit wide at
  // this spacing overlap, leaving no gap at the centre pixel.
  for (int i = 0; i < 400; ++i)
    shots->Add(
        glm::translate(Mat4(1),
                       Vec3(static_cast<float>(i % 20) - 9.5f, static_cast<float>(i / 20) - 9.5f, 0) * 0.55f +
                           Vec3(0, 0, 12)),
        {0, 1, 0, 1});
  Capture();
  EXPECT_EQ(3, render->stats().drawCalls);
  // Each copy counts once, though it goes through both the pre-pass and the shading pass.
  EXPECT_EQ(400, render->stats().instancesDrawn);
  EXPECT_GT(Pixel(160, 90).g, 100);
  EXPECT_LT(Pixel(160, 90).r, 60);
}

// Looking straight at the sun shows its disc; clouds cover the sky as much as they are told to.
TEST_F(OffscreenTest, TheSkyShowsTheSunWhereItShinesFromAndCloudsWhereTheyCover) {
  Camera* cam = MainCamera();
  // Negative pitch looks up, positive pitch down.
  cam->transform().SetEulerAngles({-40, 0, 0});  // up into the sky
  Light* sun = Sun({0, 0, 0});
  // Takes the camera's rotation and turns it half way round the camera's own up axis, so the light
  // shines straight back into the lens and its disc lands at the centre of the frame.
  sun->transform().SetRotation(cam->transform().rotation() * glm::angleAxis(glm::radians(180.0f), kUp));
  RenderSettings* look = Look();
  look->cloudCover = 0;
  look->skyColor = {0, 0, 1, 1};
  Capture();
  const Rgb disc = Pixel(160, 90);
  // The darkest of the three channels must be bright, which means white; a merely blue sky would
  // fail.
  EXPECT_GT(std::min({disc.r, disc.g, disc.b}), 240) << "the sun's disc in the middle";
  const Rgb clear = Pixel(160, 5);
  EXPECT_GT(clear.b, clear.g + 40) << "clear blue sky above it";

  look->cloudCover = 1;
  // Green occurs neither in the blue sky set above nor, on its own, in the white sun, so it can
  // only come from the clouds.
  look->cloudColor = {0, 1, 0, 1};
  Capture();
  const Rgb overcast = Pixel(160, 5);
  EXPECT_GT(overcast.g, overcast.b + 40) << "green clouds all over";
}

// With nothing in view, the sky's gradient runs from its colour overhead down to its ground colour below
// the horizon, whichever way the camera looks.
TEST_F(OffscreenTest, TheSkyMeetsItsGroundColourBelowTheHorizon) {
  Camera* cam = MainCamera();
  RenderSettings* look = Look();
  look->skyColor = {0, 0, 1, 1};
  look->horizonColor = {0, 1, 0, 1};
  look->groundColor = {1, 0, 0, 1};
  look->cloudCover = 0;
  // Each view gives the camera's pitch, the row read in the middle column and the colour expected
  // there. Sky, horizon and ground are one pure channel each, so a pixel shows how much of each it
  // got. The top of the level view is not overhead, hence a blue with some green left in it.
  const struct {
    float pitch;
    int row;
    Rgb expected;
  } views[] = {{0, 2, {0, 60, 200}},  {0, 177, {255, 0, 0}},  {0, 90, {0, 255, 0}},
               {70, 90, {255, 0, 0}}, {-80, 90, {0, 0, 255}}, {20, 5, {0, 255, 0}}};
  for (const auto& v : views) {
    cam->transform().SetEulerAngles({v.pitch, 0, 0});
    Capture();
    const Rgb at = Pixel(160, v.row);
    EXPECT_NEAR(v.expected.r, at.r, 60) << "pitch " << v.pitch << ", row " << v.row;
    EXPECT_NEAR(v.expected.g, at.g, 60) << "pitch " << v.pitch << ", row " << v.row;
    EXPECT_NEAR(v.expected.b, at.b, 60) << "pitch " << v.pitch << ", row " << v.row;
  }
}

TEST_F(OffscreenTest, AmbientLightComesFromAboveAndBelow) {
  MainCamera();
  Shape("Sphere", {0, 0, 3}, {1, 1, 1, 1});
  RenderSettings* look = Look();
  look->ambientColor = {0.8f, 0.8f, 0.8f, 1};
  look->ambientGroundColor = {0.2f, 0.2f, 0.2f, 1};
  // Both points lie on the sphere of radius 0.5 around (0, 0, 3): the offsets 0.4 and -0.3 give a
  // length of 0.5. The normals there have a y of 0.8 and -0.8.
  const Vec3 top(0, 0.4f, 2.7f), bottom(0, -0.4f, 2.7f);  // on the sphere's near side, facing up and down
  Capture();
  EXPECT_GT(PixelAt(top).r, PixelAt(bottom).r + 80);
  // Matches a blend that is linear in the normal's height: at -0.8 it takes 0.9 of the light from
  // below and 0.1 from above, so 0.9 * 0.2 + 0.1 * 0.8 = 0.26, and 0.26 * 255 = 66.
  EXPECT_NEAR(66, PixelAt(bottom).r, 12);
  look->ambientGroundColor = {0, 0, 0, 0};  // not given: a shade of the light from above
  Capture();
  // Black light from below would leave only about 0.1 * 0.8 * 255 = 20 here, so this value shows
  // that zero alpha is not taken as black.
  EXPECT_NEAR(130, PixelAt(bottom).r, 15);
}

TEST_F(OffscreenTest, BrightEmissivePartsGlowBeyondTheirEdges) {
  Camera* cam = MainCamera();
  // Black background, black ambient light and no sun: whatever shows up beside the lamp is its
  // glow.
  cam->clearFlags = CameraClear::SolidColor;
  cam->backgroundColor = {0, 0, 0, 1};
  Look()->ambientColor = {0, 0, 0, 1};
  Material lamp;
  lamp.name = "Lamp";
  lamp.color = {0, 0, 0, 1};
  lamp.emission = {1, 0.2f, 0, 1};
  render->materials().Add(lamp);
  MeshRenderer* bulb = Shape("Sphere", {0, 0, 4}, {0, 0, 0, 1});
  bulb->SetMaterial(0, "Lamp");
  // Shape has set a colour on the renderer; clearing it lets the lamp material's own colour count.
  bulb->ClearColorOverride();
  bulb->transform().SetLocalScale(Vec3(0.4f));
  // Scaled by 0.4 the sphere's radius is 0.2, so x = 0.32 is clearly past its edge.
  const Vec3 beside(0.32f, 0, 4);
  Capture();
  EXPECT_GT(PixelAt({0, 0, 3.8f}).r, 240) << "the lamp itself";
  EXPECT_GT(PixelAt(beside).r, 15) << "its glow beyond its edge";
  EXPECT_LT(PixelAt(beside).b, 5);
  EXPECT_EQ(1, render->stats().halos);

  lamp.glow = 0;
  // Same name, so this replaces the material in place and the bulb picks it up without being
  // touched.
  render->materials().Add(lamp);
  Capture();
  EXPECT_LT(PixelAt(beside).r, 3) << "told not to glow";
}

// Six lamps over a floor: the four nearest the camera are lit per pixel, the other two per vertex, and
// each leaves its pool of light.
TEST_F(OffscreenTest, EveryLampLightsTheFloor) {
  Camera* cam = MainCamera();
  cam->transform().SetPosition({0, 12, -6});
  cam->transform().SetEulerAngles({55, 0, 0});
  Look()->ambientColor = {0, 0, 0, 1};
  auto* floor = Object("Floor", {0, 0, 6})->AddComponent<MeshRenderer>();
  floor->SetMesh("Plane");  // its vertices 2 apart, one under each lamp
  floor->SetColor({1, 1, 1, 1});
  floor->transform().SetLocalScale(Vec3(2));
  // Lamps beyond the per-pixel ones are worked out only at the floor's vertices, so each lamp has
  // to stay above one, or its pool could vanish between them.
  const Vec3 lamps[] = {{-8, 1, 4}, {-4, 1, 4}, {0, 1, 4}, {4, 1, 4}, {8, 1, 4}, {0, 1, 10}};
  for (const Vec3& at : lamps) {
    auto* lamp = Object("Lamp", at)->AddComponent<Light>();
    lamp->lightType = LightType::Point;
    lamp->intensity = 2;
    // From a height of 1 this reaches sqrt(2.5 * 2.5 - 1) = 2.3 along the floor. The comparison
    // point 1.8 away is therefore at the dim rim of the pool.
    lamp->range = 2.5f;
  }
  Capture();
  for (const Vec3& at : lamps) {
    const int under = PixelAt({at.x, 0, at.z}).r;
    EXPECT_GT(under, 150) << "under the lamp at " << at.x << ", " << at.z;
    EXPECT_GT(under, PixelAt({at.x, 0, at.z - 1.8f}).r + 30)
        << "brighter than beside it, " << at.x << ", " << at.z;
  }
}

TEST_F(OffscreenTest, FogVeilsTheDistanceInEveryMode) {
  Camera* cam = MainCamera();
  cam->clearFlags = CameraClear::SolidColor;
  cam->backgroundColor = {0, 0, 0, 1};
  Shape("Box", {-1, 0, 2.5f}, {0, 1, 0, 1});
  // Eight times the size around z = 40 puts its front face at z = 36, the point sampled as `far`;
  // the near box's face is at z = 2.
  Shape("Box", {8, 0, 40}, {0, 1, 0, 1})->transform().SetLocalScale(Vec3(8));
  Sun({0, 0, 0});
  RenderSettings* look = Look();
  look->fog = true;
  // Magenta shares no channel with the green boxes, so fog and surface can be told apart in one
  // pixel.
  look->fogColor = {1, 0, 1, 1};
  const struct {
    FogMode mode;
    float density;
  } modes[] = {{FogMode::Linear, 0}, {FogMode::Exponential, 0.1f}, {FogMode::ExponentialSquared, 0.05f}};
  for (const auto& m : modes) {
    look->fogMode = m.mode;
    look->fogDensity = m.density;
    look->fogStart = 0;
    look->fogEnd = 20;
    Capture();
    const Rgb far = PixelAt({8, 0, 36}), near = PixelAt({-1, 0, 2});
    EXPECT_TRUE(far.r > 220 && far.g < 40 && far.b > 220) << "fog colour far away, mode " << int(m.mode);
    EXPECT_GT(near.g, near.r + 100) << "the near box keeps its colour, mode " << int(m.mode);
  }
}

TEST_F(OffscreenTest, ToneMappingRollsHighlightsOffAndExposureScalesLight) {
  MainCamera();
  Shape("Box", {0, 0, 5}, {1, 1, 1, 1});
  Sun({0, 0, 0});
  RenderSettings* look = Look();
  Capture();
  EXPECT_NEAR(234, Pixel(160, 90).r, 8) << "above 1, rolled off below white";
  look->toneMapping = false;
  Capture();
  EXPECT_EQ(255, Pixel(160, 90).r) << "clipped";
  look->exposure = 0.5f;
  Capture();
  // Tone mapping is still off, so this shows the plain light: 191 / 255 = 0.75 at half exposure
  // means about 1.5 at full, which is why the capture before it clipped.
  EXPECT_NEAR(191, Pixel(160, 90).r, 8);
}

TEST_F(OffscreenTest, RequestedShotsAreTakenWhenTheFrameIsPresented) {
  MainCamera();
  Shape("Box", {0, 0, 3}, {1, 0, 0, 1});
  t.Frames(1);
  render->RequestScreenshot(shot.string());
  // The request is only noted; the file is written while the next frame is presented.
  EXPECT_FALSE(fs::exists(shot));
  t.Frames(1);
  EXPECT_TRUE(fs::exists(shot));
  EXPECT_TRUE(t.log().Contains("Screenshot written: " + shot.string()));
}

TEST_F(OffscreenTest, ClosingTheWindowEndsTheRun) {
  SDL_Event other{};
  other.type = SDL_WINDOWEVENT;
  other.window.event = SDL_WINDOWEVENT_CLOSE;
  // One more than our window's id, so the event carries an id that is not ours.
  other.window.windowID = SDL_GetWindowID(render->window()) + 1;
  render->HandleEvent(other);
  EXPECT_FALSE(t->quitRequested()) << "another window's event";
  SDL_Event close = other;
  close.window.windowID = SDL_GetWindowID(render->window());
  render->HandleEvent(close);
  EXPECT_TRUE(t->quitRequested());
  // Closing the window is an ordinary end of the run, not an error.
  EXPECT_EQ(0, t->exitCode());
}

TEST_F(OffscreenTest, TheSampleSceneDraws) {
  ASSERT_TRUE(t->LoadSceneNow("RenderSample"));
  // Gives the scene's particle systems time to fill up for the count below.
  t.Frames(30);
  Capture();
  EXPECT_TRUE(t.log().lines.size() == 1 && t.log().Contains("Screenshot written")) << t.log().lines.front();
  EXPECT_GT(render->stats().particles, 10);
  // The mech stands in the middle, between sky above and ground below.
  const Rgb sky = Pixel(160, 3), ground = Pixel(160, 176);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_NE(sky.b, ground.b);
}

// Terrain, shapes, detail textures, a lamp and a glowing beacon: every asset found, and drawn.
TEST_F(OffscreenTest, TheLookSampleDraws) {
  ASSERT_TRUE(t->LoadSceneNow("LookSample"));
  t.Frames(3);
  Capture();
  EXPECT_TRUE(t.log().lines.size() == 1 && t.log().Contains("Screenshot written")) << t.log().lines.front();
  EXPECT_EQ(2, render->stats().halos) << "the lamp and the beacon glow";
  const Rgb sky = Pixel(160, 3), sand = Pixel(160, 170);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(sand.r, sand.b + 40);
  // Starts at a height the terrain does not have here, so the 0 expected below must have been
  // written by HeightUnder.
  float ground = 1;
  EXPECT_TRUE(Terrain::HeightUnder({0, 0, 0}, ground));
  EXPECT_FLOAT_EQ(0, ground) << "the props stand on the level play area";
}

TEST(NullRenderTest, KeepsTheScreenSizeAndRefusesScreenshots) {
  TestRuntime t;
  // The mode is left at its default, which makes neither a window nor a GL context.
  RenderOptions options;
  options.width = 800;
  options.height = 600;
  auto& render = t->AddService(std::make_unique<RenderSystem>(options));
  EXPECT_FALSE(render.hasGL());
  EXPECT_EQ(nullptr, render.window());
  EXPECT_EQ(800, render.ScreenWidth());
  EXPECT_EQ(600, render.ScreenHeight());
  // Without a window the camera still gets its pixel size from the width and height in the
  // options.
  EXPECT_EQ(Vec4(0, 0, 800, 600), t->CreateObject("cam")->AddComponent<Camera>()->pixelRect());
  // Only y is flipped: 600 - 10 = 590.
  EXPECT_EQ(Vec2(10, 590), render.WindowToScreenPoint({10, 10})) << "window y runs down, screen y up";
  t.Frames(2);
  EXPECT_FALSE(render.Screenshot("never.png"));
  EXPECT_FALSE(fs::exists("never.png"));
  EXPECT_TRUE(t.log().Contains("Screenshot never.png not written: no GL context"));
  const RenderSystem::TextureView grid = render.Texture("grid");
  // No GL texture exists, so the name is 0, but the size is still reported for code that lays
  // things out by it.
  EXPECT_EQ(0u, grid.glName);
  EXPECT_EQ(256, grid.width);
}

TEST(NullRenderTest, TheSampleSceneLoadsWithEveryAssetFound) {
  RegisterRenderTypes();
  TestRuntime t("render");
  auto& render = t->AddService(std::make_unique<RenderSystem>());
  ASSERT_TRUE(t->LoadSceneNow("RenderSample")) << (t.log().lines.empty() ? "" : t.log().lines.back());
  // Called directly, so the draw list gets built without a frame having to run.
  render.BuildDrawList();
  // The streamed message is evaluated only when the check fails, and then there is a first line to
  // print.
  EXPECT_TRUE(t.log().lines.empty()) << t.log().lines.front();
  EXPECT_GE(render.drawList().instances().size(), 20u);
  ASSERT_NE(nullptr, Camera::main());
  EXPECT_EQ("Main Camera", Camera::main()->gameObject().name());
}

}  // namespace
}  // namespace ih::test
