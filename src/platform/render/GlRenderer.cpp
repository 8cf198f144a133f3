#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Light.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Shaders.h"
#include "platform/render/TextureLibrary.h"

namespace ih {
namespace {

constexpr GLuint kInstanceLocation = 3;  // model matrix in 3..6, colour in 7
// The sun's shadows cover a square this many units across each way from a point ahead of the main camera.
constexpr float kShadowRadius = 30;
constexpr float kShadowDepth = 150;
constexpr GLsizei kInstanceStride = sizeof(InstanceData);
static_assert(sizeof(InstanceData) == 80, "the instance layout below assumes a mat4 and a vec4");

GLuint Compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const char* vertexSource, const char* fragmentSource, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

void SetColor3(GLint location, const Color& c, float scale = 1) {
  glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

// Grows a stream buffer to hold `bytes` (doubling) and replaces its contents.
void Stream(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

int GlRenderer::Program::Uniform(const char* name) {
  for (const auto& [known, location] : locations_)
    if (known == name) return location;
  const int location = glGetUniformLocation(id, name);
  locations_.emplace_back(name, location);
  return location;
}

GlRenderer::GlRenderer(MeshLibrary& meshes, MaterialLibrary& materials, TextureLibrary& textures,
                       int shadowMapSize)
    : meshes_(meshes), materials_(materials), textures_(textures), shadowMapSize_(shadowMapSize) {
  localPosition_.resize(shaders::kMaxLocalLights);
  localDirection_.resize(shaders::kMaxLocalLights);
  localColor_.resize(shaders::kMaxLocalLights);
}

GlRenderer::~GlRenderer() {
  for (const GlMesh& m : glMeshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
  }
  for (const GlTexture& t : glTextures_) glDeleteTextures(1, &t.name);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &particleBuffer_);
  glDeleteVertexArrays(1, &particleVao_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteProgram(lit_.id);
  glDeleteProgram(sky_.id);
  glDeleteProgram(particle_.id);
  glDeleteProgram(shadow_.id);
  glDeleteFramebuffers(1, &shadowFrameBuffer_);
  glDeleteTextures(1, &shadowTexture_);
  DeleteFrameTarget();
}

bool GlRenderer::Init(int width, int height, std::string& error) {
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return false;
  }
  lit_.id = Link(shaders::kLitVertex, shaders::kLitFragment, error);
  if (!lit_.id) return false;
  sky_.id = Link(shaders::kSkyVertex, shaders::kSkyFragment, error);
  if (!sky_.id) return false;
  particle_.id = Link(shaders::kParticleVertex, shaders::kParticleFragment, error);
  if (!particle_.id) return false;
  shadow_.id = Link(shaders::kShadowVertex, shaders::kShadowFragment, error);
  if (!shadow_.id || !MakeShadowMap(error)) return false;

  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleBuffer_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  for (GLuint i = 0; i < 2; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<const void*>(i * sizeof(Vec4)));
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
  return MakeFrameTarget(width, height, error);
}

bool GlRenderer::SetShadowMapSize(int size, std::string& error) {
  if (size == shadowMapSize_) return true;
  glDeleteFramebuffers(1, &shadowFrameBuffer_);
  glDeleteTextures(1, &shadowTexture_);
  shadowMapSize_ = size;
  return MakeShadowMap(error);
}

bool GlRenderer::Resize(int width, int height, std::string& error) {
  if (width == width_ && height == height_) return true;
  DeleteFrameTarget();
  return MakeFrameTarget(width, height, error);
}

bool GlRenderer::MakeShadowMap(std::string& error) {
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize_, shadowMapSize_, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFrameBuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFrameBuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "shadow map framebuffer incomplete";
    return false;
  }
  return true;
}

bool GlRenderer::MakeFrameTarget(int width, int height, std::string& error) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  glGenTextures(1, &colorTexture_);
  glBindTexture(GL_TEXTURE_2D, colorTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glGenRenderbuffers(1, &depthBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
  glGenFramebuffers(1, &frameBuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    error = "frame target " + std::to_string(width_) + "x" + std::to_string(height_) +
            " incomplete (status " + std::to_string(status) + ")";
    return false;
  }
  glViewport(0, 0, width_, height_);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return true;
}

void GlRenderer::DeleteFrameTarget() {
  glDeleteFramebuffers(1, &frameBuffer_);
  glDeleteTextures(1, &colorTexture_);
  glDeleteRenderbuffers(1, &depthBuffer_);
  frameBuffer_ = colorTexture_ = depthBuffer_ = 0;
}

const GlRenderer::GlMesh& GlRenderer::MeshFor(int meshId) {
  if (glMeshes_.size() <= static_cast<size_t>(meshId)) glMeshes_.resize(static_cast<size_t>(meshId) + 1);
  GlMesh& m = glMeshes_[static_cast<size_t>(meshId)];
  if (m.version == meshes_.version(meshId)) return m;
  const MeshData& data = meshes_.Get(meshId);
  if (!m.vao) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertexBuffer);
    glGenBuffers(1, &m.indexBuffer);
  }
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(kInstanceLocation + i);
    glVertexAttribDivisor(kInstanceLocation + i, 1);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  m.indexCount = static_cast<int>(data.indices.size());
  m.version = meshes_.version(meshId);
  return m;
}

unsigned GlRenderer::TextureName(int textureId) {
  if (textureId < 0 || static_cast<size_t>(textureId) >= textures_.size()) textureId = TextureLibrary::kWhite;
  if (glTextures_.size() <= static_cast<size_t>(textureId))
    glTextures_.resize(static_cast<size_t>(textureId) + 1);
  GlTexture& t = glTextures_[static_cast<size_t>(textureId)];
  if (t.version == textures_.version(textureId)) return t.name;
  const TextureData& data = textures_.Get(textureId);
  if (!t.name) glGenTextures(1, &t.name);
  glBindTexture(GL_TEXTURE_2D, t.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data.width, data.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               data.pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  if (data.smooth) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  t.version = textures_.version(textureId);
  return t.name;
}

void GlRenderer::CullAndUpload(const DrawList& drawList, const Mat4& viewProjection) {
  drawList.Cull(viewProjection, view_);
  Stream(instanceBuffer_, instanceCapacity_, view_.instances.data(),
         view_.instances.size() * sizeof(InstanceData));
  stats_.instancesDrawn += static_cast<int>(view_.instances.size());
}

void GlRenderer::GatherLights(const RenderWorld& world, int localLightLimit) {
  sunColor_ = Vec3(0);
  sunShadows_ = false;
  localCount_ = 0;
  const int limit = std::clamp(localLightLimit, 0, shaders::kMaxLocalLights);
  bool haveSun = false;
  for (const Light* light : world.lights.items()) {
    const Transform& t = light->transform();
    const Vec3 color = Vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
    if (light->lightType == LightType::Directional) {
      if (haveSun) continue;
      haveSun = true;
      sunDirection_ = t.forward();
      sunRotation_ = t.rotation();
      sunColor_ = color;
      sunShadows_ = light->shadows && light->intensity > 0;
    } else if (localCount_ < limit) {
      const size_t i = static_cast<size_t>(localCount_++);
      localPosition_[i] = Vec4(t.position(), std::max(light->range, 1e-3f));
      const bool spot = light->lightType == LightType::Spot;
      const float halfAngle = glm::radians(std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f);
      localDirection_[i] = Vec4(t.forward(), spot ? std::cos(halfAngle) : -2.0f);
      // The cone fades over its outer fifth.
      localColor_[i] = Vec4(color, spot ? std::cos(halfAngle * 0.8f) : 1.0f);
    }
  }
}

void GlRenderer::GatherParticles(const RenderWorld& world) {
  particleInstances_.clear();
  particleRuns_.clear();
  for (ParticleSystem* system : world.particleSystems.items()) {
    if (system->particleCount() == 0) continue;
    ParticleRun run;
    run.texture = textures_.Find(system->texture);
    run.additive = system->blend == ParticleBlend::Additive;
    run.first = static_cast<uint32_t>(particleInstances_.size());
    const Mat4& toWorld = system->transform().localToWorld();
    for (const Particle& p : system->particles()) {
      const Vec3 center = system->worldSpace ? p.position : Vec3(toWorld * Vec4(p.position, 1));
      const Color c = system->ColorOf(p);
      particleInstances_.push_back({Vec4(center, system->SizeOf(p)), Vec4(c.r, c.g, c.b, c.a)});
    }
    run.count = static_cast<uint32_t>(particleInstances_.size()) - run.first;
    particleRuns_.push_back(run);
  }
  Stream(particleBuffer_, particleCapacity_, particleInstances_.data(),
         particleInstances_.size() * sizeof(ParticleInstance));
  stats_.particles = static_cast<int>(particleInstances_.size());
}

void GlRenderer::RenderFrame(const DrawList& drawList, const RenderWorld& world, int localLightLimit) {
  stats_ = {};
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width_, height_);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  GatherLights(world, localLightLimit);
  GatherParticles(world);
  DrawShadowMap(drawList);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
  stats_.instances = static_cast<int>(drawList.instances().size());

  // Insertion sort by depth: stable, as cameras of equal depth draw in enabling order, and unlike
  // std::stable_sort it needs no buffer.
  cameraOrder_.clear();
  for (Camera* camera : world.cameras.items()) {
    cameraOrder_.push_back(camera);
    for (size_t i = cameraOrder_.size() - 1; i > 0 && cameraOrder_[i - 1]->depth > camera->depth; --i)
      std::swap(cameraOrder_[i - 1], cameraOrder_[i]);
  }
  for (const Camera* camera : cameraOrder_) DrawCamera(*camera, drawList);
  stats_.cameras = static_cast<int>(cameraOrder_.size());

  // Leave a plain state for the interface, which draws into the same target next.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glViewport(0, 0, width_, height_);
  glBindVertexArray(0);
  glUseProgram(0);
}

void GlRenderer::DrawShadowMap(const DrawList& drawList) {
  const Camera* focus = Camera::main();
  shadowsOn_ = sunShadows_ && focus;
  if (!shadowsOn_) return;
  // Centre the map ahead of the main camera, moved in whole texels of the map so the edges of shadows
  // stay put while the camera moves.
  const Transform& eye = focus->transform();
  const Quat toLight = glm::conjugate(sunRotation_);
  Vec3 center = toLight * (eye.position() + eye.forward() * (kShadowRadius * 0.6f));
  const float texel = 2 * kShadowRadius / static_cast<float>(shadowMapSize_);
  center.x = std::floor(center.x / texel) * texel;
  center.y = std::floor(center.y / texel) * texel;
  const Mat4 view = glm::translate(Mat4(1), -center) * glm::mat4_cast(toLight);
  const Mat4 projection = glm::orthoLH_NO(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius,
                                          -kShadowDepth, kShadowDepth);
  const Mat4 viewProjection = projection * view;
  const Mat4 toTexture = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
  shadowMatrix_ = toTexture * viewProjection;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFrameBuffer_);
  glViewport(0, 0, shadowMapSize_, shadowMapSize_);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // thin and open shapes cast from both sides
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(shadow_.id);
  glUniformMatrix4fv(shadow_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  CullAndUpload(drawList, viewProjection);
  for (const DrawBatch& batch : view_.batches)
    if (!batch.transparent) DrawInstances(batch);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::DrawCamera(const Camera& camera, const DrawList& drawList) {
  const Vec4 r = camera.pixelRect();
  const GLint x = static_cast<GLint>(std::floor(r.x)), y = static_cast<GLint>(std::floor(r.y));
  const GLsizei w = std::max<GLsizei>(1, static_cast<GLsizei>(std::lround(r.z)));
  const GLsizei h = std::max<GLsizei>(1, static_cast<GLsizei>(std::lround(r.w)));
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);

  const Mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  switch (camera.clearFlags) {
    case CameraClear::Sky:
      glClear(GL_DEPTH_BUFFER_BIT);
      DrawSky(viewProjection);
      break;
    case CameraClear::SolidColor: {
      const Color& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClear::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Nothing:
      break;
  }

  const RenderSettings& look = RenderSettings::Current();
  glUseProgram(lit_.id);
  glUniformMatrix4fv(lit_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  const Vec3 eye = camera.transform().position();
  glUniform3f(lit_.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
  SetColor3(lit_.Uniform("uAmbient"), look.ambientColor);
  glUniform3f(lit_.Uniform("uSunDirection"), sunDirection_.x, sunDirection_.y, sunDirection_.z);
  glUniform3f(lit_.Uniform("uSunColor"), sunColor_.x, sunColor_.y, sunColor_.z);
  glUniform1i(lit_.Uniform("uLocalCount"), localCount_);
  if (localCount_ > 0) {
    glUniform4fv(lit_.Uniform("uLocalPosition"), localCount_, glm::value_ptr(localPosition_[0]));
    glUniform4fv(lit_.Uniform("uLocalDirection"), localCount_, glm::value_ptr(localDirection_[0]));
    glUniform4fv(lit_.Uniform("uLocalColor"), localCount_, glm::value_ptr(localColor_[0]));
  }
  glUniform1i(lit_.Uniform("uFogMode"), look.fog ? static_cast<int>(look.fogMode) + 1 : 0);
  SetColor3(lit_.Uniform("uFogColor"), look.fogColor);
  glUniform3f(lit_.Uniform("uFogParams"), look.fogDensity, look.fogStart, look.fogEnd);
  glUniform1i(lit_.Uniform("uTexture"), 0);
  glUniform1i(lit_.Uniform("uShadowMap"), 1);
  glUniform1i(lit_.Uniform("uShadowsOn"), shadowsOn_ ? 1 : 0);
  glUniformMatrix4fv(lit_.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
  glUniform1f(lit_.Uniform("uShadowNormalOffset"), 3 * kShadowRadius / static_cast<float>(shadowMapSize_));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);
  CullAndUpload(drawList, viewProjection);
  DrawBatches(false);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawBatches(true);
  DrawParticles(viewProjection, camera);
  glDepthMask(GL_TRUE);
}

void GlRenderer::DrawSky(const Mat4& viewProjection) {
  const RenderSettings& look = RenderSettings::Current();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(sky_.id);
  const Mat4 inverse = glm::inverse(viewProjection);
  glUniformMatrix4fv(sky_.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
  SetColor3(sky_.Uniform("uSkyColor"), look.skyColor);
  SetColor3(sky_.Uniform("uHorizonColor"), look.horizonColor);
  SetColor3(sky_.Uniform("uGroundColor"), look.groundColor);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
}

void GlRenderer::DrawBatches(bool transparent) {
  const GLint tiling = lit_.Uniform("uTiling");
  const GLint emission = lit_.Uniform("uEmission");
  glActiveTexture(GL_TEXTURE0);
  int boundMaterial = -1;
  for (const DrawBatch& batch : view_.batches) {
    if (batch.transparent != transparent) continue;
    if (batch.material != boundMaterial) {
      const Material& m = materials_.Get(batch.material);
      glBindTexture(GL_TEXTURE_2D, TextureName(m.textureId));
      glUniform2f(tiling, m.tiling.x, m.tiling.y);
      SetColor3(emission, m.emission);
      boundMaterial = batch.material;
    }
    DrawInstances(batch);
  }
}

void GlRenderer::DrawInstances(const DrawBatch& batch) {
  const GlMesh& mesh = MeshFor(batch.mesh);
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t base = static_cast<size_t>(batch.first) * sizeof(InstanceData);
  for (GLuint i = 0; i < 5; ++i)
    glVertexAttribPointer(kInstanceLocation + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<const void*>(base + i * sizeof(Vec4)));
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(batch.count));
  ++stats_.drawCalls;
}

void GlRenderer::DrawParticles(const Mat4& viewProjection, const Camera& camera) {
  if (particleRuns_.empty()) return;
  glDisable(GL_CULL_FACE);
  glUseProgram(particle_.id);
  glUniformMatrix4fv(particle_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  const Vec3 right = camera.transform().right(), up = camera.transform().up();
  glUniform3f(particle_.Uniform("uCameraRight"), right.x, right.y, right.z);
  glUniform3f(particle_.Uniform("uCameraUp"), up.x, up.y, up.z);
  glUniform1i(particle_.Uniform("uTexture"), 0);
  const GLint additive = particle_.Uniform("uAdditive");
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  for (const ParticleRun& run : particleRuns_) {
    glBindTexture(GL_TEXTURE_2D, TextureName(run.texture));
    glUniform1i(additive, run.additive ? 1 : 0);
    if (run.additive)
      glBlendFunc(GL_ONE, GL_ONE);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (GLuint i = 0; i < 2; ++i)
      glVertexAttribPointer(
          i, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
          reinterpret_cast<const void*>(run.first * sizeof(ParticleInstance) + i * sizeof(Vec4)));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(run.count));
    ++stats_.drawCalls;
  }
}

void GlRenderer::BlitToWindow(int drawableWidth, int drawableHeight) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, drawableWidth, drawableHeight, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
}

void GlRenderer::ReadPixels(std::vector<uint8_t>& rgba) const {
  const size_t row = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height_));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  rgba.resize(bottomUp.size());
  for (int y = 0; y < height_; ++y)
    std::memcpy(&rgba[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(height_ - 1 - y) * row],
                row);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

}  // namespace ih
