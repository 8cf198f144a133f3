/*
 * Paints small square images in code, chosen by name. Generate picks a per-pixel function and
 * hands it to Make, which sets the size, allocates the buffer and visits the pixels row by row.
 * The noise image layers SmoothNoise, which interpolates between Hash values at lattice points. No
 * state is kept between calls, so a name gives the same pixels each time.
 */
#include "platform/render/TextureGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ih::TextureGenerator {
namespace {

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

// Value noise from a fixed integer hash, so the texture is the same on every run.
float Hash(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float SmoothNoise(float x, float y, int period) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // These weights have zero slope at 0 and 1, so neighbouring cells join without a visible crease.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  auto at = [&](int ix, int iy) {
    // The second modulo brings negative lattice points into range: with period 8, -1 becomes 7.
    // Wrapping is what lets the pattern tile.
    return Hash(((ix % period) + period) % period, ((iy % period) + period) % period);
  };
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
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
      // Each period equals 128 divided by the cell size (8, 16 and 32 cells), so all three layers
      // wrap exactly at the image edge. The weights add up to 1, which keeps n within 0 to 1 and
      // the grey between 50 and 250.
      const float n = 0.5f * SmoothNoise(fx / 16, fy / 16, 8) + 0.3f * SmoothNoise(fx / 8, fy / 8, 16) +
                      0.2f * SmoothNoise(fx / 4, fy / 4, 32);
      Grey(p, static_cast<uint8_t>(std::clamp(150.0f + (n - 0.5f) * 200.0f, 0.0f, 255.0f)));
    });
  } else if (name == "particle") {
    out = Make(name, 64, true, [](int x, int y, uint8_t* p) {
      // Sampling at pixel centres keeps the dot symmetric: x = 0 gives -0.984 and x = 63 gives
      // 0.984.
      const float dx = (static_cast<float>(x) + 0.5f) / 32.0f - 1,
                  dy = (static_cast<float>(y) + 0.5f) / 32.0f - 1;
      const float falloff = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      Grey(p, 255, static_cast<uint8_t>(falloff * falloff * 255.0f));
    });
  } else {
    // An unknown name leaves `out` untouched.
    return false;
  }
  return true;
}

}  // namespace ih::TextureGenerator
