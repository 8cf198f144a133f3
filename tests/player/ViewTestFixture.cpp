#include "ViewTestFixture.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "player/MouseRotator.h"
#include "player/RerazuroCameraController.h"
#include "player/RerazuroCameraZoom.h"
#include "player/RerazuroFollowTargetPos.h"
#include "player/SmoothLookAt.h"
#include "player/TargetFollow.h"

namespace game::test {

using namespace ih;

ViewTest::ViewTest() {
  TypeRegistry& types = TypeRegistry::Global();
  types.Register<RerazuroCameraController>("RerazuroCameraController");
  types.Register<RerazuroCameraZoom>("RerazuroCameraZoom");
  types.Register<RerazuroFollowTargetPos>("RerazuroFollowTargetPos");
  types.Register<MouseRotator>("MouseRotator");
  types.Register<SmoothLookAt>("SmoothLookAt");
  types.Register<TargetFollow>("TargetFollow");
}

void ViewTest::Play(const std::string& text) {
  std::string error;
  auto script = InputScript::Parse(text, "test.txt", error);
  ASSERT_TRUE(script) << error;
  input.SetScript(std::move(*script));
}

GameObject* ViewTest::Make(const char* name, Vec3 position, GameObject* parent) {
  GameObject* obj = t->CreateObject(name, parent);
  obj->transform().SetPosition(position);
  return obj;
}

void ExpectNear(Vec3 expected, Vec3 actual, float tolerance) {
  EXPECT_NEAR(expected.x, actual.x, tolerance);
  EXPECT_NEAR(expected.y, actual.y, tolerance);
  EXPECT_NEAR(expected.z, actual.z, tolerance);
}

float TurnAbout(Vec3 axis, Vec3 from, Vec3 to) {
  return glm::degrees(std::atan2(glm::dot(glm::cross(from, to), axis), glm::dot(from, to)));
}

}  // namespace game::test
