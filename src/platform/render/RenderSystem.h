// The render back end: the window and GL context, the mesh, material and texture libraries, and the
// frame: gathering the live renderers into batches, drawing every enabled camera, then presenting.
//
//   Window     a resizable, high-DPI aware window with vsync ("Iron Howl"); F11 calls ToggleFullscreen.
//   Offscreen  a GL context without a display (SDL's offscreen driver, Mesa llvmpipe) drawing into a
//              frame target of a fixed size: screenshots in CI.
//   Null       no GL at all: headless runs and tests; cameras and the screen size still work.
//
// When a window or context cannot be made the system says why in the log and runs as Null.
// Window events reach it through HandleEvent, called by whoever pumps SDL's event queue.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/System.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/ResolutionScaler.h"
#include "platform/render/TextureLibrary.h"

namespace ih {

enum class RenderMode { Null, Offscreen, Window };

inline constexpr int kMinShadowMapSize = 256;
inline constexpr int kMaxShadowMapSize = 4096;
inline constexpr int kDefaultShadowMapSize = 1024;
// `size` when it is a shadow-map size we draw with; otherwise the default, said once in the log.
int CheckedShadowMapSize(int size);
// `scale` when it is a resolution scale we draw with (0 for automatic, or 0.25 to 1); otherwise
// automatic, said once in the log.
float CheckedResolutionScale(float scale);

struct RenderOptions {
  RenderMode mode = RenderMode::Null;
  int width = 1280;  // Null and Offscreen: the screen size; Window: the first window size in points
  int height = 720;
  std::string title = "Iron Howl";
  bool vsync = true;
  bool fullscreen = false;
  // Texels along each side of the sun's shadow map: a power of two from kMinShadowMapSize to
  // kMaxShadowMapSize. Software renderers spend much of a frame on it; 1024 keeps shadows crisp near the
  // camera at half the cost of 2048.
  int shadowMapSize = kDefaultShadowMapSize;
  RenderQuality quality = RenderQuality::Auto;
  // Share of the screen's width and height the 3D view is drawn at (the interface is always drawn
  // sharp). 0: automatic, which in a window on a software renderer lowers it (down to a half) to hold
  // `targetFrameTime`, and keeps the full resolution everywhere else; 0.25 to 1: that share, always.
  float resolutionScale = 0;
  float targetFrameTime = 1.0f / 30;
  AssetFinder findAsset;  // defaults to the running runtime's asset folders
};

class RenderSystem : public System {
 public:
  explicit RenderSystem(RenderOptions options = {});
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  RenderMode mode() const { return mode_; }
  bool hasGL() const { return gl_ != nullptr; }
  // For the interface back ends (Dear ImGui's SDL2 and OpenGL3 back ends); null in Null mode.
  SDL_Window* window() const { return window_; }
  SDL_GLContext glContext() const { return context_; }
  // The framebuffer the frame is drawn into; the interface draws into it too (0 in Null mode).
  unsigned frameBuffer() const { return gl_ ? gl_->frameBuffer() : 0; }

  // Screen size in pixels (the window's drawable size, which is larger than its size in points on
  // high-DPI screens).
  int ScreenWidth() const;
  int ScreenHeight() const;
  // Window size in points, the unit of SDL's mouse coordinates; equal to the screen size without a window.
  int WindowWidth() const;
  int WindowHeight() const;
  // SDL's window coordinates (points, origin top left, y down) as a screen point (pixels, origin
  // bottom left, y up), the form cameras take.
  Vec2 WindowToScreenPoint(Vec2 windowPoint) const;

  // Window resizes and close requests; other events are ignored.
  void HandleEvent(const SDL_Event& event);
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  // A window's size in points while it is not fullscreen (a fullscreen window takes it when it leaves
  // fullscreen); without a window nothing changes.
  void SetWindowSize(int width, int height);
  // Draws with a shadow map of this size from the next frame on (CheckedShadowMapSize applies).
  void SetShadowMapSize(int size);
  int shadowMapSize() const { return shadowMapSize_; }

  // Writes the last frame drawn (with the interface drawn over it) to a PNG now.
  bool Screenshot(const std::string& path);
  // Writes the frame being drawn to a PNG when it is presented (the scripted "shot" step).
  void RequestScreenshot(std::string path);

  // The share of the screen's width and height the 3D view is drawn at now, and whether it follows the
  // frame time.
  float resolutionScale() const;
  bool scalesResolution() const { return scaleFollowsFrameTime_; }

  // Most local (spot and point) lights lighting a frame; the renderer takes at most 8.
  void SetPixelLightCount(int count) { pixelLightCount_ = count; }
  int pixelLightCount() const { return pixelLightCount_; }

  MeshLibrary& meshes() { return meshes_; }
  MaterialLibrary& materials() { return materials_; }
  TextureLibrary& textures() { return textures_; }

  struct TextureView {
    unsigned glName = 0;  // 0 in Null mode
    int width = 0;
    int height = 0;
  };
  // A texture for the interface to draw, by name (built in or assets/textures/NAME.png); rows are
  // stored top first, so the usual top-left texture coordinates show it upright.
  TextureView Texture(std::string_view name);

  // The CPU half of a frame: batches and instance data from the live renderers.
  void BuildDrawList();
  const DrawList& drawList() const { return drawList_; }
  const GlRenderer::Stats& stats() const;

  void Render3D() override;
  void Present() override;
  void SceneLoaded() override;
  void ReportCounters(CounterSink& sink) const override;

 private:
  bool OpenWindow(const RenderOptions& options, std::string& error);
  void CloseWindow();
  void UpdateScreenSize();
  bool WriteFrame(const std::string& path);

  RenderMode mode_;
  TextureLibrary textures_;
  MaterialLibrary materials_;
  MeshLibrary meshes_;
  DrawList drawList_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoInitialised_ = false;
  bool driverHintSet_ = false;
  std::unique_ptr<GlRenderer> gl_;
  int width_, height_;              // screen size in pixels
  int windowWidth_, windowHeight_;  // in points
  bool fullscreen_ = false;
  int shadowMapSize_;
  int pixelLightCount_ = 8;
  bool scaleFollowsFrameTime_ = false;
  ResolutionScaler scaler_;
  std::chrono::steady_clock::time_point lastPresent_{};
  std::vector<std::string> pendingShots_;
  std::vector<uint8_t> pixels_;
};

}  // namespace ih
