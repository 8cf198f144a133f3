// Runs of the game's front end over one saved-data folder. Each run is a fresh runtime, as after a
// restart, with the saved-data folder, the settings store, a silent audio system, the interface and an
// application service whose browser opener only records the addresses it is given. Scenes come from
// tests/data/frontend (small stand-ins) and then the game's assets.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/DataFolder.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/persist/SettingsStore.h"
#include "platform/ui/UISystem.h"
#include "support/TestRuntime.h"

namespace game::test {

// The platform's and the front end's component types.
void RegisterFrontendTestTypes();

class GameRun {
 public:
  // `withInput`: an input system too, which the interface reads, as in the program.
  explicit GameRun(const std::filesystem::path& folder, bool withInput = false);

  ih::test::TestRuntime t{"frontend"};
  ih::DataFolder& data;
  ih::SettingsStore& settings;
  ih::AudioSystem& audio;
  ih::InputSystem* input;  // null without
  ih::UISystem& ui;
  std::vector<std::string> opened;  // addresses handed to the browser

  // Loads a scene now and runs its first frame.
  void Enter(const std::string& scene);
  // Clicks a button or toggle as the pointer would; fails the test when none can be reached.
  void Click(const std::string& name);
  // Any object of that name, active or not; null when there is none.
  ih::GameObject* Object(const std::string& name);
};

class FrontendTest : public ::testing::Test {
 protected:
  FrontendTest();
  ~FrontendTest() override;

  // Ends the current run (if any) and starts a new one over the same saved data.
  GameRun& Restart();
  // Whether the runs Restart starts have an input system.
  bool withInput = false;
  std::filesystem::path SaveFile() const { return folder_ / "LevelData.dat"; }
  const std::filesystem::path& folder() const { return folder_; }

  std::unique_ptr<GameRun> run;

 private:
  std::filesystem::path folder_;
};

}  // namespace game::test
