// Camera maths in our frame (y up, +z forward, +x right) and the choice of the main camera.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/RenderWorld.h"
#include "support/TestRuntime.h"

namespace ih::test {
namespace {

// Cameras at chosen poses convert between world, viewport (0 to 1) and pixel coordinates, and the
// results are checked against each other and against the camera's own axes. The pixel numbers rest
// on the 1280 by 720 screen that SetUp puts into the shared RenderWorld. CameraPoseTest repeats
// two checks over three perspective and two orthographic poses, while the other tests use cases
// that can be worked out by hand. The last one follows Camera::main() as cameras are tagged,
// switched off and destroyed.
void ExpectNear(Vec3 expected, Vec3 actual, float tolerance = 1e-4f) {
  EXPECT_NEAR(expected.x, actual.x, tolerance);
  EXPECT_NEAR(expected.y, actual.y, tolerance);
  EXPECT_NEAR(expected.z, actual.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRenderTypes();
    RenderWorld::Current().SetScreenSize(1280, 720);
  }
  Camera* MakeCamera(const char* name, Vec3 position = Vec3(0), Vec3 euler = Vec3(0)) {
    GameObject* obj = t->CreateObject(name);
    obj->transform().SetPosition(position);
    obj->transform().SetEulerAngles(euler);
    return obj->AddComponent<Camera>();
  }
  // Made anew for each test, as gtest builds a new fixture each time; the main camera test relies
  // on starting with no cameras.
  TestRuntime t;
};

struct Pose {
  Vec3 position;
  Vec3 euler;
  bool orthographic;
};

// WithParamInterface adds GetParam() to the fixture, so the pose tests can use MakeCamera too.
class CameraPoseTest : public CameraTest, public ::testing::WithParamInterface<Pose> {};

TEST_P(CameraPoseTest, CentreRayAndCentrePointFollowTheForwardAxis) {
  Camera* cam = MakeCamera("cam", GetParam().position, GetParam().euler);
  cam->orthographic = GetParam().orthographic;
  const Transform& tr = cam->transform();

  const Ray ray = cam->ViewportPointToRay({0.5f, 0.5f});
  ExpectNear(tr.forward(), ray.direction);
  // Rays start on the near plane, not at the eye, so a distance along the centre ray is
  // nearClipPlane shorter than the distance from the camera.
  ExpectNear(tr.position() + tr.forward() * cam->nearClipPlane, ray.origin);
  const Ray screenRay = cam->ScreenPointToRay({640, 360});
  ExpectNear(ray.direction, screenRay.direction);

  const Vec3 ahead = tr.position() + tr.forward() * 7.0f;
  // z is the distance ahead in world units, 7 here, not a 0 to 1 depth. Pixel values are larger
  // than viewport ones and so is their rounding error, hence the wider tolerance.
  ExpectNear({640, 360, 7}, cam->WorldToScreenPoint(ahead), 1e-3f);
  ExpectNear({0.5f, 0.5f, 7}, cam->WorldToViewportPoint(ahead));
}

TEST_P(CameraPoseTest, ScreenPointsAndRaysAgree) {
  Camera* cam = MakeCamera("cam", GetParam().position, GetParam().euler);
  cam->orthographic = GetParam().orthographic;
  // Two opposite corners and two uneven points: a flipped or swapped axis would go unnoticed at
  // the centre.
  const Vec2 pixels[] = {{0, 0}, {1280, 720}, {100, 650}, {1000, 20}};
  for (Vec2 pixel : pixels) {
    const Vec3 world = cam->ScreenToWorldPoint({pixel.x, pixel.y, 12});
    const Vec3 back = cam->WorldToScreenPoint(world);
    ExpectNear({pixel.x, pixel.y, 12}, back, 2e-3f);
    // The ray through the pixel passes through the point it names.
    const Ray ray = cam->ScreenPointToRay(pixel);
    // Measured from the ray's origin, not the camera's position: in an orthographic view the rays
    // are parallel and each starts at its own place.
    const Vec3 toPoint = world - ray.origin;
    ExpectNear(glm::normalize(toPoint), ray.direction, 1e-4f);
  }
}

// The fourth pose looks straight along the vertical axis, where a view matrix built from the
// world's up direction would have no sideways axis.
INSTANTIATE_TEST_SUITE_P(Poses, CameraPoseTest,
                         ::testing::Values(Pose{{0, 0, 0}, {0, 0, 0}, false},
                                           Pose{{3, 2, -6}, {10, 0, 0}, false},
                                           Pose{{-4, 1, 9}, {-20, 135, 5}, false},
                                           Pose{{0, 30, 0}, {90, 0, 0}, true},
                                           Pose{{5, 5, 5}, {30, 60, 0}, true}));

TEST_F(CameraTest, RightOfTheCameraIsRightOnScreenAndUpIsUp) {
  Camera* cam = MakeCamera("cam");
  const Vec3 right = cam->WorldToScreenPoint({1, 0, 5});
  const Vec3 up = cam->WorldToScreenPoint({0, 1, 5});
  EXPECT_GT(right.x, 640);
  EXPECT_NEAR(360, right.y, 1e-3f);
  EXPECT_GT(up.y, 360);
  // A positive turn about y takes +z towards +x: a camera turned by 90 degrees looks along +x.
  cam->transform().SetEulerAngles({0, 90, 0});
  ExpectNear({1, 0, 0}, cam->ViewportPointToRay({0.5f, 0.5f}).direction);
  // The point was 45 degrees to the right before the turn; now it is 5 ahead and 5 to the left.
  EXPECT_LT(cam->WorldToViewportPoint({5, 0, 5}).x, 0.5f) << "+z is now on the camera's left";
}

TEST_F(CameraTest, FieldOfViewSpansTheViewportHeight) {
  Camera* cam = MakeCamera("cam");
  cam->fieldOfView = 90;
  // At distance 1 the top edge of a 90 degree view is 1 unit up.
  EXPECT_NEAR(1.0f, cam->WorldToViewportPoint({0, 1, 1}).y, 1e-4f);
  cam->orthographic = true;
  // Half the height of the view at any distance: y = 4 is the top edge even at z = 50, and the
  // right edge is at 4 * 1280 / 720 = 7.11.
  cam->orthographicSize = 4;
  EXPECT_NEAR(1.0f, cam->WorldToViewportPoint({0, 4, 50}).y, 1e-4f);
  EXPECT_NEAR(1.0f, cam->WorldToViewportPoint({4 * 1280.0f / 720.0f, 0, 50}).x, 1e-4f);
}

TEST_F(CameraTest, ViewportRectPlacesTheCameraInACorner) {
  Camera* cam = MakeCamera("minimap");
  cam->rect = {0.75f, 0.75f, 0.25f, 0.25f};
  // The rect holds fractions of the screen from the bottom left: 0.75 * 1280 = 960, 0.75 * 720 =
  // 540, and a quarter of each side is 320 by 180.
  EXPECT_EQ(Vec4(960, 540, 320, 180), cam->pixelRect());
  EXPECT_NEAR(320.0f / 180.0f, cam->aspect(), 1e-5f);
  // Screen points count from the corner of the whole screen, not of the rect: 960 + 320 / 2 = 1120
  // and 540 + 180 / 2 = 630.
  const Vec3 centre = cam->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(1120, centre.x, 1e-3f);
  EXPECT_NEAR(630, centre.y, 1e-3f);
  ExpectNear(cam->transform().forward(), cam->ScreenPointToRay({1120, 630}).direction);
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithViewportPoints) {
  Camera* cam = MakeCamera("cam", {1, 2, 3}, {15, 40, 0});
  const Vec3 world{4, 1, 12};
  const Vec4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * Vec4(world, 1);
  const Vec3 viewport = cam->WorldToViewportPoint(world);
  // Dividing by w gives -1 to 1 across the view, which * 0.5 + 0.5 turns into 0 to 1: 0.2 becomes
  // 0.6.
  EXPECT_NEAR(viewport.x, clip.x / clip.w * 0.5f + 0.5f, 1e-4f);
  EXPECT_NEAR(viewport.y, clip.y / clip.w * 0.5f + 0.5f, 1e-4f);
  EXPECT_GT(clip.w, 0) << "points in front of the camera are in front in clip space";
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneElseTheFirstEnabled) {
  EXPECT_EQ(nullptr, Camera::main());
  Camera* first = MakeCamera("first");
  Camera* second = MakeCamera("second");
  EXPECT_EQ(first, Camera::main());

  Camera* tagged = MakeCamera("tagged");
  tagged->gameObject().SetTag("MainCamera");
  EXPECT_EQ(tagged, Camera::main());

  // A disabled camera and one on an inactive object both drop out of the choice, even when tagged.
  tagged->SetEnabled(false);
  EXPECT_EQ(first, Camera::main());
  first->gameObject().SetActive(false);
  EXPECT_EQ(second, Camera::main());
  tagged->SetEnabled(true);
  EXPECT_EQ(tagged, Camera::main());
  tagged->gameObject().SetActive(false);
  EXPECT_EQ(second, Camera::main());

  first->gameObject().SetActive(true);
  EXPECT_EQ(second, Camera::main()) << "re-enabled cameras join at the end";
  EXPECT_EQ(2u, Camera::allCameras().size());
  t->Destroy(&second->gameObject());
  // A frame runs before the check. With second destroyed and tagged still inactive, first is the
  // only one left.
  t.Frames(1);
  EXPECT_EQ(first, Camera::main());
}

}  // namespace
}  // namespace ih::test
