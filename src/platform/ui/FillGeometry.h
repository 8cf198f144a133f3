// The shapes of partly filled images: the cut rectangle of a horizontal or vertical fill, and the
// polygon (a fan around the centre) of a radial sweep clipped to the image's rectangle.
#pragma once

#include <array>

#include "platform/ui/Rect.h"
#include "platform/ui/UIDrawList.h"

namespace ih {

struct FilledPart {
  Rect rect;
  Vec4 uv;  // u, v, width, height
};

// Horizontal and vertical fills: the part of `rect` (and of its texture rectangle `uv`) that shows.
FilledPart LinearFill(const Rect& rect, Vec4 uv, const ImageFill& fill);

// Radial fills: the centre first, then the boundary points in sweep order. A square-cornered image is
// swept to its rectangle (the corners inside the sweep are included, so each fan triangle lies along one
// edge); a `round` one (corner radius of half its size) to the ellipse inside it, in steps of 6 degrees.
struct RadialPolygon {
  std::array<Vec2, 64> points;
  int count = 0;
};
RadialPolygon RadialFill(const Rect& rect, const ImageFill& fill, bool round = false);

}  // namespace ih
