// A store screen built in code: three characters (each with a plate that takes paint jobs), their pilot
// (whose jacket takes skins), the store's panels and labels, five stat panels laid out as the store
// expects (children 0 and 5 lock markers, 3 decrease, 4 increase, the selection button with its caption)
// and the paint job and pilot skin rows, over in-memory settings and currency stores (or stores in a
// folder) and the ad service (which carries rewarded-video events to the main loop). The liveries are
// tests/data/store/data/TestLiveries.json.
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

// The customize row of one kind: its name and price labels and its button with its caption.
struct LiveryRow {
  ih::Text* name = nullptr;
  ih::Text* price = nullptr;
  ih::Button* button = nullptr;
  ih::Text* caption = nullptr;
};

class StoreTest : public ::testing::Test {
 protected:
  // Editor values of every character: price 500, stats 50 (lean 3), upgrade prices 100, paint jobs 200,
  // pilot skins 300.
  StoreTest();

  // Puts the screen over stores kept in `folder` in place of the ones in memory (the fixture's `settings`
  // and `currency` stay on those); before Open().
  struct Stores {
    ih::SettingsStore& settings;
    ih::CurrencyStore& currency;
  };
  Stores UseFolder(const std::string& folder);

  // Sets the balance of an installation that already had its starting cash.
  void SetCash(int cash);
  int Cash() { return currency.GetBalance("cash"); }
  // Wakes the store and runs its first frame.
  void Open();
  void Frame() { t.Frames(1); }
  // Presses selection button k as the player would.
  void Press(int k);
  // The material of a character's plate and of the pilot's jacket.
  const std::string& Plate(int character) const;
  const std::string& Jacket() const;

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
  ih::GameObject* purchaseFailed = nullptr;
  ih::GameObject* pilot = nullptr;
  std::array<StatPanel, InAppPurchase::kStats> panels;
  LiveryRow paintRow, skinRow;
  InAppPurchase* store = nullptr;

 private:
  ih::GameObject* Make(const std::string& name, ih::GameObject* parent = nullptr, bool active = true);
  ih::Text* Label(const std::string& name, ih::GameObject* parent = nullptr);
  ih::Button* MakeButton(const std::string& name, ih::GameObject* parent);
  StatPanel MakeStatPanel(const std::string& panelName);
  LiveryRow MakeLiveryRow(const std::string& rowName, ih::GameObject* parent);
  ih::GameObject* Dressed(const std::string& name, const char* material, LiveryKind kind);
};

}  // namespace game::test
