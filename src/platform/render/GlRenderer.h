// The OpenGL 3.3 back end of the forward renderer. Draws every enabled camera, in depth order, into one
// frame target (a framebuffer the interface draws into as well), which is read back for screenshots and
// copied to the window when the frame is presented. Needs a current GL context for its whole life.
//
// A frame: the sun's shadow map; per camera a depth pre-pass of the opaque batches that cover much of the
// view for their vertices (so the pixels they hide are not shaded), the opaque batches, the sky where nothing
// was drawn, then blended batches and particles, and a soft halo over each glowing (emissive) part. With a
// resolution scale below 1 the cameras draw into a smaller scene target that is then stretched over the frame
// target, so the interface stays sharp.
//
// Software renderers (Mesa llvmpipe) rasterise a frame on worker threads while the game goes on with the
// next one, until something reads what is being drawn: the frame avoids such reads (the glow is drawn,
// not blurred out of the finished image), so the only one is the stretch of a scaled scene.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace ih {

class Camera;
class MaterialLibrary;
class MeshLibrary;
class TextureLibrary;
class RenderSettings;
class RenderWorld;
struct Material;

// How the renderer spends its time. Fast is for software renderers, which shade every pixel on the CPU:
// one shadow tap and bilinear mipmaps. Full takes four shadow taps and trilinear, anisotropic filtering.
// Auto picks Fast when the GL driver is a software one.
enum class RenderQuality { Auto, Fast, Full };

// True for the names software GL drivers give themselves (GL_RENDERER).
bool IsSoftwareRenderer(std::string_view rendererName);

class GlRenderer {
 public:
  // `shadowMapSize`: texels along each side of the sun's shadow map.
  GlRenderer(MeshLibrary& meshes, MaterialLibrary& materials, TextureLibrary& textures, int shadowMapSize,
             RenderQuality quality);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders and makes the buffers and a frame target of this size; false with the reason.
  bool Init(int width, int height, std::string& error);
  bool Resize(int width, int height, std::string& error);
  // Share of the frame target's width and height the cameras draw at, from kMinResolutionScale to 1.
  void SetResolutionScale(float scale);
  float resolutionScale() const { return scale_; }
  static constexpr float kMinResolutionScale = 0.25f;
  // The GL driver's name (GL_RENDERER).
  const std::string& driverName() const { return driverName_; }
  // Makes the shadow map anew with `size` texels along each side; false with the reason.
  bool SetShadowMapSize(int size, std::string& error);
  int shadowMapSize() const { return shadowMapSize_; }

  // Draws the cameras of `world` with the batches of `drawList` and the live particle systems; `time`
  // (seconds of game time) moves the clouds.
  void RenderFrame(const DrawList& drawList, const RenderWorld& world, int localLightLimit, double time);
  // Copies the frame target to the window's framebuffer (drawable size).
  void BlitToWindow(int drawableWidth, int drawableHeight);
  // The frame target as RGBA rows from the top, alpha set opaque.
  void ReadPixels(std::vector<uint8_t>& rgba) const;

  unsigned frameBuffer() const { return frame_.frameBuffer; }
  int width() const { return frame_.width; }
  int height() const { return frame_.height; }
  // GL name of a library texture, uploaded on first use or when it changed.
  unsigned TextureName(int textureId);

  struct Stats {
    int cameras = 0;
    int drawCalls = 0;
    int instances = 0;       // in the draw list
    int instancesDrawn = 0;  // over every pass, after culling
    int particles = 0;
    int halos = 0;  // glow halos of emissive parts
  };
  const Stats& stats() const { return stats_; }

 private:
  struct GlMesh {
    unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
    int indexCount = 0;
    uint32_t version = 0;
  };
  struct GlTexture {
    unsigned name = 0;
    uint32_t version = 0;
  };
  struct ParticleInstance {
    Vec4 centerSize;
    Vec4 color;
  };
  struct Halo {
    Vec4 centerMargin;
    Vec4 axis;
    Vec4 color;
  };
  struct ParticleRun {
    int texture = 0;
    bool additive = true;
    uint32_t first = 0, count = 0;
  };
  // A linked program; uniform locations are looked up once per name (the names are literals, so
  // their addresses identify them).
  struct Program {
    unsigned id = 0;
    uint32_t viewSerial = 0;  // the view whose uniforms it holds
    int Uniform(const char* name);

   private:
    std::vector<std::pair<const char*, int>> locations_;
  };
  // A colour texture with a depth buffer.
  struct Target {
    unsigned frameBuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
  };
  // The lit shader's variants: how local lights are drawn (none; one to four per pixel; four per pixel
  // and the rest per vertex), each with a detail texture or without.
  static constexpr int kLightModes = 6;
  static constexpr int kLitVariants = kLightModes * 2;

  bool MakeShadowMap(std::string& error);
  bool MakeTarget(Target& target, int width, int height, std::string& error);
  static void DeleteTarget(Target& target);
  // Makes the scaled scene target for the frame target's size and the resolution scale.
  bool MakeSceneTarget(std::string& error);
  Program& LitProgram(int lightMode, bool detail);
  const GlMesh& MeshFor(int meshId);
  // Makes `view_` the instances inside the volume and hands them to GL for the draws that follow.
  void CullAndUpload(const DrawList& drawList, const Mat4& viewProjection);
  void GatherLights(const RenderWorld& world, int localLightLimit);
  void GatherParticles(const RenderWorld& world);
  void GatherSourceParticles(const RenderWorld& world);
  void DrawCamera(const Camera& camera, const DrawList& drawList, const RenderSettings& look, double time);
  void DrawShadowMap(const DrawList& drawList);
  // The depth pre-pass of the opaque batches that cover many pixels for their vertices.
  void DrawDepth(const Camera& camera, float viewportHeight);
  void DrawSky(const Mat4& viewProjection, const RenderSettings& look, double time);
  // The part of the view (in normalised device coordinates, up to five corners) where the sky shows more
  // than its ground colour; returns how many corners.
  static int SkyOutline(const Mat4& inverseViewProjection, std::array<Vec2, 5>& outline);
  void DrawBatches(bool transparent);
  void SetViewUniforms(Program& program);
  void SetMaterialUniforms(Program& program, const Material& material);
  void DrawInstances(const DrawBatch& batch);
  void DrawParticles(const Mat4& viewProjection, const Camera& camera, float glowStrength);
  // The halos of the glowing instances this view draws, as quads facing the camera at `eye`.
  void GatherHalos(const Vec3& eye, float strength);
  void DrawQuads(uint32_t first, uint32_t count);

  MeshLibrary& meshes_;
  MaterialLibrary& materials_;
  TextureLibrary& textures_;
  RenderQuality quality_;
  std::string driverName_;
  float maxAnisotropy_ = 0;  // 0: the driver has no anisotropic filtering
  int cloudsTexture_ = 0;
  std::array<Program, kLitVariants> lit_;
  Program depth_, sky_, particle_, halo_;
  unsigned instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;  // bytes
  unsigned particleVao_ = 0, particleBuffer_ = 0;
  size_t particleCapacity_ = 0;  // bytes
  unsigned haloVao_ = 0, haloBuffer_ = 0;
  size_t haloCapacity_ = 0;  // bytes
  unsigned emptyVao_ = 0;
  Target frame_;   // what the interface draws into and screenshots read
  Target scaled_;  // the cameras' target while the resolution scale is below 1
  unsigned shadowFrameBuffer_ = 0, shadowTexture_ = 0;
  int shadowMapSize_;
  float scale_ = 1;
  std::vector<GlMesh> glMeshes_;
  std::vector<GlTexture> glTextures_;
  std::vector<Camera*> cameraOrder_;
  DrawView view_;  // what the current pass draws
  std::vector<ParticleInstance> particleInstances_;
  std::vector<ParticleRun> particleRuns_;
  std::vector<Halo> halos_;
  int glowTexture_ = 0;
  // This frame's lights and look, as the lit shader takes them.
  Vec3 sunDirection_{0, -1, 0};
  Quat sunRotation_{1, 0, 0, 0};
  Vec3 sunColor_{0};
  bool sunShadows_ = false;
  bool shadowsOn_ = false;  // the shadow map holds this frame's shadows
  Mat4 shadowMatrix_{1};    // world to shadow-map texture coordinates and depth
  int localCount_ = 0;
  int lightMode_ = 0;
  std::array<Vec4, 8> localPosition_{}, localDirection_{}, localColor_{};
  struct ViewUniforms {
    Mat4 viewProjection{1};
    Vec3 eye{0};
    Vec3 ambientSky{0}, ambientGround{0};
    Vec3 fogColor{0};
    Vec2 fogLinear{0, 1}, fogExp{0};
    Vec3 exposure{1, 1, 1e-4f};
  } viewUniforms_;
  uint32_t viewSerial_ = 0;
  Stats stats_;
};

}  // namespace ih
