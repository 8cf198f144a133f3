#include "store/texgen/LiveryTextures.h"

#include <algorithm>
#include <cmath>

namespace livery {

namespace {

struct Rgb {
  float r, g, b;
};

constexpr int kSize = 256;

Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb c, float s) {
  return {c.r * s, c.g * s, c.b * s};
}

uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

template <class Colour>
Picture Paint(Colour colourAt) {
  Picture p;
  p.size = kSize;
  p.pixels.resize(static_cast<size_t>(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Rgb c = colourAt(x, y);
      uint8_t* px = &p.pixels[(static_cast<size_t>(y) * kSize + x) * 4];
      px[0] = Byte(c.r);
      px[1] = Byte(c.g);
      px[2] = Byte(c.b);
      px[3] = 255;
    }
  }
  return p;
}

// A fixed integer hash, so every build paints the same pictures.
float Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Value noise on a lattice of `cells` cells across the picture, wrapping at its edges so it tiles.
float Noise(float x, float y, int cells, int seed) {
  const float fx = x / kSize * static_cast<float>(cells), fy = y / kSize * static_cast<float>(cells);
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  auto at = [&](int ix, int iy) {
    return Hash(((ix % cells) + cells) % cells, ((iy % cells) + cells) % cells, seed);
  };
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

// Blotchy noise in 0..1: large shapes with ragged edges.
float Blotches(int x, int y, int seed) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  return 0.6f * Noise(fx, fy, 4, seed) + 0.28f * Noise(fx, fy, 8, seed + 1) +
         0.12f * Noise(fx, fy, 32, seed + 2);
}

// Camouflage of four colours: a base, two layers of blotches and a layer of small dark spots.
Picture Camouflage(Rgb base, Rgb second, Rgb third, Rgb spots, int seed) {
  return Paint([=](int x, int y) {
    Rgb c = base;
    if (Blotches(x, y, seed) > 0.52f) c = second;
    if (Blotches(x, y, seed + 10) > 0.6f) c = third;
    if (Blotches(x, y, seed + 20) > 0.66f) c = spots;
    const float grain = 0.94f + 0.06f * Hash(x, y, seed + 30);
    return Scale(c, grain);
  });
}

Picture Woodland() {
  return Camouflage({0.42f, 0.48f, 0.26f}, {0.22f, 0.3f, 0.15f}, {0.38f, 0.27f, 0.16f}, {0.09f, 0.1f, 0.08f},
                    11);
}

Picture Desert() {
  return Camouflage({0.8f, 0.7f, 0.5f}, {0.66f, 0.54f, 0.36f}, {0.5f, 0.38f, 0.24f}, {0.9f, 0.83f, 0.66f},
                    41);
}

// Snow pixels: square cells of four cold colours, their choice blotchy so the squares clump.
Picture Arctic() {
  const Rgb colours[] = {
      {0.94f, 0.96f, 0.98f}, {0.78f, 0.82f, 0.87f}, {0.58f, 0.64f, 0.72f}, {0.36f, 0.41f, 0.5f}};
  constexpr int cell = 8;
  return Paint([=](int x, int y) {
    const int cx = x / cell * cell + cell / 2, cy = y / cell * cell + cell / 2;
    const float n = Blotches(cx, cy, 71) + 0.18f * (Hash(x / cell, y / cell, 72) - 0.5f);
    const int band = n < 0.45f ? 0 : n < 0.55f ? 1 : n < 0.64f ? 2 : 3;
    return colours[band];
  });
}

// Diagonal yellow and black bands, worn at the edges.
Picture Hazard() {
  constexpr int period = 64;  // divides the size, so the bands meet across the edges
  const Rgb yellow{0.96f, 0.76f, 0.08f}, black{0.08f, 0.08f, 0.09f};
  return Paint([=](int x, int y) {
    const int along = (x + y) % period;
    Rgb c = along < period / 2 ? yellow : black;
    const float wear = Noise(static_cast<float>(x), static_cast<float>(y), 32, 81);
    if (wear > 0.78f) c = Mix(c, {0.45f, 0.42f, 0.38f}, 0.6f);  // chipped paint shows bare metal
    return Scale(c, 0.92f + 0.08f * Hash(x, y, 82));
  });
}

// Brushed metal: fine horizontal streaks over a soft sheen that runs down the picture.
Picture Brushed() {
  return Paint([](int x, int y) {
    const float fy = static_cast<float>(y);
    const float streaks = 0.55f * Noise(static_cast<float>(x) / 16.0f, fy, 256, 91) + 0.45f * Hash(0, y, 92);
    const float sheen = 0.5f + 0.5f * std::cos(fy / kSize * 6.2831853f);
    const float v = 0.66f + 0.22f * sheen + 0.12f * (streaks - 0.5f);
    return Rgb{v * 0.97f, v * 0.98f, v};
  });
}

// Carbon fibre: a twill of dark bundles, each lit along its length.
Picture Carbon() {
  constexpr int bundle = 16;
  return Paint([=](int x, int y) {
    const int bx = x / bundle, by = y / bundle;
    const bool across = ((bx + by) / 2) % 2 == 0;
    const float t = static_cast<float>(across ? y % bundle : x % bundle) / bundle;
    const float lit = std::sin(t * 3.14159265f);
    const float v = 0.1f + 0.2f * lit + 0.03f * Hash(x, y, 101);
    return Rgb{v, v, v * 1.08f};
  });
}

// White with a broad blue stripe between two thin red ones, running down the middle.
Picture Racing() {
  return Paint([](int x, int y) {
    const float u = (static_cast<float>(x) + 0.5f) / kSize - 0.5f;
    const float d = std::abs(u);
    Rgb c{0.95f, 0.96f, 0.97f};
    if (d < 0.12f)
      c = {0.1f, 0.25f, 0.7f};
    else if (d > 0.15f && d < 0.19f)
      c = {0.82f, 0.12f, 0.12f};
    return Scale(c, 0.96f + 0.04f * Hash(x, y, 111));
  });
}

constexpr Recipe kRecipes[] = {
    {"LiveryWoodland", &Woodland}, {"LiveryDesert", &Desert},   {"LiveryArctic", &Arctic},
    {"LiveryHazard", &Hazard},     {"LiveryBrushed", &Brushed}, {"LiveryCarbon", &Carbon},
    {"LiveryRacing", &Racing},
};

}  // namespace

std::span<const Recipe> Recipes() {
  return kRecipes;
}

const Recipe* FindRecipe(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (name == r.name) return &r;
  return nullptr;
}

}  // namespace livery
