/*
 * Subscribe and Unsubscribe copy the current handler list, edit the copy and swap it in, while
 * Raise and HandlerCount load one snapshot and use only that.
 */
#include "ads/RewardedVideoEvent.h"

#include <algorithm>

namespace game {

// The snapshot is read and replaced only through the standard atomic operations on shared_ptr.

void RewardedVideoEvent::Subscribe(RewardHandler handler) {
  std::shared_ptr<const List> current = std::atomic_load(&handlers_);
  for (;;) {
    auto next = std::make_shared<List>();
    if (current) {
      next->reserve(current->size() + 1);
      next->assign(current->begin(), current->end());
    }
    next->push_back(handler);
    // A failed swap, which the weak form may also report with no rival change, reloads `current`,
    // so the next pass builds its copy from the newest list.
    if (std::atomic_compare_exchange_weak(&handlers_, &current, std::shared_ptr<const List>(std::move(next))))
      return;
  }
}

void RewardedVideoEvent::Unsubscribe(const RewardHandler& handler) {
  std::shared_ptr<const List> current = std::atomic_load(&handlers_);
  for (;;) {
    if (!current) return;
    const auto found = std::find(current->rbegin(), current->rend(), handler);
    if (found == current->rend()) return;
    auto next = std::make_shared<List>(*current);
    // Turns the reverse position into an index: with three handlers and the match at index 1, the
    // distance to rend is 2, and 2 - 1 gives 1.
    next->erase(next->begin() + (std::distance(found, current->rend()) - 1));
    if (std::atomic_compare_exchange_weak(&handlers_, &current, std::shared_ptr<const List>(std::move(next))))
      return;
  }
}

void RewardedVideoEvent::Raise() const {
  const std::shared_ptr<const List> snapshot = std::atomic_load(&handlers_);
  if (!snapshot) return;
  for (const RewardHandler& handler : *snapshot) handler();
}

size_t RewardedVideoEvent::HandlerCount() const {
  const std::shared_ptr<const List> snapshot = std::atomic_load(&handlers_);
  return snapshot ? snapshot->size() : 0;
}

}  // namespace game
