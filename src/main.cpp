// The program: options, the saved-data folder, the runtime with its back ends, and the main loop
// (in a window, or headless with a fixed frame time).
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Game.h"
#include "platform/core/Runtime.h"

namespace {

struct Options {
  std::string dataDir;
  std::string scene;
  bool headless = false;
  int frames = 0;
  float dt = 1.0f / 60.0f;
  uint64_t seed = 0;
  std::string inputScript;
};

std::filesystem::path AssetDir() {
  if (const char* env = std::getenv("IRONHOWL_ASSETS")) return env;
  return IH_ASSET_DIR;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  CLI::App cli{"Iron Howl: drive a giant mech through numbered levels."};
  cli.add_option("--data-dir", opt.dataDir, "Folder for saved progress and settings");
  cli.add_option("--scene", opt.scene, "Start in this scene instead of the first of the build");
  cli.add_flag("--headless", opt.headless, "Run without a window, sound or real time");
  cli.add_option("--frames", opt.frames, "Stop after this many frames (0: run until quit)");
  cli.add_option("--dt", opt.dt, "Frame time in seconds for headless runs")->check(CLI::PositiveNumber);
  cli.add_option("--seed", opt.seed, "Seed of the random source (0: from the clock)");
  cli.add_option("--input", opt.inputScript, "Scripted input file")->check(CLI::ExistingFile);
  CLI11_PARSE(cli, argc, argv);

  ih::RegisterAllTypes();
  ih::RuntimeOptions ro;
  ro.assetDir = AssetDir();
  ro.extraAssetDirs = {IH_GENERATED_ASSET_DIR};
  ro.seed = opt.seed ? opt.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  ih::Runtime runtime(ro);

  std::string first = opt.scene;
  if (first.empty()) {
    const auto scenes = runtime.BuildScenes();
    first = scenes.empty() ? "Sample" : scenes.front();
  }
  if (!runtime.LoadSceneNow(first)) return 1;

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (int frame = 0; !runtime.quitRequested() && (opt.frames == 0 || frame < opt.frames); ++frame) {
    float dt = opt.dt;
    if (!opt.headless) {
      const auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    runtime.Frame(dt);
  }
  if (runtime.failedSteps() > 0) return 2;
  return runtime.exitCode();
}
