// The thread on which the ad clients deliver their callbacks, as the mobile clients deliver theirs on
// threads of their own. Calls run one at a time in the order they were posted. The main loop may wait
// until everything posted so far has run, which makes runs with a fixed frame time repeatable.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ih {

class CallbackThread {
 public:
  CallbackThread();
  // Runs nothing more: calls still waiting are dropped.
  ~CallbackThread();
  CallbackThread(const CallbackThread&) = delete;
  CallbackThread& operator=(const CallbackThread&) = delete;

  // Any thread.
  void Post(std::function<void()> call);
  // Returns once every call posted before it, and every call those post in turn, has run. Not from the
  // callback thread itself.
  void WaitIdle();
  bool OnThisThread() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> calls_;  // guarded by mutex_
  uint64_t posted_ = 0;                      // guarded by mutex_
  uint64_t finished_ = 0;                    // guarded by mutex_
  bool stopping_ = false;                    // guarded by mutex_
  std::thread thread_;
};

}  // namespace ih
