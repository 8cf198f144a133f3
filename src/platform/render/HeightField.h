// A grid of heights over the xz plane, centred on the origin: the ground a terrain draws, and the heights
// gameplay and physics ask of it. Each cell is drawn as two triangles split along the diagonal from its
// (-x, -z) corner to its (+x, +z) corner, and HeightAt interpolates over the same triangles, so a height
// asked for is the height drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace ih {

class HeightField {
 public:
  HeightField() = default;
  // `columns` x `rows` heights (at least 2 x 2), `cellSize` apart, row after row along +z, each row along +x.
  HeightField(int columns, int rows, float cellSize, std::vector<float> heights);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  float cellSize() const { return cellSize_; }
  // Extent along x and z.
  Vec2 size() const {
    return {cellSize_ * static_cast<float>(columns_ - 1), cellSize_ * static_cast<float>(rows_ - 1)};
  }
  const std::vector<float>& heights() const { return heights_; }
  float At(int column, int row) const {
    return heights_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)];
  }
  // Where a grid point lies (x, z).
  Vec2 PointOf(int column, int row) const;

  bool Contains(float x, float z) const;
  // The drawn surface's height above (x, z); beyond the grid, that of the nearest point on its edge; 0 for
  // a point that is not a number.
  float HeightAt(float x, float z) const;
  // The smoothed normal the surface is lit with at a grid point (from its neighbours' heights).
  Vec3 NormalAt(int column, int row) const;

 private:
  int columns_ = 0, rows_ = 0;
  float cellSize_ = 1;
  std::vector<float> heights_;
};

// How a generated terrain is shaped: rolling hills of `height` (peak to trough about twice that) with
// features about `featureSize` across, level at height 0 within `flatRadius` of `flatCenter` and rising
// to the hills over `flatBlend` beyond it, and `rimHeight` more towards the edges.
struct TerrainShape {
  Vec2 size{200, 200};
  float cellSize = 2;
  float height = 8;
  float featureSize = 45;
  int seed = 1;
  Vec2 flatCenter{0, 0};
  float flatRadius = 45;
  float flatBlend = 25;
  float rimHeight = 0;
};

// Values beyond reason (not numbers, cells under 0.1 or over 100 across, more than 1024 cells a side) are
// brought within it.
HeightField GenerateHeightField(const TerrainShape& shape);

// The mesh of a height field: smooth normals, texture coordinates 0..1 across it, and vertex colours
// going from `flat` on level ground to `steep` on slopes, each lightly mottled.
MeshData HeightFieldMesh(const HeightField& field, const Color& flat, const Color& steep, int seed);

}  // namespace ih
