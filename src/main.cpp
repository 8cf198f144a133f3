// The program: options, the runtime with its back ends, the first scene, and the main loop (in a window
// with real frame times, or headless / offscreen with a fixed frame time).
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Game.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"

namespace {

struct Options {
  ih::ProgramOptions program;
  std::string scene;
  bool headless = false;
  bool offscreen = false;
  int frames = 0;
  float dt = 1.0f / 60.0f;
  uint64_t seed = 0;
  std::string inputScript;
  std::string screenshot;
};

std::filesystem::path AssetDir() {
  if (const char* env = std::getenv("IRONHOWL_ASSETS")) return env;
  return IH_ASSET_DIR;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  CLI::App cli{"Iron Howl: drive a giant mech through numbered levels."};
  cli.add_option("--data-dir", opt.program.dataDir, "Folder for saved progress and settings");
  cli.add_option("--scene", opt.scene, "Start in this scene instead of the first scene of the build");
  cli.add_flag("--headless", opt.headless, "No window, no sound; frames run with a fixed frame time");
  cli.add_flag("--offscreen", opt.offscreen, "Render without a display (for screenshots); fixed frame time");
  cli.add_option("--frames", opt.frames, "Stop after this many frames (0: run until quit)");
  cli.add_option("--dt", opt.dt, "Frame time in seconds of headless and offscreen runs")
      ->check(CLI::PositiveNumber);
  cli.add_option("--seed", opt.seed, "Seed of the random source (0: from the clock)");
  cli.add_option("--input", opt.inputScript, "Scripted input file")->check(CLI::ExistingFile);
  cli.add_option("--screenshot", opt.screenshot, "Write the last frame (see --frames) to this PNG file");
  cli.add_flag("--offline", opt.program.offline, "Play without the network");
  cli.add_flag("--fullscreen", opt.program.fullscreen, "Start in fullscreen (F11 toggles)");
  cli.add_option("--shadow-size", opt.program.shadowMapSize,
                 "Texels along each side of the shadow map for this run (256 to 4096, a power of two; "
                 "default: the stored setting ShadowMapSize, else 1024)");
  CLI11_PARSE(cli, argc, argv);

  if (!opt.screenshot.empty() && opt.frames <= 0) opt.frames = 60;
  if (!opt.screenshot.empty() || opt.offscreen) {
    opt.program.presentation = ih::PresentationMode::Offscreen;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  } else if (opt.headless) {
    opt.program.presentation = ih::PresentationMode::Headless;
  }
  const bool fixedStep = opt.program.presentation != ih::PresentationMode::Window;

  ih::RegisterAllTypes();
  ih::RuntimeOptions ro;
  ro.assetDir = AssetDir();
  ro.extraAssetDirs = {IH_GENERATED_ASSET_DIR};
  ro.seed = opt.seed ? opt.seed
                     : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  ih::Runtime runtime(ro);
  if (!ih::AddServices(runtime, opt.program)) return 1;
  auto* input = runtime.Service<ih::InputSystem>();
  if (!opt.inputScript.empty() && !input->LoadScript(opt.inputScript)) return 2;

  std::string first = opt.scene;
  if (first.empty()) {
    const auto scenes = runtime.BuildScenes();
    first = scenes.empty() ? "Sample" : scenes.front();
  }
  if (!runtime.LoadSceneNow(first)) return 1;

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (int frame = 1; !runtime.quitRequested() && (opt.frames == 0 || frame <= opt.frames); ++frame) {
    if (frame == opt.frames && !opt.screenshot.empty())
      runtime.Service<ih::RenderSystem>()->RequestScreenshot(opt.screenshot);
    float dt = opt.dt;
    if (!fixedStep) {
      const auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    runtime.Frame(dt);
  }
  if (runtime.failedSteps() > 0) {
    ih::Log("The run had " + std::to_string(runtime.failedSteps()) + " failed scripted step(s)");
    return 2;
  }
  return runtime.exitCode();
}
