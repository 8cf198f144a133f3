// Stepped routines: C++20 coroutines owned by a component that wait game time or one frame.
//   Routine Typewriter() { for (char c : text) { co_await Wait(0.1f); label->text += c; } }
//   StartRoutine(Typewriter());
// A routine runs at once up to its first wait; it stops when its owner is disabled or destroyed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace ih {

double GameTimeNow();     // game time of the running frame
int64_t FrameCountNow();  // number of the running frame

class Routine {
 public:
  struct promise_type {
    double resumeAt = 0;
    int64_t resumeFrame = 0;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool done() const { return !handle_ || handle_.done(); }
  // Whether its wait is over at this game time and frame.
  bool Due(double now, int64_t frame) const {
    return handle_ && !handle_.done() && now >= handle_.promise().resumeAt &&
           frame >= handle_.promise().resumeFrame;
  }
  void Resume() {
    if (handle_ && !handle_.done()) handle_.resume();
  }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Waits `seconds` of game time (stands still while the time scale is 0).
struct Wait {
  constexpr explicit Wait(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().resumeAt = GameTimeNow() + seconds;
    h.promise().resumeFrame = FrameCountNow() + 1;
  }
  void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().resumeAt = 0;
    h.promise().resumeFrame = FrameCountNow() + 1;
  }
  void await_resume() const noexcept {}
};

}  // namespace ih
