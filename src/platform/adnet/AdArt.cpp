/*
 * Paints a recipe's gradient and shapes on the CPU into an 8-bit RGBA texture. PaintArt fills a
 * float canvas with the background, then hands the shapes to Paint in list order, so later ones
 * cover earlier ones. Paint sends simple kinds to a pixel painter, while star fields and mechs are
 * first expanded into simple shapes that go through Paint again. The painters share one Canvas and
 * must clip to it themselves, since Blend does not check bounds.
 */
#include "platform/adnet/AdArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ih {
namespace {

using Kind = ArtShape::Kind;

ArtShape Shape(Kind kind, Vec4 at, Color color, Color second = {0, 0, 0, 0}, float radius = 0) {
  ArtShape s;
  s.kind = kind;
  s.at = at;
  s.color = color;
  s.second = second;
  s.radius = radius;
  return s;
}

// Samples across a pixel on a shape's edge: a 4x4 grid smooths the edges of every hard shape.
constexpr int kGrid = 4;

struct Canvas {
  int width, height;
  std::vector<float> px;  // premultiplied RGBA

  // Source-over blending, with coverage scaling the alpha. Half-covered opaque white over opaque
  // black has a = 0.5, giving 0.5 in each colour channel and 0.5 + 1 * 0.5 = 1 in alpha.
  void Blend(int x, int y, Color c, float coverage) {
    const float a = c.a * coverage;
    if (a <= 0) return;
    float* p = &px[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
  }
};

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Shade(Color c, float factor) {
  return {std::min(1.0f, c.r * factor), std::min(1.0f, c.g * factor), std::min(1.0f, c.b * factor), c.a};
}

// Measures the distance from the point to the rectangle shrunk by the radius; beside a straight
// edge one offset is zero, so only corners are cut. For a 10x10 square at 0, 0 with radius 3,
// point (1, 1) gives 4 + 4 <= 9 and is inside, while (0.5, 0.5) gives 12.5 and is not.
bool InRoundedRect(const Vec4& r, float radius, float x, float y) {
  if (x < r.x || y < r.y || x > r.x + r.z || y > r.y + r.w) return false;
  // Capped at half the shorter side, because the clamps below need a lower bound no greater than
  // the upper.
  const float rad = std::min({radius, r.z * 0.5f, r.w * 0.5f});
  if (rad <= 0) return true;
  const float cx = std::clamp(x, r.x + rad, r.x + r.z - rad);
  const float cy = std::clamp(y, r.y + rad, r.y + r.w - rad);
  const float dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy <= rad * rad;
}

bool InPolygon(const std::vector<Vec2>& pts, float x, float y) {
  bool inside = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const Vec2 a = pts[i], b = pts[j];
    // The first test passes only when the edge's ends lie on different sides of y, so level edges
    // are skipped and the divisor is never zero.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

bool Inside(const ArtShape& s, float x, float y) {
  switch (s.kind) {
    case Kind::Rect:
      return InRoundedRect(s.at, s.radius, x, y);
    case Kind::Circle: {
      const float dx = x - s.at.x, dy = y - s.at.y;
      return dx * dx + dy * dy <= s.at.z * s.at.z;
    }
    case Kind::Polygon:
      return s.points.size() >= 3 && InPolygon(s.points, x, y);
    default:
      return false;
  }
}

Vec4 BoundsOf(const ArtShape& s) {
  switch (s.kind) {
    case Kind::Circle:
    case Kind::Glow:
      return {s.at.x - s.at.z, s.at.y - s.at.z, 2 * s.at.z, 2 * s.at.z};
    case Kind::Polygon: {
      // With no points lo stays above hi, a box of negative size over which PaintHard's loops do
      // not run.
      Vec2 lo(1e9f), hi(-1e9f);
      for (const Vec2& p : s.points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    default:
      return s.at;
  }
}

// Edge pixels are covered by the share of 16 samples that fall inside, so 6 hits give 0.375. The
// box is rounded outwards, then clipped, so shapes may hang over the canvas edge.
void PaintHard(Canvas& c, const ArtShape& s) {
  const Vec4 b = BoundsOf(s);
  const int x0 = std::max(0, static_cast<int>(std::floor(b.x))),
            y0 = std::max(0, static_cast<int>(std::floor(b.y)));
  const int x1 = std::min(c.width - 1, static_cast<int>(std::ceil(b.x + b.z)));
  const int y1 = std::min(c.height - 1, static_cast<int>(std::ceil(b.y + b.w)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      // Four samples settle most pixels; only those on an edge take the full grid.
      const int quick = Inside(s, fx + 0.25f, fy + 0.25f) + Inside(s, fx + 0.75f, fy + 0.25f) +
                        Inside(s, fx + 0.25f, fy + 0.75f) + Inside(s, fx + 0.75f, fy + 0.75f);
      float coverage = quick / 4.0f;
      if (quick != 0 && quick != 4) {
        int hits = 0;
        for (int sy = 0; sy < kGrid; ++sy)
          for (int sx = 0; sx < kGrid; ++sx)
            hits += Inside(s, fx + (sx + 0.5f) / kGrid, fy + (sy + 0.5f) / kGrid);
        coverage = static_cast<float>(hits) / (kGrid * kGrid);
      }
      if (coverage > 0) c.Blend(x, y, s.color, coverage);
    }
  }
}

// Strength falls from 1 at the centre to 0 at the radius and is squared, so halfway out it is
// 0.25. One sample per pixel is enough, as there is no hard edge.
void PaintGlow(Canvas& c, const ArtShape& s) {
  const Vec4 b = BoundsOf(s);
  const int x0 = std::max(0, static_cast<int>(b.x)), y0 = std::max(0, static_cast<int>(b.y));
  const int x1 = std::min(c.width - 1, static_cast<int>(b.x + b.z)),
            y1 = std::min(c.height - 1, static_cast<int>(b.y + b.w));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - s.at.x, dy = static_cast<float>(y) + 0.5f - s.at.y;
      const float t = 1 - std::sqrt(dx * dx + dy * dy) / s.at.z;
      if (t > 0) c.Blend(x, y, s.color, t * t);
    }
  }
}

// Bands follow x + y, so they run diagonally and their width is measured along a row. With width
// 12, offsets 0 to 11 from the corner take the first colour, 12 to 23 the second, and 24 starts
// again. A transparent second colour leaves gaps.
void PaintStripes(Canvas& c, const ArtShape& s) {
  const float width = s.radius > 0 ? s.radius : 12;
  const int x0 = std::max(0, static_cast<int>(s.at.x)), y0 = std::max(0, static_cast<int>(s.at.y));
  const int x1 = std::min(c.width - 1, static_cast<int>(s.at.x + s.at.z) - 1);
  const int y1 = std::min(c.height - 1, static_cast<int>(s.at.y + s.at.w) - 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float band = std::fmod(static_cast<float>(x + y) - s.at.x - s.at.y, 2 * width);
      c.Blend(x, y, band < width ? s.color : s.second, 1);
    }
  }
}

// A deterministic spread of small stars with soft halos.
void ExpandStars(const ArtShape& s, std::vector<ArtShape>& out) {
  // Zero would stay zero under the xorshift steps below, so the added constant gives seed 0 a
  // usable start.
  uint32_t state = static_cast<uint32_t>(s.seed) * 2654435761u + 12345u;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state & 0xffffu) / 65535.0f;
  };
  for (int i = 0; i < s.count; ++i) {
    // Each star draws four numbers in the order x, y, size, brightness; adding or reordering draws
    // changes the stars of existing recipes.
    const float x = s.at.x + next() * s.at.z, y = s.at.y + next() * s.at.w;
    const float size = 0.6f + next() * 1.4f;
    Color core = s.color;
    core.a *= 0.45f + 0.55f * next();
    out.push_back(Shape(Kind::Circle, {x, y, size, 0}, core));
    if (size > 1.6f)
      out.push_back(Shape(Kind::Glow, {x, y, size * 4, 0}, Color{core.r, core.g, core.b, core.a * 0.35f}));
  }
}

struct MechLook {
  float width = 1;      // torso and shoulder spread
  float fists = 0.75f;  // fist radius in units
  Color body, armour, visor;
};

// An unrecognised or empty style falls to the last branch. Alpha above zero marks a colour as
// given, so a recipe can recolour one part and keep the rest of the style.
MechLook LookOf(const ArtShape& s) {
  MechLook look;
  if (s.style == "brute") {
    look = {1.35f, 1.1f, {0.36f, 0.33f, 0.3f, 1}, {0.85f, 0.62f, 0.12f, 1}, {1, 0.35f, 0.15f, 1}};
  } else if (s.style == "stalker") {
    look = {0.85f, 0.55f, {0.12f, 0.13f, 0.16f, 1}, {0.55f, 0.58f, 0.62f, 1}, {0.45f, 1, 0.55f, 1}};
  } else if (s.style == "titan") {
    look = {1.2f, 0.9f, {0.86f, 0.83f, 0.76f, 1}, {0.9f, 0.7f, 0.25f, 1}, {0.4f, 0.8f, 1, 1}};
  } else {
    look = {1, 0.75f, {0.27f, 0.3f, 0.36f, 1}, {0.55f, 0.34f, 0.18f, 1}, {1, 0.55f, 0.1f, 1}};
  }
  if (s.color.a > 0) look.body = s.color;
  if (s.second.a > 0) look.armour = s.second;
  if (s.third.a > 0) look.visor = s.third;
  return look;
}

// A mech seen from the front, standing on the ground line, built of the same blocks as the game's mechs.
void ExpandMech(const ArtShape& s, std::vector<ArtShape>& out) {
  const MechLook k = LookOf(s);
  // One unit is a tenth of the stated height, and y counts up from the ground. Some parts go above
  // 10: at height 200 a unit is 20 pixels, and the titan's crest at 11.3 reaches 226.
  const float cx = s.at.x, gy = s.at.y, u = s.at.z / 10, w = k.width;
  const Color dark = Shade(k.body, 0.7f), light = Shade(k.body, 1.25f);
  // x and y are the left and top edges in units, so a part centred on a point starts half its
  // width to the left.
  auto rect = [&](float x, float y, float rw, float rh, Color c, float r) {
    out.push_back(Shape(Kind::Rect, {cx + x * u, gy - y * u, rw * u, rh * u}, c, {0, 0, 0, 0}, r * u));
  };
  auto circle = [&](float x, float y, float r, Color c) {
    out.push_back(Shape(Kind::Circle, {cx + x * u, gy - y * u, r * u, 0}, c));
  };
  auto poly = [&](std::initializer_list<Vec2> pts, Color c) {
    ArtShape p = Shape(Kind::Polygon, {}, c);
    for (Vec2 q : pts) p.points.push_back({cx + q.x * u, gy - q.y * u});
    out.push_back(std::move(p));
  };
  // Parts are painted in the order pushed, so the shadow goes first and whatever should overlap
  // another part must be pushed after it.
  out.push_back(Shape(Kind::Glow, {cx, gy, 5.5f * u * w, 0}, Color{0, 0, 0, 0.55f}));  // shadow on the ground
  for (float side : {-1.0f, 1.0f}) {
    rect(side * 1.3f - 0.85f, 0.6f, 1.7f, 0.6f, k.armour, 0.2f);  // foot
    rect(side * 1.3f - 0.55f, 3.3f, 1.1f, 2.8f, dark, 0.3f);      // shin
    circle(side * 1.3f, 3.4f, 0.62f, k.armour);                   // knee
    rect(side * 1.1f - 0.65f, 5.4f, 1.3f, 2.1f, k.body, 0.35f);   // thigh
  }
  rect(-1.9f, 5.9f, 3.8f, 1.0f, k.armour, 0.3f);  // hips
  rect(-2.4f * w, 8.7f, 4.8f * w, 3.0f, k.body, 0.7f);
  poly({{-1.6f * w, 8.5f}, {1.6f * w, 8.5f}, {1.0f * w, 6.4f}, {-1.0f * w, 6.4f}}, light);  // chest plate
  for (float side : {-1.0f, 1.0f}) {
    rect(side * 2.95f * w - 0.55f, 8.0f, 1.1f, 3.1f, dark, 0.45f);               // arm
    // The floor of 0.8 matters for the stalker alone, whose 0.85 * 0.85 gives 0.72.
    circle(side * 2.7f * w, 8.3f, 1.05f * std::max(0.8f, w * 0.85f), k.armour);  // shoulder
    circle(side * 2.95f * w, 4.7f, k.fists, k.armour);                           // fist
  }
  rect(-0.95f, 10.1f, 1.9f, 1.4f, k.body, 0.35f);  // head
  rect(-0.75f, 9.65f, 1.5f, 0.36f, k.visor, 0.18f);
  out.push_back(
      Shape(Kind::Glow, {cx, gy - 9.47f * u, 2.2f * u, 0}, Color{k.visor.r, k.visor.g, k.visor.b, 0.55f}));
  if (s.style == "brute") {
    out.push_back(Shape(Kind::Stripes, {cx - 1.2f * u, gy - 7.9f * u, 2.4f * u, 0.7f * u}, k.armour,
                        Color{0.1f, 0.1f, 0.1f, 1}, 0.35f * u));
  } else if (s.style == "stalker") {
    for (float side : {-1.0f, 1.0f}) {
      poly({{side * 2.3f * w, 9.0f}, {side * 3.3f * w, 11.2f}, {side * 3.1f * w, 8.6f}},
           k.armour);  // spine spike
      poly({{side * 2.6f * w, 4.3f}, {side * 3.0f * w, 2.6f}, {side * 3.3f * w, 4.3f}}, k.armour);  // claw
    }
  } else if (s.style == "titan") {
    poly({{-0.95f, 10.1f}, {-0.6f, 11.3f}, {0, 10.5f}, {0.6f, 11.3f}, {0.95f, 10.1f}}, k.armour);  // crest
    rect(-2.4f * w, 6.0f, 4.8f * w, 0.35f, k.armour, 0.15f);  // gold belt
  } else {
    rect(2.2f * w, 9.6f, 2.8f, 0.65f, Shade(k.armour, 0.8f), 0.25f);  // shoulder cannon
    out.push_back(Shape(Kind::Glow, {cx + (2.2f * w + 2.8f) * u, gy - 9.28f * u, 0.9f * u, 0}, k.visor));
  }
}

// The expansions yield no Stars or Mech shapes, so the recursion stops after one level; new parts
// must keep to that.
void Paint(Canvas& c, const ArtShape& s) {
  switch (s.kind) {
    case Kind::Glow:
      PaintGlow(c, s);
      break;
    case Kind::Stripes:
      PaintStripes(c, s);
      break;
    case Kind::Stars: {
      std::vector<ArtShape> stars;
      ExpandStars(s, stars);
      for (const ArtShape& star : stars) Paint(c, star);
      break;
    }
    case Kind::Mech: {
      std::vector<ArtShape> parts;
      ExpandMech(s, parts);
      for (const ArtShape& part : parts) Paint(c, part);
      break;
    }
    default:
      PaintHard(c, s);
  }
}

uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

TextureData PaintArt(const ArtRecipe& recipe, const std::string& name) {
  TextureData t;
  t.name = name;
  if (recipe.empty()) return t;
  t.width = recipe.width;
  t.height = recipe.height;
  Canvas c{recipe.width, recipe.height,
           std::vector<float>(static_cast<size_t>(recipe.width) * recipe.height * 4, 0)};
  for (int y = 0; y < c.height; ++y) {
    // Dividing by height - 1 makes the last row exactly `bottom`; a one-row picture takes `top`
    // and avoids dividing by zero.
    const Color row =
        Mix(recipe.top, recipe.bottom, c.height > 1 ? static_cast<float>(y) / (c.height - 1) : 0);
    for (int x = 0; x < c.width; ++x) c.Blend(x, y, row, 1);
  }
  for (const ArtShape& shape : recipe.shapes) Paint(c, shape);
  t.pixels.resize(c.px.size());
  for (size_t i = 0; i < c.px.size(); i += 4) {
    const float a = c.px[i + 3];
    // Undoes the premultiplication: opaque red covering half of an empty pixel is stored as 0.5,
    // 0, 0, 0.5 and comes out as 255, 0, 0, 128. Untouched pixels have zero alpha and become
    // transparent black without a division.
    const float inv = a > 0 ? 1 / a : 0;
    t.pixels[i] = Byte(c.px[i] * inv);
    t.pixels[i + 1] = Byte(c.px[i + 1] * inv);
    t.pixels[i + 2] = Byte(c.px[i + 2] * inv);
    t.pixels[i + 3] = Byte(a);
  }
  return t;
}

}  // namespace ih
