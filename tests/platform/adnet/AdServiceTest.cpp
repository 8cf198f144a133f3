// Loads are answered after the network's latency in frame time, on the callback thread, with the reason
// when they fail; what the callbacks hand to the main loop runs there unless its sender has gone.
#include <atomic>
#include <chrono>
#include <thread>

#include "AdnetFixture.h"

namespace ih::test {
namespace {

// Written on the callback thread and read by the test after Frames has waited for the callbacks,
// which is why the plain strings need no lock.
struct Answer {
  std::atomic<int> calls{0};
  std::atomic<bool> onCallbackThread{false};
  std::string error;
  std::string creative;
};

using AdServiceTest = AdnetTest;

TEST_F(AdServiceTest, ALoadIsAnsweredOnTheCallbackThreadAfterItsLatency) {
  Answer answer;
  ads.RequestLoad(AdNetwork::AdMob, AdFormat::Interstitial, "unit", [&](const AdLoadResult& result) {
    answer.onCallbackThread = ads.OnCallbackThread();
    answer.creative = result.creative ? result.creative->id : "";
    // Counted last, so whoever sees calls at 1 also sees the other fields filled in.
    ++answer.calls;
  });
  Frames(1);
  EXPECT_EQ(0, answer.calls) << "0.1 s have not passed";
  // Makes three frames, 0.15 s in all: a frame beyond the 0.1 s latency, so rounding in the summed
  // frame times cannot decide the result.
  Frames(2);
  EXPECT_EQ(1, answer.calls);
  EXPECT_TRUE(answer.onCallbackThread);
  EXPECT_EQ("inter", answer.creative);
}

TEST_F(AdServiceTest, LoadsFailForAMissingUnitAFailingNetworkNoFillOrNoSuchAd) {
  std::string error;
  ASSERT_TRUE(ads.settings().Override("AudienceNetwork.Fail=native", error));
  ASSERT_TRUE(ads.settings().Override("UnityAds.Fill=0", error));
  AdInventory empty;
  struct Case {
    AdNetwork network;
    AdFormat format;
    const char* unit;
    const char* expected;  // part of the error; "" for a filled ad
  };
  // The AudienceNetwork rewarded row is the control: that network fails for native only, so its
  // other format must still be filled. UnityAds has a fill of 0, so it can never serve.
  const Case cases[] = {
      {AdNetwork::AdMob, AdFormat::Native, "", "AdMob native: no ad unit identifier was given"},
      {AdNetwork::AudienceNetwork, AdFormat::Native, "unit",
       "AudienceNetwork native: no fill (this network is set to fail)"},
      {AdNetwork::AudienceNetwork, AdFormat::Rewarded, "unit", ""},
      {AdNetwork::UnityAds, AdFormat::Rewarded, "unit", "UnityAds rewarded: no fill"},
  };
  // Sized up front so each callback writes its own slot. "pending" keeps a request that was never
  // answered apart from a filled one, which leaves "".
  std::vector<std::string> errors(std::size(cases), "pending");
  for (size_t i = 0; i < std::size(cases); ++i)
    ads.RequestLoad(cases[i].network, cases[i].format, cases[i].unit,
                    [&errors, i](const AdLoadResult& r) { errors[i] = r.creative ? "" : r.error; });
  Seconds(0.2f);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].expected, errors[i]) << i;

  // AdMob itself is left working here, so the lack of a creative is the only cause of failure and
  // must give its own wording.
  ads.inventory() = empty;
  ads.RequestLoad(AdNetwork::AdMob, AdFormat::Rewarded, "unit",
                  [&](const AdLoadResult& r) { error = r.error; });
  Seconds(0.2f);
  EXPECT_EQ("AdMob rewarded: no fill (the house ad inventory has no such ad for this player)", error);
}

TEST_F(AdServiceTest, ConsecutiveLoadsOfAFormatTakeItsCreativesInTurn) {
  ads.inventory().Add(Creative("second", AdFormat::Interstitial));
  std::vector<std::string> served;
  // Three requests over two interstitials show the turn wrapping round: inter, second, inter. The
  // rewarded and native creatives in the same inventory are passed over.
  for (int i = 0; i < 3; ++i)
    ads.RequestLoad(AdNetwork::StartApp, AdFormat::Interstitial, "app",
                    [&](const AdLoadResult& r) { served.push_back(r.creative->id); });
  Seconds(0.2f);
  EXPECT_EQ((std::vector<std::string>{"inter", "second", "inter"}), served);
}

TEST_F(AdServiceTest, WaitingForTheCallbacksWaitsForTheOnesTheyPostInTurn) {
  std::atomic<int> ran{0};
  ads.Deliver([&] {
    ads.Deliver([&] {
      // The delay keeps the inner call unfinished after the outer one has returned. A wait that
      // covered only the calls queued when it began could return with ran at 1 instead of 2.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      ++ran;
    });
    ++ran;
  });
  ads.WaitForCallbacks();
  EXPECT_EQ(2, ran.load());
}

TEST_F(AdServiceTest, CallsHandedToTheMainLoopRunThereUnlessTheirLinkClosedFirst) {
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::string> ran;
  bool onMain = true;
  auto kept = std::make_unique<MainLoopLink>(ads.mainLoop());
  auto closed = std::make_unique<MainLoopLink>(ads.mainLoop());
  // Posts from a separate thread, so running on the main thread can only come from the hand-over.
  // The join below makes sure both calls are queued before one link is closed.
  std::thread sender([&] {
    kept->Post([&] {
      ran.push_back("kept");
      onMain = onMain && std::this_thread::get_id() == main;
    });
    closed->Post([&] { ran.push_back("closed"); });
  });
  sender.join();
  closed.reset();  // its sender is gone before the main loop comes round
  // Posting must only queue: nothing may run on the sender's thread or before the next frame. That
  // is also why ran needs no lock.
  EXPECT_TRUE(ran.empty());
  Frames(1);
  EXPECT_EQ(std::vector<std::string>{"kept"}, ran);
  EXPECT_TRUE(onMain);
}

}  // namespace
}  // namespace ih::test
