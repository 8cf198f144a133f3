// A runtime with the desktop ad service behind the interface (headless), a tiny house-ad inventory and
// every network answering loads after 0.1 s. Callbacks run on the service's own thread as in the game;
// Frames() waits for them after each frame, so what they hand back runs in the next frame.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/adnet/AdService.h"
#include "platform/input/InputSystem.h"
#include "platform/persist/SettingsStore.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITypes.h"
#include "support/TestRuntime.h"

namespace ih::test {

inline AdCreative Creative(const std::string& id, AdFormat format) {
  AdCreative c;
  c.id = id;
  c.format = format;
  c.headline = id + " headline";
  c.body = id + " body";
  c.advertiser = id + " advertiser";
  c.socialContext = id + " social";
  c.callToAction = id + " action";
  c.closeLock = 1;
  c.duration = 2;
  return c;
}

class AdnetTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.05f;

  AdnetTest() {
    RegisterUITypes();
    std::string error;
    // The tests show interstitials back to back: the networks' frequency cap is off unless a test sets it.
    for (const char* network : {"AdMob", "AudienceNetwork", "UnityAds", "AppLovin", "StartApp"}) {
      EXPECT_TRUE(ads.settings().Override(std::string(network) + ".Latency=0.1", error)) << error;
      EXPECT_TRUE(ads.settings().Override(std::string(network) + ".MinInterval=0", error)) << error;
    }
    ads.inventory().Add(Creative("inter", AdFormat::Interstitial));
    ads.inventory().Add(Creative("video", AdFormat::Rewarded));
    ads.inventory().Add(Creative("native", AdFormat::Native));
  }

  // Frames of 0.05 s; after each, the callbacks due have run on the callback thread.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      t.Frames(1, kDt);
      ads.WaitForCallbacks();
    }
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }

  TestRuntime t;
  InputSystem& input = t->AddService(std::make_unique<InputSystem>());
  UISystem& ui = t->AddService(std::make_unique<UISystem>(&input, nullptr));
  // What the player owns (house ads do not promote it) and how the networks behave.
  SettingsStore& stored = t->AddService(std::make_unique<SettingsStore>(std::make_shared<Database>("")));
  AdService& ads = t->AddService(std::make_unique<AdService>(&stored));
};

}  // namespace ih::test
