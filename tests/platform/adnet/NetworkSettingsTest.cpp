// How each network behaves (latency, fill, failure, frequency cap) comes from the stored settings, a run's
// overrides win over them, and a wrong override is refused with a message.
#include <gtest/gtest.h>

#include "platform/adnet/NetworkBehaviour.h"
#include "platform/persist/SettingsStore.h"

namespace ih {
namespace {

TEST(NetworkSettingsTest, StoredSettingsAndRunOverridesDecideLatencyFillAndFailure) {
  SettingsStore stored(std::make_shared<Database>(""));
  AdNetworkSettings settings(&stored);
  // A copy of the values at this moment; later changes to the store show only after Of is asked
  // again, as is done below.
  NetworkBehaviour admob = settings.Of(AdNetwork::AdMob, AdFormat::Native);
  EXPECT_FLOAT_EQ(AdNetworkSettings::DefaultLatency(AdNetwork::AdMob), admob.latency);
  EXPECT_FLOAT_EQ(1, admob.fill);
  EXPECT_FALSE(admob.fails);

  // Stored keys take the form AdNet.<Network>.<Setting>, while overrides drop the AdNet prefix.
  // The list allows a space after the comma, as the rewarded check shows.
  stored.SetString("AdNet.AdMob.Fail", "native, rewarded");
  stored.SetFloat("AdNet.AdMob.Fill", 7);  // kept within 0..1
  // A negative latency is raised to 0, just as the fill of 7 is lowered to 1: out-of-range values
  // are clamped and not refused.
  stored.SetFloat("AdNet.AdMob.Latency", -3);
  admob = settings.Of(AdNetwork::AdMob, AdFormat::Native);
  EXPECT_TRUE(admob.fails);
  EXPECT_FLOAT_EQ(1, admob.fill);
  EXPECT_FLOAT_EQ(0, admob.latency);
  EXPECT_TRUE(settings.Of(AdNetwork::AdMob, AdFormat::Rewarded).fails);
  EXPECT_FALSE(settings.Of(AdNetwork::AdMob, AdFormat::Interstitial).fails);
  EXPECT_FALSE(settings.Of(AdNetwork::AudienceNetwork, AdFormat::Native).fails) << "one network only";

  std::string error;
  // An empty value is still an override: it replaces the stored "native, rewarded" with no formats
  // at all, so native stops failing although the store is unchanged.
  ASSERT_TRUE(settings.Override("AdMob.Fail=", error)) << error;
  ASSERT_TRUE(settings.Override("StartApp.Fail=all", error)) << error;
  ASSERT_TRUE(settings.Override("UnityAds.Latency=2.5", error)) << error;
  EXPECT_FALSE(settings.Of(AdNetwork::AdMob, AdFormat::Native).fails) << "the run's value wins";
  EXPECT_TRUE(settings.Of(AdNetwork::StartApp, AdFormat::Interstitial).fails);
  EXPECT_FLOAT_EQ(2.5f, settings.Of(AdNetwork::UnityAds, AdFormat::Rewarded).latency);

  EXPECT_FLOAT_EQ(90, settings.Of(AdNetwork::AppLovin, AdFormat::Interstitial).minInterval)
      << "the default cap";
  // Walks the order of precedence for one setting: the default 90, then the stored 30, then the
  // override 0. The 0 must win as a real value and not be taken for "not set".
  stored.SetFloat("AdNet.AppLovin.MinInterval", 30);
  EXPECT_FLOAT_EQ(30, settings.Of(AdNetwork::AppLovin, AdFormat::Interstitial).minInterval);
  ASSERT_TRUE(settings.Override("AppLovin.MinInterval=0", error)) << error;
  EXPECT_FLOAT_EQ(0, settings.Of(AdNetwork::AppLovin, AdFormat::Interstitial).minInterval);
}

TEST(NetworkSettingsTest, AWrongOverrideIsRefusedAndSaysWhy) {
  AdNetworkSettings settings;
  // Each entry breaks one part of the form: no setting or value, a network name in the wrong case,
  // an unknown setting, text for a number, an unknown format.
  const std::pair<const char*, const char*> wrong[] = {
      {"AdMob", "expected <Network>.<Setting>=<value>"},
      {"Admob.Fail=native", "unknown network 'Admob'"},
      {"AdMob.Speed=1", "unknown setting 'Speed'"},
      {"AdMob.Fill=lots", "Fill takes a number"},
      {"AdMob.MinInterval=soon", "MinInterval takes a number"},
      {"AdMob.Fail=banner", "Fail takes all, or interstitial, rewarded and native"},
  };
  for (const auto& [text, message] : wrong) {
    // Fresh for each entry, so a message left by an earlier one cannot satisfy the search. The
    // search accepts further text around the expected part.
    std::string error;
    EXPECT_FALSE(settings.Override(text, error)) << text;
    EXPECT_NE(std::string::npos, error.find(message)) << text << ": " << error;
  }
  // A refused override must leave the settings as they were, including the Fail list that the last
  // entry tried to set.
  EXPECT_FALSE(settings.Of(AdNetwork::AdMob, AdFormat::Native).fails);
}

}  // namespace
}  // namespace ih
