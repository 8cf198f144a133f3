// The program: options, the runtime with its back ends, the first scene, and the main loop (in a window
// with real frame times, or headless / offscreen with a fixed frame time).
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "AssetFolders.h"
#include "Game.h"
#include "frontend/LevelManger.h"
#include "frontend/StoredSettings.h"
#include "platform/adnet/NetworkBehaviour.h"
#include "platform/app/Url.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"

namespace {

// Zero means "not given" in three fields: no level chosen, no frame limit, a seed taken from the
// clock. Level 0 can only be the default, since kLevelNumber refuses it on the command line.
struct Options {
  ih::ProgramOptions program;
  std::string scene;
  int level = 0;
  bool headless = false;
  bool offscreen = false;
  int frames = 0;
  float dt = 1.0f / 60.0f;
  uint64_t seed = 0;
  std::string inputScript;
  std::string screenshot;
  std::string window;
  std::string logLevel = "info";
};

// "WxH" within the sizes a screen can have; the message says what is wrong otherwise.
std::string ParseWindowSize(const std::string& text, int& width, int& height) {
  char x = 0, rest = 0;
  // The fourth conversion is there to catch trailing text: "1920x1080" fills three fields and
  // passes, "1920x1080p" fills four and "1920" only one, so both are refused.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || (x != 'x' && x != 'X'))
    return "takes WIDTHxHEIGHT in pixels, e.g. 1920x1080, not '" + text + "'";
  if (width < 320 || height < 240 || width > 16384 || height > 16384)
    return text + " is outside 320x240 to 16384x16384";
  return {};
}

// Option checks: each returns the reason a value is refused, or nothing when it is fine.
const CLI::Validator kFrameTime(
    [](std::string& text) -> std::string {
      float value = 0;
      // from_chars stops at the first character it cannot use, so comparing `end` with the end of
      // the text refuses "0.02s". It does accept "inf" and "nan", which is why isfinite is asked
      // as well. As in the checks below, an empty result tells CLI11 that the value is accepted.
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0)
        return "the frame time must be a number of seconds above 0, not '" + text + "'";
      return {};
    },
    "SECONDS");
const CLI::Validator kFrameCount(
    [](std::string& text) -> std::string {
      int value = 0;
      // A minus sign parses here, so "-1" is refused by the range test, while 2147483648 does not
      // fit an int and is refused through `ec`.
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (ec != std::errc() || end != text.data() + text.size() || value < 0)
        return "the number of frames must be a whole number from 0 to 2147483647, not '" + text + "'";
      return {};
    },
    "N");
const CLI::Validator kSeed(
    [](std::string& text) -> std::string {
      uint64_t value = 0;
      // For an unsigned type from_chars takes no minus sign, so "-1" is an error instead of
      // wrapping round to a huge seed.
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (ec != std::errc() || end != text.data() + text.size())
        return "the seed must be a whole number from 0 to 18446744073709551615, not '" + text + "'";
      return {};
    },
    "N");
const CLI::Validator kResolutionScale(
    [](std::string& text) -> std::string {
      float value = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      // The accepted range is written positively and then negated so that NaN, which fails every
      // comparison, is refused too. 0 and 0.25 pass, 0.2 does not.
      if (ec != std::errc() || end != text.data() + text.size() ||
          !(value == 0 || (value >= 0.25f && value <= 1)))
        return "the resolution scale must be 0 (automatic) or a share from 0.25 to 1, not '" + text + "'";
      return {};
    },
    "SHARE");
const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string {
      return text.empty() ? "an empty folder name is not a folder" : "";
    },
    "DIR");
// The level table's end is known once the level selection is there (CheckLevelInTable).
const CLI::Validator kLevelNumber(
    [](std::string& text) -> std::string {
      int value = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (ec != std::errc() || end != text.data() + text.size() || value < 1)
        return "the level must be a whole number from 1 to the last level of the game, not '" + text + "'";
      return {};
    },
    "N");
const CLI::Validator kShadowSize(
    [](std::string& text) -> std::string {
      int value = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      // A power of two shares no bit with the number below it: 1024 & 1023 is 0, but 1000 & 999 is
      // 992, so 1000 is refused although it lies within the limits.
      if (ec != std::errc() || end != text.data() + text.size() || value < ih::kMinShadowMapSize ||
          value > ih::kMaxShadowMapSize || (value & (value - 1)) != 0)
        return "the shadow map size must be 256, 512, 1024, 2048 or 4096, not '" + text + "'";
      return {};
    },
    "N");
const CLI::Validator kWebAddress(
    [](std::string& text) -> std::string {
      const std::string scheme = ih::UrlScheme(text);
      if (ih::HasControlCharacters(text) || (scheme != "http" && scheme != "https") ||
          text.size() <= scheme.size() + 3)
        return "the address must be an http:// or https:// address with a host, not '" + text + "'";
      return {};
    },
    "URL");
const CLI::Validator kAdNetworkSetting(
    [](std::string& text) -> std::string {
      std::string error;
      // Override is the judge of the network, setting and value, so its own reason follows the
      // quoted text in the refusal.
      return ih::AdNetworkSettings().Override(text, error) ? "" : "'" + text + "': " + error;
    },
    "N.S=V");
const CLI::Validator kLogLevel(
    [](std::string& text) -> std::string {
      return ih::ParseLogLevel(text) ? ""
                                     : "the level is debug, info, warning, error or off, not '" + text + "'";
    },
    "LEVEL");

// SDL falls back to its offscreen driver when it finds no display, and a window there is shown nowhere:
// a run that wants a window needs a display, unless the environment names the driver itself. The reason
// when there is none.
std::optional<std::string> NoDisplay() {
  // Video is started only to learn which driver SDL picks, then shut down again. The driver's name
  // has to be asked for in between, as SDL has no current driver once video has quit.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string(SDL_GetError());
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // An SDL_VIDEODRIVER that is set but empty counts as not set, so a fallback driver is still
  // reported as a missing display.
  if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked))
    return "no X11 or Wayland display answers (DISPLAY: " +
           std::string(std::getenv("DISPLAY") ? "set" : "not set") +
           ", WAYLAND_DISPLAY: " + (std::getenv("WAYLAND_DISPLAY") ? "set" : "not set") + ")";
  return std::nullopt;
}

// A chosen level must be one of the level table the level selection holds. False (said) when it is not.
bool CheckLevelInTable(int level) {
  // Needs the level selection scene loaded first. Without a level table there is nothing to
  // compare with, and the level passes. With 20 levels, 20 passes and 21 is refused; the lower end
  // was checked by kLevelNumber.
  const game::LevelManger* levels = game::LevelManger::ins.get();
  if (!levels || level <= levels->TotalLevels) return true;
  std::fprintf(stderr, "--level: there is no level %d; the levels are 1 to %d\n", level, levels->TotalLevels);
  return false;
}

}  // namespace

// The exit code is 2 for a refused option, an unreadable input script, a level outside the table
// or failed scripted steps; 1 when the assets, display, services or a scene cannot be had;
// otherwise the runtime's own.
int main(int argc, char** argv) {
  Options opt;
  CLI::App cli{"Iron Howl: drive a giant mech through numbered levels."};
  cli.set_version_flag("--version", std::string("Iron Howl ") + IH_VERSION,
                       "Print the name and version, then exit");
  cli.add_option("--data-dir", opt.program.dataDir, "Folder for saved progress and settings")
      ->check(kNotEmpty);
  cli.add_option("--scene", opt.scene, "Start in this scene instead of the first scene of the build");
  cli.add_option("--level", opt.level,
                 "Play this level of the level scene (or of --scene), as its icon in the level selection "
                 "would, locked or not")
      ->check(kLevelNumber);
  cli.add_flag("--headless", opt.headless, "No window, no sound; frames run with a fixed frame time");
  cli.add_flag("--offscreen", opt.offscreen, "Render without a display (for screenshots); fixed frame time");
  cli.add_option("--frames", opt.frames, "Stop after this many frames (0: run until quit)")
      ->check(kFrameCount);
  cli.add_option("--dt", opt.dt,
                 "Frame time in seconds of headless and offscreen runs, and of a window run that names it")
      ->check(kFrameTime);
  cli.add_option("--seed", opt.seed, "Seed of the random source (0: from the clock)")->check(kSeed);
  cli.add_option("--input", opt.inputScript, "Scripted input file");
  cli.add_option("--screenshot", opt.screenshot, "Write the last frame (see --frames) to this PNG file");
  cli.add_flag("--offline", opt.program.offline, "Play without the network");
  cli.add_flag("--fullscreen", opt.program.fullscreen, "Start in fullscreen (F11 toggles)");
  // The check also does the conversion: it writes the size straight into opt.program while
  // parsing, and opt.window keeps only the text.
  cli.add_option("--window", opt.window, "Window (or offscreen picture) size WIDTHxHEIGHT, e.g. 1920x1080")
      ->check([&opt](const std::string& text) {
        return ParseWindowSize(text, opt.program.width, opt.program.height);
      });
  cli.add_option("--ads-base-url", opt.program.adsBaseUrl,
                 "Read the ad configuration under this http(s) address for this run")
      ->check(kWebAddress);
  cli.add_option(
         "--ad-network", opt.program.adNetworkSettings,
         "For this run, how an ad network behaves: <Network>.<Latency|Fill|Fail|MinInterval>=<value>, "
         "e.g. AdMob.Fail=native (repeatable)")
      ->check(kAdNetworkSetting);
  cli.add_option("--shadow-size", opt.program.shadowMapSize,
                 "Texels along each side of the shadow map for this run (256 to 4096, a power of two; "
                 "default: the stored setting ShadowMapSize, else 1024)")
      ->check(kShadowSize);
  cli.add_option("--resolution-scale", opt.program.resolutionScale,
                 "Draw the 3D view at this share of the window's width and height for this run (0.25 to 1; "
                 "0: automatic, which a software renderer lowers to hold 30 frames a second; default: the "
                 "stored setting ResolutionScale, else automatic)")
      ->check(kResolutionScale);
  cli.add_option("--log-level", opt.logLevel,
                 "What the terminal shows of the log: debug (also the game's own debug texts), info (the "
                 "default), warning, error or off; the log file keeps everything")
      ->check(kLogLevel);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help ends well; every refused option ends with the message and the usual code for bad usage.
    return cli.exit(e) == 0 ? 0 : 2;
  }

  // Dereferenced without a test because kLogLevel has already refused names that do not parse. The
  // default in Options bypasses that check, so it must itself be a valid name.
  ih::SetConsoleLevel(*ih::ParseLogLevel(opt.logLevel));
  // Width and height hold a number either way, so whether the player asked for that size has to be
  // passed on separately.
  opt.program.windowSizeGiven = cli.count("--window") > 0;
  // The picture is taken on the last frame, and a run without a limit has none. 60 frames are one
  // second at the default frame time.
  if (!opt.screenshot.empty() && opt.frames <= 0) opt.frames = 60;
  // Tested before --headless, so a run given both --headless and --screenshot draws offscreen and
  // has a picture to write.
  if (!opt.screenshot.empty() || opt.offscreen) {
    opt.program.presentation = ih::PresentationMode::Offscreen;
    // The final 0 keeps a driver the environment already names. This has to come before SDL's
    // video starts, which is when the variable is read.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  } else if (opt.headless) {
    opt.program.presentation = ih::PresentationMode::Headless;
  }
  // Naming --dt makes a window run advance by that amount each frame, however long the frame
  // really took.
  const bool fixedStep = opt.program.presentation != ih::PresentationMode::Window || cli.count("--dt") > 0;

  // Declared before the runtime, and so destroyed after it: opt.program.script points into this
  // object while frames run.
  std::optional<ih::InputScript> script;
  if (!opt.inputScript.empty()) {
    std::string error;
    script = ih::InputScript::Load(opt.inputScript, error);
    if (!script) {
      std::fprintf(stderr, "--input: %s\n", error.c_str());
      return 2;
    }
    opt.program.script = &*script;
  }

  std::string assetError;
  const std::optional<ih::AssetFolders> assets = ih::FindAssetFolders(assetError);
  if (!assets) {
    std::fprintf(stderr, "ironhowl: %s\n", assetError.c_str());
    return 1;
  }

  ih::RegisterAllTypes();
  ih::RuntimeOptions ro;
  ro.assetDir = assets->main;
  ro.extraAssetDirs = assets->extra;
  ro.seed = opt.seed ? opt.seed
                     : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  constexpr const char* kWithoutWindow =
      "start it on a desktop, or run it without a window with --headless or --offscreen";
  const bool windowed = opt.program.presentation == ih::PresentationMode::Window;
  // Only a window run probes for a display; headless and offscreen runs skip the call and can
  // start without one.
  if (const std::optional<std::string> why = windowed ? NoDisplay() : std::nullopt) {
    std::fprintf(stderr, "ironhowl: no display found for the game's window (%s); %s\n", why->c_str(),
                 kWithoutWindow);
    return 1;
  }
  ih::Runtime runtime(ro);
  if (!ih::AddServices(runtime, opt.program)) return 1;
  auto* render = runtime.Service<ih::RenderSystem>();
  // A display can answer and the window still fail to open. Only window runs stop here; the others
  // go on without GL, so the screenshot step asks hasGL again.
  if (windowed && !render->hasGL()) {
    std::fprintf(stderr, "ironhowl: the game's window cannot be opened (the log says why); %s\n",
                 kWithoutWindow);
    return 1;
  }
  ih::Log("Assets from " + assets->main.string() + " (" + assets->source + ")");

  std::string first = opt.scene;
  // A chosen level is played as from its icon: the level selection comes up first, so that its progress
  // manager is there to record the completion, then the level scene.
  if (opt.level > 0) {
    if (!runtime.LoadSceneNow("LevelSelection")) return 1;
    if (!CheckLevelInTable(opt.level)) return 2;
    // Written after the table check, so a refused level leaves both values untouched, and before
    // the level scene loads. --level 3 stores 3 under both keys.
    game::StoreInt(game::keys::CurrentLevel, opt.level);
    game::StoreInt(game::keys::Complete, opt.level);
    if (first.empty()) first = "MainScene";
  }
  if (first.empty()) {
    // Reached only when neither --scene nor --level chose a scene. "Sample" stands in when the
    // build lists no scenes.
    const auto scenes = runtime.BuildScenes();
    first = scenes.empty() ? "Sample" : scenes.front();
  }
  if (!runtime.LoadSceneNow(first)) return 1;

  using Clock = std::chrono::steady_clock;
  // Read after the first scene has loaded, so the loading time does not end up in the first
  // frame's dt.
  auto last = Clock::now();
  // Frames count from 1, so `frame == opt.frames` is the last one: --frames 3 runs 1, 2 and 3. A
  // quit request ends the loop sooner.
  for (int frame = 1; !runtime.quitRequested() && (opt.frames == 0 || frame <= opt.frames); ++frame) {
    // Requested before Frame is called, so that the last frame is still to be drawn. Without GL it
    // is reported as a failed step and the frame runs all the same.
    if (frame == opt.frames && !opt.screenshot.empty()) {
      if (render->hasGL())
        render->RequestScreenshot(opt.screenshot);
      else
        runtime.ReportFailedStep("--screenshot " + opt.screenshot + " not written: this run draws nothing");
    }
    float dt = opt.dt;
    // `last` moves on every pass, so dt spans the whole previous pass, including the time spent
    // inside Frame.
    if (!fixedStep) {
      const auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    runtime.Frame(dt);
  }
  // Comes before the failed steps are counted, so that what it reports can still affect the exit
  // code.
  runtime.Service<ih::InputSystem>()->ReportStepsNotReached();
  // Failed steps outrank the runtime's own exit code, so a scripted run that quit normally still
  // ends with 2.
  if (runtime.failedSteps() > 0) {
    ih::LogError("The run had " + std::to_string(runtime.failedSteps()) + " failed scripted step(s)");
    return 2;
  }
  return runtime.exitCode();
}
