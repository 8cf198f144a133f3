// The performance overlay that F3 shows over every scene, top left and semi-transparent: frames per
// second, the frame times of the last two seconds as a graph, and the figures the runtime and its back
// ends report (objects, draw calls, physics bodies, agents). It keeps measuring while hidden, so it
// opens with a full graph; drawing it allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/Counters.h"
#include "platform/core/Math.h"

namespace ih {

class Runtime;
class UIDrawList;

class PerfOverlay {
 public:
  static constexpr int kHistory = 120;  // frames in the graph
  static constexpr int kMaxCounters = 12;

  void Toggle() { visible_ = !visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool visible() const { return visible_; }

  // Once a frame: the time since the previous frame began.
  void RecordFrame(float seconds);
  // Mean of the frames in the history, in seconds; 0 before the first.
  float MeanFrameTime() const;
  // Adds the overlay's boxes and texts, sized for `screen`, with the counters `runtime` reports now.
  void Draw(UIDrawList& out, Vec2 screen, const Runtime& runtime);

 private:
  struct Counter {
    std::string_view name;
    int64_t value;
  };
  class Collect final : public CounterSink {
   public:
    explicit Collect(PerfOverlay& overlay) : overlay_(overlay) {}
    void Count(std::string_view name, int64_t value) override;

   private:
    PerfOverlay& overlay_;
  };

  bool visible_ = false;
  std::array<float, kHistory> frames_{};  // seconds, a ring from next_
  int next_ = 0;
  int recorded_ = 0;
  std::array<Counter, kMaxCounters> counters_{};
  int counterCount_ = 0;
};

}  // namespace ih
