// A rectangle on screen or canvas: top-left corner (x, y) with y growing downward, then width and height.
#pragma once

#include "platform/core/Math.h"

namespace ih {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  Rect Scaled(float s) const { return {x * s, y * s, width * s, height * s}; }
  Rect Offset(Vec2 d) const { return {x + d.x, y + d.y, width, height}; }
  Rect Inset(float d) const { return {x + d, y + d, width - 2 * d, height - 2 * d}; }
  bool operator==(const Rect&) const = default;
};

}  // namespace ih
