// The house ads' pictures, painted in code from recipes kept in the ad inventory: a vertical gradient and
// a list of shapes (rounded rectangles, circles, soft glows, polygons, star fields, hazard stripes and
// whole mech figures in the styles of the game's four mechs). Shapes are anti-aliased by supersampling.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace ih {

struct ArtShape {
  enum class Kind { Rect, Circle, Glow, Polygon, Stars, Stripes, Mech };
  Kind kind = Kind::Rect;
  Vec4 at{0};  // Rect, Stars, Stripes: x, y, width, height; Circle, Glow: centre x, y, radius;
               // Mech: centre x, ground y, height (pixels, y down)
  Color color;
  Color second{0, 0, 0, 0};  // Stripes: the other stripe; Mech: armour
  Color third{0, 0, 0, 0};   // Mech: visor and glow
  float radius = 0;          // Rect corners; Stripes width
  std::vector<Vec2> points;  // Polygon
  int count = 0;             // Stars
  int seed = 1;              // Stars
  std::string style;         // Mech: "howler", "brute", "stalker" or "titan"
};

struct ArtRecipe {
  int width = 0;
  int height = 0;
  Color top{0, 0, 0, 0};  // background gradient; transparent leaves the picture see-through
  Color bottom{0, 0, 0, 0};
  std::vector<ArtShape> shapes;

  bool empty() const { return width <= 0 || height <= 0; }
};

// Paints the recipe into an RGBA texture named `name`.
TextureData PaintArt(const ArtRecipe& recipe, const std::string& name);

}  // namespace ih
