// A runtime for the hover-bike's tests: physics, scripted input, the interface, silent sound and an
// in-memory settings store, every type of the game registered, a floor and the real Bike template.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/BikeController.h"
#include "store/PlayerIAP.h"
#include "support/TestRuntime.h"

namespace game::test {

class BikeTest : public ::testing::Test {
 public:
  static constexpr float kFrame = 1.0f / 60;

  BikeTest();

  // A fixed floor whose top is at y = 0, `size` across.
  ih::GameObject* Floor(float size = 400);
  // A fixed box: `size` around `centre`, turned by `degrees` about x (a ramp rises towards +z for
  // negative angles).
  ih::GameObject* Block(ih::Vec3 centre, ih::Vec3 size, float degrees = 0);
  // The Bike template at `position`, facing +z, settled on its springs, ridden.
  BikeController& Bike(ih::Vec3 position = ih::Vec3(0));
  // The committed stats of character 0 in the run's stats asset (the bike reads them when switched on).
  IAPItem& Stats();
  // Plays an input script; its frame numbers count from the next frame.
  void Play(const std::string& script);
  void Seconds(float seconds) { t.Seconds(seconds, kFrame); }
  // Rides with `input` for `steps` physics steps (whole frames of 1/60 s, the last one may run over).
  void Ride(BikeController& bike, const BikeInput& input, int steps);

  ih::test::TestRuntime t{"player"};
  ih::InputSystem& input;
  ih::PhysicsWorld& physics;
  ih::AudioSystem& audio;
};

}  // namespace game::test
