// The program: options, the runtime with its back ends, the first scene, and the main loop (in a window
// with real frame times, or headless / offscreen with a fixed frame time).
#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <cmath>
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

// Option checks: each returns the reason a value is refused, or nothing when it is fine.
const CLI::Validator kFrameTime(
    [](std::string& text) -> std::string {
      float value = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0)
        return "the frame time must be a number of seconds above 0, not '" + text + "'";
      return {};
    },
    "SECONDS");
const CLI::Validator kFrameCount(
    [](std::string& text) -> std::string {
      int value = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (ec != std::errc() || end != text.data() + text.size() || value < 0)
        return "the number of frames must be a whole number from 0 to 2147483647, not '" + text + "'";
      return {};
    },
    "N");
const CLI::Validator kSeed(
    [](std::string& text) -> std::string {
      uint64_t value = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (ec != std::errc() || end != text.data() + text.size())
        return "the seed must be a whole number from 0 to 18446744073709551615, not '" + text + "'";
      return {};
    },
    "N");
const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string {
      return text.empty() ? "an empty folder name is not a folder" : "";
    },
    "DIR");

std::filesystem::path AssetDir() {
  if (const char* env = std::getenv("IRONHOWL_ASSETS")) return env;
  return IH_ASSET_DIR;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  CLI::App cli{"Iron Howl: drive a giant mech through numbered levels."};
  cli.add_option("--data-dir", opt.program.dataDir, "Folder for saved progress and settings")
      ->check(kNotEmpty);
  cli.add_option("--scene", opt.scene, "Start in this scene instead of the first scene of the build");
  cli.add_flag("--headless", opt.headless, "No window, no sound; frames run with a fixed frame time");
  cli.add_flag("--offscreen", opt.offscreen, "Render without a display (for screenshots); fixed frame time");
  cli.add_option("--frames", opt.frames, "Stop after this many frames (0: run until quit)")
      ->check(kFrameCount);
  cli.add_option("--dt", opt.dt, "Frame time in seconds of headless and offscreen runs")->check(kFrameTime);
  cli.add_option("--seed", opt.seed, "Seed of the random source (0: from the clock)")->check(kSeed);
  cli.add_option("--input", opt.inputScript, "Scripted input file")->check(CLI::ExistingFile);
  cli.add_option("--screenshot", opt.screenshot, "Write the last frame (see --frames) to this PNG file");
  cli.add_flag("--offline", opt.program.offline, "Play without the network");
  cli.add_flag("--fullscreen", opt.program.fullscreen, "Start in fullscreen (F11 toggles)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help ends well; every refused option ends with the message and the usual code for bad usage.
    return cli.exit(e) == 0 ? 0 : 2;
  }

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
