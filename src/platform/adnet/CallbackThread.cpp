#include "platform/adnet/CallbackThread.h"

namespace ih {

CallbackThread::CallbackThread() : thread_(&CallbackThread::Run, this) {}

CallbackThread::~CallbackThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    calls_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

void CallbackThread::Post(std::function<void()> call) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    calls_.push_back(std::move(call));
    ++posted_;
  }
  wake_.notify_one();
}

void CallbackThread::WaitIdle() {
  std::unique_lock lock(mutex_);
  // Calls that the running ones post count too: the thread is idle only once none is left.
  idle_.wait(lock, [&] { return finished_ == posted_ || stopping_; });
}

void CallbackThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !calls_.empty(); });
    if (stopping_) break;
    std::function<void()> call = std::move(calls_.front());
    calls_.pop_front();
    lock.unlock();
    call();
    call = nullptr;  // what the call held goes before it counts as finished
    lock.lock();
    ++finished_;
    idle_.notify_all();
  }
  finished_ = posted_;
  idle_.notify_all();
}

}  // namespace ih
