/*
 * Draws a frame with OpenGL 3.3 into an offscreen target that is later stretched to the window or
 * read back. RenderFrame gathers lights and particles once, draws the sun's shadow map, then draws
 * each camera in depth order: depth pre-pass, opaque batches, sky, blended batches, particles and
 * halos. The shadow pass and every camera cull into the same view and instance buffer, so one
 * view's draws must be issued before the next is culled. Meshes and textures are uploaded on first
 * use and again when their library version changes. Init must succeed before anything is drawn,
 * and all calls need the GL context current.
 */
#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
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

// Five consecutive vec4 attributes, since a mat4 takes one location per column.
constexpr GLuint kInstanceLocation = 3;  // model matrix in 3..6, colour in 7
constexpr GLuint kVertexColorLocation = 8;
// The sun's shadows cover a square this many units across each way from a point ahead of the main camera.
constexpr float kShadowRadius = 30;
// Reach along the light's direction to either side of the map's centre, so tall or distant casters
// towards the sun are still caught.
constexpr float kShadowDepth = 150;
constexpr GLsizei kInstanceStride = sizeof(InstanceData);
// 64 bytes of matrix and 16 of colour; DrawInstances steps through them in vec4s of 16 bytes.
static_assert(sizeof(InstanceData) == 80, "the instance layout below assumes a mat4 and a vec4");
// A glow halo reaches beyond its part by this many times the part's thickness, within these bounds (in
// world units), and adds this share of the part's emission at its centre.
constexpr float kHaloReach = 3;
constexpr float kHaloMinReach = 0.12f, kHaloMaxReach = 1.2f;
constexpr float kHaloBrightness = 0.4f;
// Texture units of the lit shader.
constexpr GLint kBaseUnit = 0, kShadowUnit = 1, kDetailUnit = 2;
// log2(e), which turns a natural exponent into a base-two one: e^x = 2^(x * 1.4427).
constexpr float kLog2E = 1.4426950f;
// Pixels an opaque batch must cover per vertex to be drawn in the depth pre-pass.
constexpr float kPrepassPixelsPerVertex = 8;
// Where highlights start to roll off with tone mapping on.
constexpr float kToneKnee = 0.7f;

// Returns 0 with `error` filled when the source does not compile; the failed shader is already
// deleted then. On success the caller owns the shader.
GLuint Compile(GLenum kind, const char* header, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  // GL joins the two strings into one source, so the header's version line comes first as GLSL
  // demands.
  const char* parts[] = {header, source};
  glShaderSource(shader, 2, parts, nullptr);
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

// `header` goes before both sources (the version line and defines of a variant).
GLuint Link(const char* vertexSource, const char* fragmentSource, std::string& error,
            const char* header = "") {
  // Returns 0 with `error` filled on failure, having deleted whatever was made up to then;
  // otherwise the caller owns the program.
  const GLuint vs = Compile(GL_VERTEX_SHADER, header, vertexSource, error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, header, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked here; GL frees them together with the program.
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

Vec3 Rgb(const Color& c, float scale = 1) {
  return Vec3(c.r, c.g, c.b) * scale;
}

void SetVec3(GLint location, const Vec3& v) {
  glUniform3f(location, v.x, v.y, v.z);
}

// Grows a stream buffer to hold `bytes` (doubling) and replaces its contents.
void Stream(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
  // `capacity` is in bytes and belongs to this one buffer. With 100 held, 120 bytes grow it to
  // 200, while 500 go straight to 500. The buffer stays bound to GL_ARRAY_BUFFER.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
  // Asking for fresh storage lets the driver keep the old contents for draws still under way,
  // instead of waiting for them before the write.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// A vertex array for camera-facing quads: `vec4s` per-instance attributes (0, 1, ...) packed in `buffer`.
GLuint QuadArray(GLuint buffer, GLuint vec4s) {
  // No attribute describes the corners: a divisor of 1 advances everything once per quad, so the
  // vertex shader has only the vertex index to tell corners apart. Two vec4s give a stride of 32
  // bytes with offsets 0 and 16.
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const auto stride = static_cast<GLsizei>(vec4s * sizeof(Vec4));
  for (GLuint i = 0; i < vec4s; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(i * sizeof(Vec4)));
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
  return vao;
}

// Index into lit_: two entries per light mode, plain then detailed. Mode 3 with detail is entry 7.
int LitVariant(int lightMode, bool detail) {
  return lightMode * 2 + (detail ? 1 : 0);
}

}  // namespace

// Matches any of these as a case-sensitive part of the driver's renderer string, which usually
// carries versions and other details around the name.
bool IsSoftwareRenderer(std::string_view name) {
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "SWR", "Software Rasterizer"})
    if (name.find(software) != std::string_view::npos) return true;
  return false;
}

// Asks GL once per name and remembers the answer. A name the linked program does not use gives -1,
// which is remembered too and which the glUniform calls ignore. Locations hold for one linked
// program only, so `id` must not be replaced once names have been looked up.
int GlRenderer::Program::Uniform(const char* name) {
  for (const auto& [known, location] : locations_)
    if (known == name) return location;
  const int location = glGetUniformLocation(id, name);
  locations_.emplace_back(name, location);
  return location;
}

// Makes no GL objects, so it can run before a context exists; Init does the rest.
GlRenderer::GlRenderer(MeshLibrary& meshes, MaterialLibrary& materials, TextureLibrary& textures,
                       int shadowMapSize, RenderQuality quality)
    : meshes_(meshes),
      materials_(materials),
      textures_(textures),
      quality_(quality),
      shadowMapSize_(shadowMapSize) {}

// Needs the context still current. GL ignores the name 0 in its delete calls, so this also cleans
// up after an Init that stopped halfway.
GlRenderer::~GlRenderer() {
  for (const GlMesh& m : glMeshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
  }
  for (const GlTexture& t : glTextures_) glDeleteTextures(1, &t.name);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &particleBuffer_);
  glDeleteBuffers(1, &haloBuffer_);
  glDeleteVertexArrays(1, &particleVao_);
  glDeleteVertexArrays(1, &haloVao_);
  glDeleteVertexArrays(1, &emptyVao_);
  for (const Program& p : lit_) glDeleteProgram(p.id);
  for (const Program* p : {&depth_, &sky_, &particle_, &halo_}) glDeleteProgram(p->id);
  glDeleteFramebuffers(1, &shadowFrameBuffer_);
  glDeleteTextures(1, &shadowTexture_);
  DeleteTarget(frame_);
  DeleteTarget(scaled_);
}

// The order matters: quality is settled first because the lit shaders and texture filters are
// chosen by it, and the stream buffers are generated before the vertex arrays that point into
// them. Returns false at the first step that fails.
bool GlRenderer::Init(int width, int height, std::string& error) {
  // epoxy gives the version as major times ten plus minor, so 3.3 is 33.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return false;
  }
  if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) driverName_ = name;
  // Auto is replaced for good here; an explicit choice is kept whatever the driver.
  if (quality_ == RenderQuality::Auto)
    quality_ = IsSoftwareRenderer(driverName_) ? RenderQuality::Fast : RenderQuality::Full;
  if (quality_ == RenderQuality::Full && (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                                          epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")))
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);

  // Every variant is made now, so a shader that does not build on this driver says so at the start.
  for (int lightMode = 0; lightMode < kLightModes; ++lightMode)
    for (bool detail : {false, true})
      if (!LitProgram(lightMode, detail).id) return false;
  struct Made {
    Program& program;
    const char* vertex;
    const char* fragment;
  };
  // Halos have their own vertex shader but share the particles' fragment shader, so both must feed
  // it the same inputs.
  const Made programs[] = {
      {depth_, shaders::kDepthVertex, shaders::kDepthFragment},
      {sky_, shaders::kSkyVertex, shaders::kSkyFragment},
      {particle_, shaders::kParticleVertex, shaders::kParticleFragment},
      {halo_, shaders::kHaloVertex, shaders::kParticleFragment},
  };
  for (const Made& m : programs) {
    m.program.id = Link(m.vertex, m.fragment, error);
    if (!m.program.id) return false;
  }
  if (!MakeShadowMap(error)) return false;
  // Only the ids are fetched now; the pixels are uploaded when TextureName first meets them.
  cloudsTexture_ = textures_.Find("clouds");
  glowTexture_ = textures_.Find("particle");

  glGenBuffers(1, &instanceBuffer_);
  // A core profile refuses to draw without a vertex array bound, even for the sky, which reads no
  // attributes.
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &particleBuffer_);
  glGenBuffers(1, &haloBuffer_);
  // Two vec4s per particle and three per halo; these numbers must follow the layouts of
  // ParticleInstance and Halo.
  particleVao_ = QuadArray(particleBuffer_, 2);
  haloVao_ = QuadArray(haloBuffer_, 3);
  return Resize(width, height, error);
}

// Returns the lit shader for a light mode, building it on first request. Modes up to
// kMaxPixelLights light that many lights per pixel; a higher mode keeps that number and switches
// on per-vertex lighting for the rest. Texture detail doubles the variants, so materials without
// it pay nothing for it.
GlRenderer::Program& GlRenderer::LitProgram(int lightMode, bool detail) {
  Program& program = lit_[static_cast<size_t>(LitVariant(lightMode, detail))];
  if (program.id) return program;
  const int pixelLights = std::min(lightMode, shaders::kMaxPixelLights);
  const bool vertexLights = lightMode > shaders::kMaxPixelLights;
  // Compiled-in constants rather than uniforms, so the shader carries no branches for features it
  // lacks. Fast quality takes one shadow sample instead of four.
  const std::string header = "#version 330 core\n#define PIXEL_LIGHTS " + std::to_string(pixelLights) +
                             "\n#define VERTEX_LIGHTS " + (vertexLights ? "1" : "0") + "\n#define DETAIL " +
                             (detail ? "1" : "0") + "\n#define SHADOW_TAPS " +
                             (quality_ == RenderQuality::Fast ? "1" : "4") + "\n";
  std::string error;
  program.id = Link(shaders::kLitVertex, shaders::kLitFragment, error, header.c_str());
  if (!program.id) Log("Render: lit shader (light mode " + std::to_string(lightMode) + "): " + error);
  return program;
}

// Frees the old map before making the new one, so both never take memory together. The texel size
// and normal offset are worked out from shadowMapSize_ at each use and follow by themselves.
bool GlRenderer::SetShadowMapSize(int size, std::string& error) {
  if (size == shadowMapSize_) return true;
  glDeleteFramebuffers(1, &shadowFrameBuffer_);
  glDeleteTextures(1, &shadowTexture_);
  shadowMapSize_ = size;
  return MakeShadowMap(error);
}

// A size of 0 cannot back a framebuffer, hence at least one pixel each way. The scene target is
// remade after the frame target because its size is a fraction of it.
bool GlRenderer::Resize(int width, int height, std::string& error) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == frame_.width && height == frame_.height) return true;
  if (!MakeTarget(frame_, width, height, error)) return false;
  return MakeSceneTarget(error);
}

// Failure here is not fatal: the scale returns to 1 and the scene is drawn straight into the frame
// target.
void GlRenderer::SetResolutionScale(float scale) {
  scale = std::clamp(scale, kMinResolutionScale, 1.0f);
  if (scale == scale_) return;
  scale_ = scale;
  std::string error;
  if (!MakeSceneTarget(error)) {
    Log("Render: " + error + "; drawing at the full resolution");
    scale_ = 1;
    DeleteTarget(scaled_);
  }
}

// Sizes the reduced target from frame_: 1920x1080 at 0.75 gives 1440x810. At full scale there is
// nothing to reduce, so the extra target is freed and RenderFrame uses frame_ itself.
bool GlRenderer::MakeSceneTarget(std::string& error) {
  if (scale_ >= 1) {
    DeleteTarget(scaled_);
    return true;
  }
  const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(frame_.width) * scale_)));
  const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(frame_.height) * scale_)));
  return MakeTarget(scaled_, w, h, error);
}

// Overwrites the texture and framebuffer names, so a caller replacing a map must delete the old
// ones first. Leaves the shadow framebuffer bound.
bool GlRenderer::MakeShadowMap(std::string& error) {
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize_, shadowMapSize_, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  // Filtered comparisons soften the edges of shadows; beyond the map the border compares as lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  // 1 is the greatest depth a map can hold, so under "less or equal" every reference depth up to 1
  // passes at the border.
  const float farthest[] = {1, 1, 1, 1};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest);
  // Sampling returns the result of comparing a reference depth with the stored one, not the depth
  // itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFrameBuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFrameBuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // There is no colour attachment; without these two calls GL 3.3 counts the framebuffer as
  // incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "shadow map framebuffer incomplete";
    return false;
  }
  return true;
}

// Keeps a target that already has the right size, else deletes and rebuilds it. A rebuilt target
// is left bound with the viewport covering it.
bool GlRenderer::MakeTarget(Target& target, int width, int height, std::string& error) {
  if (target.frameBuffer && target.width == width && target.height == height) return true;
  DeleteTarget(target);
  target.width = width;
  target.height = height;
  glGenTextures(1, &target.color);
  glBindTexture(GL_TEXTURE_2D, target.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &target.frameBuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.frameBuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
  // A renderbuffer is enough for depth, as it is tested against but never sampled.
  glGenRenderbuffers(1, &target.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    error = "frame target " + std::to_string(width) + "x" + std::to_string(height) + " incomplete (status " +
            std::to_string(status) + ")";
    return false;
  }
  // New storage has undefined contents; clearing it means a target shown before its first frame is
  // black.
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return true;
}

// Resetting the struct as well as the GL objects keeps MakeTarget from taking the old size for a
// live target.
void GlRenderer::DeleteTarget(Target& target) {
  glDeleteFramebuffers(1, &target.frameBuffer);
  glDeleteTextures(1, &target.color);
  glDeleteRenderbuffers(1, &target.depth);
  target = {};
}

// Gives the GL copy of a mesh, uploading it when its version differs from the library's. The
// reference points into a vector that may grow on the next call, so it must not be held across
// one. An upload ends with no vertex array bound.
const GlRenderer::GlMesh& GlRenderer::MeshFor(int meshId) {
  if (glMeshes_.size() <= static_cast<size_t>(meshId)) glMeshes_.resize(static_cast<size_t>(meshId) + 1);
  GlMesh& m = glMeshes_[static_cast<size_t>(meshId)];
  if (m.version == meshes_.version(meshId)) return m;
  const MeshData& data = meshes_.Get(meshId);
  // GL names are made once; a changed mesh refills the same buffers, so its vertex array stays
  // valid.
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
  // Bytes are normalised on the way in: 0..255 reaches the shader as 0..1.
  glEnableVertexAttribArray(kVertexColorLocation);
  glVertexAttribPointer(kVertexColorLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  // Only enabled here. Their pointers depend on where a batch begins in the instance buffer, so
  // DrawInstances sets them before every draw.
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(kInstanceLocation + i);
    glVertexAttribDivisor(kInstanceLocation + i, 1);
  }
  // The index buffer binding is stored in the vertex array, so it must be bound while the array
  // is; unlike it, the GL_ARRAY_BUFFER binding is taken up by each glVertexAttribPointer call.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  m.indexCount = static_cast<int>(data.indices.size());
  m.version = meshes_.version(meshId);
  return m;
}

// Gives the GL texture for an id, uploading it when new or changed; ids out of range give the
// white one. An upload binds the texture on whichever unit is active, so callers select their unit
// before calling and bind the returned name themselves.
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
  // Smooth textures get mipmaps against shimmer in the distance; the others keep hard-edged pixels
  // at every size and need none.
  if (data.smooth) {
    glGenerateMipmap(GL_TEXTURE_2D);
    // Blending two mipmap levels costs a software renderer a good share of its texturing.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    quality_ == RenderQuality::Fast ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Anisotropic filtering stays off unless Init found the extension at full quality; eight
    // samples is the most asked for even where the driver offers more.
    if (maxAnisotropy_ > 0)
      glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(8.0f, maxAnisotropy_));
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  t.version = textures_.version(textureId);
  return t.name;
}

// Replaces view_ and the instance buffer with what this view sees. Batch offsets from here on
// count into view_, not into the DrawList. The statistic adds up over views, so an instance seen
// by the shadow map and one camera counts twice.
void GlRenderer::CullAndUpload(const DrawList& drawList, const Mat4& viewProjection) {
  drawList.Cull(viewProjection, view_);
  Stream(instanceBuffer_, instanceCapacity_, view_.instances.data(),
         view_.instances.size() * sizeof(InstanceData));
  stats_.instancesDrawn += static_cast<int>(view_.instances.size());
}

// Picks the sun and the local lights once per frame; all cameras share the choice. The first
// directional light is the sun and later ones are ignored. Without one the sun's colour stays
// black, so its leftover direction adds no light.
void GlRenderer::GatherLights(const RenderWorld& world, int localLightLimit) {
  sunColor_ = Vec3(0);
  sunShadows_ = false;
  localCount_ = 0;
  const int limit = std::clamp(localLightLimit, 0, shaders::kMaxLocalLights);
  // The local lights whose reach comes nearest the main camera are kept, nearest first: the first few are
  // drawn per pixel, where their pools of light are seen up close.
  const Camera* focus = Camera::main();
  // With no main camera the distances are measured from the world's origin.
  const Vec3 eye = focus ? focus->transform().position() : Vec3(0);
  std::array<float, shaders::kMaxLocalLights> nearness{};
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
      // A sun that gives no light would cost a whole shadow pass for nothing.
      sunShadows_ = light->shadows && light->intensity > 0;
      continue;
    }
    const float range = std::max(light->range, 1e-3f);
    // Distance to the edge of the light's reach, not to its centre: 12 units away with range 10
    // counts as 2, and any light the eye stands within counts as 0.
    const float distance = std::max(glm::length(t.position() - eye) - range, 0.0f);
    // Insertion into a list sorted by nearness. On a tie the new light goes behind, so lights
    // listed earlier keep their place.
    int at = localCount_;
    while (at > 0 && nearness[static_cast<size_t>(at - 1)] > distance) --at;
    // The list is full and this light is farther than all those kept; a limit of 0 ends here for
    // every light.
    if (at >= limit) continue;
    // In a full list the farthest light is overwritten by the shift. With limit 4 and nearness 1,
    // 3, 5, 9, a light at 4 lands at index 2, 5 moves to index 3 and 9 drops out.
    const int last = std::min(localCount_, limit - 1);
    for (int i = last; i > at; --i) {
      const auto to = static_cast<size_t>(i), from = static_cast<size_t>(i - 1);
      nearness[to] = nearness[from];
      localPosition_[to] = localPosition_[from];
      localDirection_[to] = localDirection_[from];
      localColor_[to] = localColor_[from];
    }
    localCount_ = std::min(localCount_ + 1, limit);
    const auto i = static_cast<size_t>(at);
    nearness[i] = distance;
    localPosition_[i] = Vec4(t.position(), range);
    const bool spot = light->lightType == LightType::Spot;
    // spotAngle is the full width of the cone: 60 degrees gives an outer cosine of cos 30 = 0.866
    // and an inner one of cos 24 = 0.914.
    const float halfAngle = glm::radians(std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f);
    // A spot's cone fades over its outer fifth; a point light's cone takes in every direction.
    localDirection_[i] = Vec4(t.forward(), spot ? std::cos(halfAngle) : -2.0f);
    // A cosine is never below -1, so for a point light every direction lies past both -2 and -1.5
    // and gets full light.
    localColor_[i] = Vec4(color, spot ? std::cos(halfAngle * 0.8f) : -1.5f);
  }
  // The last mode serves every count from kLightModes - 1 upwards.
  lightMode_ = std::min(localCount_, kLightModes - 1);
}

// Puts all particles into one array, uploaded once and drawn by every camera. Each run marks a
// stretch with one texture and blend; a particle system is one run.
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
      // Particles simulated in the object's space are moved by its matrix now; those in world
      // space already are where they belong.
      const Vec3 center = system->worldSpace ? p.position : Vec3(toWorld * Vec4(p.position, 1));
      const Color c = system->ColorOf(p);
      particleInstances_.push_back({Vec4(center, system->SizeOf(p)), Vec4(c.r, c.g, c.b, c.a)});
    }
    run.count = static_cast<uint32_t>(particleInstances_.size()) - run.first;
    particleRuns_.push_back(run);
  }
  // Must come before the upload, as it appends to the same array.
  GatherSourceParticles(world);
  Stream(particleBuffer_, particleCapacity_, particleInstances_.data(),
         particleInstances_.size() * sizeof(ParticleInstance));
  stats_.particles = static_cast<int>(particleInstances_.size());
}

// The particles of the draw sources, in runs of one texture and blend as they come.
void GlRenderer::GatherSourceParticles(const RenderWorld& world) {
  // Takes the sources' particles and ignores their meshes, which DrawList gathers. The last
  // texture name is kept as a pointer, so a source must pass strings that live on until its next
  // particle.
  struct Gather final : DrawSink {
    GlRenderer& gl;
    const std::string* texture = nullptr;
    bool additive = true;
    explicit Gather(GlRenderer& renderer) : gl(renderer) {}
    void Mesh(SourceMesh&, const Mat4&, const Color*) override {}
    void Particle(const std::string& name, bool blendAdditive, Vec3 centre, float size, Color c) override {
      // A run ends whenever texture or blend changes. Particles in the order A, A, B, A give three
      // runs of 2, 1 and 1; nothing is reordered.
      if (!texture || *texture != name || additive != blendAdditive) {
        texture = &name;
        additive = blendAdditive;
        ParticleRun run;
        run.texture = gl.textures_.Find(name);
        run.additive = blendAdditive;
        run.first = static_cast<uint32_t>(gl.particleInstances_.size());
        gl.particleRuns_.push_back(run);
      }
      gl.particleInstances_.push_back({Vec4(centre, size), Vec4(c.r, c.g, c.b, c.a)});
      ++gl.particleRuns_.back().count;
    }
  } gather(*this);
  for (DrawSource* source : world.sources.items()) {
    // Forgetting the name forces a new run for each source, and no pointer into the previous
    // source is followed.
    gather.texture = nullptr;
    source->DrawParticles(gather);
  }
}

// Draws everything but the interface. Lights come before the shadow map, which reads the sun's
// direction and shadow flag from them. The result is in frame_ at the end, whatever the resolution
// scale, and frame_ is left bound.
void GlRenderer::RenderFrame(const DrawList& drawList, const RenderWorld& world, int localLightLimit,
                             double time) {
  stats_ = {};
  const RenderSettings& look = RenderSettings::Current();
  GatherLights(world, localLightLimit);
  GatherParticles(world);
  DrawShadowMap(drawList);

  const Target& scene = scale_ < 1 ? scaled_ : frame_;
  glBindFramebuffer(GL_FRAMEBUFFER, scene.frameBuffer);
  // glClear obeys the scissor rectangle and the write masks, so these are opened up first;
  // otherwise parts of the target could keep the last frame.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, scene.width, scene.height);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  // Covers the whole target, so areas that no camera's rectangle reaches come out black.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  stats_.instances = static_cast<int>(drawList.instances().size());

  // Insertion sort by depth: stable, as cameras of equal depth draw in enabling order, and unlike
  // std::stable_sort it needs no buffer.
  cameraOrder_.clear();
  for (Camera* camera : world.cameras.items()) {
    cameraOrder_.push_back(camera);
    // The strict comparison is what keeps it stable: after cameras of depth 0 and 1, another of
    // depth 0 passes the 1 but stops behind the first 0.
    for (size_t i = cameraOrder_.size() - 1; i > 0 && cameraOrder_[i - 1]->depth > camera->depth; --i)
      std::swap(cameraOrder_[i - 1], cameraOrder_[i]);
  }
  for (const Camera* camera : cameraOrder_) DrawCamera(*camera, drawList, look, time);
  stats_.cameras = static_cast<int>(cameraOrder_.size());

  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // The reduced scene is stretched over the full frame, so the interface drawn afterwards keeps
  // its full sharpness.
  if (&scene != &frame_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.frameBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.frameBuffer);
    glBlitFramebuffer(0, 0, scene.width, scene.height, 0, 0, frame_.width, frame_.height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
  }

  // Leave a plain state for the interface, which draws into the frame target next.
  glBindFramebuffer(GL_FRAMEBUFFER, frame_.frameBuffer);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glViewport(0, 0, frame_.width, frame_.height);
  glBindVertexArray(0);
  glUseProgram(0);
}

// Renders the casters' depths as seen from the sun and leaves in shadowMatrix_ the way from world
// space to the map. Without a shadowing sun or a main camera it only clears shadowsOn_; the map
// then keeps old depths, and SetViewUniforms sets the shadow strength to 0.
void GlRenderer::DrawShadowMap(const DrawList& drawList) {
  const Camera* focus = Camera::main();
  shadowsOn_ = sunShadows_ && focus;
  if (!shadowsOn_) return;
  // Centre the map ahead of the main camera, moved in whole texels of the map so the edges of shadows
  // stay put while the camera moves.
  const Transform& eye = focus->transform();
  // For a unit quaternion the conjugate is the inverse, so this turns world space into the
  // light's.
  const Quat toLight = glm::conjugate(sunRotation_);
  // 18 units ahead of the eye (30 * 0.6), so most of the square lies in front of the camera with
  // some left behind it.
  Vec3 center = toLight * (eye.position() + eye.forward() * (kShadowRadius * 0.6f));
  // The map's 60 units over its width in texels: about 0.029 units each for a map of 2048.
  const float texel = 2 * kShadowRadius / static_cast<float>(shadowMapSize_);
  // Only x and y lie in the plane of the map; moving along z shifts no texel.
  center.x = std::floor(center.x / texel) * texel;
  center.y = std::floor(center.y / texel) * texel;
  const Mat4 view = glm::translate(Mat4(1), -center) * glm::mat4_cast(toLight);
  const Mat4 projection = glm::orthoLH_NO(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius,
                                          -kShadowDepth, kShadowDepth);
  const Mat4 viewProjection = projection * view;
  // Clip space runs from -1 to 1 and textures from 0 to 1, so each axis is halved and then moved
  // by a half: -1 goes to 0, 1 to 1.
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
  // Pushes the stored depths slightly away from the sun; otherwise lit surfaces would shade
  // themselves in stripes through rounding.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(depth_.id);
  glUniformMatrix4fv(depth_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  CullAndUpload(drawList, viewProjection);
  for (const DrawBatch& batch : view_.batches)
    if (!batch.transparent && batch.castsShadows) DrawInstances(batch);
  // Left on, it would shift the depths of the camera passes as well.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws one view into its rectangle of the target already bound. The passes share the depth
// buffer: opaque surfaces fill it, and the sky, blended batches and particles only test against
// it. Depth writes are on again at the end.
void GlRenderer::DrawCamera(const Camera& camera, const DrawList& drawList, const RenderSettings& look,
                            double time) {
  // The camera's rectangle of the screen, in pixels of the scene target.
  const Vec4 r = camera.pixelRect() * scale_;
  const GLint x = static_cast<GLint>(std::floor(r.x)), y = static_cast<GLint>(std::floor(r.y));
  const GLsizei w = std::max<GLsizei>(1, static_cast<GLsizei>(std::lround(r.z)));
  const GLsizei h = std::max<GLsizei>(1, static_cast<GLsizei>(std::lround(r.w)));
  glViewport(x, y, w, h);
  // The viewport does not limit glClear but the scissor does, so a camera in a corner clears only
  // its own rectangle.
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  switch (camera.clearFlags) {
    case CameraClear::Sky: {
      // Well below the horizon the sky is its ground colour alone; the sky itself is drawn above that.
      const Color& g = look.groundColor;
      glClearColor(std::clamp(g.r, 0.0f, 1.0f), std::clamp(g.g, 0.0f, 1.0f), std::clamp(g.b, 0.0f, 1.0f), 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    // Keeps the picture of earlier cameras and draws over it, whatever their distances were.
    case CameraClear::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::SolidColor: {
      const Color& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    // Earlier depths stay as well, so whatever those cameras drew can still hide this one's
    // objects.
    case CameraClear::Nothing:
      break;
  }

  ViewUniforms& u = viewUniforms_;
  u.viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  u.eye = camera.transform().position();
  u.ambientSky = Rgb(look.ambientColor);
  u.ambientGround = Rgb(look.AmbientFromBelow());
  u.fogColor = Rgb(look.fogColor);
  // The values for no fog: a factor of 0 * distance + 1, which is 1 at any distance, and exponents
  // of 0.
  u.fogLinear = {0, 1};
  u.fogExp = {0, 0};
  if (look.fog) {
    switch (look.fogMode) {
      case FogMode::Linear: {
        // The factor falls from 1 at fogStart to 0 at fogEnd. Start 10 and end 60 give -0.02 and
        // 1.2, so 1 at distance 10 and 0 at 60. The floor avoids dividing by zero when both are
        // equal.
        const float span = std::max(look.fogEnd - look.fogStart, 1e-4f);
        u.fogLinear = {-1 / span, look.fogEnd / span};
        break;
      }
      case FogMode::Exponential:
        // Multiplies the distance: density 0.02 at 50 units gives e^-1, about 0.37.
        u.fogExp = {-look.fogDensity * kLog2E, 0};
        break;
      case FogMode::ExponentialSquared:
        // The second number goes with the squared distance, giving e^-(density * distance)^2.
        u.fogExp = {0, -look.fogDensity * look.fogDensity * kLog2E};
        break;
    }
  }
  // With tone mapping off the knee sits at full brightness. The third value is the room above the
  // knee, 0.3 or the small floor that keeps it from being zero.
  const float knee = look.toneMapping ? kToneKnee : 1.0f;
  u.exposure = {std::max(look.exposure, 0.0f), knee, std::max(1 - knee, 1e-4f)};
  // Marks the uniforms held by every lit program as out of date; DrawBatches reloads them in the
  // programs this view really uses.
  ++viewSerial_;

  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);
  CullAndUpload(drawList, u.viewProjection);
  // "Or equal" is needed because the pre-pass has already written the depths of some surfaces; a
  // strict test would reject those surfaces when they are shaded.
  glDepthFunc(GL_LEQUAL);
  DrawDepth(camera, static_cast<float>(h));
  DrawBatches(false);
  // From here on surfaces are blended or lie behind everything; writing their depth could hide
  // what is drawn after them.
  glDepthMask(GL_FALSE);
  if (camera.clearFlags == CameraClear::Sky) DrawSky(u.viewProjection, look, time);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawBatches(true);
  DrawParticles(u.viewProjection, camera, look.glowStrength);
  glDepthMask(GL_TRUE);
}

// Writes depth alone for the opaque batches that pass a cost estimate. It works on view_ and the
// instance buffer, so CullAndUpload must have run for this camera.
void GlRenderer::DrawDepth(const Camera& camera, float viewportHeight) {
  // A batch is worth laying down first when it covers many pixels for its vertices (ground, walls,
  // crates): its depths then spare the shading of whatever it hides. A crowd of detailed small parts
  // would cost more in vertices than it could save.
  const Mat4& projection = camera.projectionMatrix();
  // Pixels one unit covers at distance 1. A 60 degree view has projection[1][1] = 1.732, so 1080
  // pixels of height give about 935. In an orthographic view size does not depend on distance,
  // hence the fixed 1 below.
  const float pixelsPerUnit = projection[1][1] * viewportHeight * 0.5f;
  const float viewportPixels = viewportHeight * viewportHeight * camera.aspect();
  const Vec3 eye = camera.transform().position();
  glUseProgram(depth_.id);
  glUniformMatrix4fv(depth_.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(viewUniforms_.viewProjection));
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  for (const DrawBatch& batch : view_.batches) {
    if (batch.transparent) continue;
    float pixels = 0;
    for (uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
      const Vec4& s = view_.spheres[i];
      // Measured to the near side of the sphere; the floor covers an eye inside it.
      const float distance = camera.orthographic ? 1.0f : std::max(glm::length(Vec3(s) - eye) - s.w, 1e-3f);
      const float radius = s.w * pixelsPerUnit / distance;
      // The area of the sphere's disc on screen, capped at the whole view so one huge or very near
      // instance cannot count for more than can be seen.
      pixels += std::min(3.14159f * radius * radius, viewportPixels);
    }
    const float vertices = static_cast<float>(batch.count * meshes_.Get(batch.mesh).vertices.size());
    // With 8 pixels per vertex, a mesh of 24 vertices must cover about 192 pixels per instance on
    // average.
    if (pixels >= kPrepassPixelsPerVertex * vertices) DrawInstances(batch);
  }
  // Without this the shading passes would write no colour at all.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Clips the screen rectangle to the part where sky shows and returns the number of corners in
// `outline`, in clip space: 0 when looking steeply down, 4 when all is sky, at most 5 when the
// line cuts off one corner.
int GlRenderer::SkyOutline(const Mat4& inverseViewProjection, std::array<Vec2, 5>& outline) {
  // The view direction is linear across the screen, and so is its height; a pixel whose direction dips
  // further below the horizon than the sky's colours reach shows the ground colour the camera cleared to.
  // Measured against the longest direction at a corner, the line where that happens is a straight one.
  const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  float rise[4];
  float longest = 0;
  for (int i = 0; i < 4; ++i) {
    // The same screen corner on the near and far planes; after dividing by w, their difference is
    // the view direction there, for perspective and orthographic cameras alike.
    const Vec4 nearPoint = inverseViewProjection * Vec4(corners[i], -1, 1);
    const Vec4 farPoint = inverseViewProjection * Vec4(corners[i], 1, 1);
    const Vec3 direction = Vec3(farPoint) / farPoint.w - Vec3(nearPoint) / nearPoint.w;
    rise[i] = direction.y;
    longest = std::max(longest, glm::length(direction));
  }
  // The sky's colours settle within this far below the horizon (the fog's veil reaches furthest).
  constexpr float kSkyReach = 0.2f;
  int count = 0;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    const float a = rise[i] + kSkyReach * longest, b = rise[j] + kSkyReach * longest;
    if (a >= 0) outline[static_cast<size_t>(count++)] = corners[i];
    // The edge crosses the line where the linear height reaches 0. From a = 0.3 to b = -0.1 that
    // is 0.3 / 0.4, three quarters of the way. The signs differ, so a - b is never 0.
    if ((a >= 0) != (b >= 0))
      outline[static_cast<size_t>(count++)] = glm::mix(corners[i], corners[j], a / (a - b));
  }
  return count;
}

// Fills the sky's outline with a single fan, blending off and depth writes already off. Fewer than
// three corners means no sky is in view and the cleared ground colour stands.
void GlRenderer::DrawSky(const Mat4& viewProjection, const RenderSettings& look, double time) {
  const Mat4 inverse = glm::inverse(viewProjection);
  std::array<Vec2, 5> outline{};
  const int corners = SkyOutline(inverse, outline);
  if (corners < 3) return;
  glDisable(GL_CULL_FACE);
  glUseProgram(sky_.id);
  glUniformMatrix4fv(sky_.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform2fv(sky_.Uniform("uOutline"), corners, glm::value_ptr(outline[0]));
  SetVec3(sky_.Uniform("uSkyColor"), Rgb(look.skyColor));
  SetVec3(sky_.Uniform("uHorizonColor"), Rgb(look.horizonColor));
  SetVec3(sky_.Uniform("uGroundColor"), Rgb(look.groundColor));
  SetVec3(sky_.Uniform("uToSun"), -sunDirection_);
  // A size of 0 or less hides the disc by making it black; the sun still lights the scene.
  SetVec3(sky_.Uniform("uSunDisc"), look.sunSize > 0 ? sunColor_ : Vec3(0));
  // sunSize is the disc's width in degrees, halved to a radius. The shader gets the cosine at the
  // rim and the fall in cosine out to 1.4 radii, over which the edge can fade.
  const float radius = glm::radians(std::clamp(look.sunSize, 0.01f, 30.0f) * 0.5f);
  glUniform2f(sky_.Uniform("uSunSize"), std::cos(radius), std::cos(radius) - std::cos(radius * 1.4f));
  glUniform1i(sky_.Uniform("uClouds"), 0);
  // Wrapped while still a double: a float holding a long running time would lose the fractions
  // that make the drift smooth.
  const auto drift = static_cast<float>(std::fmod(time, 100000.0));
  // The cloud texture repeats, so whole turns can be dropped and only the fraction sent.
  glUniform4f(sky_.Uniform("uCloudPlace"), look.cloudScale, std::fmod(look.cloudSpeed.x * drift, 1.0f),
              std::fmod(look.cloudSpeed.y * drift, 1.0f), 0);
  SetVec3(sky_.Uniform("uCloudColor"), Rgb(look.cloudColor));
  // Cover 0 puts the threshold above every noise value; 1 below all of them.
  const float cover = std::clamp(look.cloudCover, 0.0f, 1.0f);
  // Cover 0 gives the band 0.78..1.00, a half 0.48..0.70 and full cover 0.18..0.40.
  const float begins = 0.78f - cover * 0.6f;
  glUniform2f(sky_.Uniform("uCloudCover"), begins, begins + 0.22f);
  SetVec3(sky_.Uniform("uFogColor"), Rgb(look.fogColor));
  glUniform1f(sky_.Uniform("uHorizonFog"), look.fog ? std::clamp(look.horizonFog, 0.0f, 1.0f) : 0.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, TextureName(cloudsTexture_));
  // The fan's corners come from uOutline by vertex index, so no vertex buffer is involved.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLE_FAN, 0, corners);
  ++stats_.drawCalls;
  // The blended batches that follow expect back faces to be culled.
  glEnable(GL_CULL_FACE);
}

// Uniforms belong to a program, not to the context, so every lit variant needs its own copy for
// each view. The program must be in use already; its serial is stamped so that it is loaded only
// once per view.
void GlRenderer::SetViewUniforms(Program& p) {
  const ViewUniforms& u = viewUniforms_;
  p.viewSerial = viewSerial_;
  glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(u.viewProjection));
  SetVec3(p.Uniform("uCameraPosition"), u.eye);
  SetVec3(p.Uniform("uAmbientSky"), u.ambientSky);
  SetVec3(p.Uniform("uAmbientGround"), u.ambientGround);
  SetVec3(p.Uniform("uToSun"), -sunDirection_);
  SetVec3(p.Uniform("uSunColor"), sunColor_);
  glUniform1i(p.Uniform("uLocalCount"), localCount_);
  // Arrays beyond uLocalCount keep old values, which the count tells the shader to leave alone.
  if (localCount_ > 0) {
    glUniform4fv(p.Uniform("uLocalPosition"), localCount_, glm::value_ptr(localPosition_[0]));
    glUniform4fv(p.Uniform("uLocalDirection"), localCount_, glm::value_ptr(localDirection_[0]));
    glUniform4fv(p.Uniform("uLocalColor"), localCount_, glm::value_ptr(localColor_[0]));
  }
  SetVec3(p.Uniform("uFogColor"), u.fogColor);
  glUniform2f(p.Uniform("uFogLinear"), u.fogLinear.x, u.fogLinear.y);
  glUniform2f(p.Uniform("uFogExp"), u.fogExp.x, u.fogExp.y);
  SetVec3(p.Uniform("uExposure"), u.exposure);
  glUniform1i(p.Uniform("uTexture"), kBaseUnit);
  glUniform1i(p.Uniform("uShadowMap"), kShadowUnit);
  glUniform1i(p.Uniform("uDetailTexture"), kDetailUnit);
  glUniform1f(p.Uniform("uShadowStrength"), shadowsOn_ ? 1.0f : 0.0f);
  glUniformMatrix4fv(p.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
  // One and a half texels of the map: a texel is 60 / size units and this is 90 / size, about
  // 0.044 for a map of 2048.
  glUniform1f(p.Uniform("uShadowNormalOffset"), 3 * kShadowRadius / static_cast<float>(shadowMapSize_));
}

// Binds the material's textures and sets its numbers in the program in use. Leaves the base unit
// active.
void GlRenderer::SetMaterialUniforms(Program& p, const Material& m) {
  // The unit is chosen before TextureName runs, because an upload in there binds to the active
  // unit and would otherwise displace another texture.
  glActiveTexture(GL_TEXTURE0 + kBaseUnit);
  glBindTexture(GL_TEXTURE_2D, TextureName(m.textureId));
  if (m.detailTextureId >= 0) {
    glActiveTexture(GL_TEXTURE0 + kDetailUnit);
    glBindTexture(GL_TEXTURE_2D, TextureName(m.detailTextureId));
    glActiveTexture(GL_TEXTURE0 + kBaseUnit);
  }
  glUniform2f(p.Uniform("uTiling"), m.tiling.x, m.tiling.y);
  glUniform2f(p.Uniform("uDetailTiling"), m.detailTiling.x, m.detailTiling.y);
  // The distance goes over as its reciprocal, sparing the shader a division; the floor keeps a
  // distance of 0 finite.
  glUniform2f(p.Uniform("uDetail"), m.detailStrength, 1 / std::max(m.detailDistance, 1e-3f));
  glUniform1f(p.Uniform("uSpecular"), m.specular);
  SetVec3(p.Uniform("uEmission"), Rgb(m.emission));
}

// Draws either the opaque or the blended batches of view_. Sorting in DrawList has put equal
// materials side by side, so comparing with the last one bound avoids most repeated state.
void GlRenderer::DrawBatches(bool transparent) {
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  const Program* bound = nullptr;
  int boundMaterial = -1;
  for (const DrawBatch& batch : view_.batches) {
    if (batch.transparent != transparent) continue;
    const Material& m = materials_.Get(batch.material);
    Program& program = LitProgram(lightMode_, m.detailTextureId >= 0);
    if (&program != bound) {
      glUseProgram(program.id);
      if (program.viewSerial != viewSerial_) SetViewUniforms(program);
      bound = &program;
      // The new program holds its own material values, perhaps from an earlier view, so the
      // material must be set again even if it is the same one.
      boundMaterial = -1;
    }
    if (batch.material != boundMaterial) {
      SetMaterialUniforms(program, m);
      boundMaterial = batch.material;
    }
    DrawInstances(batch);
  }
  // The sky and the particles bind their textures on unit 0.
  glActiveTexture(GL_TEXTURE0);
}

// Draws one batch of view_ with whatever program is in use; the shadow, depth and lit passes all
// come through here.
void GlRenderer::DrawInstances(const DrawBatch& batch) {
  // Must come first, since an upload inside unbinds the vertex array.
  const GlMesh& mesh = MeshFor(batch.mesh);
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // GL 3.3 has no draw call that starts at a given instance, so the pointers are moved instead: a
  // batch starting at instance 10 reads from byte 800.
  const size_t base = static_cast<size_t>(batch.first) * sizeof(InstanceData);
  for (GLuint i = 0; i < 5; ++i)
    glVertexAttribPointer(kInstanceLocation + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<const void*>(base + i * sizeof(Vec4)));
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(batch.count));
  ++stats_.drawCalls;
}

// Makes one camera-facing halo for each visible instance of a glowing material. It runs per camera
// because the placing depends on the eye. With no strength the list is left empty, which
// DrawParticles takes as nothing to draw.
void GlRenderer::GatherHalos(const Vec3& eye, float strength) {
  halos_.clear();
  if (strength <= 0) return;
  for (const DrawBatch& batch : view_.batches) {
    const Material& m = materials_.Get(batch.material);
    const float glow = m.GlowAmount() * strength * kHaloBrightness;
    if (glow <= 0) continue;
    // The emission's hue at full brightness, so a dim glow is a fainter halo of the same colour.
    const Vec3 hue = Rgb(m.emission) / std::max({m.emission.r, m.emission.g, m.emission.b, 1e-3f});
    const Bounds& bounds = meshes_.Get(batch.mesh).bounds;
    for (uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
      const Mat4& model = view_.instances[i].model;
      const Vec3 center(model * Vec4(bounds.center, 1));
      // The half-axes of the mesh's box in world space, longest first after the sort, whichever
      // way the part was modelled.
      std::array<Vec3, 3> axes = {Vec3(model[0]) * bounds.extents.x, Vec3(model[1]) * bounds.extents.y,
                                  Vec3(model[2]) * bounds.extents.z};
      std::sort(axes.begin(), axes.end(),
                [](const Vec3& a, const Vec3& b) { return glm::dot(a, a) > glm::dot(b, b); });
      const Vec3 toEye = eye - center;
      const float distance = glm::length(toEye);
      // The middle axis stands for the thickness: a rod with half-extents 2, 0.1 and 0.1 gets a
      // reach of 0.3, not one set by its length.
      const float reach = std::clamp(glm::length(axes[1]) * kHaloReach, kHaloMinReach, kHaloMaxReach);
      // Also guarantees a distance above 0 for the division below.
      if (distance <= glm::length(axes[0]) + reach) continue;  // seen from inside its own halo
      // Brought forward to the part's face, so the part itself does not hide its halo.
      const Vec3 view = toEye / distance;
      // How far the box extends from its centre towards the eye: each half-axis adds the part of
      // it that lies along the view direction.
      const float depth = std::fabs(glm::dot(axes[0], view)) + std::fabs(glm::dot(axes[1], view)) +
                          std::fabs(glm::dot(axes[2], view));
      halos_.push_back({Vec4(center + view * depth, reach), Vec4(axes[0], 0), Vec4(hue * glow, 1)});
    }
  }
  Stream(haloBuffer_, haloCapacity_, halos_.data(), halos_.size() * sizeof(Halo));
  stats_.halos += static_cast<int>(halos_.size());
}

// Draws `count` particles from `first` on as strips of four corners. particleVao_ must be bound,
// since its two pointers are moved to the run's start: particle 100 begins at byte 3200.
void GlRenderer::DrawQuads(uint32_t first, uint32_t count) {
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  for (GLuint i = 0; i < 2; ++i)
    glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<const void*>(first * sizeof(ParticleInstance) + i * sizeof(Vec4)));
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
  ++stats_.drawCalls;
}

// Draws the frame's particle runs and then this camera's halos. Expects blending on and depth
// writes off, as DrawCamera sets them, and changes the blend function as it goes.
void GlRenderer::DrawParticles(const Mat4& viewProjection, const Camera& camera, float glowStrength) {
  const Vec3 eye = camera.transform().position(), right = camera.transform().right();
  GatherHalos(eye, glowStrength);
  if (particleRuns_.empty() && halos_.empty()) return;
  // The quads are turned to the camera, so culling has nothing to save here.
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  if (!particleRuns_.empty()) {
    glUseProgram(particle_.id);
    glUniformMatrix4fv(particle_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    SetVec3(particle_.Uniform("uCameraRight"), right);
    SetVec3(particle_.Uniform("uCameraUp"), camera.transform().up());
    glUniform1i(particle_.Uniform("uTexture"), 0);
    const GLint additive = particle_.Uniform("uAdditive");
    glBindVertexArray(particleVao_);
    for (const ParticleRun& run : particleRuns_) {
      glBindTexture(GL_TEXTURE_2D, TextureName(run.texture));
      glUniform1i(additive, run.additive ? 1 : 0);
      // Additive runs add their colour to the picture, so the order among them does not matter;
      // the others cover what is behind by their alpha.
      if (run.additive)
        glBlendFunc(GL_ONE, GL_ONE);
      else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      DrawQuads(run.first, run.count);
    }
  }
  if (!halos_.empty()) {
    glUseProgram(halo_.id);
    glUniformMatrix4fv(halo_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    SetVec3(halo_.Uniform("uCameraPosition"), eye);
    SetVec3(halo_.Uniform("uCameraRight"), right);
    glUniform1i(halo_.Uniform("uTexture"), 0);
    glUniform1i(halo_.Uniform("uAdditive"), 1);
    glBindTexture(GL_TEXTURE_2D, TextureName(glowTexture_));
    glBlendFunc(GL_ONE, GL_ONE);
    glBindVertexArray(haloVao_);
    // The pointers set by QuadArray still hold, because Stream replaces the buffer's storage but
    // not its name, and halos are drawn from the first one on.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(halos_.size()));
    ++stats_.drawCalls;
  }
  glEnable(GL_CULL_FACE);
}

// Framebuffer 0 is the window's own. The frame is stretched to the drawable's size, which may
// differ from it, and frame_ is bound again for further drawing.
void GlRenderer::BlitToWindow(int drawableWidth, int drawableHeight) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.frameBuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, frame_.width, frame_.height, 0, 0, drawableWidth, drawableHeight,
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, frame_.frameBuffer);
}

// Reads the frame target, interface included if already drawn, as tightly packed RGBA with the top
// row first. It waits until the GPU has finished the frame.
void GlRenderer::ReadPixels(std::vector<uint8_t>& rgba) const {
  const int width = frame_.width, height = frame_.height;
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.frameBuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  rgba.resize(bottomUp.size());
  // GL hands over the bottom row first, so rows are copied in reverse: with 1080 rows, row 0 comes
  // from row 1079.
  for (int y = 0; y < height; ++y)
    std::memcpy(&rgba[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(height - 1 - y) * row],
                row);
  // Blending also changes the target's alpha, so it is made opaque here; otherwise a saved picture
  // would have see-through spots.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

}  // namespace ih
