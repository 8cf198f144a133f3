#include "platform/kit/MiniMapTextures.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace ih::minimap {
namespace {

// Samples per pixel side: edges are smoothed by averaging a grid of samples.
constexpr int kSamples = 4;

// Signed distance from `p` to a rounded square centred at `c` with half side `half` and corner `radius`;
// negative inside.
float RoundedSquareDistance(Vec2 p, Vec2 c, float half, float radius) {
  const Vec2 q = glm::abs(p - c) - Vec2(half - radius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

void Put(TextureData& t, int x, int y, Vec4 rgba) {
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4;
  for (int i = 0; i < 4; ++i)
    t.pixels[at + static_cast<size_t>(i)] =
        static_cast<uint8_t>(std::lround(std::clamp(rgba[i], 0.0f, 1.0f) * 255));
}

TextureData Blank(const char* name, int size) {
  TextureData t;
  t.name = name;
  t.width = t.height = size;
  t.pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
  return t;
}

// Colour of the ring at `depth` into it (0 at the outer edge, 1 at the inner one): a light rim outside,
// dark steel in the middle and a cyan line along the inner edge.
Vec4 RingColour(float depth) {
  const Vec3 rim(0.78f, 0.84f, 0.90f), steel(0.10f, 0.12f, 0.16f), steelLight(0.22f, 0.25f, 0.31f),
      accent(0.30f, 0.85f, 1.0f);
  if (depth < 0.14f) return Vec4(rim, 1);
  if (depth > 0.80f) return Vec4(accent, 1);
  const float t = (depth - 0.14f) / 0.66f;
  return Vec4(glm::mix(steelLight, steel, t), 1);
}

bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const auto side = [](Vec2 p0, Vec2 p1, Vec2 q) {
    return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
  };
  const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
  const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

// The arrow head (a tip and two barbs around a notch), as two triangles in unit coordinates, y down,
// scaled about its middle by `scale`.
bool InsideArrow(Vec2 p, float scale) {
  const Vec2 mid(0.5f, 0.55f);
  const auto at = [&](float x, float y) { return mid + (Vec2(x, y) - mid) * scale; };
  const Vec2 tip = at(0.5f, 0.06f), left = at(0.12f, 0.94f), right = at(0.88f, 0.94f),
             notch = at(0.5f, 0.70f);
  return InsideTriangle(p, tip, notch, left) || InsideTriangle(p, tip, right, notch);
}

}  // namespace

TextureData FrameTexture(int size) {
  TextureData t = Blank(kFrameTexture, size);
  const float s = static_cast<float>(size);
  const Vec2 centre(s * 0.5f);
  const float ring = s * kRingShare, radius = s * kCornerShare;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Vec4 sum(0);
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Vec2 p(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples);
          const float outside = RoundedSquareDistance(p, centre, s * 0.5f, radius);
          const float depth = -outside / ring;
          if (depth >= 0 && depth <= 1) sum += RingColour(depth);
        }
      Vec4 c = sum / static_cast<float>(kSamples * kSamples);
      if (c.a > 0) c = Vec4(Vec3(c) / c.a, c.a);  // colour of the covered part, coverage in alpha
      Put(t, x, y, c);
    }
  return t;
}

TextureData ArrowTexture(int size) {
  TextureData t = Blank(kArrowTexture, size);
  const float s = static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int outer = 0, inner = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Vec2 p((x + (sx + 0.5f) / kSamples) / s, (y + (sy + 0.5f) / kSamples) / s);
          outer += InsideArrow(p, 1.0f);
          inner += InsideArrow(p, 0.72f);
        }
      const float coverage = static_cast<float>(outer) / (kSamples * kSamples);
      const float light = outer ? static_cast<float>(inner) / static_cast<float>(outer) : 0;
      Put(t, x, y, Vec4(Vec3(0.08f + 0.92f * light), coverage));
    }
  return t;
}

}  // namespace ih::minimap
