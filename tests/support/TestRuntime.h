// A runtime for tests: asset folders point at a test data folder (then the game's assets), log lines are
// captured instead of printed, and frames run with a fixed frame time.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Runtime.h"

namespace ih::test {

// Folder of test data files: tests/data/<sub>.
std::filesystem::path DataDir(const std::string& sub = "");

class TestRuntime {
 public:
  explicit TestRuntime(const std::string& dataSub = "", uint64_t seed = 1);
  ~TestRuntime();

  Runtime& rt() { return *runtime_; }
  Runtime* operator->() { return runtime_.get(); }
  LogCapture& log() { return *log_; }
  // Runs `count` frames of `dt` seconds each.
  void Frames(int count, float dt = 1.0f / 60.0f);
  // Runs frames of `dt` until `seconds` of real time have passed.
  void Seconds(float seconds, float dt = 1.0f / 60.0f);

 private:
  std::unique_ptr<LogCapture> log_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace ih::test
