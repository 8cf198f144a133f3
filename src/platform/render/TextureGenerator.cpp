#include "platform/render/TextureGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ih::TextureGenerator {
namespace {

constexpr float kTau = 6.28318530718f;

template <class PixelFn>
TextureData Make(std::string_view name, int size, bool smooth, PixelFn pixel) {
  TextureData t;
  t.name = std::string(name);
  t.width = t.height = size;
  t.smooth = smooth;
  t.pixels.resize(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Rows are packed without padding: with size 64, pixel (2, 1) starts at byte (64 + 2) * 4 =
      // 264.
      uint8_t* p = &t.pixels[(static_cast<size_t>(y) * size + x) * 4];
      pixel(x, y, p);
    }
  }
  return t;
}

void Grey(uint8_t* p, uint8_t v, uint8_t a = 255) {
  p[0] = p[1] = p[2] = v;
  p[3] = a;
}

// A grey level from a brightness in 0..1.
void Shade(uint8_t* p, float v) {
  Grey(p, static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f));
}

// Value noise from a fixed integer hash, so the texture is the same on every run.
float Hash(int x, int y, int seed = 0) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise on a lattice that repeats every `period` cells, so a texture made of whole periods
// tiles without a seam.
float SmoothNoise(float x, float y, int period, int seed = 0) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  auto at = [&](int ix, int iy) {
    return Hash(((ix % period) + period) % period, ((iy % period) + period) % period, seed);
  };
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

// Octaves of noise over a texture `size` pixels wide, the coarsest `cells` lattice cells across, each
// octave twice as fine and `falloff` times as strong; 0..1, about 0.5 on average. Tiles seamlessly.
float Fractal(int x, int y, int size, int cells, int octaves, float falloff = 0.5f, int seed = 0) {
  float sum = 0, weight = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    const float scale = static_cast<float>(cells) / static_cast<float>(size);
    sum +=
        weight * SmoothNoise(static_cast<float>(x) * scale, static_cast<float>(y) * scale, cells, seed + o);
    total += weight;
    weight *= falloff;
    cells *= 2;
  }
  return sum / total;
}

float Smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

bool Generate(std::string_view name, TextureData& out) {
  if (name == "white") {
    out = Make(name, 4, false, [](int, int, uint8_t* p) { Grey(p, 255); });
  } else if (name == "black") {
    out = Make(name, 4, false, [](int, int, uint8_t* p) { Grey(p, 0); });
  } else if (name == "checker") {
    out = Make(name, 64, false, [](int x, int y, uint8_t* p) { Grey(p, ((x / 8 + y / 8) % 2) ? 255 : 160); });
  } else if (name == "grid") {
    out = Make(name, 256, true,
               [](int x, int y, uint8_t* p) { Grey(p, (x % 128 < 3 || y % 128 < 3) ? 150 : 235); });
  } else if (name == "noise") {
    out = Make(name, 128, true, [](int x, int y, uint8_t* p) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      const float n = 0.5f * SmoothNoise(fx / 16, fy / 16, 8) + 0.3f * SmoothNoise(fx / 8, fy / 8, 16) +
                      0.2f * SmoothNoise(fx / 4, fy / 4, 32);
      Grey(p, static_cast<uint8_t>(std::clamp(150.0f + (n - 0.5f) * 200.0f, 0.0f, 255.0f)));
    });
  } else if (name == "particle") {
    out = Make(name, 64, true, [](int x, int y, uint8_t* p) {
      const float dx = (static_cast<float>(x) + 0.5f) / 32.0f - 1,
                  dy = (static_cast<float>(y) + 0.5f) / 32.0f - 1;
      const float falloff = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      Grey(p, 255, static_cast<uint8_t>(falloff * falloff * 255.0f));
    });
  } else if (name == "clouds") {
    // Puffs of fractal noise stretched to the whole range, for the sky's cloud layer.
    out = Make(name, 256, true, [](int x, int y, uint8_t* p) {
      Shade(p, (Fractal(x, y, 256, 4, 5, 0.55f, 11) - 0.22f) / 0.56f);
    });
  } else if (name == "grain") {
    // Fine, even grain about mid-grey, a detail texture that roughens any surface up close: speckles
    // softened over their neighbours, so no larger shape repeats where it is tiled.
    out = Make(name, 256, true, [](int x, int y, uint8_t* p) {
      float speckles = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          speckles += Hash((x + dx) & 255, (y + dy) & 255, 21) * (dx == 0 && dy == 0 ? 0.5f : 0.0625f);
      Shade(p, 0.5f + (speckles - 0.5f) * 0.5f + (Fractal(x, y, 256, 32, 2, 0.5f, 22) - 0.5f) * 0.16f);
    });
  } else if (name == "sand") {
    // Light sand: faint ripples bent by noise, drifts of lighter and darker grains, speckles.
    out = Make(name, 256, true, [](int x, int y, uint8_t* p) {
      const float warp = Fractal(x, y, 256, 4, 3, 0.5f, 31);
      const float ripple = std::sin(kTau * (5.0f * static_cast<float>(y) / 256.0f + 3.0f * warp));
      const float speckle = Hash(x, y, 32);
      Shade(p, 0.84f + ripple * 0.02f + (Fractal(x, y, 256, 8, 4, 0.55f, 33) - 0.5f) * 0.18f +
                   (speckle > 0.94f   ? -0.08f
                    : speckle < 0.03f ? 0.06f
                                      : 0.0f));
    });
  } else if (name == "rock") {
    // Weathered rock: blotches with darker cracks along the ridges of a second noise.
    out = Make(name, 256, true, [](int x, int y, uint8_t* p) {
      const float body = Fractal(x, y, 256, 4, 5, 0.55f, 41);
      const float ridge = 1.0f - std::fabs(Fractal(x, y, 256, 8, 3, 0.5f, 42) * 2.0f - 1.0f);
      const float crack = Smoothstep(0.94f, 0.99f, ridge);
      Shade(p, 0.52f + (body - 0.5f) * 0.7f - crack * 0.22f + (Hash(x, y, 43) - 0.5f) * 0.06f);
    });
  } else if (name == "grass") {
    // Meadow: patches of lighter and darker growth over fine blades.
    out = Make(name, 256, true, [](int x, int y, uint8_t* p) {
      const float patches = Fractal(x, y, 256, 4, 3, 0.5f, 51);
      const float blades = Fractal(x, y * 2, 256, 32, 2, 0.5f, 52);
      Shade(p, 0.62f + (patches - 0.5f) * 0.45f + (blades - 0.5f) * 0.3f + (Hash(x, y, 53) - 0.5f) * 0.08f);
    });
  } else if (name == "concrete") {
    // Cast slabs: stains and pores, with a joint between slabs every half texture.
    out = Make(name, 256, true, [](int x, int y, uint8_t* p) {
      const float stains = Fractal(x, y, 256, 4, 4, 0.5f, 61);
      const float pores = Hash(x, y, 62) > 0.96f ? -0.12f : 0.0f;
      const bool joint = x % 128 < 2 || y % 128 < 2;
      Shade(p, (joint ? 0.5f : 0.8f) + (stains - 0.5f) * 0.22f + pores);
    });
  } else if (name == "plating") {
    // Armour plates: four panels with dark seams, a rivet in each corner and a faint brushed grain.
    out = Make(name, 256, true, [](int x, int y, uint8_t* p) {
      const int px = x % 128, py = y % 128;
      const bool seam = px < 3 || py < 3;
      const float rx = static_cast<float>(std::min(px, 127 - px)) - 10.0f;
      const float ry = static_cast<float>(std::min(py, 127 - py)) - 10.0f;
      const bool rivet = rx * rx + ry * ry < 9.0f;
      const float brushed = Fractal(x, y / 16, 256, 64, 2, 0.5f, 71);
      Shade(p, seam ? 0.35f : rivet ? 0.95f : 0.78f + (brushed - 0.5f) * 0.1f);
    });
  } else {
    return false;
  }
  return true;
}

}  // namespace ih::TextureGenerator
