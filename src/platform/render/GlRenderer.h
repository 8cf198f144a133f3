// The OpenGL 3.3 back end of the forward renderer. Draws every enabled camera, in depth order, into one
// frame target (a framebuffer the interface draws into as well), which is read back for screenshots and
// copied to the window when the frame is presented. Needs a current GL context for its whole life.
#pragma once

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
class RenderWorld;

class GlRenderer {
 public:
  // `shadowMapSize`: texels along each side of the sun's shadow map.
  GlRenderer(MeshLibrary& meshes, MaterialLibrary& materials, TextureLibrary& textures, int shadowMapSize);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders and makes the buffers and a frame target of this size; false with the reason.
  bool Init(int width, int height, std::string& error);
  bool Resize(int width, int height, std::string& error);
  // Makes the shadow map anew with `size` texels along each side; false with the reason.
  bool SetShadowMapSize(int size, std::string& error);
  int shadowMapSize() const { return shadowMapSize_; }

  // Draws the cameras of `world` with the batches of `drawList` and the live particle systems.
  void RenderFrame(const DrawList& drawList, const RenderWorld& world, int localLightLimit);
  // Copies the frame target to the window's framebuffer (drawable size).
  void BlitToWindow(int drawableWidth, int drawableHeight);
  // The frame target as RGBA rows from the top, alpha set opaque.
  void ReadPixels(std::vector<uint8_t>& rgba) const;

  unsigned frameBuffer() const { return frameBuffer_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // GL name of a library texture, uploaded on first use or when it changed.
  unsigned TextureName(int textureId);

  struct Stats {
    int cameras = 0;
    int drawCalls = 0;
    int instances = 0;       // in the draw list
    int instancesDrawn = 0;  // over every pass, after culling
    int particles = 0;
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
  struct ParticleRun {
    int texture = 0;
    bool additive = true;
    uint32_t first = 0, count = 0;
  };
  // A linked program; uniform locations are looked up once per name (the names are literals, so
  // their addresses identify them).
  struct Program {
    unsigned id = 0;
    int Uniform(const char* name);

   private:
    std::vector<std::pair<const char*, int>> locations_;
  };

  bool MakeShadowMap(std::string& error);
  bool MakeFrameTarget(int width, int height, std::string& error);
  void DeleteFrameTarget();
  const GlMesh& MeshFor(int meshId);
  // Makes `view_` the instances inside the volume and hands them to GL for the draws that follow.
  void CullAndUpload(const DrawList& drawList, const Mat4& viewProjection);
  void GatherLights(const RenderWorld& world, int localLightLimit);
  void GatherParticles(const RenderWorld& world);
  void DrawCamera(const Camera& camera, const DrawList& drawList);
  void DrawShadowMap(const DrawList& drawList);
  void DrawSky(const Mat4& viewProjection);
  void DrawBatches(bool transparent);
  void DrawInstances(const DrawBatch& batch);
  void DrawParticles(const Mat4& viewProjection, const Camera& camera);

  MeshLibrary& meshes_;
  MaterialLibrary& materials_;
  TextureLibrary& textures_;
  Program lit_, shadow_, sky_, particle_;
  unsigned instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;  // bytes
  unsigned particleVao_ = 0, particleBuffer_ = 0;
  size_t particleCapacity_ = 0;  // bytes
  unsigned emptyVao_ = 0;
  unsigned frameBuffer_ = 0, colorTexture_ = 0, depthBuffer_ = 0;
  unsigned shadowFrameBuffer_ = 0, shadowTexture_ = 0;
  int width_ = 0, height_ = 0;
  int shadowMapSize_;
  std::vector<GlMesh> glMeshes_;
  std::vector<GlTexture> glTextures_;
  std::vector<Camera*> cameraOrder_;
  DrawView view_;  // what the current pass draws
  std::vector<ParticleInstance> particleInstances_;
  std::vector<ParticleRun> particleRuns_;
  // Lights of this frame, as the lit shader takes them.
  Vec3 sunDirection_{0, -1, 0};
  Quat sunRotation_{1, 0, 0, 0};
  Vec3 sunColor_{0};
  bool sunShadows_ = false;
  bool shadowsOn_ = false;  // the shadow map holds this frame's shadows
  Mat4 shadowMatrix_{1};    // world to shadow-map texture coordinates and depth
  int localCount_ = 0;
  std::vector<Vec4> localPosition_, localDirection_, localColor_;
  Stats stats_;
};

}  // namespace ih
