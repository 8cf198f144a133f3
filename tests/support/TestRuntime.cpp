/*
 * Builds a runtime on the chosen asset folders with a fixed seed, and steps it by hand: a duration
 * becomes a whole number of frames, each run with the same frame time.
 */
#include "support/TestRuntime.h"

#include <cmath>
#include <cstdlib>

namespace ih::test {
namespace {
// Tests never open a real display or sound card, however ctest was started.
const bool kDriversChosen = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();
}  // namespace

std::filesystem::path DataDir(const std::string& sub) {
  return sub.empty() ? std::filesystem::path(IH_TEST_DATA_DIR)
                     : std::filesystem::path(IH_TEST_DATA_DIR) / sub;
}

TestRuntime::TestRuntime(const std::string& dataSub, uint64_t seed) {
  SetLogToStderr(false);
  log_ = std::make_unique<LogCapture>();
  RuntimeOptions options;
  options.assetDir = dataSub.empty() ? std::filesystem::path(IH_ASSET_DIR) : DataDir(dataSub);
  options.extraAssetDirs = {IH_ASSET_DIR, IH_GENERATED_ASSET_DIR};
  options.seed = seed;
  runtime_ = std::make_unique<Runtime>(options);
}

TestRuntime::~TestRuntime() {
  // The runtime goes first, so the log capture is still there while it shuts down.
  runtime_.reset();
  log_.reset();
}

void TestRuntime::Frames(int count, float dt) {
  for (int i = 0; i < count; ++i) runtime_->Frame(dt);
}

void TestRuntime::Seconds(float seconds, float dt) {
  // Rounds up to whole frames; the 1e-4 absorbs float error, so 1 s at 1/60 gives 60 frames, not
  // 61.
  Frames(static_cast<int>(std::ceil(seconds / dt - 1e-4f)), dt);
}

}  // namespace ih::test
