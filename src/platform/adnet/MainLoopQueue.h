// Calls handed from other threads (the ad clients' callbacks) to the main loop, which runs them in the
// order they came at the start of its next frame. A MainLoopLink is one sender's connection: closing it
// (or destroying it) drops what it sent and has not run yet, so a sender that goes away is never called
// back.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace ih {

class MainLoopQueue {
 public:
  // Any thread.
  void Post(std::function<void()> call);
  // Main thread: runs what has been posted so far; calls posted meanwhile wait for the next run.
  void RunPending();
  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;  // guarded by mutex_
  std::vector<std::function<void()>> running_;  // main thread only
};

class MainLoopLink {
 public:
  explicit MainLoopLink(MainLoopQueue& queue) : queue_(&queue) {}
  ~MainLoopLink() { Close(); }
  MainLoopLink(const MainLoopLink&) = delete;
  MainLoopLink& operator=(const MainLoopLink&) = delete;

  // Any thread, while the link lives: `call` runs on the main loop unless the link is closed by then.
  void Post(std::function<void()> call) const;
  void Close() { open_->store(false, std::memory_order_relaxed); }

 private:
  MainLoopQueue* queue_;
  const std::shared_ptr<std::atomic<bool>> open_ = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace ih
