// A level scene for the game manager's tests: tests/data/level/scenes/Level.json, loaded after the
// chosen level and character are stored, with an in-memory settings store and the recording sound device.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "level/MyGameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/persist/SettingsStore.h"
#include "support/TestRuntime.h"

namespace game::test {

// The component types a level scene is made of.
void RegisterLevelTestTypes();

class LevelTest : public ::testing::Test {
 protected:
  // Frames of 1/8 s: exact in binary, so waits of whole and half seconds end on a frame.
  static constexpr float kStep = 0.125f;

  LevelTest();

  // Stores "CurrentLevel" and "PlayerIndex", loads the scene and (unless told not to) runs its first frame.
  MyGameManager& LoadLevel(int level = 1, int player = 0, bool firstFrame = true);
  MyGameManager& gm() { return *MyGameManager::instance; }
  // Any object of the world by name, active or not; fails the test when there is none.
  ih::GameObject& Named(const std::string& name);
  int CountNamed(const std::string& name);
  // The nine objects of the switchboard in its order, as '1' (active) and '0'.
  std::string Board();
  void Seconds(float seconds) { t.Seconds(seconds, kStep); }
  const std::vector<ih::PlayedSound>& played() { return audio.nullDevice()->played(); }

  ih::test::TestRuntime t{"level"};
  ih::SettingsStore& settings;
  ih::AudioSystem& audio;
};

}  // namespace game::test
