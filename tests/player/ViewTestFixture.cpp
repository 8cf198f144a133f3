/*
 * Supplies the camera and view tests with their shared helpers: registered player types, input
 * played from text, placed objects, and vector and angle checks.
 */
#include "ViewTestFixture.h"

#include <cmath>

#include "player/PlayerTypes.h"

namespace game::test {

using namespace ih;

ViewTest::ViewTest() {
  RegisterPlayerTypes();
}

void ViewTest::Play(const std::string& text) {
  std::string error;
  auto script = InputScript::Parse(text, "test.txt", error);
  // A failed assertion leaves only this function, so the test carries on with the earlier script
  // but is marked as failed.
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
  // The lengths of `from` and `to` cancel out, but `axis` must be a unit vector perpendicular to
  // both.
  return glm::degrees(std::atan2(glm::dot(glm::cross(from, to), axis), glm::dot(from, to)));
}

}  // namespace game::test
