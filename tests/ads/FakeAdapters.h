// Scripted network adapters: every call is written to a shared journal, and show requests are answered
// in turn from a list of results (then with `otherwise`), whichever network is asked.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdAdapter.h"
#include "ads/AdsSequence.h"

namespace game::test {

// One journal serves all the fakes, so `calls` keeps the order of requests across networks.
struct AdJournal {
  std::vector<std::string> calls;
  std::deque<bool> results;
  bool otherwise = true;

  // With results {false, true} and `otherwise` true, the first network asked fails, the second
  // shows, and so does any asked later.
  bool Answer() {
    if (results.empty()) return otherwise;
    const bool shown = results.front();
    results.pop_front();
    return shown;
  }
};

// Keeps a reference to the journal, which must therefore be alive whenever the fake is called.
class FakeAd : public AdAdapter {
 public:
  FakeAd(AdJournal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void Initialize(const std::string& id) override { journal_.calls.push_back(name_ + " init " + id); }
  bool Show() override {
    // Written before the answer is drawn, so a refused request appears in the journal too.
    journal_.calls.push_back(name_);
    return journal_.Answer();
  }

 private:
  AdJournal& journal_;
  std::string name_;
};

class FakeRewardedAd : public RewardedAdAdapter {
 public:
  FakeRewardedAd(AdJournal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void Initialize(const std::string& id) override { journal_.calls.push_back(name_ + " init " + id); }
  bool Show() override {
    journal_.calls.push_back(name_);
    return journal_.Answer();
  }
  // Records the request but leaves the ready flags alone; a test that needs one true sets it
  // itself.
  void Loadreward() override { journal_.calls.push_back(name_ + " load"); }

 private:
  AdJournal& journal_;
  std::string name_;
};

class FakeUnityAds : public UnityAdsAdapter {
 public:
  explicit FakeUnityAds(AdJournal& journal) : journal_(journal) {}
  void Initialize(const std::string& id) override { journal_.calls.push_back("Unity init " + id); }
  bool Show() override {
    journal_.calls.push_back("Unity");
    return journal_.Answer();
  }
  bool ShowRewardedAd(const std::string& zone) override {
    // The zone sets a rewarded request apart from an interstitial in the journal: "Unity
    // rewardedVideo" against plain "Unity".
    journal_.calls.push_back("Unity " + zone);
    return journal_.Answer();
  }
  void Loadreward() override { journal_.calls.push_back("Unity load"); }

 private:
  AdJournal& journal_;
};

// Call it after the sequencer has made its own adapters, which are destroyed here as the fakes
// take their place. The names given are the ones the tests expect in the journal, such as
// "AdMobRewarded load", so renaming one means changing those lists.
inline void InstallFakes(AdsSequence& ads, AdJournal& journal) {
  ads.admob = std::make_unique<FakeAd>(journal, "AdMob");
  ads.admobrewarded = std::make_unique<FakeRewardedAd>(journal, "AdMobRewarded");
  ads.unity = std::make_unique<FakeUnityAds>(journal);
  ads.applovin = std::make_unique<FakeAd>(journal, "AppLovin");
  ads.fb = std::make_unique<FakeAd>(journal, "FbInterstitial");
  ads.fbRewarded = std::make_unique<FakeRewardedAd>(journal, "FbRewarded");
  ads.startapp = std::make_unique<FakeAd>(journal, "StartApp");
}

}  // namespace game::test
