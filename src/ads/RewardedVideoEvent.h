// The events of rewarded videos (watched to the end, closed). Network clients raise them on their own
// threads while the game subscribes on the main loop, so the handler list is an immutable snapshot
// replaced whole by compare-and-swap in a retry loop: a raise sees the list before or after a change,
// never half of one, and no handler runs while anything is held.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace game {

// A parameterless handler: an object and one of its methods (or a free function). Two handlers made
// from the same object and method are equal, which is what unsubscribing matches on. A handler made from
// a shared object keeps it alive for as long as a raise may still call it.
class RewardHandler {
 public:
  template <auto Method, class T>
  static RewardHandler Of(T& object) {
    return RewardHandler(
        &object, [](void* o) { (static_cast<T*>(o)->*Method)(); }, nullptr);
  }
  template <auto Method, class T>
  static RewardHandler OfShared(const std::shared_ptr<T>& object) {
    return RewardHandler(
        object.get(), [](void* o) { (static_cast<T*>(o)->*Method)(); }, object);
  }
  template <auto Function>
  static RewardHandler Of() {
    return RewardHandler(
        nullptr, [](void*) { Function(); }, nullptr);
  }

  void operator()() const { call_(object_); }
  bool operator==(const RewardHandler& o) const { return object_ == o.object_ && call_ == o.call_; }

 private:
  RewardHandler(void* object, void (*call)(void*), std::shared_ptr<void> keep)
      : object_(object), call_(call), keep_(std::move(keep)) {}
  // One thunk per method (and type), so the thunk's address names the method.
  void* object_;
  void (*call_)(void*);
  std::shared_ptr<void> keep_;
};

class RewardedVideoEvent {
 public:
  // A subscriber that is not shared must unsubscribe before it is destroyed and must not mind a raise
  // already under way calling it once more; one subscribed as a shared object is kept alive instead.
  void Subscribe(RewardHandler handler);
  // Removes the most recently added handler equal to `handler`; nothing happens when there is none.
  void Unsubscribe(const RewardHandler& handler);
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
