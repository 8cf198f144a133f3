/*
 * Checks an event that keeps a list of handlers, each naming a method with its object or a free
 * function, and calls them when raised. One test follows a single thread through order, duplicates
 * and removal. The other lets several threads change the list while others raise the event, then
 * compares the final handler count and call totals with exact expected numbers.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ads/RewardedVideoEvent.h"

namespace game::test {
namespace {

struct Listener {
  // Atomic because both raising threads may hit the same listener at once.
  std::atomic<int> calls{0};
  // Left null in the threaded test, since appending to a shared string has no lock.
  std::string* order = nullptr;
  char mark = '?';
  void Hit() {
    ++calls;
    if (order) order->push_back(mark);
  }
  void Other() { ++calls; }
};

int freeCalls = 0;
void FreeHandler() {
  ++freeCalls;
}

TEST(RewardedVideoEventTest, HandlersRunInOrderAndUnsubscribeMatchesObjectAndMethod) {
  RewardedVideoEvent event;
  event.Raise();  // nothing subscribed: nothing happens
  std::string order;
  Listener a, b;
  a.order = b.order = &order;
  a.mark = 'a';
  b.mark = 'b';
  const RewardHandler aHit = RewardHandler::Of<&Listener::Hit>(a);
  event.Subscribe(aHit);
  event.Subscribe(RewardHandler::Of<&Listener::Hit>(b));
  event.Subscribe(aHit);
  event.Subscribe(RewardHandler::Of<&FreeHandler>());
  event.Raise();
  EXPECT_EQ("aba", order);
  EXPECT_EQ(1, freeCalls);

  event.Unsubscribe(RewardHandler::Of<&Listener::Other>(a));  // same object, other method: no match
  // The handlers were a, b, a and the free one. The later "ab" shows that the last of the two
  // equal entries goes, as removing the first would give "ba".
  event.Unsubscribe(RewardHandler::Of<&Listener::Hit>(a));    // removes one of the two
  event.Unsubscribe(RewardHandler::Of<&FreeHandler>());
  EXPECT_EQ(2u, event.HandlerCount());
  order.clear();
  event.Raise();
  EXPECT_EQ("ab", order);
  event.Unsubscribe(aHit);
  // Nothing matches any more, and the call must leave the other handlers alone.
  event.Unsubscribe(aHit);
  event.Unsubscribe(RewardHandler::Of<&Listener::Hit>(b));
  EXPECT_EQ(0u, event.HandlerCount());
  event.Raise();
  EXPECT_EQ("ab", order);
  EXPECT_EQ(1, freeCalls);
}

// Threads subscribe, unsubscribe and raise at once. A change lost to a race would show as a wrong
// handler count at the end or a permanent handler missed by some raise.
TEST(RewardedVideoEventTest, ConcurrentChangesAndRaisesLoseNothing) {
  constexpr int kChurners = 4, kRaisers = 2, kRounds = 300, kRaises = 2000, kOwn = 12;
  RewardedVideoEvent event;
  std::array<Listener, 3> permanent;
  for (Listener& l : permanent) event.Subscribe(RewardHandler::Of<&Listener::Hit>(l));

  // Sized once and never grown: handlers refer to these listeners by address, and their atomics
  // can't be copied or moved.
  std::vector<std::array<Listener, kOwn>> own(kChurners);
  // Holds every thread back until all are created, so that their work overlaps.
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int c = 0; c < kChurners; ++c) {
    threads.emplace_back([&, c] {
      while (!go) std::this_thread::yield();
      for (int round = 0; round < kRounds; ++round) {
        for (Listener& l : own[c]) event.Subscribe(RewardHandler::Of<&Listener::Hit>(l));
        for (Listener& l : own[c]) event.Unsubscribe(RewardHandler::Of<&Listener::Hit>(l));
      }
      for (Listener& l : own[c]) event.Subscribe(RewardHandler::Of<&Listener::Hit>(l));
      // Removes indexes 0 to 5 and leaves 6 to 11 subscribed.
      for (int i = 0; i < kOwn / 2; ++i) event.Unsubscribe(RewardHandler::Of<&Listener::Hit>(own[c][i]));
    });
  }
  for (int r = 0; r < kRaisers; ++r) {
    threads.emplace_back([&] {
      while (!go) std::this_thread::yield();
      for (int i = 0; i < kRaises; ++i) event.Raise();
    });
  }
  go = true;
  for (std::thread& th : threads) th.join();

  // 3 permanent handlers plus 4 * 12 / 2 = 24 make 27.
  EXPECT_EQ(permanent.size() + kChurners * kOwn / 2, event.HandlerCount());
  // Two threads with 2000 raises each must give exactly 4000 calls.
  for (const Listener& l : permanent) EXPECT_EQ(kRaisers * kRaises, l.calls.load());
  const int before = own[0][kOwn - 1].calls;
  event.Raise();
  EXPECT_EQ(before + 1, own[0][kOwn - 1].calls.load());  // a handler left subscribed is still called
}

}  // namespace

}  // namespace game::test
