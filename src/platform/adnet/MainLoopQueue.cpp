/*
 * Posts gather in one vector under the lock; the main loop swaps it out and runs the calls
 * unlocked, so a call may post again without a deadlock.
 */
#include "platform/adnet/MainLoopQueue.h"

namespace ih {

void MainLoopQueue::Post(std::function<void()> call) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(call));
}

bool MainLoopQueue::empty() const {
  std::lock_guard lock(mutex_);
  return pending_.empty();
}

void MainLoopQueue::RunPending() {
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return;
    running_.swap(pending_);
  }
  for (std::function<void()>& call : running_) call();
  running_.clear();  // keeps its storage, so a steady frame allocates nothing
}

void MainLoopLink::Post(std::function<void()> call) const {
  // Captures the shared flag rather than the link, so the queued call can still check it once the
  // link is gone.
  queue_->Post([open = open_, call = std::move(call)] {
    if (open->load(std::memory_order_relaxed)) call();
  });
}

}  // namespace ih
