// A game runtime for the advertising tests: stored settings (the privacy notice agreed to), reachability
// forced as the test says, the HTTP client, input and interface (headless), the desktop ad service with a
// small inventory whose networks all answer after 0.1 s, and the ad sequencer. Callbacks run on the
// service's own thread; Frames() waits for them after each frame, as a repeatable run of the game does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ads/AdsSequence.h"
#include "platform/adnet/AdService.h"
#include "platform/app/App.h"
#include "platform/app/HttpClient.h"
#include "platform/input/InputSystem.h"
#include "platform/persist/SettingsStore.h"
#include "platform/ui/UISystem.h"
#include "support/TestRuntime.h"

namespace game::test {

ih::AdCreative TestCreative(const std::string& id, ih::AdFormat format);

class AdsWorld {
 public:
  static constexpr float kDt = 0.05f;

  explicit AdsWorld(ih::Reachability reach = ih::Reachability::ReachableViaLocalAreaNetwork);
  ~AdsWorld();

  // Frames of 0.05 s; after each, the ad callbacks due have run.
  void Frames(int count);
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }
  // A sequencer made and started, the instance of the run.
  AdsSequence& Sequencer();
  // Presses a button of the interface (ad controls too) as a script does; false when none can be.
  bool Click(std::string_view name);
  void Override(const std::string& setting);

  ih::test::TestRuntime t{"ads"};
  ih::SettingsStore& settings;
  ih::App& app;
  ih::HttpClient& http;
  ih::InputSystem& input;
  ih::UISystem& ui;
  ih::AdService& service;
};

}  // namespace game::test
