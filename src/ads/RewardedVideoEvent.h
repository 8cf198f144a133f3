// The event raised when a rewarded video has been watched to the end. Network clients raise it on their
// own threads while the game subscribes on the main loop, so the handler list is an immutable snapshot
// replaced whole by compare-and-swap in a retry loop: a raise sees the list before or after a change,
// never half of one, and no handler runs while anything is held.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace game {

// A parameterless handler: an object and one of its methods (or a free function). Two handlers made
// from the same object and method are equal, which is what unsubscribing matches on.
class RewardHandler {
 public:
  template <auto Method, class T>
  static RewardHandler Of(T& object) {
    return RewardHandler(&object, [](void* o) { (static_cast<T*>(o)->*Method)(); });
  }
  template <auto Function>
  static RewardHandler Of() {
    return RewardHandler(nullptr, [](void*) { Function(); });
  }

  void operator()() const { call_(object_); }
  bool operator==(const RewardHandler&) const = default;

 private:
  RewardHandler(void* object, void (*call)(void*)) : object_(object), call_(call) {}
  // One thunk per method (and type), so the thunk's address names the method.
  void* object_;
  void (*call_)(void*);
};

class RewardedCompletionEvent {
 public:
  // A subscriber must unsubscribe before it is destroyed: the list does not keep it alive.
  void Subscribe(RewardHandler handler);
  // Removes the most recently added handler equal to `handler`; nothing happens when there is none.
  void Unsubscribe(RewardHandler handler);
  // Calls every handler in the order they were added. Changes made meanwhile count from the next raise.
  void Raise() const;
  size_t HandlerCount() const;

 private:
  using List = std::vector<RewardHandler>;
  // Accessed only through std::atomic_load and std::atomic_compare_exchange_weak. Not
  // std::atomic<std::shared_ptr>: libstdc++ 12's load() releases its internal lock bit with relaxed
  // ordering, a data race that ThreadSanitizer reports.
  std::shared_ptr<const List> handlers_;
};

}  // namespace game
