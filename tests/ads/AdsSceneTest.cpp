/*
 * Loads scenes one after another and checks that a single sequencer keeps serving requests across
 * them. The fakes are installed once, in the sequencer of the first scene, so a call that reaches
 * the journal after a scene change proves that the same object answered. Its identifiers and its
 * place in the plan have to survive as well.
 */
#include <gtest/gtest.h>

#include "ads/AdsSequence.h"
#include "ads/AdsTypes.h"
#include "ads/FakeAdapters.h"
#include "platform/persist/SettingsStore.h"
#include "support/TestRuntime.h"

namespace game::test {
namespace {

// Counts the objects in the world instead of trusting AdsSequence::instance, which would not
// reveal a second copy left alive.
int SequencersInTheWorld(const ih::Runtime& rt) {
  int count = 0;
  for (const ih::GameObject* obj : rt.objects()) count += obj->GetComponent<AdsSequence>() != nullptr;
  return count;
}

TEST(AdsSceneTest, TheFirstSequencerOutlivesScenesAndALaterCopyIsDiscarded) {
  RegisterAdsTypes();
  ih::test::TestRuntime t("ads");
  t->AddService(std::make_unique<ih::SettingsStore>(std::make_shared<ih::Database>(""))).SetInt("Policy", 2);
  ASSERT_TRUE(t->LoadSceneNow("AdsFirst"));
  t.Frames(1);
  AdsSequence* first = AdsSequence::instance.get();
  ASSERT_TRUE(first);
  EXPECT_EQ("first-unit", first->AdIdList.AdmobInterstitialAdUnitID);
  AdJournal journal;
  InstallFakes(*first, journal);
  // The first request uses entry 0 before the scene changes. The second must go on to entry 1, so
  // the journal reads AdMob, Unity; a lost position would give AdMob twice.
  first->InspectorInterstitialAdsInit({"ADMOBINTERSTITIAL", "UNITYADS"}, 1);
  first->ShowInterstitialAds(1);

  ASSERT_TRUE(t->LoadSceneNow("AdsSecond"));
  t.Frames(1);
  EXPECT_EQ(first, AdsSequence::instance.get());
  EXPECT_EQ("first-unit", AdsSequence::instance->AdIdList.AdmobInterstitialAdUnitID);
  EXPECT_TRUE(t->Find("AdsManager"));
  EXPECT_FALSE(t->Find("LaterAdsManager"));
  EXPECT_FALSE(t->Find("MenuThing"));
  EXPECT_TRUE(t->Find("LevelThing"));
  EXPECT_EQ(1, SequencersInTheWorld(t.rt()));

  // Requests keep reaching the first sequencer, whose rotation goes on.
  AdsSequence::instance->ShowInterstitialAds(1);
  EXPECT_EQ((std::vector<std::string>{"AdMob", "Unity"}), journal.calls);

  ASSERT_TRUE(t->LoadSceneNow("AdsFirst"));  // back to the scene the sequencer came from
  t.Frames(1);
  EXPECT_EQ(first, AdsSequence::instance.get());
  EXPECT_EQ(1, SequencersInTheWorld(t.rt()));
}

}  // namespace

}  // namespace game::test
