// GLSL sources of the forward renderer: lit instanced meshes (in variants), the depth pre-pass and the
// sun's shadow map, the sky, and camera-facing quads for particles and the glow of emissive parts.
// Included by the GL back end only.
//
// Software renderers (Mesa llvmpipe) shade every pixel on the CPU, and their shader code runs the body of
// a loop or both sides of a branch even when no pixel or vertex needs it, so the lit shaders have no
// loop and no branch that depends on data but where a variant asks for it: what a frame needs (the local
// lights drawn per pixel, whether more are lit per vertex, a detail texture, the shadow taps) is chosen
// by compiling a variant with those defines, and the rest is arithmetic that costs the same everywhere.
#pragma once

namespace ih::shaders {

// Local (point and spot) lights a frame can take, and how many of them are drawn per pixel (the nearest);
// the others are lit per vertex.
inline constexpr int kMaxLocalLights = 8;
inline constexpr int kMaxPixelLights = 4;

// Vertex attributes: mesh data in 0..2 and 8, per-instance data (model matrix, colour) in 3..7.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 8) in vec4 aVertexColor;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
const int kMaxLocalLights = 8;
uniform mat4 uViewProjection;
uniform vec2 uTiling;
uniform vec2 uDetailTiling;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
uniform int uLocalCount;
uniform vec4 uLocalPosition[kMaxLocalLights];   // xyz, range
uniform vec4 uLocalDirection[kMaxLocalLights];  // xyz, cosine of the outer cone
uniform vec4 uLocalColor[kMaxLocalLights];      // rgb times intensity, cosine of the inner cone
// (A point light's cone runs from -2 to -1.5, so every direction is inside it.)
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec2 vDetailUv;
out vec4 vColor;
out vec3 vShadow;
out vec3 vVertexLight;
invariant gl_Position;

// Diffuse light of local light `i` at a point; the specular part is left to the lights drawn per pixel.
vec3 LocalDiffuse(int i, vec3 world, vec3 n) {
  vec3 offset = uLocalPosition[i].xyz - world;
  float distance = length(offset);
  vec3 toLight = offset / max(distance, 1e-4);
  float reach = clamp(1.0 - distance * distance / (uLocalPosition[i].w * uLocalPosition[i].w), 0.0, 1.0);
  float cone = smoothstep(uLocalDirection[i].w, uLocalColor[i].w, dot(-toLight, uLocalDirection[i].xyz));
  return uLocalColor[i].rgb * (reach * reach * cone * max(dot(n, toLight), 0.0));
}

void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vWorld = world.xyz;
  // Normals go through the inverse transpose of the model's 3 x 3 part; its cofactor matrix has the same
  // directions for a fraction of the work (the sign keeps mirrored models lit on the outside).
  mat3 m = mat3(aModel);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  vNormal = cofactor * aNormal * sign(dot(m[0], cofactor[0]));
  vec3 n = normalize(vNormal);
  // Looking the shadow up a little off the surface keeps surfaces from shadowing themselves.
  vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
  // Texture rows are stored top first; mesh v runs bottom to top.
  vec2 uv = vec2(aUv.x, 1.0 - aUv.y);
  vUv = uv * uTiling;
  vDetailUv = uv * uDetailTiling;
  vColor = aColor * aVertexColor;
  vVertexLight = vec3(0.0);
#if VERTEX_LIGHTS
  for (int i = PIXEL_LIGHTS; i < uLocalCount; ++i) vVertexLight += LocalDiffuse(i, world.xyz, n);
#endif
}
)";

inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec2 vDetailUv;
in vec4 vColor;
in vec3 vShadow;
in vec3 vVertexLight;
uniform sampler2D uTexture;
uniform sampler2D uDetailTexture;
uniform vec2 uDetail;  // strength, and 1 / the distance where it has faded out
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;   // 0 without shadows this frame
uniform vec3 uEmission;
uniform vec3 uAmbientSky;        // ambient light from above
uniform vec3 uAmbientGround;     // and from below
uniform vec3 uToSun;
uniform vec3 uSunColor;          // colour times intensity; black without a sun
uniform float uSpecular;
uniform vec3 uCameraPosition;
const int kMaxLocalLights = 8;
uniform vec4 uLocalPosition[kMaxLocalLights];  // as in the vertex shader; the first PIXEL_LIGHTS are lit here
uniform vec4 uLocalDirection[kMaxLocalLights];
uniform vec4 uLocalColor[kMaxLocalLights];
uniform vec3 uFogColor;
uniform vec2 uFogLinear;         // kept = clamp(d * x + y): 0 and 1 without linear fog
uniform vec2 uFogExp;            // kept *= exp2(d * x + d * d * y)
uniform vec3 uExposure;          // exposure, the knee where highlights start to roll off, and 1 - knee
out vec4 fragColor;

// How much of the sun reaches this point. Outside the map the border compares as lit, and the edge of
// the mapped square fades out instead of ending in a line.
float SunVisibility() {
  vec3 p = vec3(vShadow.xy, min(vShadow.z, 1.0));
#if SHADOW_TAPS == 1
  float lit = texture(uShadowMap, p);
#else
  float texel = 0.75 / float(textureSize(uShadowMap, 0).x);
  float lit = 0.25 * (texture(uShadowMap, p + vec3(-texel, -texel, 0.0)) +
                      texture(uShadowMap, p + vec3(texel, -texel, 0.0)) +
                      texture(uShadowMap, p + vec3(-texel, texel, 0.0)) +
                      texture(uShadowMap, p + vec3(texel, texel, 0.0)));
#endif
  vec2 edge = abs(p.xy * 2.0 - 1.0);
  float inside = 1.0 - smoothstep(0.85, 1.0, max(edge.x, edge.y));
  return 1.0 - uShadowStrength * inside * (1.0 - lit);
}

// Blinn-Phong highlight with an exponent of 32, by squaring (pow costs far more per pixel).
float Highlight(vec3 n, vec3 toLight, vec3 toEye) {
  float h = max(dot(n, normalize(toLight + toEye)), 0.0);
  h *= h;
  h *= h;
  h *= h;
  h *= h;
  return h * h;
}

void AddPixelLight(int i, vec3 n, vec3 toEye, inout vec3 diffuse, inout vec3 specular) {
  vec3 offset = uLocalPosition[i].xyz - vWorld;
  float distance = length(offset);
  vec3 toLight = offset / max(distance, 1e-4);
  float reach = clamp(1.0 - distance * distance / (uLocalPosition[i].w * uLocalPosition[i].w), 0.0, 1.0);
  float cone = smoothstep(uLocalDirection[i].w, uLocalColor[i].w, dot(-toLight, uLocalDirection[i].xyz));
  vec3 radiance = uLocalColor[i].rgb * (reach * reach * cone);
  float lambert = max(dot(n, toLight), 0.0);
  diffuse += radiance * lambert;
  specular += radiance * (Highlight(n, toLight, toEye) * uSpecular * step(1e-4, lambert));
}

// Scales by exposure and rolls highlights off smoothly above the knee instead of clipping them.
vec3 ToneMap(vec3 c) {
  c *= uExposure.x;
  vec3 over = max(c - uExposure.y, 0.0);
  return min(c, vec3(uExposure.y)) + over * uExposure.z / (over + uExposure.z);
}

void main() {
  vec3 eyeOffset = uCameraPosition - vWorld;
  float distance = length(eyeOffset);
  vec4 base = texture(uTexture, vUv) * vColor;
#if DETAIL
  // Fading out with distance, before the detail's coarser mipmaps would show as bands.
  float detail = uDetail.x * clamp(1.0 - distance * uDetail.y, 0.0, 1.0);
  base.rgb *= mix(vec3(1.0), texture(uDetailTexture, vDetailUv).rgb * 2.0, detail);
#endif
  vec3 n = normalize(vNormal);
  vec3 toEye = eyeOffset / max(distance, 1e-4);
  float lambert = max(dot(n, uToSun), 0.0);
  vec3 sun = uSunColor * (lambert * SunVisibility());
  vec3 diffuse = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + sun + vVertexLight;
  vec3 specular = sun * (Highlight(n, uToSun, toEye) * uSpecular);
#if PIXEL_LIGHTS > 0
  AddPixelLight(0, n, toEye, diffuse, specular);
#endif
#if PIXEL_LIGHTS > 1
  AddPixelLight(1, n, toEye, diffuse, specular);
#endif
#if PIXEL_LIGHTS > 2
  AddPixelLight(2, n, toEye, diffuse, specular);
#endif
#if PIXEL_LIGHTS > 3
  AddPixelLight(3, n, toEye, diffuse, specular);
#endif
  vec3 color = ToneMap(base.rgb * diffuse + specular + uEmission);
  float kept = clamp(distance * uFogLinear.x + uFogLinear.y, 0.0, 1.0) *
               exp2(distance * (uFogExp.x + distance * uFogExp.y));
  fragColor = vec4(mix(uFogColor, color, kept), base.a);
}
)";

// The depth pre-pass and the shadow map: positions only, computed exactly as the lit shader does, so the
// lit pass finds the depths it would have written.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
invariant gl_Position;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The sky fills what the opaque geometry left empty: it is drawn after it at the far plane, so covered
// pixels cost little, and only over the part of the screen not far below the horizon. The view direction
// is linear across the screen, so the corners carry it.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec2 uOutline[5];  // the corners of the part of the screen to cover
out vec3 vDirection;
void main() {
  vec2 ndc = uOutline[gl_VertexID];
  vec4 nearPoint = uInverseViewProjection * vec4(ndc, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
  vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform vec3 uToSun;
uniform vec3 uSunDisc;        // colour of the sun's disc and glow; black without a sun
uniform vec2 uSunSize;        // cosine of the disc's radius, and the width of its soft rim
uniform sampler2D uClouds;
uniform vec4 uCloudPlace;     // scale, and the drift (x, z) of the cloud layer
uniform vec3 uCloudColor;
uniform vec2 uCloudCover;     // the noise value where clouds begin, and where they are solid
uniform vec3 uFogColor;
uniform float uHorizonFog;    // how much the fog colour veils the horizon
out vec4 fragColor;
void main() {
  vec3 direction = normalize(vDirection);
  float up = direction.y;
  vec3 color = up >= 0.0 ? mix(uHorizonColor, uSkyColor, smoothstep(0.0, 0.6, up))
                         : mix(uHorizonColor, uGroundColor, smoothstep(0.0, 0.08, -up));
  // Clouds on a flat layer overhead, thinning out towards the horizon.
  // Two layers of the pattern at different sizes and drifts, so neither's repeats show.
  vec2 layer = direction.xz / (abs(up) + 0.08) * uCloudPlace.x;
  float pattern = texture(uClouds, layer + uCloudPlace.yz).r * 0.65 +
                  texture(uClouds, layer * 2.37 + vec2(0.31, 0.17) - uCloudPlace.zy * 1.7).r * 0.35;
  float density = smoothstep(uCloudCover.x, uCloudCover.y, pattern);
  density *= smoothstep(0.02, 0.25, up);
  float towardSun = max(dot(direction, uToSun), 0.0);
  color = mix(color, uCloudColor + uSunDisc * (towardSun * towardSun * 0.25), density);
  // The sun: a disc with a soft rim, and a glow around it that the clouds dim.
  float disc = smoothstep(uSunSize.x - uSunSize.y, uSunSize.x, towardSun);
  float glow = towardSun * towardSun;
  glow *= glow;
  glow *= glow;
  glow *= glow;
  color += uSunDisc * ((disc + glow * 0.35) * (1.0 - density * 0.8));
  color = mix(color, uFogColor, uHorizonFog * (1.0 - smoothstep(0.0, 0.18, abs(up))));
  fragColor = vec4(min(color, vec3(1.0)), 1.0);
}
)";

// Particles and glow halos: soft quads facing the camera, added to the image or blended by alpha.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec4 aCenterSize;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec2 corner = vec2(gl_VertexID & 1, (gl_VertexID >> 1) & 1) - 0.5;
  vec3 world = aCenterSize.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * aCenterSize.w;
  vUv = corner + 0.5;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// A glowing part's halo: a quad facing the camera, stretched along the part's longest axis as seen from
// the camera, reaching `margin` beyond the part. Drawn with the particle fragment shader, added.
inline constexpr const char* kHaloVertex = R"(#version 330 core
layout(location = 0) in vec4 aCenterMargin;
layout(location = 1) in vec4 aAxis;  // the part's longest half-axis
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraRight;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec2 corner = vec2(gl_VertexID & 1, (gl_VertexID >> 1) & 1) - 0.5;
  vec3 toEye = normalize(uCameraPosition - aCenterMargin.xyz);
  vec3 along = aAxis.xyz - toEye * dot(aAxis.xyz, toEye);
  float span = sqrt(dot(along, along));
  vec3 lengthwise = span > 1e-3 ? along / span : uCameraRight;
  vec3 across = normalize(cross(toEye, lengthwise));
  float margin = aCenterMargin.w;
  vec3 world = aCenterMargin.xyz + lengthwise * (corner.x * 2.0 * (span + margin)) +
               across * (corner.y * 2.0 * margin);
  vUv = corner + 0.5;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// In additive mode alpha is multiplied into the colour here, so a channel of 0.8 at alpha 0.5 adds
// 0.4 and a faded particle adds nothing. Otherwise colour and alpha leave separately, and the
// blend stage has to apply the alpha.
inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAdditive;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  fragColor = uAdditive != 0 ? vec4(c.rgb * c.a, 1.0) : c;
}
)";

}  // namespace ih::shaders
