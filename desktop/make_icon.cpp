// Draws the game's launcher icon: a wolf-eared mech head with glowing eyes on a dark badge with an amber
// rim, 256x256 RGBA, written as a PNG. Every shape is a signed distance, so edges are smooth at any size.
//   ih_make_icon OUT.png
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <vector>

namespace {

constexpr int kSize = 256;

struct Vec {
  float x, y;
};
Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
Vec operator*(Vec a, float s) {
  return {a.x * s, a.y * s};
}
float Dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}

struct Rgba {
  float r, g, b, a;
};

Rgba Hex(unsigned rgb, float alpha = 1) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

Rgba Mix(Rgba a, Rgba b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Signed distance to a closed polygon (negative inside), any winding.
float Polygon(std::initializer_list<Vec> corners, Vec p) {
  const std::vector<Vec> v(corners);
  float d = Dot(p - v[0], p - v[0]);
  float sign = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec e = v[j] - v[i];
    const Vec w = p - v[i];
    const Vec b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
    d = std::min(d, Dot(b, b));
    const bool up = p.y >= v[i].y, down = p.y<v[j].y, left = e.x * w.y> e.y * w.x;
    if ((up && down && left) || (!up && !down && !left)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

// Signed distance to a box centred at `c` with half extents `h` and corner radius `r`.
float RoundBox(Vec p, Vec c, Vec h, float r) {
  const float qx = std::abs(p.x - c.x) - h.x + r, qy = std::abs(p.y - c.y) - h.y + r;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// The left half of the face drawn again mirrored: x -> 256 - x.
Vec Mirror(Vec p) {
  return {kSize - p.x, p.y};
}

class Canvas {
 public:
  Canvas() : pixels_(kSize * kSize, Rgba{0, 0, 0, 0}) {}

  // Paints `color` wherever `distance` (per pixel centre) is inside, with a one-pixel soft edge.
  template <class Distance, class Shade>
  void Fill(Distance distance, Shade shade) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const Vec p{x + 0.5f, y + 0.5f};
        const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
        if (coverage > 0) Over(pixels_[y * kSize + x], shade(p), coverage);
      }
  }
  // A glow that fades over `reach` pixels outside the shape.
  template <class Distance>
  void Glow(Distance distance, Rgba color, float reach) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float d = std::max(distance(Vec{x + 0.5f, y + 0.5f}), 0.0f);
        const float strength = std::exp(-d / reach);
        if (strength > 0.01f) Over(pixels_[y * kSize + x], color, strength);
      }
  }

  bool Write(const char* path) const {
    std::vector<unsigned char> bytes;
    bytes.reserve(pixels_.size() * 4);
    for (const Rgba& p : pixels_) {
      // Stored straight (not premultiplied), as PNG wants.
      const float a = p.a > 0 ? p.a : 1;
      for (float channel : {p.r / a, p.g / a, p.b / a, p.a})
        bytes.push_back(static_cast<unsigned char>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)));
    }
    return stbi_write_png(path, kSize, kSize, 4, bytes.data(), kSize * 4) != 0;
  }

 private:
  // Premultiplied "over": the canvas keeps colour times coverage.
  static void Over(Rgba& dst, Rgba src, float coverage) {
    const float a = src.a * coverage;
    dst = {src.r * a + dst.r * (1 - a), src.g * a + dst.g * (1 - a), src.b * a + dst.b * (1 - a),
           a + dst.a * (1 - a)};
  }
  std::vector<Rgba> pixels_;
};

void DrawBadge(Canvas& c) {
  const auto badge = [](Vec p) { return RoundBox(p, {128, 128}, {120, 120}, 50); };
  c.Fill(badge, [](Vec p) { return Mix(Hex(0x2b3652), Hex(0x0a0d15), p.y / kSize); });
  // A warm haze behind the head, as if the eyes lit the smoke.
  c.Fill(badge, [](Vec p) {
    const float d = std::hypot(p.x - 128, p.y - 132) / 118;
    return Hex(0xff5a1f, 0.32f * std::max(0.0f, 1 - d * d));
  });
  c.Fill([&](Vec p) { return std::abs(badge(p) + 4) - 3.5f; },
         [](Vec p) { return Mix(Hex(0xffc14d), Hex(0xd9791a), p.y / kSize); });
}

void DrawHead(Canvas& c) {
  const auto ear = [](Vec p) {
    return std::min(Polygon({{52, 34}, {108, 84}, {66, 122}}, p),
                    Polygon({{52, 34}, {108, 84}, {66, 122}}, Mirror(p)));
  };
  const auto innerEar = [](Vec p) {
    return std::min(Polygon({{62, 52}, {96, 86}, {70, 110}}, p),
                    Polygon({{62, 52}, {96, 86}, {70, 110}}, Mirror(p)));
  };
  const auto face = [](Vec p) {
    return Polygon({{74, 80}, {182, 80}, {206, 126}, {178, 200}, {128, 226}, {78, 200}, {50, 126}}, p);
  };
  const auto dark = [](Vec) { return Hex(0x11151d); };

  c.Fill([&](Vec p) { return ear(p) - 3; }, dark);
  c.Fill(ear, [](Vec p) { return Mix(Hex(0x4a566e), Hex(0x262d3d), (p.y - 34) / 90); });
  c.Fill(innerEar, [](Vec p) { return Mix(Hex(0xf5a524), Hex(0xc2541a), (p.y - 52) / 58); });

  c.Fill([&](Vec p) { return face(p) - 3.5f; }, dark);
  c.Fill(face, [](Vec p) {
    // Lit from the upper left: the left cheek brighter than the right.
    const Rgba metal = Mix(Hex(0x6a7893), Hex(0x222939), (p.y - 80) / 146);
    return Mix(metal, Hex(0x1b2130), std::max(0.0f, (p.x - 128) / 160));
  });
  // The crest down the forehead.
  c.Fill([](Vec p) { return RoundBox(p, {128, 98}, {5, 16}, 4); }, [](Vec) { return Hex(0xf5a524); });

  // The visor band and the angry eye slits.
  c.Fill(
      [](Vec p) {
        return Polygon({{62, 120}, {194, 120}, {178, 150}, {128, 162}, {78, 150}}, p);
      },
      [](Vec) { return Hex(0x0d1017); });
  const auto eyes = [](Vec p) {
    return std::min(Polygon({{80, 128}, {120, 138}, {116, 150}, {86, 142}}, p),
                    Polygon({{80, 128}, {120, 138}, {116, 150}, {86, 142}}, Mirror(p)));
  };
  c.Glow(eyes, Hex(0xff5a1f, 0.85f), 7);
  c.Fill(eyes, [](Vec p) { return Mix(Hex(0xffe2a0), Hex(0xff5a1f), (p.y - 128) / 20); });

  // The jaw plate with its teeth.
  c.Fill(
      [](Vec p) {
        return Polygon({{96, 174}, {160, 174}, {150, 204}, {128, 214}, {106, 204}}, p);
      },
      [](Vec) { return Hex(0x151a25); });
  for (float x : {110.0f, 122.0f, 134.0f, 146.0f})
    c.Fill([x](Vec p) { return RoundBox(p, {x, 188}, {2.5f, 9}, 2.5f); }, [](Vec) { return Hex(0xaeb6c4); });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  Canvas canvas;
  DrawBadge(canvas);
  DrawHead(canvas);
  if (!canvas.Write(argv[1])) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
