/*
 * Sets up the services a bike needs, spawns blocks and bikes into that runtime, and advances it by
 * simulated time. Input reaches a bike in two ways: Play feeds a script to the input system, while
 * Ride hands a wish straight to the controller. Stats must be changed before the bike that should
 * show them is created.
 */
#include "BikeFixture.h"

#include <cmath>
#include <memory>

#include "Game.h"
#include "platform/input/InputScript.h"
#include "platform/persist/Database.h"
#include "platform/persist/SettingsStore.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/UISystem.h"
#include "store/PlayerIAPLibrary.h"

namespace game::test {

using namespace ih;

BikeTest::BikeTest()
    : input(t->AddService(std::make_unique<InputSystem>())),
      physics(t->AddService(std::make_unique<PhysicsWorld>())),
      audio(t->AddService(
          std::make_unique<AudioSystem>(AudioSystem::Options{.device = AudioSystem::DeviceKind::Null}))) {
  RegisterAllTypes();
  t->AddService(std::make_unique<SettingsStore>(std::make_shared<Database>("")));
  t->AddService(std::make_unique<UISystem>(&input));
}

GameObject* BikeTest::Floor(float size) {
  return Block({0, -0.5f, 0}, {size, 1, size});
}

GameObject* BikeTest::Block(Vec3 centre, Vec3 size, float degrees) {
  GameObject* block = t->CreateObject("Block");
  block->transform().SetPositionAndRotation(centre, EulerDegrees(degrees, 0, 0));
  block->AddComponent<BoxCollider>()->SetSize(size);
  return block;
}

// Puts the bike in the saddle state and lets a full second pass, so bikes made earlier in the same
// test ride on for that second too.
BikeController& BikeTest::Bike(Vec3 position) {
  GameObject* bike = t->Instantiate(TemplateRef{"Bike"}, position, kIdentity);
  EXPECT_NE(bike, nullptr) << (t.log().lines.empty() ? "" : t.log().lines.back());
  auto& controller = *bike->GetComponent<BikeController>();
  controller.SetRidden(true);
  Seconds(1);
  return controller;
}

IAPItem& BikeTest::Stats() {
  return PlayerIAPLibrary::Current().Get("PlayerIAP").mPlayer.at(0);
}

void BikeTest::Play(const std::string& script) {
  // Renumbers the script from the next frame this test runs.
  std::string renumbered;
  // Script frames are relative: with input.frame() at 100, "0 down w" becomes "101 down w". Lines
  // without a space are dropped.
  const int64_t base = input.frame() + 1;
  size_t start = 0;
  while (start < script.size()) {
    size_t end = script.find('\n', start);
    if (end == std::string::npos) end = script.size();
    const std::string line = script.substr(start, end - start);
    start = end + 1;
    const size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    renumbered += std::to_string(base + std::stoll(line.substr(0, space))) + line.substr(space) + "\n";
  }
  std::string error;
  auto parsed = InputScript::Parse(renumbered, "test input", error);
  ASSERT_TRUE(parsed) << error;
  input.SetScript(std::move(*parsed));
}

// The wish stays set after the return. As an example, 25 steps of 0.02 s run for 0.5 s, or 30
// frames.
void BikeTest::Ride(BikeController& bike, const BikeInput& wish, int steps) {
  bike.SetInput(wish);
  // 50 steps a second at 60 frames a second: five steps every six frames.
  Seconds(static_cast<float>(steps) * t->time().fixedDeltaTime);
}

}  // namespace game::test
