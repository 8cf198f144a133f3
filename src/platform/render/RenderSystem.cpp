/*
 * Opens an SDL window and OpenGL context, drops to running without drawing when that fails, and
 * carries each frame through to the screen. Render3D gathers the live components into the draw
 * list and hands it to the GL renderer; Present then adjusts the resolution scale, writes the
 * requested screenshots and swaps the window. Whether gl_ is set is the shared switch that lets
 * the same calls work in Null mode. Size changes go through UpdateScreenSize, which keeps the
 * render world and the GL renderer in step with the window.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MeshInstances.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"

namespace ih {

int CheckedShadowMapSize(int size) {
  // The range test comes first, so a negative size never reaches the unsigned cast. 2048 passes;
  // 1000 (not a power of two) and 8192 (too large) both end as 1024.
  if (size >= kMinShadowMapSize && size <= kMaxShadowMapSize &&
      std::has_single_bit(static_cast<unsigned>(size)))
    return size;
  Log("Shadow map size " + std::to_string(size) + " is not a power of two from " +
      std::to_string(kMinShadowMapSize) + " to " + std::to_string(kMaxShadowMapSize) + "; drawing with " +
      std::to_string(kDefaultShadowMapSize));
  return kDefaultShadowMapSize;
}

// NaN fails every comparison here, so it also ends as 0, automatic.
float CheckedResolutionScale(float scale) {
  if (scale == 0 || (scale >= GlRenderer::kMinResolutionScale && scale <= 1)) return scale;
  Log("Resolution scale " + std::to_string(scale) + " is neither 0 (automatic) nor from 0.25 to 1; " +
      "choosing it automatically");
  return 0;
}

namespace {

AssetFinder FinderOrRuntime(const AssetFinder& given) {
  if (given) return given;
  // The runtime is looked up at each call, not captured, so the finder also works when the runtime
  // starts after this system; until then it returns an empty path.
  return [](const std::filesystem::path& relative) {
    return Runtime::Exists() ? Runtime::Get().FindAsset(relative) : std::filesystem::path();
  };
}

const char* ModeName(RenderMode mode) {
  switch (mode) {
    case RenderMode::Window:
      return "window";
    case RenderMode::Offscreen:
      return "offscreen";
    case RenderMode::Null:
      break;
  }
  return "null";
}

}  // namespace

// Members initialise in the order the header declares them: the libraries must stay ahead of
// drawList_, which refers to them, and width_ and height_ ahead of the window sizes copied from
// them.
RenderSystem::RenderSystem(RenderOptions options)
    : mode_(options.mode),
      textures_(FinderOrRuntime(options.findAsset)),
      materials_(textures_, FinderOrRuntime(options.findAsset)),
      drawList_(meshes_, materials_),
      width_(std::max(options.width, 1)),
      height_(std::max(options.height, 1)),
      windowWidth_(width_),
      windowHeight_(height_),
      fullscreen_(options.fullscreen && options.mode == RenderMode::Window),
      shadowMapSize_(CheckedShadowMapSize(options.shadowMapSize)) {
  if (mode_ != RenderMode::Null) {
    std::string error;
    if (!OpenWindow(options, error)) {
      Log(std::string("Render: no ") + ModeName(mode_) + " drawing (" + error + "); running without drawing");
      // OpenWindow may have stopped half way; this releases whatever it had already made.
      CloseWindow();
      mode_ = RenderMode::Null;
    }
  }
  UpdateScreenSize();
}

// The GL side is closed in the body, while the libraries that the renderer refers to still exist;
// members are destroyed only afterwards.
RenderSystem::~RenderSystem() {
  CloseWindow();
  RenderWorld::Current().SetScreenSize(RenderWorld::kDefaultWidth, RenderWorld::kDefaultHeight);
}

// On failure fills `error`, returns false and leaves earlier steps in place; the caller must then
// call CloseWindow.
bool RenderSystem::OpenWindow(const RenderOptions& options, std::string& error) {
  const bool windowed = options.mode == RenderMode::Window;
  // Without a display the offscreen driver still gives an EGL context; a driver named in the
  // environment wins, and so does one already started by someone else.
  if (!windowed && !SDL_WasInit(SDL_INIT_VIDEO) && !std::getenv("SDL_VIDEODRIVER")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    driverHintSet_ = true;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return false;
  }
  videoInitialised_ = true;
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the frame target has its own depth buffer

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (windowed) {
    flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  } else {
    // SDL needs a window to create a context even when nothing is shown.
    flags |= SDL_WINDOW_HIDDEN;
  }
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_,
                             height_, flags);
  if (!window_) {
    error = std::string("window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  if (windowed) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  // Must run before Init, which takes the size in pixels: a window of 1280 points at twice the
  // pixel density makes width_ 2560.
  UpdateScreenSize();
  gl_ = std::make_unique<GlRenderer>(meshes_, materials_, textures_, shadowMapSize_, options.quality);
  if (!gl_->Init(width_, height_, error)) {
    gl_.reset();
    return false;
  }
  const float scale = CheckedResolutionScale(options.resolutionScale);
  // Only a window on a software renderer follows the frame time; an offscreen frame keeps its
  // resolution however slow the machine is.
  if (scale > 0) {
    gl_->SetResolutionScale(scale);
  } else if (windowed && IsSoftwareRenderer(gl_->driverName())) {
    scaleFollowsFrameTime_ = true;
    scaler_ = ResolutionScaler({.targetFrameTime = options.targetFrameTime});
  }
  return true;
}

// Releases in reverse order of creation: the renderer needs its context, and the context its
// window. The cleared fields make a second call harmless, as when the constructor has fallen back
// and the destructor runs later.
void RenderSystem::CloseWindow() {
  gl_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (driverHintSet_) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  driverHintSet_ = false;
  context_ = nullptr;
  window_ = nullptr;
  videoInitialised_ = false;
}

void RenderSystem::UpdateScreenSize() {
  if (window_ && mode_ == RenderMode::Window) {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    // At least one pixel, so a window with no drawable area never gives a zero height to divide
    // by.
    width_ = std::max(width_, 1);
    height_ = std::max(height_, 1);
  } else {
    windowWidth_ = width_;
    windowHeight_ = height_;
  }
  RenderWorld::Current().SetScreenSize(width_, height_);
  std::string error;
  if (gl_ && !gl_->Resize(width_, height_, error)) Log("Render: " + error);
}

int RenderSystem::ScreenWidth() const {
  return width_;
}
int RenderSystem::ScreenHeight() const {
  return height_;
}
int RenderSystem::WindowWidth() const {
  return windowWidth_;
}
int RenderSystem::WindowHeight() const {
  return windowHeight_;
}

// With a window of 1280x720 points and 2560x1440 pixels both factors are 2, so (100, 50) becomes
// (200, 1440 - 100) = (200, 1340).
Vec2 RenderSystem::WindowToScreenPoint(Vec2 p) const {
  const float sx = static_cast<float>(width_) / static_cast<float>(std::max(windowWidth_, 1));
  const float sy = static_cast<float>(height_) / static_cast<float>(std::max(windowHeight_, 1));
  return {p.x * sx, static_cast<float>(height_) - p.y * sy};
}

void RenderSystem::HandleEvent(const SDL_Event& event) {
  // Events of other windows are dropped by their window ID.
  if (event.type != SDL_WINDOWEVENT || !window_ || event.window.windowID != SDL_GetWindowID(window_)) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // another monitor may have another pixel density
      UpdateScreenSize();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      if (Runtime::Exists()) Runtime::Get().Quit(0);
      break;
    default:
      break;
  }
}

void RenderSystem::ToggleFullscreen() {
  if (!window_ || mode_ != RenderMode::Window) return;
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  UpdateScreenSize();
}

void RenderSystem::SetWindowSize(int width, int height) {
  if (!window_ || mode_ != RenderMode::Window) return;
  SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
  if (!fullscreen_) SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  UpdateScreenSize();
}

void RenderSystem::SetShadowMapSize(int size) {
  shadowMapSize_ = CheckedShadowMapSize(size);
  std::string error;
  if (gl_ && !gl_->SetShadowMapSize(shadowMapSize_, error)) Log("Render: " + error);
}

bool RenderSystem::Screenshot(const std::string& path) {
  if (!gl_) {
    Log("Screenshot " + path + " not written: no GL context (run with a window or the offscreen driver)");
    return false;
  }
  return WriteFrame(path);
}

void RenderSystem::RequestScreenshot(std::string path) {
  // Refused here because Present returns early without a renderer, so a queued path would never be
  // written.
  if (!gl_) {
    Log("Screenshot " + path + " not written: no GL context (run with a window or the offscreen driver)");
    return;
  }
  pendingShots_.push_back(std::move(path));
}

// Needs gl_; callers check it. pixels_ is a member so that its memory is reused between shots.
bool RenderSystem::WriteFrame(const std::string& path) {
  gl_->ReadPixels(pixels_);
  std::string error;
  if (!WritePng(path, gl_->width(), gl_->height(), pixels_.data(), error)) {
    // A picture a script or the command line asked for that does not exist is a failed step of the run.
    const std::string message = "Screenshot " + path + " not written: " + error;
    if (Runtime::Exists())
      Runtime::Get().ReportFailedStep(message);
    else
      LogError(message);
    return false;
  }
  Log("Screenshot written: " + path);
  return true;
}

RenderSystem::TextureView RenderSystem::Texture(std::string_view name) {
  // Name and size come from the library, so the size is known without GL too.
  const int id = textures_.Find(name);
  const TextureData& data = textures_.Get(id);
  return {gl_ ? gl_->TextureName(id) : 0u, data.width, data.height};
}

void RenderSystem::BuildDrawList() {
  const RenderWorld& world = RenderWorld::Current();
  drawList_.Build(world.renderers.items(), world.meshInstances.items(), world.sources.items());
}

const GlRenderer::Stats& RenderSystem::stats() const {
  static const GlRenderer::Stats kNothingDrawn;
  return gl_ ? gl_->stats() : kNothingDrawn;
}

void RenderSystem::Render3D() {
  if (!gl_) return;
  BuildDrawList();
  const double time = Runtime::Exists() ? Runtime::Get().time().time : 0.0;
  gl_->RenderFrame(drawList_, RenderWorld::Current(), pixelLightCount_, time);
}

float RenderSystem::resolutionScale() const {
  return gl_ ? gl_->resolutionScale() : 1.0f;
}

void RenderSystem::Present() {
  if (!gl_) return;
  if (scaleFollowsFrameTime_) {
    const auto now = std::chrono::steady_clock::now();
    // A zero time point means nothing has been presented yet, so there is no interval to measure.
    if (lastPresent_.time_since_epoch().count() != 0)
      gl_->SetResolutionScale(scaler_.Update(std::chrono::duration<float>(now - lastPresent_).count()));
    lastPresent_ = now;
  }
  // Written once the interface has been drawn over the frame; a shot that fails is reported and
  // dropped, not tried again.
  for (const std::string& path : pendingShots_) WriteFrame(path);
  pendingShots_.clear();
  if (mode_ == RenderMode::Window) {
    gl_->BlitToWindow(width_, height_);
    SDL_GL_SwapWindow(window_);
  }
}

void RenderSystem::ReportCounters(CounterSink& sink) const {
  sink.Count("draw calls", stats().drawCalls);
  // A scale of 0.75 is reported as 75; without a renderer it is 100.
  sink.Count("resolution %", std::lround(resolutionScale() * 100));
}

// lastPresent_ is kept, so the next Present still measures the load. The scaler caps that interval
// at three times its target and holds the scale while it settles.
void RenderSystem::SceneLoaded() {
  scaler_.Settle();  // the load's long frame says nothing about drawing
  for (MeshRenderer* r : RenderWorld::Current().renderers.items()) drawList_.Resolve(*r);
  for (MeshInstances* set : RenderWorld::Current().meshInstances.items()) drawList_.Resolve(*set);
}

}  // namespace ih
