// Figures of the running game that the runtime and its back ends report for the performance overlay:
// objects, draw calls, bodies in the simulation, agents ... Each back end reports its own, so whoever
// shows them knows none of the back ends. Names are string literals (the sink may keep the views).
#pragma once

#include <cstdint>
#include <string_view>

namespace ih {

class CounterSink {
 public:
  virtual void Count(std::string_view name, int64_t value) = 0;

 protected:
  ~CounterSink() = default;
};

}  // namespace ih
