// Events: listeners that change the listener list while the event runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace ih::test {
namespace {

TEST(EventTest, ListenersAddedOrRemovedDuringAnInvocationTakeEffectSafely) {
  Event<> event;
  std::vector<std::string> heard;
  Event<>::ListenerId second = 0;
  event.AddListener([&] {
    heard.push_back("first");
    event.RemoveListener(second);                          // removed before its turn: not called
    event.AddListener([&] { heard.push_back("added"); });  // called from the next invocation
  });
  second = event.AddListener([&] { heard.push_back("second"); });
  Event<>::ListenerId third = 0;
  third = event.AddListener([&] {
    heard.push_back("third");
    event.RemoveListener(third);  // a listener may remove itself while it runs
  });

  event.Invoke();
  EXPECT_EQ((std::vector<std::string>{"first", "third"}), heard);
  EXPECT_EQ(2u, event.ListenerCount()) << "first and one added";

  heard.clear();
  event.Invoke();
  EXPECT_EQ((std::vector<std::string>{"first", "added"}), heard);
}

TEST(EventTest, RemovingAllListenersInsideAnInvocationStopsTheRest) {
  Event<int> event;
  int calls = 0;
  event.AddListener([&](int) {
    ++calls;
    event.RemoveAllListeners();
  });
  event.AddListener([&](int) { ++calls; });
  event.Invoke(1);
  EXPECT_EQ(1, calls);
  EXPECT_EQ(0u, event.ListenerCount());
}

}  // namespace
}  // namespace ih::test
