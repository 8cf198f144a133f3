/*
 * Computes which part of an image shows when it is partly filled. LinearFill cuts the rectangle
 * and its texture rectangle by the same share, so the picture is cropped and not squeezed.
 * RadialFill builds a fan that starts at the centre and follows either an ellipse or the
 * rectangle's edge, using BoundaryPoint for the latter. Both clamp the amount to 0 to 1 first.
 */
#include "platform/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ih {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Where the ray from the centre at `angle` (y down, so increasing angles turn clockwise) leaves the rect.
Vec2 BoundaryPoint(Vec2 center, Vec2 half, float angle) {
  const Vec2 d(std::cos(angle), std::sin(angle));
  // A ray almost parallel to an axis never reaches the sides across it, so infinity leaves the
  // choice to the other axis and avoids dividing by nearly zero.
  const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : INFINITY;
  const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : INFINITY;
  return center + d * std::min(tx, ty);
}

}  // namespace

FilledPart LinearFill(const Rect& rect, Vec4 uv, const ImageFill& fill) {
  const float a = Clamp01(fill.amount);
  FilledPart part{rect, uv};
  if (fill.method == FillMethod::Horizontal) {
    part.rect.width = rect.width * a;
    part.uv.z = uv.z * a;
    if (fill.origin == 1) {  // from the right
      // With x = 0, width 100 and amount 0.25, the part starts at 75, and a full texture range
      // starts at u = 0.75.
      part.rect.x = rect.x + rect.width - part.rect.width;
      part.uv.x = uv.x + uv.z - part.uv.z;
    }
  } else if (fill.method == FillMethod::Vertical) {
    part.rect.height = rect.height * a;
    part.uv.w = uv.w * a;
    if (fill.origin != 1) {  // from the bottom
      part.rect.y = rect.y + rect.height - part.rect.height;
      part.uv.y = uv.y + uv.w - part.uv.w;
    }
  }
  return part;
}

RadialPolygon RadialFill(const Rect& rect, const ImageFill& fill, bool round) {
  RadialPolygon poly;
  const float a = Clamp01(fill.amount);
  if (a <= 0 || rect.width <= 0 || rect.height <= 0) return poly;
  const Vec2 c = rect.center();
  const Vec2 half = rect.size() * 0.5f;
  // Origins: 0 top, 1 right, 2 bottom, 3 left.
  const float start = (static_cast<float>(((fill.origin % 4) + 4) % 4) - 1) * (kTwoPi / 4);
  const float dir = fill.clockwise ? 1.0f : -1.0f;
  const float sweep = a * kTwoPi;

  poly.points[poly.count++] = c;
  if (round) {
    constexpr int kSteps = 60;
    // The small slack stops a rounding error from adding a step. A full sweep takes 60 steps, so
    // 61 edge points and the centre make 62, within the array's 64.
    const int steps = std::max(1, static_cast<int>(std::ceil(a * kSteps - 1e-4f)));
    for (int i = 0; i <= steps; ++i) {
      const float angle = start + dir * sweep * static_cast<float>(i) / static_cast<float>(steps);
      poly.points[poly.count++] = c + Vec2(std::cos(angle), std::sin(angle)) * half;
    }
    return poly;
  }
  poly.points[poly.count++] = BoundaryPoint(c, half, start);
  // The corners, as sweep distances from the start, in sweep order.
  const float cornerAngle = std::atan2(half.y, half.x);
  // In order: bottom right, bottom left, top left, top right.
  const float corners[4] = {cornerAngle, std::numbers::pi_v<float> - cornerAngle,
                            std::numbers::pi_v<float> + cornerAngle, kTwoPi - cornerAngle};
  float distances[4];
  for (int i = 0; i < 4; ++i) {
    // fmod keeps the sign of its input, so negative distances are lifted by a full turn to land
    // ahead in the sweep direction.
    float d = std::fmod((corners[i] - start) * dir, kTwoPi);
    if (d < 0) d += kTwoPi;
    distances[i] = d;
  }
  for (int pass = 0; pass < 4; ++pass) {  // four values: pick them in increasing order
    int next = -1;
    for (int i = 0; i < 4; ++i)
      if (distances[i] >= 0 && (next < 0 || distances[i] < distances[next])) next = i;
    const float d = distances[next];
    distances[next] = -1;
    // Corners at either end of the sweep are left out because the end points are added separately.
    // A square filled to 0.25 clockwise from the top has its top right corner at 45 of 90 degrees,
    // so it yields the centre, top middle, that corner and right middle.
    if (d > 1e-5f && d < sweep - 1e-5f) poly.points[poly.count++] = BoundaryPoint(c, half, start + dir * d);
  }
  poly.points[poly.count++] = BoundaryPoint(c, half, start + dir * sweep);
  return poly;
}

}  // namespace ih
