// A store screen built in code: three characters, the store's panels and labels, five stat panels laid
// out as the store expects (children 0 and 5 lock markers, 3 decrease, 4 increase, the selection button
// with its caption) and two texture buttons, over in-memory settings and currency stores and the ad
// service (which carries rewarded-video events to the main loop).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/adnet/AdService.h"
#include "platform/audio/AudioSystem.h"
#include "platform/persist/CurrencyStore.h"
#include "platform/persist/SettingsStore.h"
#include "store/InAppPurchase.h"
#include "support/TestRuntime.h"

namespace game::test {

struct StatPanel {
  ih::GameObject* panel = nullptr;
  ih::Button* button = nullptr;
  ih::Text* caption = nullptr;
  ih::GameObject* firstMarker = nullptr;
  ih::GameObject* secondMarker = nullptr;
  ih::GameObject* decrease = nullptr;
  ih::GameObject* increase = nullptr;
  ih::Image* fill = nullptr;
};

class StoreTest : public ::testing::Test {
 protected:
  // Editor values of every character: price 500, stats 50 (lean 3), upgrade prices 100, textures 200, 300.
  StoreTest();

  // Sets the balance of an installation that already had its starting cash.
  void SetCash(int cash);
  int Cash() { return currency.GetBalance("cash"); }
  // Wakes the store and runs its first frame.
  void Open();
  void Frame() { t.Frames(1); }
  // Presses selection button k as the player would.
  void Press(int k);

  ih::test::TestRuntime t{"store"};
  std::shared_ptr<ih::Database> database = std::make_shared<ih::Database>("");
  ih::SettingsStore& settings;
  ih::CurrencyStore& currency;
  ih::AudioSystem& audio;
  // Hands the rewarded-video events from the networks' threads to the store on the main loop.
  ih::AdService& ads;

  ih::GameObject* camera = nullptr;
  std::vector<ih::GameObject*> characters;
  ih::GameObject* buyButton = nullptr;
  ih::GameObject* playButton = nullptr;
  ih::GameObject* buyCanvas = nullptr;
  ih::GameObject* notEnough = nullptr;
  ih::GameObject* instructionPanel = nullptr;
  ih::GameObject* tutorial = nullptr;
  std::array<StatPanel, InAppPurchase::kStats> panels;
  InAppPurchase* store = nullptr;

 private:
  ih::GameObject* Make(const std::string& name, ih::GameObject* parent = nullptr, bool active = true);
  ih::Text* Label(const std::string& name, ih::GameObject* parent = nullptr);
  ih::Button* MakeButton(const std::string& name, ih::GameObject* parent);
  StatPanel MakeStatPanel(const std::string& panelName);
};

}  // namespace game::test
