// GLSL sources of the forward renderer: lit instanced meshes, the sun's shadow map, the sky gradient and
// particle quads.
// Included by the GL back end only.
#pragma once

namespace ih::shaders {

// The GLSL in kLitFragment declares its own constant of the same name, because a raw string cannot
// see this one. The two must change together, or the uniform arrays and the code filling them
// disagree.
inline constexpr int kMaxLocalLights = 8;

// A mat4 attribute takes four locations, so aModel fills 3 to 6 and aColor starts at 7. The
// inverse transpose keeps normals perpendicular to the surface under uneven scale, but it changes
// their length, hence the normalize before the shadow offset. The v flip comes before tiling: v
// 0.25 with a tiling of 2 gives 1.5.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec2 uTiling;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(aModel))) * aNormal;
  // Looking the shadow up a little off the surface keeps surfaces from shadowing themselves.
  vShadow = uShadowMatrix * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0);
  // Texture rows are stored top first; mesh v runs bottom to top.
  vUv = vec2(aUv.x, 1.0 - aUv.y) * uTiling;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// Light sums into diffuse, which the base colour tints, and specular, which it does not; emission
// is added before fog, so fog hides it too. A surface facing away gets neither term from AddLight.
// Local lights fade to zero at their range: at half of it reach is 0.75, squared to 0.5625. An
// outer cosine below -1 skips the cone test. Points outside the shadow map count as lit. Linear
// fog from 30 to 200 keeps half the colour at distance 115.
inline constexpr const char* kLitFragment = R"(#version 330 core
const int kMaxLocalLights = 8;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uShadowsOn;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColor;      // colour times intensity; black without a sun
uniform vec3 uCameraPosition;
uniform int uLocalCount;
uniform vec4 uLocalPosition[kMaxLocalLights];   // xyz, range
uniform vec4 uLocalDirection[kMaxLocalLights];  // xyz, cosine of the outer cone (below -1: point light)
uniform vec4 uLocalColor[kMaxLocalLights];      // rgb times intensity, cosine of the inner cone
uniform int uFogMode;                           // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;                        // density, start, end
out vec4 fragColor;

void AddLight(vec3 n, vec3 toLight, vec3 toEye, vec3 radiance, inout vec3 diffuse, inout vec3 specular) {
  float lambert = max(dot(n, toLight), 0.0);
  if (lambert <= 0.0) return;
  diffuse += radiance * lambert;
  vec3 halfway = normalize(toLight + toEye);
  specular += radiance * pow(max(dot(n, halfway), 0.0), 32.0) * 0.2;
}

// How much of the sun reaches this point: four filtered taps of the shadow map.
float SunVisibility() {
  if (uShadowsOn == 0) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float texel = 1.0 / float(textureSize(uShadowMap, 0).x);
  float sum = 0.0;
  for (int y = -1; y <= 1; y += 2)
    for (int x = -1; x <= 1; x += 2) sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel * 0.75, p.z));
  return sum * 0.25;
}

void main() {
  vec4 base = texture(uTexture, vUv) * vColor;
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(uCameraPosition - vWorld);
  vec3 diffuse = uAmbient;
  vec3 specular = vec3(0.0);
  AddLight(n, -uSunDirection, toEye, uSunColor * SunVisibility(), diffuse, specular);
  for (int i = 0; i < uLocalCount; ++i) {
    vec3 offset = uLocalPosition[i].xyz - vWorld;
    float distance = length(offset);
    vec3 toLight = offset / max(distance, 1e-4);
    float reach = clamp(1.0 - pow(distance / uLocalPosition[i].w, 2.0), 0.0, 1.0);
    float cone = 1.0;
    if (uLocalDirection[i].w >= -1.0)
      cone = smoothstep(uLocalDirection[i].w, uLocalColor[i].w, dot(-toLight, uLocalDirection[i].xyz));
    AddLight(n, toLight, toEye, uLocalColor[i].rgb * reach * reach * cone, diffuse, specular);
  }
  vec3 color = base.rgb * diffuse + specular + uEmission;
  if (uFogMode != 0) {
    float d = length(uCameraPosition - vWorld);
    float keep = uFogMode == 1 ? (uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4)
               : uFogMode == 2 ? exp(-uFogParams.x * d)
                               : exp(-pow(uFogParams.x * d, 2.0));
    color = mix(uFogColor, color, clamp(keep, 0.0, 1.0));
  }
  fragColor = vec4(color, base.a);
}
)";

// Locations 0 and 3 match kLitVertex, so one vertex layout can feed both passes. Here
// uViewProjection has to be the light's matrix, not the camera's.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// Writes no colour: the depth that rasterising stores is all the shadow map needs.
inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// Builds one triangle that covers the screen from gl_VertexID, with no vertex attributes. IDs 0, 1
// and 2 give (-1, -1), (3, -1) and (-1, 3), and the excess is clipped. Depth comes out at 1.0, the
// far plane, so a GL_LESS test against a depth buffer cleared to 1.0 would reject it.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vNdc = corner * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// Takes each pixel back to the near and far planes; the difference is the view ray, with the
// camera's position cancelled out. Both branches start from the horizon colour, so they meet
// without a seam. Upwards the blend is slow, half sky at a direction y of 0.3, while the ground
// colour is complete by -0.08.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
out vec4 fragColor;
void main() {
  vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 direction = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  vec3 color = direction.y >= 0.0 ? mix(uHorizonColor, uSkyColor, smoothstep(0.0, 0.6, direction.y))
                                  : mix(uHorizonColor, uGroundColor, smoothstep(0.0, 0.08, -direction.y));
  fragColor = vec4(color, 1.0);
}
)";

// IDs 0 to 3 give the corners in triangle strip order. Subtracting 0.5 centres the quad on the
// particle, so the w of aCenterSize is the full edge length, not a radius. The camera's right and
// up vectors, taken in world space, turn the quad to face the view.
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
