/*
 * Builds rolling ground from seeded noise, answers height and normal queries on it, and turns it
 * into a coloured triangle mesh. GenerateHeightField brings the requested shape within bounds,
 * then fills one height per grid point, row after row; HeightFieldMesh walks a finished field in
 * the same order, so a vertex and its height share one index. HeightAt and the mesh split cells
 * along the same diagonal, and changing one without the other would part the queried ground from
 * the drawn one.
 */
#include "platform/render/HeightField.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ih {
namespace {

// Unsigned arithmetic wraps, so negative grid coordinates hash as well as positive ones. The low
// 16 bits over 65535 give 0..1, both ends possible.
float Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise, -1..1.
float Noise(float x, float y, int seed) {
  // A plain cast would round towards zero; with floor, x = -0.25 falls in cell -1 with fx = 0.75.
  const float fx0 = std::floor(x), fy0 = std::floor(y);
  const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
  const float fx = x - fx0, fy = y - fy0;
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = Hash(x0, y0, seed), b = Hash(x0 + 1, y0, seed);
  const float c = Hash(x0, y0 + 1, seed), d = Hash(x0 + 1, y0 + 1, seed);
  // A bilinear blend of the four corners, multiplied out: with sx = sy = 1 the terms cancel down
  // to d. The end stretches 0..1 to -1..1.
  return (a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy) * 2 - 1;
}

// Four octaves, each half the size and half the strength of the one before; about -1..1.
float Hills(float x, float y, int seed) {
  float sum = 0, weight = 1, scale = 1;
  for (int octave = 0; octave < 4; ++octave) {
    sum += Noise(x * scale, y * scale, seed + octave * 101) * weight;
    weight *= 0.5f;
    scale *= 2;
  }
  // 1.875 is the sum of the weights, 1 + 0.5 + 0.25 + 0.125.
  return sum / 1.875f;
}

float Smoothstep(float edge0, float edge1, float x) {
  // The lower limit on the width keeps equal edges from dividing by zero; a blend of 0 then acts
  // as a step.
  const float t = std::clamp((x - edge0) / std::max(edge1 - edge0, 1e-6f), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// A field's value when it is a number within reach, else the nearest bound (or `fallback` when it is not a
// number at all): scene files may hold anything.
float Within(float v, float lo, float hi, float fallback) {
  // Infinities take the fallback too, not a bound, because isfinite turns them away along with
  // NaN.
  return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

uint8_t Channel(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

HeightField::HeightField(int columns, int rows, float cellSize, std::vector<float> heights)
    : columns_(std::max(columns, 2)),
      rows_(std::max(rows, 2)),
      cellSize_(std::max(cellSize, 1e-3f)),
      heights_(std::move(heights)) {
  // Short input is padded with 0 and extra values are dropped, so At, which checks no bounds,
  // finds a value for each grid point.
  heights_.resize(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0.0f);
}

Vec2 HeightField::PointOf(int column, int row) const {
  return Vec2(static_cast<float>(column), static_cast<float>(row)) * cellSize_ - size() * 0.5f;
}

bool HeightField::Contains(float x, float z) const {
  const Vec2 half = size() * 0.5f;
  return std::fabs(x) <= half.x && std::fabs(z) <= half.y;
}

float HeightField::HeightAt(float x, float z) const {
  if (heights_.empty() || !std::isfinite(x) || !std::isfinite(z)) return 0;
  const Vec2 half = size() * 0.5f;
  // Grid units, kept on the grid.
  const float gx = std::clamp((x + half.x) / cellSize_, 0.0f, static_cast<float>(columns_ - 1));
  const float gz = std::clamp((z + half.y) / cellSize_, 0.0f, static_cast<float>(rows_ - 1));
  // Stopping one short of the last point keeps c + 1 and r + 1 on the grid; on the far edge fx or
  // fz is then 1.
  const int c = std::min(static_cast<int>(gx), columns_ - 2), r = std::min(static_cast<int>(gz), rows_ - 2);
  const float fx = gx - static_cast<float>(c), fz = gz - static_cast<float>(r);
  const float h00 = At(c, r), h10 = At(c + 1, r), h01 = At(c, r + 1), h11 = At(c + 1, r + 1);
  // The triangle below the diagonal (x ahead of z) or above it.
  if (fx >= fz) return h00 + fx * (h10 - h00) + fz * (h11 - h10);
  return h00 + fz * (h01 - h00) + fx * (h11 - h01);
}

Vec3 HeightField::NormalAt(int column, int row) const {
  // At a border the point itself stands in for the missing neighbour, and the divisor shrinks from
  // two cells to one to match. With at least two points a side it is not 0.
  const int left = std::max(column - 1, 0), right = std::min(column + 1, columns_ - 1);
  const int back = std::max(row - 1, 0), front = std::min(row + 1, rows_ - 1);
  const float dx = (At(right, row) - At(left, row)) / (static_cast<float>(right - left) * cellSize_);
  const float dz = (At(column, front) - At(column, back)) / (static_cast<float>(front - back) * cellSize_);
  return glm::normalize(Vec3(-dx, 1, -dz));
}

HeightField GenerateHeightField(const TerrainShape& given) {
  TerrainShape shape = given;
  constexpr float kFar = 1e5f, kTall = 1e3f;
  const float cell = Within(shape.cellSize, 0.1f, 100, 2);
  shape.height = Within(shape.height, -kTall, kTall, 0);
  shape.rimHeight = Within(shape.rimHeight, -kTall, kTall, 0);
  shape.featureSize = Within(shape.featureSize, 1, kFar, 45);
  shape.flatCenter = {Within(shape.flatCenter.x, -kFar, kFar, 0), Within(shape.flatCenter.y, -kFar, kFar, 0)};
  shape.flatRadius = Within(shape.flatRadius, 0, kFar, 0);
  shape.flatBlend = Within(shape.flatBlend, 0, kFar, 0);
  // The side is rounded to whole cells, and points outnumber cells by one: 200 across with cells
  // of 2 gives 100 cells and 101 points.
  const int columns = static_cast<int>(std::lround(Within(shape.size.x / cell, 1, 1024, 1))) + 1;
  const int rows = static_cast<int>(std::lround(Within(shape.size.y / cell, 1, 1024, 1))) + 1;
  std::vector<float> heights(static_cast<size_t>(columns) * static_cast<size_t>(rows));
  const HeightField grid(columns, rows, cell, {});
  const Vec2 half = grid.size() * 0.5f;
  const float feature = std::max(shape.featureSize, 1.0f);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const Vec2 p = grid.PointOf(c, r);
      // Hills rise from the level play area; towards the edges the rim rises further.
      const float fromCenter = glm::length(p - shape.flatCenter);
      const float open = Smoothstep(shape.flatRadius, shape.flatRadius + shape.flatBlend, fromCenter);
      // Noise of about -1..1 becomes -0.65..1.35, so a height of 8 spans roughly -5.2 to 10.8.
      const float hills = (Hills(p.x / feature, p.y / feature, shape.seed) + 0.35f) * shape.height;
      // Each axis runs from 0 at the centre to 1 at the border; taking the larger makes the rim
      // follow the rectangle, starting 60% of the way out.
      const Vec2 edge = glm::abs(p) / glm::max(half, Vec2(1e-3f));
      const float rim = Smoothstep(0.6f, 1.0f, std::max(edge.x, edge.y)) * shape.rimHeight;
      // The rim is scaled by open as well, so the play area stays level even where it reaches into
      // the rim.
      heights[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)] =
          (hills + rim) * open;
    }
  }
  return HeightField(columns, rows, cell, std::move(heights));
}

MeshData HeightFieldMesh(const HeightField& field, const Color& flat, const Color& steep, int seed) {
  MeshData mesh;
  mesh.name = "Terrain";
  const int columns = field.columns(), rows = field.rows();
  mesh.vertices.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const Vec2 p = field.PointOf(c, r);
      Vertex v;
      v.position = Vec3(p.x, field.At(c, r), p.y);
      v.normal = field.NormalAt(c, r);
      v.uv = {static_cast<float>(c) / static_cast<float>(columns - 1),
              static_cast<float>(r) / static_cast<float>(rows - 1)};
      // Slopes show their rock; every patch of ground is a little lighter or darker than the next.
      const float slope = Smoothstep(0.06f, 0.32f, 1 - v.normal.y);
      // The two noise weights add up to 1, so brightness shifts by at most 9% either way.
      const float mottle =
          1 +
          (Noise(p.x / 7, p.y / 7, seed + 7) * 0.6f + Noise(p.x / 2.5f, p.y / 2.5f, seed + 8) * 0.4f) * 0.09f;
      const Vec3 color =
          glm::mix(Vec3(flat.r, flat.g, flat.b), Vec3(steep.r, steep.g, steep.b), slope) * mottle;
      v.color = {Channel(color.r), Channel(color.g), Channel(color.b), 255};
      mesh.vertices.push_back(v);
    }
  }
  mesh.indices.reserve(static_cast<size_t>(columns - 1) * static_cast<size_t>(rows - 1) * 6);
  const auto index = [columns](int c, int r) { return static_cast<uint32_t>(r * columns + c); };
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < columns; ++c) {
      const uint32_t i00 = index(c, r), i10 = index(c + 1, r), i01 = index(c, r + 1),
                     i11 = index(c + 1, r + 1);
      // Counter-clockwise seen from above in our left-handed frame (the right-handed cross product of
      // each triangle points down); split along the 00-11 diagonal.
      mesh.indices.insert(mesh.indices.end(), {i00, i10, i11, i00, i11, i01});
    }
  }
  const Vec2 half = field.size() * 0.5f;
  float lo = field.heights().front(), hi = lo;
  for (float h : field.heights()) {
    lo = std::min(lo, h);
    hi = std::max(hi, h);
  }
  // Centre, then half extents: heights from -2 to 6 give a middle of 2 and a half height of 4.
  mesh.bounds = {Vec3(0, (lo + hi) * 0.5f, 0), Vec3(half.x, (hi - lo) * 0.5f, half.y)};
  return mesh;
}

}  // namespace ih
