// A runtime with an input system for the camera tests: scripted input, object helpers and vector checks.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "support/TestRuntime.h"

namespace game::test {

class ViewTest : public ::testing::Test {
 protected:
  ViewTest();

  // Plays an input script; its frame numbers count from the first frame this test runs.
  void Play(const std::string& text);
  ih::GameObject* Make(const char* name, ih::Vec3 position = ih::Vec3(0), ih::GameObject* parent = nullptr);

  ih::test::TestRuntime t;
  ih::InputSystem& input = t->AddService(std::make_unique<ih::InputSystem>());
};

void ExpectNear(ih::Vec3 expected, ih::Vec3 actual, float tolerance = 1e-4f);
// Signed angle in degrees from `from` to `to` about `axis` (positive turns +z toward +x about +y).
float TurnAbout(ih::Vec3 axis, ih::Vec3 from, ih::Vec3 to);

}  // namespace game::test
