/*
 * Gives front-end tests a temporary saved-data folder and runs of the game over it. FrontendTest
 * owns the folder and the current GameRun; Restart replaces the run but keeps the folder, so what
 * one run saved is there for the next. GameRun sets up the services and offers steps to enter a
 * scene, click and look up objects.
 */
#include "frontend/FrontendFixture.h"

#include <stdlib.h>

#include "ads/AdsTypes.h"
#include "frontend/FrontendTypes.h"
#include "platform/adnet/AdnetTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/persist/Database.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UITypes.h"

namespace game::test {

void RegisterFrontendTestTypes() {
  ih::RegisterUITypes();
  ih::RegisterRenderTypes();
  ih::RegisterAudioTypes();
  ih::RegisterAdnetTypes();  // the loading screen keeps what an ad promotes for after the level
  RegisterAdsTypes();        // the menu carries the ad sequencer
  RegisterFrontendTypes();
}

GameRun::GameRun(const std::filesystem::path& folder, bool withInput)
    : data(t->AddService(std::make_unique<ih::DataFolder>(folder.string()))),
      settings(t->AddService(
          std::make_unique<ih::SettingsStore>(std::make_shared<ih::Database>(folder.string())))),
      audio(t->AddService(std::make_unique<ih::AudioSystem>(
          ih::AudioSystem::Options{.device = ih::AudioSystem::DeviceKind::Null}))),
      input(withInput ? &t->AddService(std::make_unique<ih::InputSystem>()) : nullptr),
      ui(t->AddService(std::make_unique<ih::UISystem>(input))) {
  // The address is the last argument of the command. The lambda holds this, so the run must stay
  // at one place in memory, as it does behind FrontendTest's unique_ptr.
  t->AddService(std::make_unique<ih::App>([this](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  }));
}

void GameRun::Enter(const std::string& scene) {
  // A failed ASSERT leaves Enter but not the calling test, which goes on to its next line.
  ASSERT_TRUE(t->LoadSceneNow(scene)) << t.log().lines.back();
  t.Frames(1);
}

void GameRun::Click(const std::string& name) {
  std::string why;
  EXPECT_TRUE(ui.Click(name, why)) << why;
}

ih::GameObject* GameRun::Object(const std::string& name) {
  for (ih::GameObject* obj : t.rt().objects())
    if (obj->name() == name) return obj;
  return nullptr;
}

FrontendTest::FrontendTest() {
  RegisterFrontendTestTypes();
  std::string pattern = (std::filesystem::temp_directory_path() / "ih-frontend-XXXXXX").string();
  // mkdtemp replaces the six X's in the string itself, so the pattern must be writable.
  if (::mkdtemp(pattern.data())) folder_ = pattern;
  // This first run has no input system, since withInput is still false here; a test that wants one
  // sets it and calls Restart again.
  Restart();
}

FrontendTest::~FrontendTest() {
  // The run goes first, so its services are gone before their folder is deleted.
  run.reset();
  // With an error code, remove_all reports a failed deletion without throwing out of the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

GameRun& FrontendTest::Restart() {
  // Ends the old run before the new one is built; make_unique alone would have two runs over the
  // folder for a moment.
  run.reset();
  run = std::make_unique<GameRun>(folder_, withInput);
  return *run;
}

}  // namespace game::test
